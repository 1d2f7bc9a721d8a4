// Keys that press the office's buttons: each one clicks its button only where a tap could.
#pragma once

#include <utility>
#include <vector>

#include "core/key_bindings.h"
#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::ui {

// Several buttons may stand for one action (the quest dock shows one of three); the first a
// tap would reach is pressed. Nothing acts while a text field has the focus or for a key held
// down, and the keys come from the settings each time, so a rebinding acts at once.
class Hotkeys final : public engine::Component {
  public:
    void Bind(KeyAction action, engine::Button* button);

  protected:
    void Update() override;

  private:
    std::vector<std::pair<KeyAction, engine::Button*>> buttons_;
};

}  // namespace quill::ui
