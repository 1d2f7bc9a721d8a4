// The day's light on what looks outside: a shade that darkens in the evening and clears in
// the morning, and a moon that rises with it, in step with the day clock.
#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::ui {

// Keeps a day animation (a clip of one second over the day's 240) in step with the day clock.
class DayNight final : public engine::Component {
  protected:
    void Update() override;
};

// A shade over `area` of `parent`: a flat rectangle, or `sprite` (the shape of a window's glass)
// when given; with `moon`, a moon in that rectangle shows through the night.
engine::SceneObject& DaySky(engine::SceneObject& parent, engine::RectTransform area,
                            const std::string& sprite = "",
                            const engine::RectTransform* moon = nullptr);

}  // namespace quill::ui
