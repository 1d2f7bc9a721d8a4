// The badges and hint panels that point out what opens up at levels 3, 6 and 10.
#include <vector>

#include "scene/office/office_build.h"
#include "scene/office/tutorial/tutorial_flow.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;

namespace {

// A hint opened while a tutorial page is up would lie over it: it waits for the page to go.
class HintsWaitForPages final : public engine::Component {
  public:
    std::vector<SceneObject*> hints;

  protected:
    void LateUpdate() override {
        const SceneObject* tutorial = object().FindChild("Tutorial");
        const auto* tm = tutorial ? tutorial->GetComponent<TutorialManager>() : nullptr;
        const bool page_up = tm && tm->ShownPage();
        for (SceneObject* hint : hints) {
            if (page_up && hint->active_self()) {
                hint->SetActive(false);
                waiting_.push_back(hint);
            }
        }
        if (page_up) return;
        for (SceneObject* hint : waiting_) hint->SetActive(true);
        waiting_.clear();
    }

  private:
    std::vector<SceneObject*> waiting_;
};

}  // namespace

void BuildLevelHints(SceneObject& canvas, GameController& gc) {
    // Level 6 opens the own projects and the city, level 10 the investments.
    const std::pair<std::size_t, const char*> badges[] = {
        {2, "ProjectButton"}, {3, "CityButton"}, {4, "InvestButton"}};
    for (const auto& [index, name] : badges) {
        if (SceneObject* button = canvas.FindChild(name)) {
            SceneObject& badge = NewBadge(*button);
            // Dock tiles are small: the badge sits over their top edge, inside the canvas.
            badge.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, -18.0f}, {110.0f, 40.0f});
            gc.NewLabels[index] = &badge;
        }
    }
    auto& waits = canvas.AddComponent<HintsWaitForPages>();
    for (std::size_t i = 0; i < gc.AdvancedTutorial.size(); ++i) {
        SceneObject& hint =
            ui::OnLayer(canvas, ui::Layer::Tutorial, "AdvancedTutorial" + std::to_string(i));
        hint.rect = RectTransform::At({0.5f, 1.0f}, {0.0f, -180.0f}, {1120.0f, 250.0f});
        ui::Panel(hint);
        ui::PopIn(hint);
        ui::Icon(hint, "Icon", i == 0 ? "office/bulb" : (i == 1 ? "office/project" : "office/coin"),
                 RectTransform::At({0.0f, 0.0f}, {40.0f, 40.0f}, {140.0f, 140.0f}));
        ui::KeyLabel(hint, "Text", "OFFICE_HINT_" + std::to_string(i), 30,
                     RectTransform::At({0.0f, 0.0f}, {210.0f, 26.0f}, {870.0f, 130.0f}), ui::kInk)
            .valign = engine::VAlign::Top;
        auto& ok = ui::KeyButton(hint, "OkButton", "OFFICE_CONTINUE",
                                 RectTransform::At({1.0f, 1.0f}, {-30.0f, -24.0f}, {280.0f, 76.0f}),
                                 "button", 32);
        ok.OnClick([&hint] { hint.SetActive(false); });
        hint.SetActive(false);
        gc.AdvancedTutorial[i] = &hint;
        waits.hints.push_back(&hint);
    }
}

}  // namespace quill::office
