// Reading the designers' catalogue file and holding it to the rules the game relies on.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/catalogue.h"

namespace quill {

// Shipped data that breaks a rule: the message names the list, the entry and the rule,
// e.g. "Components[3]: more than three needs".
class CatalogueError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The perk codes in the order the perk catalogue must hold them.
inline constexpr std::array<std::string_view, 8> kPerkCodes = {
    "speed", "development", "design", "art", "marketing", "management", "apps", "games"};

// Every quest type an action of the game reports under.
inline constexpr std::array<std::string_view, 28> kQuestTypes = {
    "money_earn",       "level_up",          "happy_purchased",    "eat_purchased",
    "sleep_purchased",  "heal_purchased",    "comm_purchased",     "add_player_perk",
    "pc_upgraded",      "pc_tuned",          "pc_broken",          "pc_fixed",
    "rpoints_taked",    "contract_complete", "education_complete", "research_complete",
    "project_complete", "quests_complete",   "day_ended",          "work_speedup",
    "ads_launched",     "team_hired",        "bar_item_purchased", "energizers_used",
    "bonuses_used",     "events_completed",  "fights_complete",    "viruses_killed"};

bool IsPerkCode(std::string_view code);
bool IsQuestType(std::string_view type);

// Parses the catalogue text and checks it; throws CatalogueError on the first fault.
GameDatas LoadCatalogue(std::string_view json_text);

// The checks alone, for a catalogue built in memory.
void ValidateCatalogue(const GameDatas& data);

}  // namespace quill
