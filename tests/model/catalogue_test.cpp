// The designers' catalogue and shop files: the shipped ones load, and broken ones are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "model/catalogue_loader.h"
#include "model/shop.h"

namespace quill {
namespace {

// Checks two loaders from both sides: data that must load, and data that must be refused with one
// exact message. SmallCatalogue and SmallShop build valid structs in memory; the parameterised
// cases break a new copy, turn it into JSON text and hand it to LoadCatalogue or LoadShop,
// expecting a CatalogueError. The shipped-file tests read the real data through ReadAsset, which
// needs QUILL_ASSETS to name the asset root, and then check sizes, prices and ordering. The tests
// share no mutable state, so they may run in any order.
std::string ReadAsset(const std::string& relative) {
    const char* root = std::getenv("QUILL_ASSETS");
    // ADD_FAILURE marks the test failed but does not return, so the lines below still run and must
    // cope with a null root; the current directory then stands in for it.
    if (root == nullptr) ADD_FAILURE() << "QUILL_ASSETS is not set";
    std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot open " << relative;
    std::ostringstream text;
    // If the file did not open, nothing is copied and the result is an empty string, which the
    // loader then receives on top of the failure already recorded.
    text << in.rdbuf();
    return text.str();
}

// gtest names may hold only letters, digits and underscores.
std::string TestName(const char* text) {
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold. As an example, "app-only genre" becomes "app_only_genre". Two labels that differ only
    // in punctuation would end up the same, and gtest does not accept duplicate names within one
    // suite.
    for (const char* c = text; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// The icon is derived from the name, so items with different names also get different sprite
// names, as the repeat rules demand. The price of 100 and the 3 points are plain valid values; a
// case that needs a bad one overwrites the field.
ResearchDetail Item(const std::string& name, bool games, bool apps) {
    ResearchDetail r;
    r.Name = name;
    r.Icon = "icon_" + name;
    r.MoneyNeed = 100;
    r.PointsNeed = 3;
    r.for_games = games;
    r.for_apps = apps;
    return r;
}

// The smallest catalogue that keeps every rule; each broken case changes one thing of it.
GameDatas SmallCatalogue() {
    GameDatas d;
    // Lists that have an order or uniqueness rule get two entries here, because such a rule needs
    // an earlier neighbour to compare with. The cases address entries by position, so adding or
    // moving one changes which message they should expect.
    d.PlayerAvatars = {"avatar_0", "avatar_1"};
    d.PC_Monitors = {{"monitor_0", "Dim", 0, 2, 1000, 1}, {"monitor_1", "Bright", 1, 4, 5000, 3}};
    d.PC_Blocks = {{"case_0", "Small", 2, 0, 1500, 1}, {"case_1", "Tall", 4, 1, 8000, 3}};
    // Going through kPerkCodes puts the perks in the exact order the loader asks for, and gives
    // the eight entries that the missing-perk case cuts down to seven.
    for (std::string_view code : kPerkCodes)
        d.PerksDB.push_back({"perk_" + std::string(code), std::string(code)});
    // The first number is the entry's own position, and each need is a perk id with an amount. The
    // second entry already has three needs, the most allowed, so one more push is enough to break
    // the limit.
    d.Components = {{0, "contract_0", {{1, 10}}}, {1, "contract_1", {{0, 5}, {2, 5}, {3, 5}}}};
    d.Platforms = {Item("p0", true, true), Item("p1", true, false)};
    // g1 serves only apps, which the case pairing a game theme with an app-only genre depends on.
    d.Genres = {Item("g0", true, true), Item("g1", false, true)};
    d.Techologies = {Item("t0", true, true)};
    d.Other = {Item("o0", true, true), Item("o1", true, false)};
    // The second theme is for games only. It pairs with p1 and o1, which are games-only too, and
    // with g0 and t0, which serve both kinds. The first theme is for both kinds, so it must point
    // at the items at index 0 that also serve both.
    d.Themes = {{true, true, 0, 0, 0, 0}, {true, false, 1, 0, 1, 0}};
    // The order counts: quests_complete may not be the first quest, and its goal may not be above
    // 1, so it stands second with a goal of 1.
    d.QuestsDB = {{"contract_complete", 1, 50, 500, 0}, {"quests_complete", 1, 10, 0, 5}};
    return d;
}

// Also shows that the unbroken catalogue is accepted, which the refusal cases rest on: a message
// there comes from the one change made and not from the base data.
TEST(Catalogue, SmallCatalogueRoundTripsThroughTheLoader) {
    const GameDatas d = SmallCatalogue();
    const GameDatas back = LoadCatalogue(ToJsonText(d));
    // The structs are compared through their JSON text, so a field lost or altered on the way
    // through the loader shows up as a difference in the text.
    EXPECT_EQ(ToJsonText(back), ToJsonText(d));
    EXPECT_EQ(back.Components[1].Needs.size(), 3u);  // three needs is the most, and allowed
}

// One row of the refusal table. The name serves both the failure text and, through TestName, the
// gtest name; breakIt edits a valid catalogue in place; message is the whole expected error text,
// not a part of it.
struct BrokenCatalogue {
    const char* name;
    std::function<void(GameDatas&)> breakIt;
    const char* message;
};

class CatalogueRule : public ::testing::TestWithParam<BrokenCatalogue> {};

TEST_P(CatalogueRule, IsRefusedNamingListEntryAndRule) {
    // Built anew for each row, so one row's damage cannot reach another.
    GameDatas d = SmallCatalogue();
    GetParam().breakIt(d);
    try {
        // The return value is not needed, as reaching the next line already means the bad data was
        // accepted. An exception of another type is not caught here, and gtest reports it as a
        // failure.
        LoadCatalogue(ToJsonText(d));
        FAIL() << "accepted a catalogue with: " << GetParam().name;
    } catch (const CatalogueError& e) {
        // The whole text is compared, so a catalogue refused for a different rule or entry fails
        // too. When several rules are broken at once, the order of the loader's checks therefore
        // matters.
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// Order rules blame the later entry: raising PC_Blocks[0] to level 5 is reported at PC_Blocks[1].
// Some rows break more than one rule. Clearing Platforms also leaves the themes' best_platform 0
// pointing outside the list, yet the message expected is the empty list, so that check has to come
// before the pairings. The lambda at the end builds the test names from the row labels, which must
// stay distinct.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, CatalogueRule,
    ::testing::Values(
        BrokenCatalogue{"no avatars", [](GameDatas& d) { d.PlayerAvatars.clear(); },
                        "PlayerAvatars: empty list"},
        BrokenCatalogue{"repeated avatar", [](GameDatas& d) { d.PlayerAvatars[1] = "avatar_0"; },
                        "PlayerAvatars[1]: sprite name \"avatar_0\" repeats PlayerAvatars[0]"},
        BrokenCatalogue{"no monitors", [](GameDatas& d) { d.PC_Monitors.clear(); },
                        "PC_Monitors: empty list"},
        BrokenCatalogue{"weaker monitor later", [](GameDatas& d) { d.PC_Monitors[1].graphics = 0; },
                        "PC_Monitors[1]: weaker than PC_Monitors[0]"},
        BrokenCatalogue{"case for a lower level later",
                        [](GameDatas& d) { d.PC_Blocks[0].need_level = 5; },
                        "PC_Blocks[1]: needs a lower level than PC_Blocks[0]"},
        BrokenCatalogue{"case with no picture",
                        [](GameDatas& d) { d.PC_Blocks[1].DetailSprite.clear(); },
                        "PC_Blocks[1]: empty sprite name"},
        BrokenCatalogue{"negative price", [](GameDatas& d) { d.PC_Blocks[0].price = -1; },
                        "PC_Blocks[0]: negative price"},
        BrokenCatalogue{"unknown perk code", [](GameDatas& d) { d.PerksDB[3].Code = "painting"; },
                        "PerksDB[3]: code \"painting\" is not a perk name"},
        BrokenCatalogue{"perks swapped",
                        [](GameDatas& d) { std::swap(d.PerksDB[0].Code, d.PerksDB[1].Code); },
                        "PerksDB[0]: code \"development\" out of order, expected \"speed\""},
        BrokenCatalogue{"a perk missing", [](GameDatas& d) { d.PerksDB.pop_back(); },
                        "PerksDB: holds 7 perks, not 8"},
        BrokenCatalogue{"no contract types", [](GameDatas& d) { d.Components.clear(); },
                        "Components: empty list"},
        BrokenCatalogue{"four needs",
                        [](GameDatas& d) {
                            // Perk 4 exists and 5 is a valid amount, so the added need is fine in
                            // itself and only the count is wrong.
                            d.Components[1].Needs.push_back({4, 5});
                        },
                        "Components[1]: more than three needs"},
        BrokenCatalogue{"no needs", [](GameDatas& d) { d.Components[0].Needs.clear(); },
                        "Components[0]: no needs"},
        BrokenCatalogue{"need past the perks",
                        [](GameDatas& d) { d.Components[1].Needs[2].perkID = 8; },
                        "Components[1].Needs[2]: perkID 8 outside PerksDB"},
        BrokenCatalogue{"negative perk id",
                        [](GameDatas& d) { d.Components[0].Needs[0].perkID = -1; },
                        "Components[0].Needs[0]: perkID -1 outside PerksDB"},
        BrokenCatalogue{"empty need", [](GameDatas& d) { d.Components[0].Needs[0].NeedValue = 0; },
                        "Components[0].Needs[0]: NeedValue below 1"},
        BrokenCatalogue{"index off its place", [](GameDatas& d) { d.Components[1].index = 0; },
                        "Components[1]: index 0 differs from its position"},
        BrokenCatalogue{"no platforms", [](GameDatas& d) { d.Platforms.clear(); },
                        "Platforms: empty list"},
        BrokenCatalogue{"no genres", [](GameDatas& d) { d.Genres.clear(); }, "Genres: empty list"},
        BrokenCatalogue{"no technologies", [](GameDatas& d) { d.Techologies.clear(); },
                        "Techologies: empty list"},
        BrokenCatalogue{"no add-ons", [](GameDatas& d) { d.Other.clear(); }, "Other: empty list"},
        BrokenCatalogue{"item for nobody", [](GameDatas& d) { d.Genres[1].for_apps = false; },
                        "Genres[1]: for neither games nor apps"},
        BrokenCatalogue{"repeated research icon", [](GameDatas& d) { d.Other[1].Icon = "icon_o0"; },
                        "Other[1]: sprite name \"icon_o0\" repeats Other[0]"},
        BrokenCatalogue{"repeated research name", [](GameDatas& d) { d.Platforms[1].Name = "p0"; },
                        "Platforms[1]: name \"p0\" repeats Platforms[0]"},
        BrokenCatalogue{"free research job", [](GameDatas& d) { d.Techologies[0].PointsNeed = 0; },
                        "Techologies[0]: PointsNeed below 1"},
        BrokenCatalogue{"no themes", [](GameDatas& d) { d.Themes.clear(); }, "Themes: empty list"},
        BrokenCatalogue{"platform pairing outside",
                        [](GameDatas& d) { d.Themes[1].best_platform = 2; },
                        "Themes[1]: best_platform 2 outside Platforms"},
        BrokenCatalogue{"genre pairing outside", [](GameDatas& d) { d.Themes[0].best_genre = -1; },
                        "Themes[0]: best_genre -1 outside Genres"},
        BrokenCatalogue{"add-on pairing outside", [](GameDatas& d) { d.Themes[0].best_addon = 2; },
                        "Themes[0]: best_addon 2 outside Other"},
        BrokenCatalogue{"tech pairing outside", [](GameDatas& d) { d.Themes[1].best_tech = 1; },
                        "Themes[1]: best_tech 1 outside Techologies"},
        BrokenCatalogue{"game theme paired with an app-only genre",
                        [](GameDatas& d) { d.Themes[1].best_genre = 1; },
                        "Themes[1]: best_genre 1 is not usable by the projects the theme is for"},
        BrokenCatalogue{"no quests", [](GameDatas& d) { d.QuestsDB.clear(); },
                        "QuestsDB: empty list"},
        BrokenCatalogue{"unknown quest type",
                        [](GameDatas& d) { d.QuestsDB[0].type = "Contract_complete"; },
                        "QuestsDB[0]: type \"Contract_complete\" is not a quest type"},
        BrokenCatalogue{"goal of zero", [](GameDatas& d) { d.QuestsDB[0].counter_max = 0; },
                        "QuestsDB[0]: counter_max below 1"},
        BrokenCatalogue{"negative reward", [](GameDatas& d) { d.QuestsDB[1].add_rockets = -5; },
                        "QuestsDB[1]: negative reward"},
        BrokenCatalogue{"quests_complete goal above 1",
                        [](GameDatas& d) { d.QuestsDB[1].counter_max = 2; },
                        "QuestsDB[1]: quests_complete can only ever count 1"},
        BrokenCatalogue{"quests_complete first",
                        [](GameDatas& d) { std::swap(d.QuestsDB[0], d.QuestsDB[1]); },
                        "QuestsDB[0]: quests_complete cannot be the first quest"}),
    [](const ::testing::TestParamInfo<BrokenCatalogue>& row) { return TestName(row.param.name); });

TEST(Catalogue, BadTextOrTypeIsACatalogueErrorNamingTheField) {
    // The first text is cut off, so it does not parse; the second parses but has a list at the
    // top, where "the file" takes the place of a field path. The others hold one wrongly typed
    // field and lack the remaining lists, yet the type error is expected, so types have to be
    // checked before the empty-list rules. A bool must not pass as a number.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"Components\": [", "catalogue: not JSON"},
        {"[1, 2]", "catalogue: \"the file\" is not an object"},
        {R"({"Components":[{"index":"zero"}]})",
         "catalogue: \"Components[0].index\" is not an integer"},
        {R"({"PC_Blocks":[{"price":true}]})", "catalogue: \"PC_Blocks[0].price\" is not a number"},
        {R"({"PlayerAvatars":"avatar_0"})", "catalogue: \"PlayerAvatars\" is not a list"},
    };
    for (const auto& [text, message] : cases) {
        try {
            LoadCatalogue(text);
            // ADD_FAILURE instead of FAIL, so that the remaining texts are still tried after one
            // is wrongly accepted.
            ADD_FAILURE() << "accepted " << text;
        } catch (const CatalogueError& e) {
            EXPECT_STREQ(e.what(), message) << text;
        }
    }
}

TEST(Catalogue, ShippedCatalogueLoadsWithTheContentTheGameIsBuiltFor) {
    // Loading already applies the rules that the refusal cases cover; what follows checks the
    // shipped content itself. A CatalogueError thrown here ends the test as failed.
    const GameDatas d = LoadCatalogue(ReadAsset("data/catalogue.json"));
    EXPECT_EQ(d.PlayerAvatars.size(), 6u);
    EXPECT_EQ(d.PC_Monitors.size(), 26u);
    EXPECT_EQ(d.PC_Blocks.size(), 26u);
    EXPECT_EQ(d.PC_Blocks.front().need_level, 1);
    EXPECT_EQ(d.PC_Monitors.front().need_level, 1);
    EXPECT_EQ(d.Components.size(), 16u);
    EXPECT_EQ(d.Themes.size(), 18u);
    for (int c = 0; c < 4; ++c) {
        const auto& list = d.Category(c);
        // An ASSERT, so a wrong size ends the whole test here, including the quest checks further
        // down.
        ASSERT_EQ(list.size(), 23u) << "category " << c;
        // A first game finds an item in every category that the research points of the
        // first days pay for; a first app follows a few days later.
        int cheapest_game = 1 << 30, cheapest_app = 1 << 30;
        bool games = false, apps = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Both minimums start at 1 << 30, far above the limits below. A category with no item
            // for games or for apps therefore fails those limits instead of slipping through.
            if (list[i].for_games) cheapest_game = std::min(cheapest_game, list[i].PointsNeed);
            if (list[i].for_apps) cheapest_app = std::min(cheapest_app, list[i].PointsNeed);
            EXPECT_TRUE(list[i].NameFromLocale);
            // The name is a key made of category and position, so item 5 of category 2 must be
            // RES_NAME_2_5. Inserting or moving an item means renumbering the keys after it.
            EXPECT_EQ(list[i].Name, "RES_NAME_" + std::to_string(c) + "_" + std::to_string(i));
            // The first item has no predecessor. Equal prices are allowed; only a drop fails.
            if (i > 0) {
                EXPECT_GE(list[i].MoneyNeed, list[i - 1].MoneyNeed) << "category " << c;
            }
            games = games || list[i].for_games;
            apps = apps || list[i].for_apps;
        }
        EXPECT_TRUE(games && apps) << "category " << c;
        EXPECT_LE(cheapest_game, 3) << "category " << c;
        EXPECT_LE(cheapest_app, 10) << "category " << c;
    }
    // The chain is written, not repeated: never more than three quests of one kind in a row,
    // no ten-quest pattern more than three times, and every tenth quest a milestone of the
    // game's content. The two minigame wins wait on chance, so the chain leaves them out.
    EXPECT_GE(d.QuestsDB.size(), 1000u);
    std::set<std::string> types;
    // Keyed by the ten quest types in order, counting how often that exact sequence has been seen.
    std::map<std::vector<std::string>, int> patterns;
    int run = 0;
    for (std::size_t i = 0; i < d.QuestsDB.size(); ++i) {
        const std::string& type = d.QuestsDB[i].type;
        types.insert(type);
        // Counts equal types in a row, up to and including this quest: the types a, a, b give 1,
        // 2, 1. The i > 0 test comes first so that the first quest never reads the entry before
        // it.
        run = i > 0 && type == d.QuestsDB[i - 1].type ? run + 1 : 1;
        EXPECT_LE(run, 3) << "quest " << i;
        // The windows overlap, one starting at each quest that still has nine after it, so a
        // repeat is found wherever it starts. A chain of 1000 quests has 991 windows.
        if (i + 10 <= d.QuestsDB.size()) {
            std::vector<std::string> ten;
            for (std::size_t k = i; k < i + 10; ++k) ten.push_back(d.QuestsDB[k].type);
            // A new key starts at 0, so the first sighting counts 1 and the fourth one fails,
            // naming the quest where that window begins.
            EXPECT_LE(++patterns[ten], 3) << "the ten quests from " << i;
        }
        const std::set<std::string> milestones = {
            "education_complete", "work_speedup", "project_complete", "team_hired",
            "ads_launched",       "level_up",     "money_earn",       "research_complete"};
        // Index 9 is the tenth quest, 19 the twentieth, and so on. The very last quest is exempt:
        // in a chain of 1000, index 999 would match the first half but fails the second.
        if (i % 10 == 9 && i + 1 < d.QuestsDB.size()) {
            EXPECT_TRUE(milestones.count(type)) << "quest " << i << " is a " << type;
        }
    }
    // The loader refuses unknown types, so this count and the next check together mean that each
    // quest type apart from the two minigame ones occurs at least once.
    EXPECT_EQ(types.size(), kQuestTypes.size() - 2);
    EXPECT_FALSE(types.count("fights_complete") || types.count("viruses_killed"));
    for (std::size_t i = 0; i < d.PerksDB.size(); ++i)
        EXPECT_EQ(d.PerksDB[i].DetailSprite, "perk_" + d.PerksDB[i].Code);
}

// The tutorial buys the first case and monitor from the starting money of a new character.
TEST(Catalogue, ShippedFirstPartsAreAffordableAtTheStart) {
    const GameDatas d = LoadCatalogue(ReadAsset("data/catalogue.json"));
    // The bound of 5000 equals the money a fresh GameModel starts with, as the record tests check.
    // Raising either first price, or lowering that start, has to keep the sum within it.
    EXPECT_LE(d.PC_Blocks.front().price + d.PC_Monitors.front().price, 5000);
}

// Builds a shop meant to keep the rules, for the broken cases to spoil one at a time. ProjectSales
// is not set here and keeps its default values; only the last case changes it.
ShopData SmallShop() {
    ShopData s;
    int i = 0;
    // One course for each perk in kPerkCodes order, with i giving each its own position as
    // EduIndex. Having a single course per perk lets one edit leave a perk with none.
    for (std::string_view code : kPerkCodes)
        s.Courses.push_back({i++, std::string(code), 1, 40, 1500, 1});
    // The first food is on sale at level 1, which the loader insists on because the tutorial asks
    // for it; the second opens at level 5, so raising the first to 2 leaves nothing to buy at the
    // start.
    s.Fridge = {{"FOOD_HEAD_0", "FOOD_DESC_0", "food_0", 1, 150, 15, 0},
                {"FOOD_HEAD_1", "FOOD_DESC_1", "food_1", 5, 900, 40, 10}};
    // The team places add up to 2 + 3 + 4 + 5 = 14, exactly the number of desks, so one more place
    // anywhere is already too many. The levels 8, 14, 22 and 30 rise, as the order rule wants.
    s.Offices = {{0, 8, 75000, 2, 0},
                 {1, 14, 500000, 3, 800},
                 {2, 22, 4500000, 4, 1600},
                 {3, 30, 40000000, 5, 2400}};
    s.Bar = {{"eat", 500}, {"communication", 700}, {"happy", 750}, {"heal", 850}};
    s.Businesses = {{25000, 20, 800}, {100000, 50, 3000}, {2000000, 150, 40000}};
    s.RoomObjects = {{425000}, {500000}, {925000}, {525000}, {700000}, {425000}};
    s.Energizers = {
        {100, 40, "energizer_espresso"}, {50, 22, "energizer"}, {10, 5, "energizer_sugar"}};
    s.TrendReport = {15000, 50};
    // The list must hold exactly kCompanies entries. The rows are identical, so the refusal cases
    // pick one out by its index alone.
    for (std::size_t c = 0; c < kCompanies; ++c)
        s.Companies.push_back({"Company", "Chief", 1e9, 1e7, 10});
    return s;
}

// The shop's counterpart of BrokenCatalogue, with the same use of its three fields.
struct BrokenShop {
    const char* name;
    std::function<void(ShopData&)> breakIt;
    const char* message;
};

class ShopRule : public ::testing::TestWithParam<BrokenShop> {};

TEST_P(ShopRule, IsRefusedNamingListEntryAndRule) {
    ShopData s = SmallShop();
    GetParam().breakIt(s);
    try {
        LoadShop(ToJsonText(s));
        // FAIL returns from the test body at once, and is reached only when LoadShop did not
        // throw.
        FAIL() << "accepted a shop with: " << GetParam().name;
    } catch (const CatalogueError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// The entry named is the one found out of place, not always the one edited. Putting "games", the
// last perk code, at Courses[1] is reported at Courses[2], where "design" now comes too late.
// Giving the last office 6 places makes 2 + 3 + 4 + 6 = 15, one above the 14 desks, and that
// message names the list as a whole, since no single office is at fault.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, ShopRule,
    ::testing::Values(
        BrokenShop{"no courses", [](ShopData& s) { s.Courses.clear(); }, "Courses: empty list"},
        BrokenShop{"text number off its place", [](ShopData& s) { s.Courses[2].EduIndex = 7; },
                   "Courses[2]: EduIndex 7 differs from its position"},
        BrokenShop{"unknown perk", [](ShopData& s) { s.Courses[4].PerkItem = "Marketing"; },
                   "Courses[4]: perk \"Marketing\" is not a perk name"},
        BrokenShop{"perks out of order", [](ShopData& s) { s.Courses[1].PerkItem = "games"; },
                   "Courses[2]: perk \"design\" out of order"},
        BrokenShop{"a perk without a course", [](ShopData& s) { s.Courses[7].PerkItem = "apps"; },
                   "Courses: no course for perk \"games\""},
        BrokenShop{"course that teaches nothing", [](ShopData& s) { s.Courses[0].PerkAdds = 0; },
                   "Courses[0]: PerkAdds below 1"},
        BrokenShop{"empty course job", [](ShopData& s) { s.Courses[3].ScoresNeed = 0; },
                   "Courses[3]: ScoresNeed below 1"},
        BrokenShop{"negative course price", [](ShopData& s) { s.Courses[5].Price = -10; },
                   "Courses[5]: negative price"},
        BrokenShop{"empty fridge", [](ShopData& s) { s.Fridge.clear(); }, "Fridge: empty list"},
        BrokenShop{"food without a title", [](ShopData& s) { s.Fridge[1].HeadlineText.clear(); },
                   "Fridge[1]: empty text key"},
        BrokenShop{"repeated food picture", [](ShopData& s) { s.Fridge[1].Icon = "food_0"; },
                   "Fridge[1]: sprite name \"food_0\" repeats Fridge[0]"},
        BrokenShop{"food that does not feed", [](ShopData& s) { s.Fridge[0].FoodAdds = 0; },
                   "Fridge[0]: FoodAdds below 1"},
        BrokenShop{"food that saddens", [](ShopData& s) { s.Fridge[1].MoodAdds = -3; },
                   "Fridge[1]: negative MoodAdds"},
        BrokenShop{"all food locked at first", [](ShopData& s) { s.Fridge[0].RequiredLevel = 2; },
                   "Fridge: nothing to buy at level 1, which the tutorial asks for"},
        BrokenShop{"three offices", [](ShopData& s) { s.Offices.pop_back(); },
                   "Offices: holds 3 offices, not 4"},
        BrokenShop{"office off its place", [](ShopData& s) { s.Offices[1].office_id = 2; },
                   "Offices[1]: office_id 2 differs from its position"},
        BrokenShop{"free office", [](ShopData& s) { s.Offices[2].price = 0; },
                   "Offices[2]: price not above 0"},
        BrokenShop{"office with no room", [](ShopData& s) { s.Offices[0].team_places = 0; },
                   "Offices[0]: team_places below 1"},
        BrokenShop{"bigger office sooner", [](ShopData& s) { s.Offices[3].level_need = 10; },
                   "Offices[3]: needs a lower level than Offices[2]"},
        BrokenShop{"more places than desks", [](ShopData& s) { s.Offices[3].team_places = 6; },
                   "Offices: 15 team places in all, more than the 14 desks"},
        BrokenShop{"a fifth meal",
                   [](ShopData& s) {
                       // Need and price are both acceptable, so only the number of entries is
                       // wrong.
                       s.Bar.push_back({"eat", 100});
                   },
                   "Bar: holds 5 entries, not 4"},
        BrokenShop{"a meal for no need", [](ShopData& s) { s.Bar[2].need = "fun"; },
                   "Bar[2]: need \"fun\" is not a need name"},
        BrokenShop{"a meal for sleep", [](ShopData& s) { s.Bar[0].need = "sleep"; },
                   "Bar[0]: the bar cannot sell sleep"},
        BrokenShop{"a free meal", [](ShopData& s) { s.Bar[1].price = 0; },
                   "Bar[1]: price not above 0"},
        BrokenShop{"a missing business", [](ShopData& s) { s.Businesses.pop_back(); },
                   "Businesses: holds 2 entries, not 3"},
        BrokenShop{"a free room object", [](ShopData& s) { s.RoomObjects[5].price = -1; },
                   "RoomObjects[5]: price not above 0"},
        BrokenShop{"an energizer that gives nothing", [](ShopData& s) { s.Energizers[2].adds = 0; },
                   "Energizers[2]: adds below 1"},
        BrokenShop{"a free energizer", [](ShopData& s) { s.Energizers[0].rockets = 0; },
                   "Energizers[0]: rockets not above 0"},
        BrokenShop{"a free report", [](ShopData& s) { s.TrendReport.price = 0; },
                   "TrendReport: price not above 0"},
        BrokenShop{"a missing company", [](ShopData& s) { s.Companies.pop_back(); },
                   "Companies: holds 19 entries, not 20"},
        BrokenShop{"a company worth nothing", [](ShopData& s) { s.Companies[4].capital = 0; },
                   "Companies[4]: capital not above 0"},
        BrokenShop{"a dividend factor with nothing to draw",
                   [](ShopData& s) { s.Companies[7].profit = 1; }, "Companies[7]: profit below 2"},
        BrokenShop{"a project that reaches fewer",
                   [](ShopData& s) { s.ProjectSales.reach_per_level_head = -0.5; },
                   "ProjectSales: negative reach_per_level_head"}),
    [](const ::testing::TestParamInfo<BrokenShop>& row) { return TestName(row.param.name); });

TEST(Shop, BadTextOrTypeIsACatalogueErrorNamingTheField) {
    try {
        LoadShop(R"({"Fridge":[{"FoodAdds":"lots"}]})");
        ADD_FAILURE() << "accepted a text food value";
    } catch (const CatalogueError& e) {
        // Shop errors use the same exception type as catalogue errors; the "shop:" prefix tells
        // which of the two files is meant.
        EXPECT_STREQ(e.what(), "shop: \"Fridge[0].FoodAdds\" is not an integer");
    }
}

TEST(Shop, ShippedShopLoadsWithThreeCoursesPerPerkAndTheFourOffices) {
    const ShopData s = LoadShop(ReadAsset("data/shop.json"));
    // An ASSERT, because the loops below index the list up to 40 without checking its size.
    ASSERT_EQ(s.Courses.size(), 161u);
    // Three courses a perk, then the studio school's courses in game craft for the late game.
    for (std::size_t i = 0; i < 41; ++i) {
        // Dividing by 3 gives three courses to each perk, and the cap at 7 hands the rest to the
        // last one: course 20 belongs to perk 6, course 21 to perk 7, and course 40 would give 13
        // but is held at 7.
        EXPECT_EQ(s.Courses[i].PerkItem, kPerkCodes[std::min<std::size_t>(i / 3, 7)])
            << "course " << i;
        // Skips the first course of each perk, whose predecessor teaches something else; this also
        // keeps course 0 from reading before the list. From 24 on the perk no longer changes, so
        // multiples of 3 are compared as well.
        if (i % 3 > 0 || i >= 24) {
            // Each perk's courses grow: more points, dearer, later.
            EXPECT_GT(s.Courses[i].PerkAdds, s.Courses[i - 1].PerkAdds) << "course " << i;
            EXPECT_GT(s.Courses[i].Price, s.Courses[i - 1].Price) << "course " << i;
            EXPECT_GT(s.Courses[i].LevelNeed, s.Courses[i - 1].LevelNeed) << "course " << i;
        }
    }
    // Then courses of any perk, each later than the last of its perk and no weaker or cheaper.
    std::map<std::string, const CourseEntry*> last;
    for (std::size_t i = 41; i < s.Courses.size(); ++i) {
        const CourseEntry& c = s.Courses[i];
        // Looking up a perk for the first time inserts a null pointer, so its first course in this
        // part is not compared with anything, not even with the perk's courses among the first 41.
        if (const CourseEntry* before = last[c.PerkItem]) {
            EXPECT_GT(c.LevelNeed, before->LevelNeed) << "course " << i;
            EXPECT_GE(c.PerkAdds, before->PerkAdds) << "course " << i;
            EXPECT_GE(c.Price, before->Price) << "course " << i;
        }
        // Points into s.Courses, which does not change during the loop, so the pointers stay
        // valid.
        last[c.PerkItem] = &c;
    }
    EXPECT_GE(s.Fridge.size(), 6u);
    // The office shop sells what the office rules charge and grant.
    const double prices[] = {45000, 250000, 4500000, 40000000};
    const int places[] = {2, 3, 4, 5};
    // Four can be indexed without a size check because LoadShop refuses a shop with any other
    // number of offices.
    for (int o = 0; o < 4; ++o) {
        EXPECT_EQ(s.Offices[o].price, prices[o]);
        EXPECT_EQ(s.Offices[o].team_places, places[o]);
        // The required experience goes up in steps of 800: 0, 800, 1600, 2400.
        EXPECT_EQ(s.Offices[o].exp, o * 800);
    }
}

}  // namespace
}  // namespace quill
