// The kit's tab strip: a row of equal tabs of which one is selected.
#include "scene/widgets/tab_strip.h"

#include <algorithm>

#include "scene/widgets/ui_kit.h"

namespace quill::ui {

namespace {
const engine::Color kTabOpen{0.2823514f, 0.3209708f, 0.4433962f, 1.0f};
const engine::Color kTabShut{0.5518868f, 0.5967556f, 0.735849f, 1.0f};
}  // namespace

// The callback gets the clamped index rather than the argument, and it runs even when that tab was
// already selected.
void TabStrip::Select(int tab) {
    Mark(tab);
    if (on_select) on_select(selected_);
}

void TabStrip::Mark(int tab) {
    // The inner max keeps the range valid for an empty strip, which gives 0. With three tabs, 7
    // becomes 2.
    selected_ = std::clamp(tab, 0, std::max(0, static_cast<int>(tabs.size()) - 1));
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (auto* image = tabs[i]->object().GetComponent<engine::Image>())
            image->color = static_cast<int>(i) == selected_ ? kTabOpen : kTabShut;
    }
}

TabStrip& Tabs(engine::SceneObject& parent, const std::vector<std::string>& keys, engine::Vec2 at,
               engine::Vec2 size, float gap, int font) {
    auto& strip = parent.AddComponent<TabStrip>();
    const float count = static_cast<float>(std::max<std::size_t>(keys.size(), 1));
    // Three tabs in 620 with gaps of 10 get (620 - 20) / 3 = 200 each. A count of at least 1
    // avoids dividing by zero.
    const float width = (size.x - gap * (count - 1.0f)) / count;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto& tab = KeyButton(
            parent, "Tab" + std::to_string(i), keys[i],
            TopLeft({at.x + static_cast<float>(i) * (width + gap), at.y}, {width, size.y}),
            "button_secondary", font);
        auto& caption = *tab.object().FindChild("Label")->GetComponent<engine::Text>();
        caption.wrap = false;
        // A caption of size 30 may shrink to 18.
        Fit(caption, font * 3 / 5);
        const int index = static_cast<int>(i);
        tab.OnClick([&strip, index] { strip.Select(index); });
        strip.tabs.push_back(&tab);
    }
    // Mark, not Select, as the caller has had no chance to set on_select yet.
    strip.Mark(0);
    return strip;
}

}  // namespace quill::ui
