// The page of hotkeys, opened from the pause menu and the menu's settings: each action with its
// key, a new key by pressing it, and the defaults back with one button.
#pragma once

#include <array>
#include <string>

#include "core/key_bindings.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::ui {

class KeysPage final : public engine::Component {
  public:
    std::array<engine::Text*, kKeyActions.size()> key_labels{};
    engine::Text* message = nullptr;

    // Waits for the next key for `action`; Escape gives up.
    void Choose(KeyAction action);
    void ResetAll();
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Take(KeyAction action, const engine::KeyPress& press);
    bool waiting_ = false;
};

// Builds "KeysPanel" on the dialogs layer, over the pause menu or the settings that open it.
void BuildKeysPage(engine::SceneObject& canvas);

// The key's name as the player reads it, in the current language where it has words.
std::string KeyCaption(int key);
// The same for a key's engine name ("PageUp", "Return").
std::string KeyCaptionOfName(const std::string& name);

}  // namespace quill::ui
