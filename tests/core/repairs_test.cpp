// Every catalogue index a save holds, loaded just inside and just outside its range.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base64.h"
#include "core/manager_access.h"
#include "fixture.h"

namespace quill {
namespace {

using testing::GameFixture;
using testing::LogCapture;

// The tests build a GameModel, write it out as a save file, restart the game on it, and read back
// what the loader left in model(). A log capture opened before the load shows which values were
// reported as repaired.
class Repairs : public GameFixture {
  protected:
    void Load(const GameModel& saved) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Restart() runs. A named stream would still be open, perhaps with
        // unwritten data, when the game loads.
        std::ofstream(GameManager::GameDataPath(), std::ios::binary)
            << Base64Encode(ToJsonText(saved));
        Restart();
    }
    // Looked up through gm() on each call, so no test holds a catalogue reference across the
    // restart in Load.
    const GameDatas& db() { return ManagerAccess::game_database(gm()); }
};

// One repaired index: where it lives in the model and the closed range [lo, hi] it must stay in.
struct Field {
    // Must match the name in the repair log line exactly, since the test searches the log for it.
    const char* path;
    // Returns a reference, so the same accessor plants the value in the save and reads the result
    // from the loaded model.
    std::function<int&(GameModel&)> at;
    // Either 0 or -1; where it is -1, the value -1 is itself valid and must survive a load.
    int lo;
    // The highest valid value, from the catalogue.
    std::function<int(const GameDatas&)> hi;
};

int Last(std::size_t size) {
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number; five entries give 4.
    return static_cast<int>(size) - 1;
}

// A new repaired index needs a row here, and if it sits inside a list, an entry in WithEveryList
// too. Most upper ends are the last position of a catalogue list, but current_quest may equal
// QuestsDB.size(), one past the last quest.
std::vector<Field> RepairedFields() {
    auto contract = [](GameModel& m) -> ContractInfo& { return m.work_info.currentContract; };
    // Needs at least one offer in the list, as do the rows that index Needs[0] and
    // generatedContract[0].
    auto offer = [](GameModel& m) -> ContractInfo& { return m.work_info.available_contracts[0]; };
    // The rows capture the two helpers by value, so the accessors stay valid after this function
    // returns.
    return {
        {"player_info.avatar", [](GameModel& m) -> int& { return m.player_info.avatar; }, 0,
         [](const GameDatas& d) { return Last(d.PlayerAvatars.size()); }},
        {"room_state.pc_box", [](GameModel& m) -> int& { return m.room_state.pc_box; }, -1,
         [](const GameDatas& d) { return Last(d.PC_Blocks.size()); }},
        {"room_state.pc_monitor", [](GameModel& m) -> int& { return m.room_state.pc_monitor; }, -1,
         [](const GameDatas& d) { return Last(d.PC_Monitors.size()); }},
        {"quest_state.current_quest",
         [](GameModel& m) -> int& { return m.quest_state.current_quest; }, -1,
         [](const GameDatas& d) { return static_cast<int>(d.QuestsDB.size()); }},
        {"project.project_platform",
         [](GameModel& m) -> int& { return m.project.project_platform; }, 0,
         [](const GameDatas& d) { return Last(d.Platforms.size()); }},
        {"project.project_genre", [](GameModel& m) -> int& { return m.project.project_genre; }, 0,
         [](const GameDatas& d) { return Last(d.Genres.size()); }},
        {"project.project_theme", [](GameModel& m) -> int& { return m.project.project_theme; }, 0,
         [](const GameDatas& d) { return Last(d.Themes.size()); }},
        {"project.project_tech", [](GameModel& m) -> int& { return m.project.project_tech; }, 0,
         [](const GameDatas& d) { return Last(d.Techologies.size()); }},
        {"project.project_other", [](GameModel& m) -> int& { return m.project.project_other; }, 0,
         [](const GameDatas& d) { return Last(d.Other.size()); }},
        {"trands.current.popular_platform",
         [](GameModel& m) -> int& { return m.trands.current.popular_platform; }, 0,
         [](const GameDatas& d) { return Last(d.Platforms.size()); }},
        {"trands.current.popular_genre",
         [](GameModel& m) -> int& { return m.trands.current.popular_genre; }, 0,
         [](const GameDatas& d) { return Last(d.Genres.size()); }},
        {"trands.current.popular_theme",
         [](GameModel& m) -> int& { return m.trands.current.popular_theme; }, 0,
         [](const GameDatas& d) { return Last(d.Themes.size()); }},
        {"trands.current.popular_addon",
         [](GameModel& m) -> int& { return m.trands.current.popular_addon; }, 0,
         [](const GameDatas& d) { return Last(d.Other.size()); }},
        {"trands.my.popular_platform",
         [](GameModel& m) -> int& { return m.trands.my.popular_platform; }, 0,
         [](const GameDatas& d) { return Last(d.Platforms.size()); }},
        {"trands.my.popular_genre", [](GameModel& m) -> int& { return m.trands.my.popular_genre; },
         0, [](const GameDatas& d) { return Last(d.Genres.size()); }},
        {"trands.my.popular_theme", [](GameModel& m) -> int& { return m.trands.my.popular_theme; },
         0, [](const GameDatas& d) { return Last(d.Themes.size()); }},
        {"trands.my.popular_addon", [](GameModel& m) -> int& { return m.trands.my.popular_addon; },
         0, [](const GameDatas& d) { return Last(d.Other.size()); }},
        {"work_info.currentContract.contractType.index",
         [contract](GameModel& m) -> int& { return contract(m).contractType.index; }, 0,
         [](const GameDatas& d) { return Last(d.Components.size()); }},
        {"work_info.currentContract.contractType.Needs[0].perkID",
         [contract](GameModel& m) -> int& { return contract(m).contractType.Needs[0].perkID; }, 0,
         [](const GameDatas& d) { return Last(d.PerksDB.size()); }},
        {"work_info.available_contracts[0].contractType.index",
         [offer](GameModel& m) -> int& { return offer(m).contractType.index; }, 0,
         [](const GameDatas& d) { return Last(d.Components.size()); }},
        {"work_info.available_contracts[0].contractType.Needs[0].perkID",
         [offer](GameModel& m) -> int& { return offer(m).contractType.Needs[0].perkID; }, 0,
         [](const GameDatas& d) { return Last(d.PerksDB.size()); }},
        {"work_info.generatedContract[0].perkID",
         [](GameModel& m) -> int& { return m.work_info.generatedContract[0].perkID; }, 0,
         [](const GameDatas& d) { return Last(d.PerksDB.size()); }},
        {"work_info.res_item_id", [](GameModel& m) -> int& { return m.work_info.res_item_id; }, 0,
         [](const GameDatas& d) { return Last(d.Category(0).size()); }},
    };
}

// A save with every list the repairs walk holding one entry.
GameModel WithEveryList() {
    // The accessors index element 0 without a check, so each list they reach gets one entry before
    // any value is planted.
    GameModel m;
    m.work_info.currentContract.contractType.Needs = {{0, 1}};
    ContractInfo offer;
    offer.contractType.Needs = {{0, 1}};
    m.work_info.available_contracts = {offer};
    m.work_info.generatedContract = {{0, 1}};
    // Must agree with the res_item_id row, which takes its upper end from Category(0).
    m.work_info.res_cat_id = 0;
    return m;
}

// Each field at one below its lowest and one above its highest is brought to that end, with a
// log line naming it; at either end it is kept, silently.
TEST_F(Repairs, EachIndexIsClampedJustOutsideItsRangeAndKeptAtItsEnds) {
    const auto fields = RepairedFields();
    struct Step {
        int offset;  // from the end
        bool low;
        bool repaired;
    };
    // The four steps plant lo - 1, lo, hi and hi + 1. For pc_box, whose lo is -1, the first step
    // saves -2 and expects -1 with one log line; the second saves -1 and expects it back with
    // none.
    for (const Step step : {Step{-1, true, true}, Step{0, true, false}, Step{0, false, false},
                            Step{1, false, true}}) {
        GameModel saved = WithEveryList();
        // All fields are set in one save, so a single load must repair them independently of each
        // other.
        for (const Field& f : fields) f.at(saved) = (step.low ? f.lo : f.hi(db())) + step.offset;
        LogCapture log;
        Load(saved);
        for (const Field& f : fields) {
            // The same end is expected in all four steps: a value one outside is pulled back to
            // it, and a value on it stays.
            const int end = step.low ? f.lo : f.hi(db());
            EXPECT_EQ(f.at(model()), end) << f.path << " at " << end + step.offset;
            // The colon after the path ends the match, so a longer path that starts the same way
            // is not counted.
            EXPECT_EQ(log.CountContaining(std::string("Исправлен индекс ") + f.path + ":"),
                      step.repaired ? 1 : 0)
                << f.path << " at " << end + step.offset;
        }
    }
}

// A finished research item is kept at its category's ends and dropped just outside them.
TEST_F(Repairs, AResearchItemOutsideItsCategoryIsDroppedAndOneAtItsEndsKept) {
    const int last = Last(db().Category(1).size());
    GameModel saved;
    // All four entries belong to category 1; only the second value, the item id, moves from -1 to
    // last + 1.
    saved.research.list = {
        {1, -1, true, 0}, {1, 0, true, 0}, {1, last, true, 0}, {1, last + 1, true, 0}};
    LogCapture log;
    Load(saved);
    const auto& list = model().research.list;
    // An assertion that stops the test, because the next lines index both entries.
    ASSERT_EQ(list.size(), 2u);
    // The survivors keep their order. A clamp would have left four entries, with 0 and last each
    // appearing twice.
    EXPECT_EQ(list[0].item_id, 0);
    EXPECT_EQ(list[1].item_id, last);
    // One line for each dropped entry, -1 and last + 1.
    EXPECT_EQ(log.CountContaining("Исправлен индекс research.list"), 2);
}

}  // namespace
}  // namespace quill
