// Every panel of the menu and the office, opened in turn in both languages, with a new game's
// figures and with the longest a long game reaches (every office, a project on sale, everything
// researched and bought), at the smallest and the largest UI scale, in a 1920×1080 and a
// 1280×720 window, passes the layout check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/manager_access.h"
#include "engine/layout_check.h"
#include "engine/widgets.h"
#include "office_fixture.h"
#include "platform/platform.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

// The longest of a family of string-table keys in the current language.
std::string Longest(const std::string& prefix, int count) {
    std::string best;
    for (int i = 0; i < count; ++i) {
        const std::string s = ManagerAccess::locale()->GetText(prefix + std::to_string(i));
        if (engine::Utf8Length(s) > engine::Utf8Length(best)) best = s;
    }
    return best;
}

void LongGame(GameManager& gm) {
    auto& p = ManagerAccess::game_data(gm).player_info;
    p.money = 1e15;
    p.diamonds = 1e6;
    p.level = 999;
    p.exp = 199799;
    p.day_number = 99999;
    p.name = "Константин-Александр";  // the name field's limit of 20 letters
    ManagerAccess::game_data(gm).game_state.current_fans = 1e12;
    for (auto& c : ManagerAccess::game_data(gm).companies.list) {
        c.capital = 1e15;  // the profit per client stays the catalogue's: it never grows
        c.clients = 1e12;
    }
    // Every office, a project on sale beside the office's own switch, everything researched.
    auto& state = ManagerAccess::game_data(gm).game_state;
    state.office_0 = state.office_1 = state.office_2 = state.office_3 = true;
    auto& project = ManagerAccess::game_data(gm).project;
    project.is_released = true;
    project.project_name = "Starlit Orchard Deluxe";
    project.project_installs = 987654321012.0;
    project.project_revenue = 987654321012.0;
    auto& research = ManagerAccess::game_data(gm).research.list;
    for (int t = 0; t < 4; ++t) {
        for (std::size_t i = 0; i < gm.Database().Category(t).size(); ++i)
            research.push_back({t, static_cast<int>(i), true, 0});
    }
    auto& team = ManagerAccess::game_data(gm).team;
    team.max_team = 14;
    team.members.resize(14);
    for (auto& m : team.members) {
        m.has_employer = true;
        m.name = Longest("TEAM_NAME_", 51);
        m.level = 999;
        m.salary = 1e12;
        m.update_price = 1e13;
        m.power = 99999;
        m.energy = m.energy_max = 9999;
    }
}

// Findings known and not yet fixed, each with why; a finding starts with one of these texts.
struct Allowed {
    const char* finding;
    bool only_at_200;
    const char* why;
};
constexpr Allowed kAllowed[] = {
    {"covers: ", true,
     "at 200 % the HUD, the dock and the action bar do not grow yet while what pops up over "
     "them does; the interface-size work of the same issue moves them all"},
};

class LayoutTest : public testing::OfficeFixture,
                   public ::testing::WithParamInterface<std::tuple<int, bool, int, int>> {
  protected:
    int language() const { return std::get<0>(GetParam()); }
    bool long_game() const { return std::get<1>(GetParam()); }
    int ui_scale() const { return std::get<2>(GetParam()); }
    // The window's width; its height keeps the canvas's shape.
    int width() const { return std::get<3>(GetParam()); }

    void SetUp() override {
        StartSession("quill_layout_");
        ManagerAccess::locale()->SetLocalizationID(language());
        gm().SetUiScale(ui_scale());
        app().SetRenderSize(width(), width() * 9 / 16);
        auto& p = model().player_info;
        p.player_created = true;
        p.tutorial_launched = false;
        model().game_state.has_kitty = false;
    }

    // The check on what is shown now; each fault is noted with the step that showed it.
    // A window shown out of its flow has not been filled: whether it is bare waits for the
    // flow that opens it.
    void Check(const std::string& step, bool by_flow = true) {
        Frames(2);
        // The contrast is read on the picture: a panel popping in is judged once it rests.
        for (int i = 0; i < 30 && session_->engine().Animating(); ++i) Frames(1);
        for (const auto& fault : app().CheckLayoutDrawn()) {
            if (!by_flow && fault.rfind("mostly empty: ", 0) == 0) continue;
            const bool allowed =
                std::any_of(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed& a) {
                    return (!a.only_at_200 || ui_scale() == 200) && fault.rfind(a.finding, 0) == 0;
                });
            if (!allowed) faults_.push_back(step + ": " + fault);
        }
    }

    // Every top-level panel of the canvas that is hidden now, shown alone in turn; those
    // whose parts take turns (a choice of buttons, the wizard's steps) open by their own flows.
    void EachHiddenPanel(const std::string& scene, const std::vector<std::string>& by_flow = {}) {
        engine::SceneObject* canvas = app().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        std::vector<engine::SceneObject*> hidden;
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
            engine::SceneObject& o = canvas->Child(i);
            if (!o.active_self() &&
                std::find(by_flow.begin(), by_flow.end(), o.name()) == by_flow.end())
                hidden.push_back(&o);
        }
        for (engine::SceneObject* panel : hidden) {
            panel->SetActive(true);
            Check(scene + " " + panel->name(), false);
            panel->SetActive(false);
        }
    }

    void TapAndCheck(const std::string& path) {
        Tap(path);
        Frames(30);  // the pop-in settles
        Check(path);
    }
    void Hide(const std::string& path) {
        if (auto* o = app().Find(path)) o->SetActive(false);
        Frames(1);
    }
    // The wizard's steps in order, choosing the first card each step offers.
    void WizardSteps() {
        const std::string card = "Canvas/ProjectsPanel/Card/";
        TapAndCheck("Canvas/ProjectButton");
        // With a project on sale the wizard first asks whether to close it: checked, then left.
        if (Shown("Canvas/AnotherProject")) {
            Hide("Canvas/AnotherProject");
            return;
        }
        TapAndCheck(card + "Step0/GameButton");
        for (int guard = 0; guard < 6; ++guard) {
            engine::SceneObject* step = nullptr;
            for (int k = 1; k <= 6; ++k) {
                if (Shown(card + "Step" + std::to_string(k)))
                    step = app().Find(card + "Step" + std::to_string(k));
            }
            if (!step || step->name() == "Step6") break;
            engine::SceneObject* content = step->Find("Tab0/Viewport/Content");
            if (!content) break;
            std::string choice;
            for (std::size_t i = 0; i < content->ChildCount() && choice.empty(); ++i) {
                engine::SceneObject& c = content->Child(i);
                if (!c.active_self()) continue;
                // A locked preview of what research would add is no choice.
                const engine::SceneObject* choose = c.FindChild("ChooseButton");
                if (choose && !choose->active_self()) continue;
                choice = c.Path() + (choose ? "/ChooseButton" : "");
            }
            if (choice.empty())
                break;  // nothing to choose for this step: what research would add was checked
            TapAndCheck(choice);
        }
        Hide("Canvas/ProjectsPanel");
    }

    // Purchases in the mall, the PC store and the fridge: each notice keeps clear of what the
    // window still offers, and the mall marks what was bought as owned.
    // A notice left showing would be judged against the next window: each step waits it out.
    void ShopPurchases() {
        auto& p = model().player_info;
        p.money = std::max(p.money, 1e7);
        const auto exp = p.exp;
        p.exp = 0;  // no level-up notice over the shops: it is checked on its own
        TapAndCheck("Canvas/CityButton");
        TapAndCheck("Canvas/Map/MallButton");
        // A long game buys the whole mall: the window then shows what the office has.
        const std::vector<std::string> items =
            long_game()
                ? std::vector<std::string>{"Item0", "Item1", "Item2", "Item3", "Item4", "Item5"}
                : std::vector<std::string>{"Item0", "Item2", "Item4"};
        for (const std::string& item : items) {
            TapAndCheck("Canvas/MallUI/Card/MallButtons/" + item + "/BuyButton");
        }
        EXPECT_TRUE(Shown("Canvas/CityPurchased"));
        Hide("Canvas/MallUI");
        Hide("Canvas/Map");
        Frames(150);
        Tap("Canvas/Room/PC");
        Frames(2);
        TapAndCheck("Canvas/PCActions/UpgradeButton");
        TapAndCheck("Canvas/PCStore/Card/TabContent0/Part0/BuyButton");
        EXPECT_TRUE(Shown("Canvas/PartInstalled"));
        Frames(150);
        TapAndCheck("Canvas/PCStore/Card/Tab2");
        Hide("Canvas/PCStore");
        Frames(150);
        Tap("Canvas/Room/Fridge");
        Frames(2);
        TapAndCheck("Canvas/FridgeActions/OpenButton");
        TapAndCheck("Canvas/FridgeUI/Card/Food0/BuyButton");
        EXPECT_TRUE(Shown("Canvas/PurchaseComplete"));
        Hide("Canvas/FridgeUI");
        Frames(150);
        model().player_info.exp = exp;
    }

    std::vector<std::string> faults_;
};

TEST_P(LayoutTest, EveryPanelFitsItsTexts) {
    session_->scenes().LoadSceneNow("Menu");
    Frames(60 * 4);  // past the splash
    Check("menu");
    EachHiddenPanel("menu");

    session_->scenes().LoadSceneNow("GameScene");
    Frames(2);
    if (long_game()) LongGame(gm());
    // The figures are read anew by the office built on them.
    session_->scenes().LoadSceneNow("GameScene");
    Check("office");
    EachHiddenPanel("office", {"SofaActions", "PCActions", "FridgeActions", "BoomboxActions",
                               "LampActions", "ProjectsPanel", "SkipContractUI", "SkipContractUI2",
                               "SkipContractUI3", "SkipContractUI4", "OfflineUI", "WelcomeBackUI"});
    // Back after two days, then after four hours: the office greets with the pay for the time away.
    for (const auto& [away, panel] :
         {std::pair{std::int64_t{2 * 86400}, "WelcomeBackUI"}, {4 * 3600, "OfflineUI"}}) {
        gm().SaveGame();
        engine::Clock::Advance(away);
        session_->scenes().LoadSceneNow("GameScene");
        Frames(30);
        EXPECT_TRUE(Shown(std::string("Canvas/") + panel));
        Check(panel);
        Hide(std::string("Canvas/") + panel);
    }
    // A case on the desk: the PC opens its own menu, not the shop an empty desk opens.
    model().room_state.pc_box = 0;
    for (const char* object : {"Sofa", "PC", "Fridge"}) {
        TapAndCheck(std::string("Canvas/Room/") + object);
        Tap("Canvas/HUD");  // a tap elsewhere closes the action panel
        Frames(2);
    }
    WizardSteps();
    ShopPurchases();
    // The offices dialog over the team window, and the quest of the moment.
    TapAndCheck("Canvas/TeamButton");
    TapAndCheck("Canvas/TeamUI/Card/OfficesButton");
    Hide("Canvas/OfficeUI");
    Hide("Canvas/TeamUI");
    TapAndCheck("Canvas/QuestButton");
    Hide("Canvas/QuestPanel");
    if (long_game()) {  // everything researched
        TapAndCheck("Canvas/ActionBar/ResearchButton");
        for (const char* tab : {"Tab1", "Tab2", "Tab3"})
            TapAndCheck(std::string("Canvas/ResearchUI/Card/") + tab);
        Hide("Canvas/ResearchUI");
    }
    // A job running: its bar and its skip dialog.
    gm().GetContractsState();
    gm().TakeContract(0);
    Frames(2);
    Check("contract bar");
    TapAndCheck("Canvas/WorkBars/WorkBar/SkipButton");

    std::string all;
    for (const auto& f : faults_) all += "\n  " + f;
    EXPECT_TRUE(faults_.empty()) << faults_.size() << " layout faults:" << all;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, bool, int, int>>& p) {
    return std::string(std::get<0>(p.param) == 0 ? "English" : "Russian") +
           (std::get<1>(p.param) ? "LongGame" : "NewGame") + "At" +
           std::to_string(std::get<2>(p.param)) + "In" + std::to_string(std::get<3>(p.param));
}

INSTANTIATE_TEST_SUITE_P(LanguagesValuesAndScales, LayoutTest,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool(),
                                            ::testing::Values(100, 200),
                                            ::testing::Values(1920, 1280)),
                         CaseName);

}  // namespace
}  // namespace quill
