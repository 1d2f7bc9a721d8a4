// String tables: parsing, lookup rules, rejection of broken tables, the locale event, the shipped
// tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "test_support.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

using testing::AssetsFolder;
using testing::LogCapture;

// Feeds small XML tables, inline or from temporary files, to LocalizationManager and checks
// lookups, log lines and the process-wide registration, then drives LocaleChangedEvent on its own
// with handlers that alter subscriptions mid-raise, and last holds the shipped tables to a list of
// required keys. A table goes in through LoadTable or LoadTables, SetLocalizationID picks the
// language, and GetText reads from it. The registered instance is shared state, so the fixture
// resets it before and after each test. Managers are locals of the test bodies, so they are
// already destroyed when TearDown runs.
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override { LocalizationManager::ResetInstanceForTests(); }
    void TearDown() override { LocalizationManager::ResetInstanceForTests(); }
};

// Three tables are loaded with the IDs 0, 1 and 0, so load order and a repeated ID both matter to
// the result. A lookup considers the tables carrying the current ID in load order and takes the
// first matching entry.
TEST_F(LocalizationTest, LookupFollowsTableOrderFirstEntryAndExactKeys) {
    LocalizationManager loc;
    // The element name plays no part in reading an entry: Anything with a key attribute counts
    // just as Text does.
    ASSERT_TRUE(loc.LoadTable(R"(<Language ID="0" LANG="English">
        <Text key="ON">On</Text>
        <Text key="ON">second On</Text>
        <Anything key="ONLY_FIRST">from first</Anything>
    </Language>)",
                              "first.xml"));
    ASSERT_TRUE(loc.LoadTable(R"(<Language ID="1" LANG="Русский">
        <Text key="ON">Вкл.</Text>
    </Language>)",
                              "ru.xml"));
    ASSERT_TRUE(loc.LoadTable(R"(<Language ID="0" LANG="English extra">
        <Text key="ONLY_FIRST">from third</Text>
        <Text key="ONLY_THIRD">third</Text>
    </Language>)",
                              "third.xml"));

    struct Case {
        int id;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {0, "ON", "On"},                  // duplicate in one table: first wins
        {0, "ONLY_FIRST", "from first"},  // same ID twice: the earlier table wins
        {0, "ONLY_THIRD", "third"},       // ... and a miss there falls through to the later one
        {0, "on", "Undefined"},           // case-sensitive
        {0, "", "Undefined"},
        {1, "ON", "Вкл."},
        {1, "ONLY_THIRD", "Undefined"},  // no fallback to another language
        {7, "ON", "Undefined"},          // an ID no table carries
    };
    // The language is set afresh for every case, so a row does not depend on the one before it.
    for (const Case& c : cases) {
        loc.SetLocalizationID(c.id);
        EXPECT_EQ(loc.GetText(c.key), c.expected) << "id " << c.id << " key " << c.key;
    }
    // A repeated ID is kept as a table of its own, not merged into the earlier one, so three loads
    // give three languages.
    ASSERT_EQ(loc.languages().size(), 3u);
    EXPECT_EQ(loc.languages()[1].languageString, "Русский");
    // Two ON entries and ONLY_FIRST make three; first-wins is a matter of lookup, not of loading.
    EXPECT_EQ(loc.languages()[0].textKeyValueList.size(), 3u);  // duplicates kept
    ASSERT_NE(loc.FindLanguage(0), nullptr);
    // IDs 0 and 0 sit at positions 0 and 2; the search by ID returns the earlier, "English", not
    // "English extra".
    EXPECT_EQ(loc.FindLanguage(0)->languageString, "English");
    EXPECT_EQ(loc.FindLanguage(5), nullptr);
}

// SetLocalizationID is never called here: a new manager already reads from the table with ID 0.
TEST_F(LocalizationTest, CurrentLanguageStartsAtZero) {
    LocalizationManager loc;
    EXPECT_EQ(loc.currentLanguageID(), 0);
    ASSERT_TRUE(loc.LoadTable(R"(<Language ID="0" LANG="E"><T key="K">k</T></Language>)", "t"));
    EXPECT_EQ(loc.GetText("K"), "k");
}

TEST_F(LocalizationTest, EntryValueIsTheTextContent) {
    LocalizationManager loc;
    // The header lines carry cases too: a declaration and a comment may precede the root, blanks
    // around the number in ID are accepted, and an unknown attribute does no harm.
    ASSERT_TRUE(
        loc.LoadTable("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<!-- a comment before the root -->\n"
                      "<Language ID=\" 0 \" LANG=\"English\" extra=\"ignored\">\n"
                      "  <Text key=\"NESTED\">Buy <b>now</b> or <i>later <u>maybe</u></i>!</Text>\n"
                      "  <Text key=\"ENTITIES\">&lt;b&gt;$&amp;&#1044;&#x44F;&quot;</Text>\n"
                      "  <Text key=\"CDATA\"><![CDATA[<b>raw</b>]]> tail</Text>\n"
                      "  <Text key=\"BLANK\">   \n\t  </Text>\n"
                      "  <Text key=\"EMPTY\"/>\n"
                      "  <Text key=\"SPACES\">  Level </Text>\n"
                      "  <Text key=\"COMMENTED\">a<!-- gone -->b<?pi ignored?>c</Text>\n"
                      "  <Text key=\"NESTED_BLANK\"> <b> </b> </Text>\n"
                      "</Language>\n",
                      "content.xml"));
    struct Case {
        const char* key;
        const char* expected;
    };
    // Text is gathered from nested elements in document order, with tags, comments and processing
    // instructions dropped. Text that is blank as a whole becomes empty, while "  Level " keeps
    // its outer spaces because something else is in it. The numeric references are code points:
    // 1044 is Д and hexadecimal 44F is я. BLANK and EMPTY give an empty string, not "Undefined",
    // because their keys exist.
    const Case cases[] = {
        {"NESTED", "Buy now or later maybe!"},
        {"ENTITIES", "<b>$&Дя\""},
        {"CDATA", "<b>raw</b> tail"},
        {"BLANK", ""},
        {"EMPTY", ""},
        {"SPACES", "  Level "},
        {"COMMENTED", "abc"},
        {"NESTED_BLANK", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(loc.GetText(c.key), c.expected) << c.key;
}

// Each broken table must return false, leave the language list empty and log exactly one Error
// line that holds both the table's name and the reason.
TEST_F(LocalizationTest, MalformedTablesAreRejectedWithOneLineAndOthersStillLoad) {
    struct Case {
        const char* name;
        const char* xml;
        const char* reason;  // a piece the log line must hold
    };
    // The number cases split in two: text that is no integer ("zero", "1.5", empty) and integers
    // that do not fit. 2147483648 is one past the 32-bit maximum, and the twenty-digit negative
    // does not fit 64 bits either, so overflow must be noticed during parsing as well.
    const Case cases[] = {
        {"not_xml.xml", "this is not xml <", "not an XML document"},
        {"unclosed.xml", "<Language ID=\"0\" LANG=\"E\"><Text key=\"A\">a</Language>",
         "not an XML document"},
        {"empty.xml", "", "not an XML document"},
        {"wrong_root.xml", "<Strings ID=\"0\" LANG=\"E\"><T key=\"A\">a</T></Strings>",
         "no Language root"},
        {"no_id.xml", "<Language LANG=\"E\"><T key=\"A\">a</T></Language>", "no ID attribute"},
        {"no_lang.xml", "<Language ID=\"0\"><T key=\"A\">a</T></Language>", "no LANG attribute"},
        {"letters.xml", "<Language ID=\"zero\" LANG=\"E\"/>", "not a whole number"},
        {"half.xml", "<Language ID=\"1.5\" LANG=\"E\"/>", "not a whole number"},
        {"blank_id.xml", "<Language ID=\"\" LANG=\"E\"/>", "not a whole number"},
        {"huge.xml", "<Language ID=\"2147483648\" LANG=\"E\"/>", "out of range"},
        {"huger.xml", "<Language ID=\"-99999999999999999999\" LANG=\"E\"/>", "out of range"},
    };
    for (const Case& c : cases) {
        LocalizationManager loc;
        // A new capture per case keeps the line count at one. Its destructor turns the echo back
        // on at the end of each round, also when an ASSERT leaves the test early.
        LogCapture log(LogCapture::Echo::Muted);
        EXPECT_FALSE(loc.LoadTable(c.xml, c.name)) << c.name;
        EXPECT_TRUE(loc.languages().empty()) << c.name;
        // This has to be an ASSERT: the checks below index lines()[0], which would be out of
        // bounds on an empty list.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].kind, engine::LogKind::Error) << c.name;
        EXPECT_NE(log.lines()[0].text.find(c.name), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << log.lines()[0].text;
        // Clears the registration while loc is still alive; loc's destructor runs right after, at
        // the closing brace.
        LocalizationManager::ResetInstanceForTests();
    }

    // The extremes of a 32-bit ID are fine.
    LocalizationManager loc;
    EXPECT_TRUE(loc.LoadTable("<Language ID=\"-2147483648\" LANG=\"Low\"/>", "low"));
    // A leading plus sign is accepted as part of a whole number.
    EXPECT_TRUE(loc.LoadTable("<Language ID=\"+2147483647\" LANG=\"High\"/>", "high"));
    ASSERT_EQ(loc.languages().size(), 2u);
    // Written as a subtraction because 2147483648 does not fit an int: -2147483648 would be a
    // negated literal of a wider type.
    EXPECT_EQ(loc.languages()[0].languageID, -2147483647 - 1);
    EXPECT_EQ(loc.languages()[1].languageID, 2147483647);
}

// One missing file and one with a bad ID stand between two good ones, to show that a failure
// neither stops the batch nor leaves a gap in the list.
TEST_F(LocalizationTest, LoadTablesSkipsBadFilesAndKeepsOrder) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("quill_loc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::WriteWholeFileAtomic(
                    dir / "a.xml", "<Language ID=\"0\" LANG=\"A\"><T key=\"K\">a</T></Language>")
                    .ok);
    ASSERT_TRUE(
        engine::WriteWholeFileAtomic(dir / "bad.xml", "<Language ID=\"x\" LANG=\"B\"/>").ok);
    ASSERT_TRUE(engine::WriteWholeFileAtomic(
                    dir / "c.xml", "<Language ID=\"1\" LANG=\"C\"><T key=\"K\">c</T></Language>")
                    .ok);

    LocalizationManager loc;
    LogCapture log(LogCapture::Echo::Muted);
    // The result counts the tables loaded, not the files given: four paths, two successes.
    EXPECT_EQ(loc.LoadTables({dir / "a.xml", dir / "missing.xml", dir / "bad.xml", dir / "c.xml"}),
              2);
    // One line per failed file, in the order of the paths, so missing.xml is reported before
    // bad.xml.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find("missing.xml"), std::string::npos);
    EXPECT_NE(log.lines()[1].text.find("bad.xml"), std::string::npos);
    ASSERT_EQ(loc.languages().size(), 2u);
    EXPECT_EQ(loc.languages()[0].languageString, "A");
    // c.xml was fourth in the list but is second among the languages, since skipped files take no
    // position.
    EXPECT_EQ(loc.languages()[1].languageString, "C");
    loc.SetLocalizationID(1);
    EXPECT_EQ(loc.GetText("K"), "c");
    std::filesystem::remove_all(dir);
}

// Unlike a bad ID, an entry without a key costs only itself: the load still succeeds, and the
// entries on both sides of it stay.
TEST_F(LocalizationTest, EntryWithoutKeyIsSkippedWithOneLine) {
    LocalizationManager loc;
    LogCapture log(LogCapture::Echo::Muted);
    ASSERT_TRUE(
        loc.LoadTable("<Language ID=\"0\" LANG=\"E\">\n"
                      "  <Text key=\"A\">a</Text>\n"
                      "  <Text name=\"B\">b</Text>\n"
                      "  <Text key=\"C\">c</Text>\n"
                      "</Language>",
                      "keys.xml"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("keys.xml"), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find("line 3"), std::string::npos) << log.lines()[0].text;
    ASSERT_EQ(loc.languages()[0].textKeyValueList.size(), 2u);
    EXPECT_EQ(loc.GetText("A"), "a");
    EXPECT_EQ(loc.GetText("C"), "c");
}

// The first manager constructed holds the registration. A later one works unregistered, and its
// destructor must not clear an instance that is not its own.
TEST_F(LocalizationTest, SecondManagerDoesNotReplaceTheFirst) {
    LocalizationManager first;
    EXPECT_EQ(LocalizationManager::Instance(), &first);
    {
        LocalizationManager second;
        EXPECT_FALSE(second.IsRegistered());
        EXPECT_EQ(LocalizationManager::Instance(), &first);
    }
    // The newcomer going away leaves the registered one in place.
    EXPECT_EQ(LocalizationManager::Instance(), &first);
    EXPECT_TRUE(first.IsRegistered());
}

// The registered manager gives up its place when destroyed, so Instance() is null until the next
// construction claims it.
TEST_F(LocalizationTest, DestroyedInstanceUnregisters) {
    {
        LocalizationManager only;
        EXPECT_EQ(LocalizationManager::Instance(), &only);
    }
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
    LocalizationManager next;
    EXPECT_EQ(LocalizationManager::Instance(), &next);
}

// The event is raised even when the ID does not change, so setting 1, 1, 0 calls the handler three
// times. The handler reads the ID back from the manager, which works only if the new ID is stored
// before the raise.
TEST_F(LocalizationTest, LocaleChangedRaisedAfterEverySetWithTheNewId) {
    LocalizationManager loc;
    std::vector<int> seen;
    auto sub = loc.OnLocaleChanged.Subscribe([&] { seen.push_back(loc.currentLanguageID()); });
    loc.SetLocalizationID(1);
    loc.SetLocalizationID(1);
    loc.SetLocalizationID(0);
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 0}));
    // After Reset the fourth call reaches nobody, so the list stays at three.
    sub.Reset();
    EXPECT_FALSE(sub.Active());
    loc.SetLocalizationID(1);
    EXPECT_EQ(seen.size(), 3u);
}

// Handlers may remove themselves, remove others or subscribe new ones while the event is calling
// them. A removal takes effect at once, an addition only from the next raise.
TEST_F(LocalizationTest, SubscriptionsChangedDuringARaise) {
    LocaleChangedEvent event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because their lambdas capture these by reference; the
    // subscriptions are assigned later.
    LocaleSubscription b, added;
    auto a = event.Subscribe([&] {
        calls.push_back("a");
        b.Reset();  // removed before its turn: must not run
        if (!added.Active()) added = event.Subscribe([&] { calls.push_back("added"); });
    });
    b = event.Subscribe([&] { calls.push_back("b"); });
    // Declared first and assigned on the next line, so that the lambda can capture the very
    // subscription it will reset.
    LocaleSubscription self;
    self = event.Subscribe([&] {
        calls.push_back("self");
        self.Reset();  // removing itself while running
    });
    auto c = event.Subscribe([&] { calls.push_back("c"); });

    event.Raise();
    // The handler a drops b before its turn and subscribes a new handler, which is not called yet;
    // self still runs in full before it is gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "self", "c"}));
    calls.clear();
    event.Raise();
    // Now b and self are gone, and the new handler runs last, in subscription order. The Active()
    // test in a keeps it from being subscribed a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "added"}));
}

// The subscription object owns the connection: its destruction unsubscribes, and a move hands the
// connection over. The count reaches 1 before the move and 2 after it, then stays there, as the
// third raise comes after the scope has closed.
TEST_F(LocalizationTest, SubscriptionScopeAndMoves) {
    LocaleChangedEvent event;
    int count = 0;
    {
        auto scoped = event.Subscribe([&] { ++count; });
        event.Raise();
        // The handler must be called once per raise after the move, not twice, so the source has
        // to end up inactive.
        LocaleSubscription moved = std::move(scoped);
        EXPECT_FALSE(scoped.Active());
        EXPECT_TRUE(moved.Active());
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(event.HasSubscribers());

    // A subscription that outlives its event is harmless.
    LocaleSubscription orphan;
    {
        // The event dies at the closing brace while orphan, declared outside, still holds its
        // subscription.
        LocaleChangedEvent shortLived;
        orphan = shortLived.Subscribe([&] { ++count; });
    }
    orphan.Reset();  // under the sanitizers: touches nothing of the dead event
    EXPECT_FALSE(orphan.Active());
    EXPECT_EQ(count, 2);
}

// The first call of outer removes later and raises again. The inner raise calls outer once more,
// and neither raise may then reach later, so the record is two entries of "outer".
TEST_F(LocalizationTest, NestedRaiseCallsEachHandlerOncePerRaise) {
    LocaleChangedEvent event;
    std::vector<std::string> calls;
    bool nested = false;
    LocaleSubscription later;
    auto outer = event.Subscribe([&] {
        calls.push_back("outer");
        // The flag limits this to one nested raise; without it outer would raise the event
        // endlessly.
        if (!nested) {
            nested = true;
            later.Reset();  // removed during the outer raise, before the nested one
            event.Raise();
        }
    });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer"}));
    // Dropping later during the two raises must leave the other subscription in place.
    EXPECT_TRUE(event.HasSubscribers());
}

// ---------------------------------------------------------------- shipped tables

std::vector<std::string> RequiredKeys() {
    // Keys that both shipped tables must contain. Lookup is case-sensitive, so each has to match
    // the tables letter for letter; the numbered and prefixed families are generated below the
    // plain ones.
    std::vector<std::string> keys = {
        "ALREADY_PURCHASED",
        "AVAILABLE_FROM",
        "AVAILABLE_FROM2",
        "BUSINESS_BUY0",
        "BUSINESS_BUY1",
        "CONSULT_SUB0",
        "CONSULT_SUB1",
        "CONTRACT_END_0",
        "CONTRACT_END_1",
        "DAY",
        "DAYS",
        "EDUCATION",
        "EMPLOYER_STATE0",
        "EMPLOYER_STATE1",
        "EMPLOYER_STATE2",
        "HIGH",
        "MEDIUM",
        "LOW",
        "INCONF_PART0",
        "INCONF_PART1",
        "INCONF_PART2",
        "INCONF_PART3",
        "INVEST_PREFIX",
        "NOTY_TITLE",
        "NOTY_TEXT",
        "ON",
        "OFF",
        "PTS",
        "RESEARCH_HEADLINE",
        "RES_DESC_ITEM0",
        "RES_DESC_ITEM1",
        "RES_DESC_ITEM2",
        "TEAM_PFX0",
        "TEAM_PFX1",
        "TEAM_PFX2",
        "ACHIEVEMENTS",
        "LEADERBOARDS",
        "SPONSORED_BREAK",
        "SPONSORED_CLOSE",
        "SPONSORED_WAIT",
    };
    // The upper bounds here and below are inclusive: 0 to 11 gives twelve keys, COM_0 to COM_11.
    for (int i = 0; i <= 11; ++i) keys.push_back("COM_" + std::to_string(i));
    // The suffixes are parts of keys, not prose: correcting the spelling of one, such as
    // rpoints_taked, would ask the tables for a different key.
    for (const char* quest :
         {"money_earn",       "level_up",          "happy_purchased",    "eat_purchased",
          "sleep_purchased",  "heal_purchased",    "comm_purchased",     "add_player_perk",
          "pc_upgraded",      "pc_tuned",          "pc_broken",          "pc_fixed",
          "rpoints_taked",    "contract_complete", "education_complete", "research_complete",
          "project_complete", "quests_complete",   "day_ended",          "work_speedup",
          "ads_launched",     "team_hired",        "bar_item_purchased", "energizers_used",
          "bonuses_used",     "events_completed",  "fights_complete",    "viruses_killed"}) {
        keys.push_back(std::string("QUESTI_") + quest);
    }
    for (int i = 0; i <= 50; ++i) keys.push_back("TEAM_NAME_" + std::to_string(i));
    // No underscore before the number in this family: THEMES_PRJ0 to THEMES_PRJ13.
    for (int i = 0; i <= 13; ++i) keys.push_back("THEMES_PRJ" + std::to_string(i));
    // Two numbers per key, 2 times 6 combinations, from PC_DETAIL_0_0 to PC_DETAIL_1_5.
    for (int kind = 0; kind <= 1; ++kind) {
        for (int i = 0; i <= 5; ++i) {
            keys.push_back("PC_DETAIL_" + std::to_string(kind) + "_" + std::to_string(i));
        }
    }
    for (int i = 0; i <= 23; ++i) {
        keys.push_back("PC_EDUCATION_HEAD_" + std::to_string(i));
        keys.push_back("PC_EDUCATION_DESC_" + std::to_string(i));
    }
    // Four groups of eight give 32 keys, from RES_NAME_0_0 to RES_NAME_3_7.
    for (int c = 0; c <= 3; ++c) {
        for (int i = 0; i <= 7; ++i) {
            keys.push_back("RES_NAME_" + std::to_string(c) + "_" + std::to_string(i));
        }
    }
    for (const char* achievement :
         {"first_steps", "growth", "big_boss", "trader", "freelancer", "researcher", "a_long_life",
          "money_time", "big_eater", "tune_your_pc", "quest_maker", "not_a_baby", "bonus_time",
          "idea", "events", "great_team", "energizer", "spambusinessman", "marketolog"}) {
        keys.push_back(std::string("ACH_") + achievement);
    }
    return keys;
}

// Beyond loading without a log line, the two tables must hold the same set of keys, with no
// duplicates and no empty texts, and cover RequiredKeys(). Keys outside that list are allowed as
// long as both tables have them.
TEST_F(LocalizationTest, ShippedTablesParseCleanlyAndMatch) {
    LocalizationManager loc;
    LogCapture log(LogCapture::Echo::Muted);
    ASSERT_EQ(loc.LoadTables(LocalizationManager::ShippedTableFiles(AssetsFolder())), 2);
    // The message calls front() on a list that is empty when all is well; this works because the
    // streamed part is evaluated only when the check fails.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    ASSERT_EQ(loc.languages().size(), 2u);

    // Position equals ID: the settings panel shows the name at position currentLanguageID.
    EXPECT_EQ(loc.languages()[0].languageID, 0);
    EXPECT_EQ(loc.languages()[0].languageString, "English");
    EXPECT_EQ(loc.languages()[1].languageID, 1);
    EXPECT_EQ(loc.languages()[1].languageString, "Русский");

    // One key set per table, indexed by position. Being sorted, the sets meet the precondition of
    // set_difference below.
    std::set<std::string> keys[2];
    for (int t = 0; t < 2; ++t) {
        for (const TextKeyValue& entry : loc.languages()[t].textKeyValueList) {
            // insert() reports false in second for a key already there; lookups would silently
            // take the first entry and hide the duplicate.
            EXPECT_TRUE(keys[t].insert(entry.key).second) << "duplicate key " << entry.key;
            EXPECT_FALSE(entry.value.empty()) << "empty text for " << entry.key;
        }
    }
    std::vector<std::string> only_en, only_ru;
    // A difference works one way only, so it is taken twice, once from each side, to find keys
    // missing in either table.
    std::set_difference(keys[0].begin(), keys[0].end(), keys[1].begin(), keys[1].end(),
                        std::back_inserter(only_en));
    std::set_difference(keys[1].begin(), keys[1].end(), keys[0].begin(), keys[0].end(),
                        std::back_inserter(only_ru));
    EXPECT_TRUE(only_en.empty()) << "only in en.xml: " << only_en.front();
    EXPECT_TRUE(only_ru.empty()) << "only in ru.xml: " << only_ru.front();

    for (const std::string& key : RequiredKeys()) {
        EXPECT_EQ(keys[0].count(key), 1u) << "en.xml lacks " << key;
        EXPECT_EQ(keys[1].count(key), 1u) << "ru.xml lacks " << key;
    }
}

// Guards the spaces at the edges of texts that are put together with values. An edit that trims
// AVAILABLE_FROM, for instance, would run the text into the number after it. A missing key fails
// as well, because "Undefined" neither starts nor ends with a space.
TEST_F(LocalizationTest, ShippedTextsJoinAsTheLabelsUseThem) {
    LocalizationManager loc;
    ASSERT_EQ(loc.LoadTables(LocalizationManager::ShippedTableFiles(AssetsFolder())), 2);
    for (int id : {0, 1}) {
        loc.SetLocalizationID(id);
        // Joined with a number and no separator: the texts carry their own spaces.
        const std::string from = loc.GetText("AVAILABLE_FROM");
        const std::string from2 = loc.GetText("AVAILABLE_FROM2");
        EXPECT_EQ(from.back(), ' ') << id;
        EXPECT_EQ(from2.front(), ' ') << id;
        EXPECT_EQ(loc.GetText("CONSULT_SUB0").back(), ' ') << id;
        EXPECT_EQ(loc.GetText("CONSULT_SUB1").front(), ' ') << id;
        EXPECT_EQ(loc.GetText("INVEST_PREFIX").front(), ' ') << id;
        // These parts are joined in a chain, so PART1 and PART2 need a space at both ends, while
        // PART0 needs one only at its end.
        EXPECT_EQ(loc.GetText("INCONF_PART0").back(), ' ') << id;
        EXPECT_EQ(loc.GetText("INCONF_PART1").front(), ' ') << id;
        EXPECT_EQ(loc.GetText("INCONF_PART1").back(), ' ') << id;
        EXPECT_EQ(loc.GetText("INCONF_PART2").front(), ' ') << id;
        EXPECT_EQ(loc.GetText("INCONF_PART2").back(), ' ') << id;
        // Markup the labels render must survive as text, not as nested elements.
        for (const char* key : {"INCONF_PART0", "INCONF_PART1", "INCONF_PART2", "INCONF_PART3"}) {
            EXPECT_EQ(loc.GetText(key).find('\n'), std::string::npos) << key;
        }
    }
}

}  // namespace
}  // namespace quill
