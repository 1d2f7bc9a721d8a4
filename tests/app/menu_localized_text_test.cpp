// LocalizationUIText: labels follow the language at once, misses read "Undefined", and a
// destroyed label is no longer called.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless_app.h"
#include "engine/widgets.h"
#include "scene/widgets/ui_localized_text.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

// Gives two small in-memory tables to a LocalizationManager and checks what the labels built from
// them display. The fixture makes a fresh manager for each test, and loading the "Labels" scene
// turns each name and key pair in labels_ into an object under Canvas. A test picks its labels,
// and its first language if that matters, before Open; afterwards it switches tables through
// SetLocalizationID and reads the strings back by path. The number passed there is the ID
// attribute of a table, 0 for English and 1 for Russian here.
constexpr const char* kEnglish = R"(<Language ID="0" LANG="English">
  <Text key="PLAY">Play</Text><Text key="ONLY_EN">Only here</Text></Language>)";
// ONLY_EN is absent from this table, so a lookup under ID 1 misses while table 0 still holds the
// key.
constexpr const char* kRussian =
    R"(<Language ID="1" LANG="Русский"><Text key="PLAY">Играть</Text></Language>)";

class LocalizedTextFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        LocalizationManager::ResetInstanceForTests();
        tables_ = std::make_unique<LocalizationManager>();
        ASSERT_TRUE(tables_->LoadTable(kEnglish, "en"));
        ASSERT_TRUE(tables_->LoadTable(kRussian, "ru"));
        // The builder reads labels_ when the scene loads, not here, so a test may replace the list
        // at any point before Open.
        app_.scenes().Register("Labels", [this](engine::Scene& scene) {
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            for (const auto& [name, key] : labels_) {
                engine::SceneObject& o = canvas.CreateChild(name);
                o.AddComponent<engine::Text>("designer text");
                o.AddComponent<LocalizationUIText>(key);
            }
        });
    }
    void TearDown() override {
        // The labels go first, while the manager they subscribe to still exists.
        app_.scenes().UnloadAll();
        tables_.reset();
        LocalizationManager::ResetInstanceForTests();
    }

    void Open() {
        ASSERT_TRUE(app_.LoadScene("Labels"));
        app_.RunFrames(1);
    }
    std::string TextOf(const std::string& name) {
        return app_.TextOf("Canvas/" + name).value_or("<no label>");
    }

    std::vector<std::pair<std::string, std::string>> labels_ = {
        {"Play", "PLAY"}, {"OnlyEnglish", "ONLY_EN"}, {"Missing", "NO_SUCH_KEY"}, {"Unset", ""}};
    std::unique_ptr<LocalizationManager> tables_;
    engine::HeadlessApp app_;
};

TEST_F(LocalizedTextFixture, StartsInTheCurrentLanguageAndFollowsEverySwitchAtOnce) {
    tables_->SetLocalizationID(1);
    Open();
    EXPECT_EQ(TextOf("Play"), "Играть");
    // A key the current table lacks does not fall back to another language.
    EXPECT_EQ(TextOf("OnlyEnglish"), "Undefined");

    tables_->SetLocalizationID(0);  // no frame runs between the switch and the checks
    EXPECT_EQ(TextOf("Play"), "Play");
    EXPECT_EQ(TextOf("OnlyEnglish"), "Only here");
    tables_->SetLocalizationID(1);
    EXPECT_EQ(TextOf("Play"), "Играть");
}

TEST_F(LocalizedTextFixture, MissingOrUnsetKeysAndUnknownLanguagesShowUndefined) {
    Open();
    EXPECT_EQ(TextOf("Missing"), "Undefined");
    EXPECT_EQ(TextOf("Unset"), "Undefined");
    tables_->SetLocalizationID(7);
    EXPECT_EQ(TextOf("Play"), "Undefined");
}

TEST_F(LocalizedTextFixture, ADestroyedLabelIsNoLongerSubscribed) {
    // With a single label in the scene, HasSubscribers answers for that label alone.
    labels_ = {{"Play", "PLAY"}};
    Open();
    // Without this check the final EXPECT_FALSE would also pass if the label had never subscribed.
    ASSERT_TRUE(tables_->OnLocaleChanged.HasSubscribers());
    engine::SceneObject* label = app_.Find("Canvas/Play");
    ASSERT_NE(label, nullptr);
    label->Destroy();
    app_.RunFrames(1);
    ASSERT_EQ(app_.Find("Canvas/Play"), nullptr);
    EXPECT_FALSE(tables_->OnLocaleChanged.HasSubscribers());
    // Under the sanitizer a call into the freed label would fail here.
    tables_->SetLocalizationID(1);
}

}  // namespace
}  // namespace quill
