// The main menu and character creation on the headless engine: the privacy notice, the
// settings and their saves, the way into the office, and the new player creation writes.
#include "frontend/menu_logic.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/session.h"
#include "core/game_manager.h"
#include "core/manager_access.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/headless_app.h"
#include "engine/widgets.h"
#include "frontend/loader_scene.h"
#include "frontend/menu_scene.h"
#include "model/record_json.h"
#include "scene/widgets/ui_localized_text.h"
#include "services/fake_services.h"
#include "services/unconfigured_services.h"
#include "test_support.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Drives the loader, the menu and character creation by taps and simulated seconds, then compares
// three things: the live model inside the GameManager, the files it saves and what the scene
// displays. The manager advances only through the frame hook, so waiting in a test means running
// frames on app_. StartManager plays the part of a restart: it replaces the manager while the data
// folder, the recording services and the loaded scene stay. The usual order is OpenMenu, then
// OpenCreation or the settings button, then taps on paths built from the two prefixes below.
const std::string kWindow = "Canvas/CreationPanel/Window/";
const std::string kSettings = "Canvas/SettingsPanel/Window/";

// The menu over a manager with recording services; "GameScene" is left unbuilt, so the
// manager's scene name shows where play went.
class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Platform state is shared by the process, so it is reset before this test's clock, data
        // folder and asset root go in.
        engine::ResetPlatformForTests();
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
        // The process number keeps parallel runs apart, since an unseeded rand gives the same
        // sequence in each process; rand separates the tests within one run.
        data_ = fs::temp_directory_path() /
                ("quill_menu_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        engine::SetDataFolder(data_);
        engine::SetAssetRoot(testing::AssetsFolder());
        LocalizationManager::ResetInstanceForTests();
        tables_ = std::make_unique<LocalizationManager>();
        // The language tests switch between IDs 0 and 1, so both shipped tables must load. A fatal
        // failure here makes gtest skip the test body but still run TearDown, which copes with an
        // empty gm_.
        ASSERT_EQ(
            tables_->LoadTables(LocalizationManager::ShippedTableFiles(testing::AssetsFolder())),
            2);
        RegisterLoaderScene(app_.scenes());
        RegisterMenuScene(app_.scenes());
        // The hook reads gm_ anew on each frame, so a manager replaced by StartManager is ticked
        // without a second registration, and an empty gm_ is passed over.
        app_.SetFrameHook([this](float dt) {
            if (gm_) gm_->Update(dt);
        });
        StartManager();
    }
    void TearDown() override {
        // The scene's objects go before the manager and the tables, both of which they use.
        app_.scenes().UnloadAll();
        gm_.reset();
        tables_.reset();
        LocalizationManager::ResetInstanceForTests();
        std::error_code ec;
        // The overload with an error code reports a failed cleanup there instead of throwing a
        // filesystem error out of TearDown.
        fs::remove_all(data_, ec);
    }

    void StartManager() {
        // The old manager is destroyed before the new one is built; assigning the result of
        // make_unique alone would leave both alive for a moment.
        gm_.reset();
        GameManagerSetup setup;
        setup.assets = testing::AssetsFolder();
        // The setup takes plain pointers to fakes_ and scenes_. Both are declared before gm_, so
        // they are destroyed after it.
        setup.services = &fakes_.services;
        setup.scenes = &scenes_;
        gm_ = std::make_unique<GameManager>(setup);
        gm_->Start();
    }
    // Opens the menu and lets the opening splash go.
    void OpenMenu() {
        // Leaves the plain menu on screen: on a first visit the privacy notice is up by then and
        // is closed here, so a test about the notice itself loads the scene directly.
        scenes_.LoadSceneNow("Menu");
        app_.RunSeconds(1.5);
        if (app_.IsActive("Canvas/PrivacyPanel").value_or(false))
            Tap("Canvas/PrivacyPanel/Window/OkButton");
    }
    // ASSERT_TRUE leaves only this helper, so the test goes on after a failed tap. The result says
    // that the object was there, not that it reacted: the name test taps a disabled button through
    // here.
    void Tap(const std::string& path) { ASSERT_TRUE(app_.Tap(path)) << path; }
    // A missing object counts as hidden. Checks that need an object to be gone altogether compare
    // Find with nullptr instead.
    bool Shown(const std::string& path) { return app_.IsActive(path).value_or(false); }
    std::string Text(const std::string& path) { return app_.TextOf(path).value_or("<none>"); }
    // Looked up on each call because loading a scene again builds a new object. The result of Find
    // is dereferenced, so the menu must be the open scene.
    MenuLogic& Logic() { return *app_.Find("MenuLogic")->GetComponent<MenuLogic>(); }
    // Counts over the whole test, restarts included, because fakes_ outlives each manager.
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : fakes_.analytics->events) n += e.name == name;
        return n;
    }
    // Reads a record back from disk rather than from the live model, which shows that a save
    // really happened. A missing file is reported and gives a default record, so the caller's own
    // checks still run; ASSERT cannot be used in a function that returns a value.
    template <typename Record>
    Record Saved(const fs::path& path) {
        auto text = gm_->LoadConfigs(path, true);
        EXPECT_TRUE(text.has_value()) << path;
        return text ? FromJsonText<Record>(*text) : Record{};
    }
    // Through the fader into the avatar chooser.
    void OpenCreation() {
        // Works only while no character has been created, since with one the same button leads to
        // the office. The wait outlasts the fader, which has to be hidden again before the chooser
        // is used.
        Tap("Canvas/PlayButton");
        app_.RunSeconds(2.1);
        ASSERT_TRUE(Shown("Canvas/CreationPanel"));
        ASSERT_FALSE(Shown("Canvas/Fader"));
    }

    fs::path data_;
    std::unique_ptr<LocalizationManager> tables_;
    engine::HeadlessApp app_;
    EngineScenes scenes_{app_.scenes()};
    services::FakeServices fakes_ = services::MakeFakeServices();
    std::unique_ptr<GameManager> gm_;
};

TEST_F(MenuFixture, TheFirstVisitShowsThePrivacyNoticeAndRegistersOnceForTheSavedGame) {
    // OpenMenu would tap the notice away before it could be checked.
    scenes_.LoadSceneNow("Menu");
    app_.RunSeconds(1.5);
    EXPECT_TRUE(Shown("Canvas/PrivacyPanel"));
    EXPECT_TRUE(ManagerAccess::game_data(*gm_).game_state.privacy_shown);
    EXPECT_TRUE(Saved<GameModel>(GameManager::GameDataPath()).game_state.privacy_shown);
    ASSERT_EQ(Events("fb_mobile_complete_registration"), 1);
    EXPECT_EQ(services::ParamText(
                  fakes_.analytics->events.back().parameters.at("fb_registration_method")),
              "default");
    Tap("Canvas/PrivacyPanel/Window/OkButton");
    EXPECT_FALSE(Shown("Canvas/PrivacyPanel"));

    // A later visit, in this run or after a restart, neither shows nor sends anything.
    scenes_.LoadSceneNow("Menu");
    app_.RunSeconds(1.5);
    // The new manager has to get the flag back from saved data. The count of 1 below covers both
    // runs, because the recorded events are kept across the restart.
    StartManager();
    scenes_.LoadSceneNow("Menu");
    app_.RunSeconds(1.5);
    EXPECT_FALSE(Shown("Canvas/PrivacyPanel"));
    EXPECT_EQ(Events("fb_mobile_complete_registration"), 1);
}

TEST_F(MenuFixture, QualityCyclesHighMediumLowAndSavesEveryTap) {
    // The stored mode and the engine level run in opposite directions: modes 0, 1 and 2 go with
    // levels 2, 1 and 0. From mode 2, for example, a tap gives mode 0, level 2 and "High". A
    // stored -1 moves on just as 0 does.
    struct Case {
        int from, to, engine_level;
        const char* label;
    };
    const Case cases[] = {
        {-1, 1, 1, "Medium"}, {0, 1, 1, "Medium"}, {1, 2, 0, "Low"}, {2, 0, 2, "High"}};
    OpenMenu();
    Tap("Canvas/SettingsButton");
    ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
    for (const Case& c : cases) {
        // Each row sets its own starting mode, so it does not depend on the row before.
        ManagerAccess::game_settings(*gm_).quality_mode = c.from;
        // With the old file gone, the one read back below can only come from this tap.
        fs::remove(GameManager::GameSettingsPath());
        Tap(kSettings + "QualityButton");
        EXPECT_EQ(ManagerAccess::game_settings(*gm_).quality_mode, c.to) << "from " << c.from;
        EXPECT_EQ(engine::Device::QualityLevel(), c.engine_level) << "from " << c.from;
        EXPECT_EQ(Text(kSettings + "QualityButton/Label"), c.label) << "from " << c.from;
        EXPECT_EQ(Saved<SettingsModel>(GameManager::GameSettingsPath()).quality_mode, c.to)
            << "from " << c.from;
    }
    // A value outside the table stays, and so do the engine level and the label, but the
    // settings are still written.
    ManagerAccess::game_settings(*gm_).quality_mode = 7;
    // The last row left the engine at level 2 with the label "High"; starting from level 1 reveals
    // a handler that applies a level anyway.
    engine::Device::SetQualityLevel(1);
    const std::string before = Text(kSettings + "QualityButton/Label");
    fs::remove(GameManager::GameSettingsPath());
    Tap(kSettings + "QualityButton");
    EXPECT_EQ(ManagerAccess::game_settings(*gm_).quality_mode, 7);
    EXPECT_EQ(engine::Device::QualityLevel(), 1);
    EXPECT_EQ(Text(kSettings + "QualityButton/Label"), before);
    EXPECT_EQ(Saved<SettingsModel>(GameManager::GameSettingsPath()).quality_mode, 7);
}

TEST_F(MenuFixture, TheNumbersSettingShowsASampleInEachNotationAndIsSaved) {
    OpenMenu();
    Tap("Canvas/SettingsButton");
    EXPECT_EQ(Text(kSettings + "NumbersButton/Label"), "1,234,567");
    Tap(kSettings + "NumbersButton");
    EXPECT_EQ(Saved<SettingsModel>(GameManager::GameSettingsPath()).number_notation, 1);
    // The sample 1,234,567 is shortened to 1.23 million. The escape is a no-break space, which
    // keeps the number and its letter on one line.
    EXPECT_EQ(Text(kSettings + "NumbersButton/Label"), "1.23\u00A0M");
    // The manager is replaced while the settings panel stays open. The next tap must change the
    // new manager's settings, so the menu may not hold on to a manager it met earlier.
    StartManager();
    EXPECT_EQ(gm_->Settings().number_notation, 1);
    Tap(kSettings + "NumbersButton");
    EXPECT_EQ(Saved<SettingsModel>(GameManager::GameSettingsPath()).number_notation, 0);
    EXPECT_EQ(Text(kSettings + "NumbersButton/Label"), "1,234,567");
}

TEST_F(MenuFixture, MusicAndSoundsToggleSaveAndMuteTheMenuAtOnce) {
    OpenMenu();
    Tap("Canvas/SettingsButton");
    // Both pointers stay valid through the test because no scene is loaded after this.
    auto* music = app_.Find("MenuLogic/Audio/Music")->GetComponent<engine::AudioSource>();
    auto* tap = app_.Find("MenuLogic/Audio/Tap")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(Text(kSettings + "MusicButton/Label"), "On");
    Tap(kSettings + "MusicButton");
    EXPECT_FALSE(ManagerAccess::game_settings(*gm_).music);
    EXPECT_FALSE(Saved<SettingsModel>(GameManager::GameSettingsPath()).music);
    EXPECT_EQ(Text(kSettings + "MusicButton/Label"), "Off");
    EXPECT_EQ(music->volume(), 0.0f);
    // Music and sounds are separate switches: silencing one leaves the other's source at full
    // volume.
    EXPECT_EQ(tap->volume(), 1.0f);

    Tap(kSettings + "SoundsButton");
    EXPECT_FALSE(Saved<SettingsModel>(GameManager::GameSettingsPath()).sounds);
    EXPECT_EQ(Text(kSettings + "SoundsButton/Label"), "Off");
    EXPECT_EQ(tap->volume(), 0.0f);
    // Music comes back while sounds are still off, the same independence the other way round.
    Tap(kSettings + "MusicButton");
    EXPECT_TRUE(Saved<SettingsModel>(GameManager::GameSettingsPath()).music);
    EXPECT_EQ(music->volume(), 1.0f);
}

TEST_F(MenuFixture, TheLanguageSwitchMovesBetweenTheTwoTablesAndRelabelsTheMenu) {
    OpenMenu();
    Tap("Canvas/SettingsButton");
    EXPECT_EQ(Text(kSettings + "LanguageButton/Label"), "English");
    Tap(kSettings + "LanguageButton");
    EXPECT_EQ(tables_->currentLanguageID(), 1);
    EXPECT_EQ(ManagerAccess::game_settings(*gm_).current_language_id, 1);
    EXPECT_EQ(Saved<SettingsModel>(GameManager::GameSettingsPath()).current_language_id, 1);
    EXPECT_EQ(Text(kSettings + "LanguageButton/Label"), "Русский");
    // The words for a setting's state change with the language too, not just the fixed captions.
    EXPECT_EQ(Text(kSettings + "MusicButton/Label"), "Вкл.");
    EXPECT_EQ(Text("Canvas/SettingsButton/Label"), "Настройки");
    EXPECT_EQ(Text("Canvas/PlayButton/Label"), "Играть");
    Tap(kSettings + "LanguageButton");
    EXPECT_EQ(Saved<SettingsModel>(GameManager::GameSettingsPath()).current_language_id, 0);
    EXPECT_EQ(Text("Canvas/PlayButton/Label"), "Play");

    // Only 0 and 1 are switched; any other stored ID stays, yet the tap still saves.
    tables_->SetLocalizationID(5);
    ManagerAccess::game_settings(*gm_).current_language_id = 5;
    fs::remove(GameManager::GameSettingsPath());
    Tap(kSettings + "LanguageButton");
    EXPECT_EQ(tables_->currentLanguageID(), 5);
    EXPECT_EQ(Saved<SettingsModel>(GameManager::GameSettingsPath()).current_language_id, 5);
    EXPECT_EQ(Text(kSettings + "LanguageButton/Label"), "Undefined");
}

TEST_F(MenuFixture, TheGameOpensOnTheSplashAndTheMenuStartsOnlyAfterItAndTheLoadWait) {
    scenes_.LoadSceneNow("Loader");
    app_.RunSeconds(1.0);
    EXPECT_TRUE(Shown("Canvas/Splash"));
    EXPECT_EQ(gm_->ActiveSceneName(), "Loader");
    // The splash has gone (1.7 s) and the menu is asked for once, 1.5 s before it opens.
    app_.RunSeconds(1.0);
    // The splash must be destroyed, not merely hidden, so the check is on Find and not on Shown.
    EXPECT_EQ(app_.Find("Canvas/Splash"), nullptr);
    EXPECT_TRUE(Shown("Canvas/Loader"));
    EXPECT_TRUE(app_.Find("LoaderLogic")->GetComponent<LoaderLogic>()->_is_started);
    // The flag and the registration event come from the menu's start, so their absence shows that
    // the menu has not begun behind the loader.
    EXPECT_FALSE(ManagerAccess::game_data(*gm_).game_state.privacy_shown);
    EXPECT_EQ(Events("fb_mobile_complete_registration"), 0);
    // Counting starts at the 2.0 seconds already run and goes on in steps of 0.05; the limit of
    // 5.0 ends the loop if the menu never opens.
    double waited = 2.0;
    while (gm_->ActiveSceneName() != "Menu" && waited < 5.0) {
        app_.RunSeconds(0.05);
        waited += 0.05;
    }
    ASSERT_EQ(gm_->ActiveSceneName(), "Menu");
    // 1.7 s of splash and 1.5 s of waiting make 3.2 s. The tolerance of 0.11 allows for about two
    // steps of the loop.
    EXPECT_NEAR(waited, 1.7 + 1.5, 0.11);
    app_.RunSeconds(0.05);
    // The menu's start runs in the open: the impact, then the notice, and no splash over it.
    EXPECT_TRUE(
        app_.Find("MenuLogic/Audio/Impact")->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_TRUE(Shown("Canvas/PrivacyPanel"));
    EXPECT_EQ(app_.Find("Canvas/Splash"), nullptr);
    EXPECT_EQ(Events("fb_mobile_complete_registration"), 1);
    EXPECT_EQ(Text("Canvas/Version"), std::string("v.") + engine::Device::AppVersion());
}

TEST_F(MenuFixture, TheAchievementsButtonOpensTheServicesListOrSaysThatNoneAreSetUp) {
    OpenMenu();
    Tap("Canvas/AchievementsButton");
    EXPECT_EQ(fakes_.game_services->calls.back(), "ShowAchievementsUI");
    EXPECT_FALSE(Shown("Canvas/AchievementsNotice"));
    // Without a configuration the button still answers, with a notice that goes by itself.
    fakes_.services.game_services = std::make_unique<services::UnconfiguredGameServices>();
    // The assignment above destroyed the recording service, so the pointer that watched it is
    // cleared.
    fakes_.game_services = nullptr;
    Tap("Canvas/AchievementsButton");
    EXPECT_TRUE(Shown("Canvas/AchievementsNotice"));
    EXPECT_EQ(Text("Canvas/AchievementsNotice/Text"),
              "Achievements need game services, and none are set up on this computer.");
    app_.RunSeconds(3.1);
    EXPECT_FALSE(Shown("Canvas/AchievementsNotice"));
}

TEST_F(MenuFixture, PlayWithACharacterSkipsCreationAndReachesTheOfficeAfterThreeAndAHalfSeconds) {
    // Set before the menu opens, so that the play button already reads "Continue".
    ManagerAccess::game_data(*gm_).player_info.player_created = true;
    OpenMenu();
    EXPECT_EQ(Text("Canvas/PlayButton/Label"), "Continue");
    Tap("Canvas/PlayButton");
    EXPECT_TRUE(Shown("Canvas/Fader"));
    app_.RunSeconds(1.1);
    EXPECT_FALSE(Shown("Canvas/CreationPanel"));
    EXPECT_TRUE(Shown("Canvas/LoaderPanel"));
    EXPECT_FALSE(
        app_.Find("MenuLogic/Audio/Music")->GetComponent<engine::AudioSource>()->IsPlaying());
    // 1.1 + 2.2 = 3.3 s is still too early and 0.3 s more makes 3.6, so the two checks enclose the
    // 3.5 s mark.
    app_.RunSeconds(2.2);
    EXPECT_EQ(gm_->ActiveSceneName(), "Menu");
    app_.RunSeconds(0.3);
    EXPECT_EQ(gm_->ActiveSceneName(), "GameScene");
}

TEST_F(MenuFixture, AvatarsWrapBothWaysAndAListOfOneStaysPut) {
    const int n = static_cast<int>(ManagerAccess::game_database(*gm_).PlayerAvatars.size());
    // With one avatar, wrapping round and staying put would look the same.
    ASSERT_GE(n, 2);
    OpenMenu();
    OpenCreation();
    EXPECT_EQ(Logic().current_avatar, 0);
    EXPECT_EQ(Logic().PlayerSprite->sprite,
              "avatars/" + ManagerAccess::game_database(*gm_).PlayerAvatars[0]);
    Tap(kWindow + "PrevButton");
    EXPECT_EQ(Logic().current_avatar, n - 1);
    EXPECT_EQ(Logic().PlayerSprite->sprite,
              "avatars/" + ManagerAccess::game_database(*gm_).PlayerAvatars.back());
    Tap(kWindow + "NextButton");
    EXPECT_EQ(Logic().current_avatar, 0);
    // The index counts from 0, the label from 1.
    EXPECT_EQ(Text(kWindow + "AvatarCounter"), "1 / " + std::to_string(n));

    // The list shrinks while the chooser is open, so its length must be read at each tap. The
    // current index is 0 here and stays in range.
    ManagerAccess::game_database(*gm_).PlayerAvatars.resize(1);
    Tap(kWindow + "NextButton");
    EXPECT_EQ(Logic().current_avatar, 0);
    Tap(kWindow + "PrevButton");
    EXPECT_EQ(Logic().current_avatar, 0);
}

TEST_F(MenuFixture, TheNameButtonOpensForAnyTypedCharacterAndTheSavedAvatarIsTheOneShown) {
    OpenMenu();
    OpenCreation();
    // Two steps forward reach index 2, which needs at least three avatars; with two the choice
    // would wrap back to 0.
    Tap(kWindow + "NextButton");
    Tap(kWindow + "NextButton");
    Tap(kWindow + "AvatarUI/ConfirmButton");
    ASSERT_TRUE(Shown(kWindow + "ClassUI"));
    Tap(kWindow + "ClassUI/Class1Button");
    EXPECT_FALSE(Shown(kWindow + "ClassUI"));
    ASSERT_TRUE(Shown(kWindow + "NameUI"));
    auto* start = app_.Find(kWindow + "NameUI/StartButton")->GetComponent<engine::Button>();
    // The button's state follows the name field from frame to frame, so a frame runs before it is
    // read.
    app_.RunFrames(1);
    EXPECT_FALSE(start->interactable());
    Tap(kWindow + "NameUI/StartButton");
    EXPECT_FALSE(ManagerAccess::game_data(*gm_).player_info.player_created);

    // A single space counts: the name is taken as typed.
    Tap(kWindow + "NameUI/NameField");
    // Typed text goes to the field that the tap above selected, and takes effect as frames run.
    app_.input().InjectText(" ");
    app_.RunFrames(2);
    EXPECT_TRUE(start->interactable());
    Tap(kWindow + "NameUI/StartButton");
    const BasePlayer& p = ManagerAccess::game_data(*gm_).player_info;
    EXPECT_TRUE(p.player_created);
    EXPECT_EQ(p.name, " ");
    EXPECT_EQ(p.avatar, 2);
    ASSERT_EQ(Events("character_selected"), 1);
    // Other events may be recorded as well, so the right one is found by name, not by position.
    for (const auto& e : fakes_.analytics->events) {
        if (e.name == "character_selected") {
            EXPECT_EQ(services::ParamText(e.parameters.at("character_skin")), "2");
        }
    }
}

TEST_F(MenuFixture, SavingTheCharacterWritesTheNewGameThenGoesToTheOffice) {
    OpenMenu();
    OpenCreation();
    Tap(kWindow + "AvatarUI/ConfirmButton");
    Tap(kWindow + "ClassUI/Class0Button");
    // Sets the field directly instead of typing. The Cyrillic letters also check that a name
    // survives being written to the file and read back.
    Logic().nameField->SetText("Пётр");
    app_.RunFrames(1);
    Tap(kWindow + "NameUI/StartButton");
    EXPECT_FALSE(Shown(kWindow + "NameUI"));

    // Read before any more time runs, so the save must come from the tap itself and not from
    // arriving in the office.
    const GameModel saved = Saved<GameModel>(GameManager::GameDataPath());
    const BasePlayer& p = saved.player_info;
    EXPECT_TRUE(p.player_created);
    EXPECT_EQ(p.name, "Пётр");
    EXPECT_EQ(p.avatar, 0);
    EXPECT_EQ(p.diamonds, 250);
    EXPECT_EQ(p.money, 25000);
    EXPECT_TRUE(saved.game_state.has_kitty);
    EXPECT_TRUE(saved.game_state.has_posters);
    // These two values belong to class 0, chosen above; the next test lists the full profiles.
    EXPECT_EQ(p.development, 5);
    EXPECT_EQ(p.apps, 3);
    // The tutorial is left for the office to run from its first step; quests wait for it.
    EXPECT_TRUE(p.tutorial_launched);
    EXPECT_EQ(p.tutorial_step, 0);
    EXPECT_EQ(saved.quest_state.current_quest, -1);
    EXPECT_EQ(p.level, 1);

    app_.RunSeconds(1.05);
    EXPECT_FALSE(Shown("Canvas/CreationPanel"));
    EXPECT_TRUE(Shown("Canvas/LoaderPanel"));
    // 1.05 + 2.5 = 3.55 s, just past the 3.5 s that the way into the office takes.
    app_.RunSeconds(2.5);
    EXPECT_EQ(gm_->ActiveSceneName(), "GameScene");
}

TEST_F(MenuFixture, EachClassWritesItsPerkProfileAndAnyOtherNumberKeepsTheDefaults) {
    // speed, development, design, art, marketing, management, apps, games
    const std::array<std::array<int, 8>, 4> expected{{
        {3, 5, 1, 1, 1, 1, 3, 2},
        {2, 1, 5, 5, 1, 1, 2, 3},
        {5, 1, 1, 1, 3, 5, 2, 1},
        {1, 1, 1, 1, 1, 1, 1, 1},
    }};
    // Class 3 has no profile of its own, so its row holds the starting values of BasePlayer, 1 in
    // each column.
    const int classes[] = {0, 1, 2, 3};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A fresh player for each row; otherwise class 3 would show what class 2 had written.
        ManagerAccess::game_data(*gm_).player_info = BasePlayer{};
        gm_->ApplyClassProfile(classes[i]);
        const BasePlayer& p = ManagerAccess::game_data(*gm_).player_info;
        EXPECT_EQ((std::array<int, 8>{p.speed, p.development, p.design, p.art, p.marketing,
                                      p.management, p.apps, p.games}),
                  expected[i])
            << "class " << classes[i];
    }
}

TEST_F(MenuFixture, EveryTextTheMenuAndTheLoaderShowIsWrittenInBothTables) {
    OpenMenu();
    // The keys the menu's code asks for, then every keyed label of the scene, hidden ones too.
    std::set<std::string> keys = {"MENU_PLAY", "MENU_CONTINUE", "CREATE_NAME_HINT", "ON",
                                  "OFF",       "HIGH",          "MEDIUM",           "LOW"};
    // 51 names, TEAM_NAME_0 to TEAM_NAME_50, both ends included.
    for (int n = 0; n <= 50; ++n) keys.insert("TEAM_NAME_" + std::to_string(n));
    std::size_t labels = 0;
    // Adds to the same set and count on each call. The set merges keys used twice, while labels
    // counts each object, so the count can be larger than the number of keys.
    const auto collect = [&] {
        app_.scenes().ActiveScene()->ForEachObject([&](engine::SceneObject& o) {
            if (auto* label = o.GetComponent<LocalizationUIText>()) {
                EXPECT_FALSE(label->key.empty()) << o.Path();
                keys.insert(label->key);
                ++labels;
            }
        });
    };
    collect();
    // Loading the loader replaces the menu, which is why the menu's labels were collected first.
    scenes_.LoadSceneNow("Loader");  // the splash and the wait before the menu
    collect();
    // Guards against a walk that finds next to nothing, which would let the loop below pass with
    // only the listed keys.
    EXPECT_GT(labels, 30u);
    for (int id : {0, 1}) {
        tables_->SetLocalizationID(id);
        for (const std::string& key : keys)
            EXPECT_NE(tables_->GetText(key), "Undefined") << key << " in table " << id;
    }
}

}  // namespace
}  // namespace quill
