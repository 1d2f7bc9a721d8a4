// Animators: states holding small declarative clips (fades, pops, slides, colours,
// fills, sprite frames), bool parameters that switch states, and timed clip events.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene.h"

namespace quill::engine {

enum class Ease { Linear, OutQuad, InOutQuad, OutBack };

float ApplyEase(Ease ease, float t);

struct Track {
    enum class Kind { Alpha, Scale, Offset, Tint, Fill, Frames, Active };
    Kind kind = Kind::Alpha;
    std::string target;  // path below the animator's object; empty for the object itself
    float start = 0.0f;
    float duration = 0.0f;
    Ease ease = Ease::Linear;
    Vec2 from{}, to{};  // Alpha and Fill use x
    Color from_color{}, to_color{};
    std::vector<std::string> frames;
};

class AnimationClip final {
  public:
    explicit AnimationClip(float seconds = 1.0f, bool looping = false)
        : length(seconds), loop(looping) {}

    float length;
    bool loop;
    // 0 holds the clip where it is put: a bar or a day cycle scrubbed by normalized time.
    float speed = 1.0f;

    AnimationClip& Fade(float from, float to, float start, float duration, std::string target = {},
                        Ease ease = Ease::Linear);
    AnimationClip& Scale(Vec2 from, Vec2 to, float start, float duration, std::string target = {},
                         Ease ease = Ease::OutQuad);
    // Grows from `from` past full size and settles at 1.
    AnimationClip& Pop(float from = 0.6f, float start = 0.0f, float duration = 0.35f,
                       std::string target = {});
    AnimationClip& Slide(Vec2 from, Vec2 to, float start, float duration, std::string target = {},
                         Ease ease = Ease::OutQuad);
    // The colour of the target's image (or label when it has no image).
    AnimationClip& Tint(Color from, Color to, float start, float duration, std::string target = {},
                        Ease ease = Ease::Linear);
    AnimationClip& Fill(float from, float to, float start, float duration, std::string target = {},
                        Ease ease = Ease::Linear);
    // Sprites shown one after another, evenly over the span.
    AnimationClip& Frames(std::vector<std::string> sprites, float start, float duration,
                          std::string target = {});
    // Shows (or hides) the target from `at` on; before it, the opposite.
    AnimationClip& SetActive(bool active, float at, std::string target);
    // A named event the animator reports when its time passes `at`.
    AnimationClip& Event(float at, std::string name);

    const std::vector<Track>& tracks() const { return tracks_; }
    struct ClipEvent {
        float at;
        std::string name;
    };
    const std::vector<ClipEvent>& events() const { return events_; }

  private:
    std::vector<Track> tracks_;
    std::vector<ClipEvent> events_;
};

class Animator final : public Component {
  public:
    // The first state added is the default one, played whenever the object is shown.
    void AddState(const std::string& name, AnimationClip clip);
    void SetDefaultState(const std::string& name) { default_state_ = name; }
    bool HasState(const std::string& name) const { return states_.contains(name); }
    // While `parameter` equals `value`, move to `to` (from `from`, or from any state).
    void AddTransition(const std::string& to, const std::string& parameter, bool value,
                       const std::string& from = {});

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // From the given point of the state (0 its start), applied at once.
    void Play(const std::string& state, float normalized_time = 0.0f);
    // Puts the current state at this point of its length and shows it there.
    void SetNormalizedTime(float normalized_time);
    float NormalizedTime() const;
    const std::string& CurrentState() const { return current_; }
    bool Finished() const;
    // The shown picture changes on its own: a clip that runs and has not ended.
    bool Animating() const;

    // Called when a clip event named `name` passes.
    void OnEvent(const std::string& name, std::function<void()> handler);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    const AnimationClip* Clip() const;
    bool Held() const;
    void Apply();
    void FireEvents(float from, float to, bool include_from);
    void EvaluateTransitions();

    struct Transition {
        std::string to, parameter, from;
        bool value;
    };
    std::map<std::string, AnimationClip> states_;
    std::string default_state_;
    std::string current_;
    float time_ = 0.0f;
    bool fresh_ = false;  // events at the very start fire on the first advance
    std::map<std::string, bool> bools_;
    std::vector<Transition> transitions_;
    std::map<std::string, std::vector<std::function<void()>>> handlers_;
};

}  // namespace quill::engine
