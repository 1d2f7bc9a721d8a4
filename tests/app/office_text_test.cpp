// Every caption of the office comes from the string tables, in English and in Russian alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "core/manager_access.h"
#include "engine/widgets.h"
#include "platform/platform.h"
#include "scene/widgets/ui_kit.h"
#include "scene/widgets/ui_localized_text.h"
#include "test_support.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct Caption {
    std::string path;
    std::string text;
    std::string key;  // empty for labels the widgets fill themselves
    bool shown;
};

// Every label under the canvas, hidden panels too: a missing key shows wherever it hides.
void Walk(const engine::SceneObject& o, const std::string& path, std::vector<Caption>& out) {
    if (const auto* t = o.GetComponent<engine::Text>()) {
        const auto* keyed = o.GetComponent<LocalizationUIText>();
        out.push_back({path, t->text(), keyed ? keyed->key : std::string(), o.ActiveInHierarchy()});
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Walk(o.Child(i), path + "/" + o.Child(i).name(), out);
}

class OfficeTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetPlatformForTests();
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
        data_ = fs::temp_directory_path() /
                ("quill_office_text_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data_);
        session_ = std::make_unique<Session>(SessionOptions{testing::AssetsFolder(), data_, 7});
        // A job running and the tutorial on, so the bars and pages have filled their labels.
        GameManager& gm = session_->manager();
        ManagerAccess::game_data(gm).player_info.player_created = true;
        gm.GetContractsState();
        gm.TakeContract(0);
    }
    void TearDown() override {
        session_.reset();
        fs::remove_all(data_);
    }
    void Open(int language) {
        ManagerAccess::locale()->SetLocalizationID(language);
        session_->scenes().LoadSceneNow("GameScene");
        session_->RunFrames(3, 1.0f / 60.0f);
    }
    std::vector<Caption> Captions() {
        std::vector<Caption> out;
        const engine::SceneObject* canvas = session_->headless()->Find("Canvas");
        EXPECT_NE(canvas, nullptr);
        if (canvas) Walk(*canvas, "Canvas", out);
        return out;
    }
    std::string Text(const std::string& path) {
        return session_->headless()->TextOf(path).value_or("<no label " + path + ">");
    }

    fs::path data_;
    std::unique_ptr<Session> session_;
};

TEST_F(OfficeTextTest, NoLabelShowsUndefinedInEitherLanguage) {
    for (int language : {0, 1}) {
        Open(language);
        const std::vector<Caption> captions = Captions();
        int keyed = 0;
        for (const Caption& c : captions) {
            EXPECT_EQ(c.text.find(LocalizationManager::kUndefined), std::string::npos)
                << "language " << language << ": " << c.path << " (key " << c.key << ")";
            keyed += !c.key.empty();
        }
        // The walk reached the panels, not just the HUD.
        EXPECT_GT(keyed, 100) << "language " << language;
    }
}

TEST_F(OfficeTextTest, CaptionsFollowALanguageSwitchAtOnce) {
    Open(0);
    EXPECT_EQ(Text("Canvas/ActionBar/ContractsButton/Label"), "Contracts");
    EXPECT_EQ(Text("Canvas/Tutorial/Page0/ContinueButton/Label"), "Continue");
    EXPECT_EQ(Text("Canvas/BankUI/Card/Header/Title"), "Not enough funds");

    ManagerAccess::locale()->SetLocalizationID(1);
    session_->RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(Text("Canvas/ActionBar/ContractsButton/Label"), "Заказы");
    EXPECT_EQ(Text("Canvas/Tutorial/Page0/ContinueButton/Label"), "Дальше");
    // A window never opened before reads the new language once it opens.
    session_->headless()->Find("Canvas/BankUI")->SetActive(true);
    session_->RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(Text("Canvas/BankUI/Card/Header/Title"), "Не хватает денег");
    // Every keyed label on screen now reads its key in Russian.
    int checked = 0;
    for (const Caption& c : Captions()) {
        if (c.key.empty() || !c.shown) continue;
        EXPECT_EQ(c.text, ManagerAccess::locale()->GetText(c.key)) << c.path;
        ++checked;
    }
    EXPECT_GT(checked, 5);
}

// A player looks for the key of a button by the button's word, in either language.
TEST_F(OfficeTextTest, TheKeysPageNamesEachActionAsItsButtonReads) {
    const std::pair<const char*, const char*> same[] = {
        {"Canvas/KeysPanel/Card/contracts/Caption", "Canvas/ActionBar/ContractsButton/Label"},
        {"Canvas/KeysPanel/Card/contracts/Caption", "Canvas/Map/ContractsButton/Label"},
        {"Canvas/KeysPanel/Card/courses/Caption", "Canvas/ActionBar/EducationButton/Label"},
        {"Canvas/KeysPanel/Card/research/Caption", "Canvas/ActionBar/ResearchButton/Label"},
        {"Canvas/KeysPanel/Card/team/Caption", "Canvas/TeamUI/Card/Header/Title"},
    };
    for (int language : {0, 1}) {
        Open(language);
        for (const auto& [row, button] : same)
            EXPECT_EQ(Text(row), Text(button)) << "language " << language << ": " << row;
    }
}

TEST_F(OfficeTextTest, ALongContractTitleIsShrunkToItsBar) {
    Open(1);
    const engine::Text* title =
        session_->headless()->Find("Canvas/WorkBars/WorkBar/Title")->GetComponent<engine::Text>();
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->text().empty());
    const auto& fit = title->Fitted({540.0f, 46.0f});
    EXPECT_TRUE(fit.fits) << title->text();
    EXPECT_LE(fit.layout.width, 540);
}

}  // namespace
}  // namespace quill
