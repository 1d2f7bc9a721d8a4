// Brings every catalogue index a loaded model holds into range: a save is outside input.
#include <algorithm>
#include <string>

#include "core/game_manager.h"

namespace quill {

namespace {

// Clamps `value` into lo..hi and logs the change; true when it was already in range.
bool Repair(int& value, int lo, int hi, const std::string& what) {
    // A value already in range is left alone and nothing is logged.
    if (value >= lo && value <= hi) return true;
    const int old = value;
    // The test above has failed, so a value not below lo must be above hi. In 0..7, -3 becomes 0
    // and 12 becomes 7.
    value = value < lo ? lo : hi;
    engine::DiagnosticLog::Warning("Исправлен индекс " + what + ": " + std::to_string(old) +
                                   " -> " + std::to_string(value));
    return false;
}

int Last(std::size_t size) {
    // An empty list gives -1, which for the PC parts is the valid "not installed" index.
    return static_cast<int>(size) - 1;
}

void RepairNeeds(std::vector<PerksNeeds>& needs, std::size_t perks, const std::string& where) {
    // The position goes into the logged path, so a bad third entry is named as where[2].perkID.
    for (std::size_t i = 0; i < needs.size(); ++i)
        Repair(needs[i].perkID, 0, Last(perks), where + "[" + std::to_string(i) + "].perkID");
}

void RepairContract(ContractInfo& c, const GameDatas& db, const std::string& where) {
    // The contract's type is an index into the components, while its needs point into the perks,
    // so each is held to its own list.
    Repair(c.contractType.index, 0, Last(db.Components.size()), where + ".contractType.index");
    RepairNeeds(c.contractType.Needs, db.PerksDB.size(), where + ".contractType.Needs");
}

void RepairTrend(TrandInfo& t, const GameDatas& db, const std::string& where) {
    Repair(t.popular_platform, 0, Last(db.Platforms.size()), where + ".popular_platform");
    Repair(t.popular_genre, 0, Last(db.Genres.size()), where + ".popular_genre");
    Repair(t.popular_theme, 0, Last(db.Themes.size()), where + ".popular_theme");
    Repair(t.popular_addon, 0, Last(db.Other.size()), where + ".popular_addon");
}

}  // namespace

void GameManager::_RepairIndices() {
    const GameDatas& db = game_database;
    auto& m = game_data;

    Repair(m.player_info.avatar, 0, Last(db.PlayerAvatars.size()), "player_info.avatar");
    _RepairLegacy();
    // The lower bound is -1 because a PC may lack this part; the project's fields below start at
    // 0, so a -1 there becomes 0.
    Repair(m.room_state.pc_box, -1, Last(db.PC_Blocks.size()), "room_state.pc_box");
    Repair(m.room_state.pc_monitor, -1, Last(db.PC_Monitors.size()), "room_state.pc_monitor");
    // One past the last quest is the finished chain, a state of its own.
    Repair(m.quest_state.current_quest, -1, static_cast<int>(db.QuestsDB.size()),
           "quest_state.current_quest");

    auto& p = m.project;
    Repair(p.project_platform, 0, Last(db.Platforms.size()), "project.project_platform");
    Repair(p.project_genre, 0, Last(db.Genres.size()), "project.project_genre");
    Repair(p.project_theme, 0, Last(db.Themes.size()), "project.project_theme");
    Repair(p.project_tech, 0, Last(db.Techologies.size()), "project.project_tech");
    Repair(p.project_other, 0, Last(db.Other.size()), "project.project_other");

    RepairTrend(m.trands.current, db, "trands.current");
    RepairTrend(m.trands.my, db, "trands.my");

    auto& w = m.work_info;
    RepairContract(w.currentContract, db, "work_info.currentContract");
    // Contracts are repaired in place and none is removed, so the list keeps its length and order.
    for (std::size_t i = 0; i < w.available_contracts.size(); ++i)
        RepairContract(w.available_contracts[i], db,
                       "work_info.available_contracts[" + std::to_string(i) + "]");
    RepairNeeds(w.generatedContract, db.PerksDB.size(), "work_info.generatedContract");
    // The limit depends on the category saved beside the item, as the catalogues differ in length.
    Repair(w.res_item_id, 0, Last(db.Category(w.res_cat_id).size()), "work_info.res_item_id");

    // A finished item that no catalogue entry has would open nothing; it is dropped.
    auto& list = m.research.list;
    // The index moves on only when an entry is kept, because erasing slides the next entry into
    // the same position. If entries 1 and 2 are both bad, both are logged as number 1.
    for (std::size_t i = 0; i < list.size();) {
        const auto& item = list[i];
        const auto size = db.Category(item.category_id).size();
        // The negative test must come before the cast, and the size is looked up for each entry
        // because categories may differ.
        if (item.item_id < 0 || static_cast<std::size_t>(item.item_id) >= size) {
            // The log line reads the entry through a reference, so it has to come before the
            // erase.
            engine::DiagnosticLog::Warning("Исправлен индекс research.list[" + std::to_string(i) +
                                           "].item_id: " + std::to_string(item.item_id) +
                                           " -> удалён");
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }

    // A review's word on an item or a theme the catalogue no longer has says nothing.
    auto& lessons = m.history.lessons;
    // The kept lessons move to the front in their order, and the list is not shortened until the
    // erase below. The category is tested for 0..3 before it is used to look up the item's list.
    const auto stale = std::remove_if(lessons.begin(), lessons.end(), [&db](const ThemeLesson& l) {
        return l.theme < 0 || static_cast<std::size_t>(l.theme) >= db.Themes.size() ||
               l.category < 0 || l.category > 3 || l.item < 0 ||
               static_cast<std::size_t>(l.item) >= db.Category(l.category).size();
    });
    if (stale != lessons.end()) {
        // The count is the distance from the new end to the old one, so it must be taken before
        // the erase invalidates both positions.
        engine::DiagnosticLog::Warning("Исправлен history.lessons: удалено " +
                                       std::to_string(lessons.end() - stale));
        lessons.erase(stale, lessons.end());
    }
}

}  // namespace quill
