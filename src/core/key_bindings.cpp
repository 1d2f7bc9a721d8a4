// The office's hotkeys: defaults, the player's keys from the settings, rebinding and reset.
#include "core/key_bindings.h"

#include <algorithm>

#include "core/game_manager.h"

namespace quill {

namespace {

bool Reserved(int key) {
    return key == 0 || key == keycode::kEscape || key == keycode::kBack;
}

// Keeps only what differs from the defaults, so a later default change reaches old files.
void Store(SettingsModel& settings, KeyAction action, int key) {
    auto& list = settings.key_bindings;
    const KeyActionInfo& info = InfoOf(action);
    std::erase_if(list, [&info](const KeyBinding& b) { return b.action == info.name; });
    if (key != info.default_key) list.push_back({info.name, key});
}

}  // namespace

const KeyActionInfo& InfoOf(KeyAction action) {
    return kKeyActions[static_cast<std::size_t>(action)];
}

int BoundKey(const SettingsModel& settings, KeyAction action) {
    const KeyActionInfo& info = InfoOf(action);
    for (const KeyBinding& b : settings.key_bindings) {
        // A hand-edited file may name Escape: it keeps closing windows, the action its default.
        if (b.action == info.name && !Reserved(b.key)) return b.key;
    }
    return info.default_key;
}

std::optional<KeyAction> ActionOfKey(const SettingsModel& settings, int key) {
    if (Reserved(key)) return std::nullopt;
    for (const KeyActionInfo& info : kKeyActions) {
        if (BoundKey(settings, info.action) == key) return info.action;
    }
    return std::nullopt;
}

RebindResult RebindKey(SettingsModel& settings, KeyAction action, int key) {
    if (Reserved(key)) return {Rebind::Reserved, action};
    const int old = BoundKey(settings, action);
    if (old == key) return {Rebind::Done, action};
    const auto holder = ActionOfKey(settings, key);
    Store(settings, action, key);
    if (!holder) return {Rebind::Done, action};
    Store(settings, *holder, old);
    return {Rebind::Swapped, *holder};
}

void ResetKeyBindings(SettingsModel& settings) {
    settings.key_bindings.clear();
}

RebindResult GameManager::RebindKey(KeyAction action, int key) {
    const RebindResult r = quill::RebindKey(game_settings, action, key);
    if (r.result != Rebind::Reserved) SaveSettings();
    return r;
}

void GameManager::ResetKeyBindings() {
    quill::ResetKeyBindings(game_settings);
    SaveSettings();
}

}  // namespace quill
