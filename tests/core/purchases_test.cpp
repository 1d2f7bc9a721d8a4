// Purchases and priced actions: each checks what its panel shows, refuses without changing
// anything, and otherwise pays the shop data's price, changes the game and saves once.
#include <functional>
#include <string>
#include <vector>

#include "core/manager_access.h"
#include "core/operations.h"
#include "player_fixture.h"

namespace quill::testing {
namespace {

// Each test starts from a poor first-level player, and gives that player just what its case needs.
class PurchaseTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        auto& p = model().player_info;
        p.money = 0;
        p.diamonds = 0;
        p.level = 1;
        // Halfway, so that a need can be seen to rise or fall and tiredness refuses nothing unless
        // a test asks for it.
        p.happy = p.eat = p.sleep = p.heal = p.communication = 50;
        gm().SaveGame();
        // With the saved game removed, any save found later was written by the step under test.
        ForgetSave();
    }
    const ShopData& shop() { return ManagerAccess::game_shop(gm()); }
};

// One refused action: `arrange` sets the model up on top of the poor player, `act` makes the
// attempt, and `expected` is the reason it must give.
struct Refusal {
    const char* name;
    std::function<void(GameModel&)> arrange;
    std::function<Purchase(GameManager&)> act;
    Purchase expected;
};

TEST_F(PurchaseTest, EveryRefusalLeavesTheGameAndTheSaveAlone) {
    const std::vector<Refusal> rows = {
        {"bar, no money", [](GameModel&) {}, [](GameManager& g) { return g.BuyBarElement(0); },
         Purchase::NoMoney},
        {"bar, too tired",
         [](GameModel& m) {
             // Plenty of money leaves tiredness as the one reason to refuse. Sleep 4 is just
             // short: the bar test further down buys with 5.
             m.player_info.money = 1e9;
             m.player_info.sleep = 4;
         },
         [](GameManager& g) { return g.BuyBarElement(0); }, Purchase::TooTired},
        {"energizer", [](GameModel&) {}, [](GameManager& g) { return g.BuyEnergizer(2); },
         Purchase::NoRockets},
        {"business", [](GameModel&) {}, [](GameManager& g) { return g.BuyBusiness(0); },
         Purchase::NoMoney},
        {"business owned",
         [](GameModel& m) {
             m.player_info.money = 1e9;
             // The store is the business at index 1, the same one the row then tries to buy.
             m.business.has_store = true;
         },
         [](GameManager& g) { return g.BuyBusiness(1); }, Purchase::Owned},
        {"room object", [](GameModel&) {}, [](GameManager& g) { return g.BuyStoreElement(1); },
         Purchase::NoMoney},
        {"room object owned",
         [](GameModel& m) {
             m.player_info.money = 1e9;
             m.game_state.has_lamp = true;
         },
         [](GameManager& g) { return g.BuyStoreElement(1); }, Purchase::Owned},
        {"trend report", [](GameModel&) {}, [](GameManager& g) { return g.BuyConsultingUpdate(); },
         Purchase::NoMoney},
        {"office locked", [](GameModel& m) { m.player_info.money = 1e9; },
         [](GameManager& g) { return g.BuyOffice(0); }, Purchase::Locked},
        {"office", [](GameModel& m) { m.player_info.level = 100; },
         [](GameManager& g) { return g.BuyOffice(0); }, Purchase::NoMoney},
        {"fridge locked", [](GameModel& m) { m.player_info.money = 1e9; },
         [](GameManager& g) { return g.BuyFridgeItem(6); }, Purchase::Locked},
        {"fridge", [](GameModel&) {}, [](GameManager& g) { return g.BuyFridgeItem(0); },
         Purchase::NoMoney},
        {"course busy",
         [](GameModel& m) {
             m.player_info.money = 1e9;
             // The money would do, so the refusal comes from the work already running.
             m.work_info.work_started = true;
         },
         [](GameManager& g) { return g.BuyCourse(0); }, Purchase::Busy},
        {"course", [](GameModel&) {}, [](GameManager& g) { return g.BuyCourse(0); },
         Purchase::NoMoney},
        {"PC part owned",
         [](GameModel& m) {
             m.player_info.money = 1e9;
             // The first argument of BuyPCPart picks the kind of part, false for a box and true
             // for a monitor; the second is its index, here the box already fitted.
             m.room_state.pc_box = 1;
         },
         [](GameManager& g) { return g.BuyPCPart(false, 1); }, Purchase::Owned},
        {"PC part", [](GameModel&) {}, [](GameManager& g) { return g.BuyPCPart(true, 0); },
         Purchase::NoMoney},
        {"tuning without a whole PC", [](GameModel& m) { m.player_info.money = 1e9; },
         [](GameManager& g) { return g.BuyTuning(); }, Purchase::Locked},
        {"repair", [](GameModel& m) { m.room_state.pc_tune = 2; },
         [](GameManager& g) { return g.RepairPC(); }, Purchase::NoMoney},
        {"research below its level",
         [](GameModel& m) {
             m.player_info.money = 1e9;
             m.research.points = 1e6;
             // One level short with money and points to spare, so the level alone decides.
             m.player_info.level = GameManager::kResearchLevel - 1;
         },
         [](GameManager& g) { return g.BuyResearch(0, 0); }, Purchase::Locked},
        {"research short of points",
         [](GameModel& m) {
             m.player_info.money = 1e9;
             m.research.points = 0;
             m.player_info.level = GameManager::kResearchLevel;
         },
         [](GameManager& g) { return g.BuyResearch(0, 0); }, Purchase::NoPoints},
        {"research short of both",
         [](GameModel& m) {
             // With both missing, money is the reason given; the row before it, with money in
             // hand, gets NoPoints.
             m.research.points = 0;
             m.player_info.level = GameManager::kResearchLevel;
         },
         [](GameManager& g) { return g.BuyResearch(0, 0); }, Purchase::NoMoney},
        {"research past the eight on the cards",
         [](GameModel& m) {
             // Items count from 0, so 8 is the ninth. The player is still at level 1, which would
             // answer Locked, so this row also fixes the order: whether an item is offered is
             // settled before its level.
             m.player_info.money = 1e12;
             m.research.points = 1000000;
         },
         [](GameManager& g) { return g.BuyResearch(0, 8); }, Purchase::NotOffered},
        {"ads without a project on sale", [](GameModel& m) { m.player_info.money = 1e9; },
         [](GameManager& g) { return g.BuyAdCampaign(0); }, Purchase::Locked},
        {"fans", [](GameModel&) {}, [](GameManager& g) { return g.BuyFanCampaign(0); },
         Purchase::NoMoney},
        {"skip without a job", [](GameModel& m) { m.player_info.diamonds = 1e9; },
         [](GameManager& g) { return g.SkipRunningJob(); }, Purchase::NotOffered},
        {"quest not reached",
         [](GameModel& m) {
             // The first quest with nothing counted yet: there is a quest, but its goal is not
             // met.
             m.quest_state = {0, 0};
         },
         [](GameManager& g) { return g.CollectQuestReward(); }, Purchase::Locked},
        {"no quest yet",
         [](GameModel& m) {
             // -1 stands for no quest begun, which is answered differently from one still
             // unfinished.
             m.quest_state = {-1, 0};
         },
         [](GameManager& g) { return g.CollectQuestReward(); }, Purchase::NotOffered},
        {"bar element out of range", [](GameModel& m) { m.player_info.money = 1e9; },
         [](GameManager& g) { return g.BuyBarElement(4); }, Purchase::NotOffered},
    };
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.name);
        // The old manager is gone before SetUp makes a new one, so no row inherits another's
        // changes. SetUp also clears the save, on which the last check depends.
        gm_.reset();
        SetUp();
        row.arrange(model());
        // Taken after `arrange`, so the comparison sees what the attempt changed and not the
        // preparation.
        const std::string before = ToJsonText(model());
        EXPECT_EQ(row.act(gm()), row.expected);
        EXPECT_EQ(ToJsonText(model()), before);
        EXPECT_FALSE(Saved());
    }
}

// A card shows what the core offers; buying then gives that same answer, Done included.
TEST_F(PurchaseTest, ACardsOfferIsTheAnswerItsPurchaseGives) {
    // `kind` and `index` name the card for GetOffer, and `buy` makes the matching purchase; both
    // answers are held against the one `expected`.
    struct Row {
        const char* name;
        std::function<void(GameModel&)> arrange;
        OfferKind kind;
        int index;
        std::function<Purchase(GameManager&)> buy;
        Purchase expected;
        int level;  // the offer's opening level; -1: not asked
    };
    const auto rich = [](GameModel& m) { m.player_info.money = 1e9; };
    const std::vector<Row> rows = {
        {"course ready", rich, OfferKind::Course, 0, [](GameManager& g) { return g.BuyCourse(0); },
         Purchase::Done, 1},
        {"course with no money", [](GameModel&) {}, OfferKind::Course, 0,
         [](GameManager& g) { return g.BuyCourse(0); }, Purchase::NoMoney, 1},
        {"food locked", rich, OfferKind::Food, 6, [](GameManager& g) { return g.BuyFridgeItem(6); },
         Purchase::Locked, shop().Fridge[6].RequiredLevel},
        {"monitor owned",
         [](GameModel& m) {
             m.player_info.money = 1e9;
             // The fitted monitor is at index 2 and the row asks for index 1: a part below the
             // fitted one counts as owned too.
             m.room_state.pc_monitor = 2;
         },
         OfferKind::Monitor, 1, [](GameManager& g) { return g.BuyPCPart(true, 1); },
         Purchase::Owned, -1},
        {"research at level 1", rich, OfferKind::Platform, 0,
         [](GameManager& g) { return g.BuyResearch(0, 0); }, Purchase::Locked,
         GameManager::kResearchLevel},
        {"research at its level",
         [](GameModel& m) {
             m.player_info.money = 1e9;
             m.player_info.level = GameManager::kResearchLevel;
             m.research.points = 1e6;
         },
         OfferKind::Genre, 0, [](GameManager& g) { return g.BuyResearch(1, 0); }, Purchase::Done,
         GameManager::kResearchLevel},
        {"add-on past the list", rich, OfferKind::AddOn, 999,
         [](GameManager& g) { return g.BuyResearch(3, 999); }, Purchase::NotOffered, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Has to come before SetUp, which would otherwise load the save left by a row that ended
        // in Done and start with its purchase already made.
        ForgetSave();  // a purchase made by the row before
        gm_.reset();
        SetUp();
        row.arrange(model());
        // The offer is read before buying, since a purchase that succeeds changes what the card
        // shows.
        const Offer offer = gm().GetOffer(row.kind, row.index);
        EXPECT_EQ(offer.state, row.expected);
        if (row.level >= 0) {
            EXPECT_EQ(offer.level, row.level);
        }
        EXPECT_EQ(row.buy(gm()), row.expected);
    }
}

// The research cards show the next eight items of a category not yet opened, so a long list
// opens tier by tier: opening one brings the next in.
TEST_F(PurchaseTest, TheResearchShopOffersTheNextEightOfACategory) {
    auto& research = ManagerAccess::game_database(gm()).Platforms;
    // Exactly 12 platforms, whatever the database holds, so that some lie past the first eight.
    research.resize(12, research.front());
    const auto offered = [&] {
        std::vector<int> items;
        for (int i = 0; i < 12; ++i)
            if (gm().IsResearchOffered(0, i)) items.push_back(i);
        return items;
    };
    EXPECT_EQ(offered(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Platforms 2 and 5 are open, so 8 and 9 move up into the eight. The entry for item 9 belongs
    // to category 1 and must not hide platform 9.
    model().research.list = {{0, 2, true, 0}, {0, 5, true, 0}, {1, 9, true, 0}};
    EXPECT_EQ(offered(), (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 9}));
    EXPECT_FALSE(gm().IsResearchOffered(0, 12)) << "past the list";
    EXPECT_FALSE(gm().IsResearchOffered(0, -1));
    // Money, level and points are all sufficient, so what follows is decided by the offer alone:
    // 10 would be the ninth platform not yet open, and 9 is the eighth.
    model().player_info.money = 1e12;
    model().player_info.level = GameManager::kResearchLevel;
    model().research.points = 1000000;
    EXPECT_EQ(gm().GetOffer(OfferKind::Platform, 10).state, Purchase::NotOffered);
    EXPECT_EQ(gm().BuyResearch(0, 10), Purchase::NotOffered);
    EXPECT_EQ(gm().BuyResearch(0, 9), Purchase::Done);
}

TEST_F(PurchaseTest, TheBarSellsAMealForSleepAndCountsTheQuest) {
    UseQuests({Quest("bar_item_purchased", 5)});
    const BarEntry& meal = shop().Bar[3];
    auto& p = model().player_info;
    // One more than the price, so the 1 left over shows the exact charge.
    p.money = meal.price + 1;
    p.sleep = 5;
    const double exp = p.exp;
    ASSERT_EQ(gm().BuyBarElement(3), Purchase::Done);
    EXPECT_EQ(p.money, 1);
    EXPECT_EQ(p.sleep, 0);
    // The need started at 50 and the meal adds 15.
    EXPECT_EQ(gm().GetPlayerState(meal.need), 65);
    EXPECT_EQ(p.exp, exp + 20);
    EXPECT_EQ(QuestCounter(), 1);
    // The quest's count is in the one save the purchase wrote.
    ASSERT_TRUE(Saved());
    // One written file holds both the payment and the quest's count, so the count must be made
    // before the purchase saves.
    EXPECT_EQ(Saved()->quest_state.cuest_counter, 1);
    EXPECT_EQ(Saved()->player_info.money, 1);
}

TEST_F(PurchaseTest, ASpecialEventCountsAndSavesOnceHoweverItEnds) {
    // The line logged when the game is saved; counting it is how the test tells one save from two.
    const std::string saved_line =
        "Файл конфигураций успешно сохранен в: " + GameManager::GameDataPath().string();
    for (const bool attack : {true, false}) {
        for (const bool won : {true, false}) {
            SCOPED_TRACE(std::string(attack ? "attack" : "virus") + (won ? " won" : " lost"));
            // A copy and not a reference, as the event changes the live statistics. It is taken
            // anew each round, because the totals keep growing over the four.
            const player_stats before = model().stats;
            // Created inside the loop, so each round counts only its own log lines.
            LogCapture log;
            gm().EndSpecialEvent(attack, won);
            EXPECT_EQ(log.CountContaining(saved_line), 1);
            ASSERT_TRUE(Saved());
            const player_stats saved = Saved()->stats;
            EXPECT_EQ(saved.events_completed, before.events_completed + 1);
            // The conditions add as 0 or 1. A won attack raises the fights, a won virus the
            // viruses, and a loss raises neither, while the completed events grow in all four
            // rounds.
            EXPECT_EQ(saved.fights_complete, before.fights_complete + (attack && won));
            EXPECT_EQ(saved.viruses_killed, before.viruses_killed + (!attack && won));
        }
    }
}

TEST_F(PurchaseTest, CityPurchasesPayTheShopDataAndAreKept) {
    auto& p = model().player_info;
    p.money = 1e9;
    p.diamonds = 100;
    EventRecorder events(gm());

    ASSERT_EQ(gm().BuyBusiness(2), Purchase::Done);
    EXPECT_TRUE(model().business.has_consulting);
    EXPECT_EQ(p.money, 1e9 - shop().Businesses[2].price);
    EXPECT_EQ(gm().BuyBusiness(2), Purchase::Owned);

    // The balance is noted before each purchase, so each price is checked by itself and not as
    // part of a sum.
    const double before_mall = p.money;
    ASSERT_EQ(gm().BuyStoreElement(1), Purchase::Done);
    EXPECT_TRUE(model().game_state.has_lamp);
    EXPECT_EQ(p.money, before_mall - shop().RoomObjects[1].price);
    EXPECT_EQ(events.count("OnRoomObjectsChanged"), 1);

    // The report copies the current trend but carries the day it was bought: the first value
    // becomes 20, the player's day, in place of 30, and the other four stay the same.
    model().trands.current = {30, 2, 3, 4, 1};
    p.day_number = 20;
    const double before_report = p.money;
    ASSERT_EQ(gm().BuyConsultingUpdate(), Purchase::Done);
    EXPECT_EQ(ToJsonText(model().trands.my), ToJsonText(TrandInfo{20, 2, 3, 4, 1}));
    EXPECT_EQ(p.money, before_report - shop().TrendReport.price);

    ASSERT_EQ(gm().BuyEnergizer(0), Purchase::Done);
    // Rockets are held in the player's `diamonds`, so that is the balance an energizer draws on.
    EXPECT_EQ(p.diamonds, 100 - shop().Energizers[0].rockets);
    EXPECT_EQ(p.happy, 100);
    EXPECT_EQ(p.heal, 100);
    ASSERT_TRUE(Saved());
    // The whole record is compared, so the last save must also hold the earlier purchases and not
    // just the energizer.
    EXPECT_EQ(ToJsonText(*Saved()), ToJsonText(model()));
}

TEST_F(PurchaseTest, AnOfficeAddsItsPlacesMovesThePlayerInAndSwitchesOnlyToOwnedRooms) {
    const OfficeEntry& card = shop().Offices[1];
    auto& p = model().player_info;
    // Exactly the level and the money the card asks for: both limits include the value itself.
    p.level = card.level_need;
    p.money = card.price;
    const int places = model().team.max_team;
    ASSERT_EQ(gm().BuyOffice(1), Purchase::Done);
    EXPECT_EQ(p.money, 0);
    EXPECT_EQ(model().team.max_team, places + card.team_places);
    // Rooms are numbered one above the offices, so office 1 is room 2. Room 0 belongs to no
    // office.
    EXPECT_EQ(model().game_state.current_room, 2);
    EXPECT_TRUE(gm().IsOfficeOwned(1));
    EXPECT_EQ(gm().BuyOffice(1), Purchase::Owned);
    ASSERT_TRUE(Saved());
    EXPECT_TRUE(Saved()->game_state.office_1);

    // SwitchToOffice takes the room's number, not the office's index. Room 0 is open without a
    // purchase, room 1 would need office 0 and leaves the player where he is, and room 2 is the
    // office just bought.
    gm().SwitchToOffice(0);
    EXPECT_EQ(model().game_state.current_room, 0);
    gm().SwitchToOffice(1);  // office 0 is not owned
    EXPECT_EQ(model().game_state.current_room, 0);
    gm().SwitchToOffice(2);
    EXPECT_EQ(model().game_state.current_room, 2);
}

TEST_F(PurchaseTest, AProjectIsPricedByItsChoicesAndPaidWhenStarted) {
    // Platform 0 (1 point), genre 1 (1), tech 3 (3), add-on 0 (1), theme 2: a game.
    ProjectInfo project;
    project.project_type = 0;
    project.project_platform = 0;
    project.project_genre = 1;
    project.project_theme = 2;
    project.project_tech = 3;
    project.project_other = 0;
    // The sum is 52: 20 for the type, 20 for the theme, and 2 for each point of the platform,
    // genre, tech and add-on.
    EXPECT_EQ(gm().GetProjectPoints(project), 20 + 2 + 2 + 20 + 6 + 2);
    EXPECT_EQ(gm().GetProjectPrice(project), 30000 + 10000 + 1500 + 25000 + 4500 + 1500);
    project.project_type = 1;
    // Type 1 starts 10,000 lower than type 0, so the same choices cost 62,500 in place of 72,500.
    EXPECT_EQ(gm().GetProjectPrice(project), 20000 + 10000 + 1500 + 25000 + 4500 + 1500);

    // One short is refused and the exact price is taken, which fixes the limit on both sides.
    model().player_info.money = 62499;
    EXPECT_EQ(gm().BuyProject(project), Purchase::NoMoney);
    model().player_info.money = 62500;
    ASSERT_EQ(gm().BuyProject(project), Purchase::Done);
    EXPECT_EQ(model().player_info.money, 0);
    EXPECT_EQ(model().project.project_price, 62500);
    // The job's size is what GetProjectPoints gave, 52, unchanged by the switch to type 1.
    EXPECT_EQ(model().work_info.max_points, 52);
    // The player has no money left by now, so the answer also shows that a running job is checked
    // before the price.
    EXPECT_EQ(gm().BuyProject(project), Purchase::Busy);
}

TEST_F(PurchaseTest, TheRunningJobIsSkippedForItsOwnRocketPrice) {
    // The contracts on offer have to be drawn up before one can be taken by its index.
    gm().GetContractsState();
    ASSERT_FALSE(model().work_info.available_contracts.empty());
    gm().TakeContract(0);
    // One rocket short is refused; then the price is read again and held exactly, and the skip
    // leaves nothing.
    model().player_info.diamonds = gm().GetSkipPrice(0) - 1;
    EXPECT_EQ(gm().SkipRunningJob(), Purchase::NoRockets);
    model().player_info.diamonds = gm().GetSkipPrice(0);
    ASSERT_EQ(gm().SkipRunningJob(), Purchase::Done);
    EXPECT_EQ(model().player_info.diamonds, 0);
}

TEST_F(PurchaseTest, TheTutorialGivesItsGiftsOnLeavingTheirSteps) {
    auto& p = model().player_info;
    p.tutorial_launched = true;
    p.tutorial_step = 4;
    model().room_state.pc_box = 0;
    // A call whose condition is not met returns false and leaves the step where it was, so it can
    // be repeated until the parts are there.
    EXPECT_FALSE(gm().CompleteTutorialStep());  // waits for the monitor too
    EXPECT_EQ(p.tutorial_step, 4);
    model().room_state.pc_monitor = 0;
    EXPECT_TRUE(gm().CompleteTutorialStep());
    EXPECT_EQ(p.tutorial_step, 5);

    ASSERT_EQ(p.level, 1);
    EXPECT_TRUE(gm().CompleteTutorialStep());
    EXPECT_GT(p.level, 1);  // the 500 experience of a first-level player
    // Set by hand to skip the steps between. Leaving 13 begins the first quest and pays 1,000 to a
    // player who had nothing.
    p.tutorial_step = 13;
    EXPECT_TRUE(gm().CompleteTutorialStep());
    EXPECT_EQ(model().quest_state.current_quest, 0);
    EXPECT_EQ(p.money, 1000);
    // Leaving 17 pays another 500 and ends the tutorial. The step stays at 18 with the launch flag
    // off, and a further call does nothing.
    p.tutorial_step = 17;
    EXPECT_TRUE(gm().CompleteTutorialStep());
    EXPECT_EQ(p.tutorial_step, 18);
    EXPECT_FALSE(p.tutorial_launched);
    EXPECT_EQ(p.money, 1500);
    EXPECT_FALSE(gm().CompleteTutorialStep());
    EXPECT_EQ(Saved()->player_info.tutorial_step, 18);
}

TEST_F(PurchaseTest, ScriptsCallPurchasesAndGetAClearErrorForABadNumber) {
    const OperationTable& ops = GameManager::Operations();
    // A script receives the result by its name, so a refusal such as NoMoney is an ordinary answer
    // and not an error.
    EXPECT_EQ(ops.Call(gm(), "BuyBarElement", {Json(0)}), Json("NoMoney"));
    model().player_info.money = 1e9;
    EXPECT_EQ(ops.Call(gm(), "BuyBarElement", {Json(0)}), Json("Done"));
    // Each operation with the whole message expected for the first number past its range.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"BuyBarElement", "bar element 4 is out of range 0..3"},
        {"BuyStoreElement", "room object 6 is out of range 0..5"},
        {"BuyBusiness", "business 3 is out of range 0..2"},
        {"BuyEnergizer", "energizer 3 is out of range 0..2"},
        {"BuyOffice", "office 4 is out of range 0..3"},
    };
    for (const auto& [name, message] : bad) {
        // The number to send is worked out from the message: the text after the last \"..\" is the
        // highest one allowed, so \"0..3\" gives 3 + 1 = 4, the same 4 the message names.
        const int n = std::stoi(message.substr(message.rfind("..") + 2)) + 1;
        try {
            ops.Call(gm(), name, {Json(n)});
            // Reached only when the call did not throw; without it, an accepted bad number would
            // pass unnoticed.
            ADD_FAILURE() << name << " took " << n;
        } catch (const OperationError& e) {
            // A direct call with such a number returns NotOffered, as the refusals above show for
            // the bar; through the table the script is told what was wrong and which range is
            // allowed.
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
}  // namespace quill::testing
