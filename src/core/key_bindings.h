// The office's hotkeys: what each one does, its default key and the player's rebinding rules.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/game_model.h"

namespace quill {

// Keys are SDL's keycodes: a printable key is its lowercase character, the rest carry bit 30.
namespace keycode {
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kF11 = (1 << 30) | 68;
inline constexpr int kBack = (1 << 30) | 270;
}  // namespace keycode

enum class KeyAction {
    ActionBar,
    Contracts,
    Courses,
    Research,
    Map,
    Team,
    Quests,
    Fullscreen,
    SkipRockets,
    SkipVideo,
};

struct KeyActionInfo {
    KeyAction action;
    const char* name;     // as saved in the settings file
    const char* caption;  // its string-table key, the one its button shows
    int default_key;
};
inline constexpr std::array<KeyActionInfo, 10> kKeyActions = {{
    {KeyAction::ActionBar, "action_bar", "KEYS_ACTION_BAR", keycode::kSpace},
    {KeyAction::Contracts, "contracts", "OFFICE_CONTRACTS", 'c'},
    {KeyAction::Courses, "courses", "OFFICE_COURSES", 'u'},
    {KeyAction::Research, "research", "RESEARCH_HEADLINE", 'r'},
    {KeyAction::Map, "map", "KEYS_MAP", 'm'},
    {KeyAction::Team, "team", "TEAM_UI_TITLE", 't'},
    {KeyAction::Quests, "quests", "KEYS_QUESTS", 'q'},
    {KeyAction::Fullscreen, "fullscreen", "KEYS_FULLSCREEN", keycode::kF11},
    {KeyAction::SkipRockets, "skip_rockets", "KEYS_SKIP_ROCKETS", '1'},
    {KeyAction::SkipVideo, "skip_video", "KEYS_SKIP_VIDEO", '2'},
}};

const KeyActionInfo& InfoOf(KeyAction action);
// The key the settings give `action`: the player's, else the default.
int BoundKey(const SettingsModel& settings, KeyAction action);
// The action `key` does, if any.
std::optional<KeyAction> ActionOfKey(const SettingsModel& settings, int key);

// What a rebinding did. Escape and the back key close windows everywhere, so they stay theirs.
enum class Rebind { Done, Swapped, Reserved };
struct RebindResult {
    Rebind result = Rebind::Done;
    KeyAction other = KeyAction::ActionBar;  // the action that took the old key, when swapped
};
// Gives `key` to `action`; an action that had it takes `action`'s old key.
RebindResult RebindKey(SettingsModel& settings, KeyAction action, int key);
void ResetKeyBindings(SettingsModel& settings);

}  // namespace quill
