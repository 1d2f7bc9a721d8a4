// The day's light on windows and the city map.
#include "scene/widgets/day_sky.h"

#include "core/game_manager.h"
#include "engine/animator.h"

namespace quill::ui {

namespace {

const engine::Color kNight = engine::Color::Rgb(0x264653);
constexpr float kNightShade = 0.7f;

}  // namespace

void DayNight::Update() {
    if (auto* anim = object().GetComponent<engine::Animator>()) {
        anim->SetNormalizedTime(GameManager::Instance()->Model().player_info.time / 240.0f);
    }
}

engine::SceneObject& DaySky(engine::SceneObject& parent, engine::RectTransform area,
                            const std::string& sprite, const engine::RectTransform* moon) {
    engine::SceneObject& sky = parent.CreateChild("Sky");
    sky.rect = area;
    // The night's shade and moon clear in the morning and come back in the evening: one of
    // each for either end of the day, as the clip fades each once.
    for (const char* part : {"Morning", "Evening"}) {
        engine::SceneObject& shade = sky.CreateChild(part);
        shade.rect = engine::RectTransform::Stretch();
        auto& image =
            shade.AddComponent<engine::Image>(sprite, sprite.empty() ? kNight : engine::Color{});
        image.raycast_target = false;
        image.preserve_aspect = !sprite.empty();
        if (!moon) continue;
        engine::SceneObject& o = sky.CreateChild(std::string("Moon") + part);
        o.rect = *moon;
        auto& icon = o.AddComponent<engine::Image>("office/moon");
        icon.preserve_aspect = true;
        icon.raycast_target = false;
    }
    engine::AnimationClip day(1.0f);
    day.speed = 0.0f;
    day.Fade(kNightShade, 0.0f, 0.0f, 0.25f, "Morning")
        .Fade(0.0f, kNightShade, 0.8f, 0.2f, "Evening");
    if (moon)
        day.Fade(1.0f, 0.0f, 0.0f, 0.25f, "MoonMorning")
            .Fade(0.0f, 1.0f, 0.8f, 0.2f, "MoonEvening");
    sky.AddComponent<engine::Animator>().AddState("Day", day);
    sky.AddComponent<DayNight>();
    return sky;
}

}  // namespace quill::ui
