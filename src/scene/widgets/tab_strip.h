// The kit's tab strip: a row of equal tabs of which one is selected.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::ui {

// The selected tab reads dark, the others light; a tap on a tab selects it and calls
// `on_select`. It reads no keys, so a text field or Escape keeps them while it is shown.
class TabStrip final : public engine::Component {
  public:
    std::vector<engine::Button*> tabs;
    std::function<void(int)> on_select;

    int selected() const { return selected_; }
    // Selects `tab` (kept within the strip) and calls `on_select`.
    void Select(int tab);
    // Gives `tab` the selected look without calling back: for a window that chose its page.
    void Mark(int tab);

  private:
    int selected_ = 0;
};

// Builds tabs "Tab0", "Tab1", ... in `parent`, one per string-table key, side by side in a
// row of `size` from `at` with `gap` between: equal widths, each caption shrinking into its
// tab in every language. The strip is a component of `parent`; the first tab is selected.
TabStrip& Tabs(engine::SceneObject& parent, const std::vector<std::string>& keys, engine::Vec2 at,
               engine::Vec2 size, float gap, int font);

}  // namespace quill::ui
