// Clip evaluation: every track is a pure function of the clip time, so a restart or a
// jump to a normalized time shows exactly what a straight run would.
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "platform/platform.h"

namespace quill::engine {

// Maps progress to eased progress. Clamping first lets callers pass times outside the track:
// before its start gives 0, past its end gives 1.
float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Two mirrored parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // Starts at 0, passes 1 and settles back on it: t = 0.5 already gives about 1.09.
            // Values driven by this ease therefore go beyond their end value for a while.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

namespace {

Track MakeTrack(Track::Kind kind, float start, float duration, std::string target, Ease ease) {
    Track t;
    t.kind = kind;
    t.start = start;
    t.duration = duration;
    t.target = std::move(target);
    t.ease = ease;
    return t;
}

// A track that has not started yet leaves its property to an earlier track of the same
// property, so a rise and a fall in one clip take turns instead of the later one holding.
bool WaitsForItsTurn(const std::vector<Track>& tracks, std::size_t i, float time) {
    const Track& t = tracks[i];
    if (time >= t.start) return false;
    // Just the tracks added before this one count, so the first track of a property shows its
    // start value even before its time. With a fade in at 0 and a fade out at 1, the second is
    // skipped until time 1, then overwrites the first.
    for (std::size_t j = 0; j < i; ++j) {
        if (tracks[j].kind == t.kind && tracks[j].target == t.target) return true;
    }
    return false;
}

float Progress(const Track& t, float time) {
    // A track without duration is a switch at its start time, which also avoids dividing by zero.
    if (t.duration <= 0.0f) return time >= t.start ? 1.0f : 0.0f;
    return ApplyEase(t.ease, (time - t.start) / t.duration);
}

}  // namespace

// ---------------------------------------------------------------- clip

AnimationClip& AnimationClip::Fade(float from, float to, float start, float duration,
                                   std::string target, Ease ease) {
    Track t = MakeTrack(Track::Kind::Alpha, start, duration, std::move(target), ease);
    // Single-number tracks keep their values in x; Apply reads them from there.
    t.from.x = from;
    t.to.x = to;
    tracks_.push_back(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Scale(Vec2 from, Vec2 to, float start, float duration,
                                    std::string target, Ease ease) {
    Track t = MakeTrack(Track::Kind::Scale, start, duration, std::move(target), ease);
    t.from = from;
    t.to = to;
    tracks_.push_back(std::move(t));
    return *this;
}

// The OutBack ease makes the target grow slightly past full size before it settles at 1.
AnimationClip& AnimationClip::Pop(float from, float start, float duration, std::string target) {
    return Scale({from, from}, {1.0f, 1.0f}, start, duration, std::move(target), Ease::OutBack);
}

AnimationClip& AnimationClip::Slide(Vec2 from, Vec2 to, float start, float duration,
                                    std::string target, Ease ease) {
    Track t = MakeTrack(Track::Kind::Offset, start, duration, std::move(target), ease);
    t.from = from;
    t.to = to;
    tracks_.push_back(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Tint(Color from, Color to, float start, float duration,
                                   std::string target, Ease ease) {
    Track t = MakeTrack(Track::Kind::Tint, start, duration, std::move(target), ease);
    t.from_color = from;
    t.to_color = to;
    tracks_.push_back(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Fill(float from, float to, float start, float duration,
                                   std::string target, Ease ease) {
    Track t = MakeTrack(Track::Kind::Fill, start, duration, std::move(target), ease);
    t.from.x = from;
    t.to.x = to;
    tracks_.push_back(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Frames(std::vector<std::string> sprites, float start, float duration,
                                     std::string target) {
    Track t = MakeTrack(Track::Kind::Frames, start, duration, std::move(target), Ease::Linear);
    t.frames = std::move(sprites);
    tracks_.push_back(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::SetActive(bool active, float at, std::string target) {
    Track t = MakeTrack(Track::Kind::Active, at, 0.0f, std::move(target), Ease::Linear);
    // The start value is the opposite of the wanted one, so SetActive(true, 0.5) keeps the target
    // hidden until 0.5, unless an earlier track of the same target is in charge until then.
    t.from.x = active ? 0.0f : 1.0f;
    t.to.x = active ? 1.0f : 0.0f;
    tracks_.push_back(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Event(float at, std::string name) {
    events_.push_back({at, std::move(name)});
    return *this;
}

// ---------------------------------------------------------------- animator

void Animator::AddState(const std::string& name, AnimationClip clip) {
    // The first state added becomes the default that OnEnable plays. Adding a name again replaces
    // its clip.
    if (states_.empty() && default_state_.empty()) default_state_ = name;
    states_.insert_or_assign(name, std::move(clip));
}

// The order of adding is the priority: EvaluateTransitions takes the first that fits. An empty
// from matches whatever state is current.
void Animator::AddTransition(const std::string& to, const std::string& parameter, bool value,
                             const std::string& from) {
    transitions_.push_back({to, parameter, from, value});
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}

// A parameter that was never set reads as false, so a transition waiting for false can fire before
// any SetBool.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const AnimationClip* Animator::Clip() const {
    auto it = states_.find(current_);
    return it == states_.end() ? nullptr : &it->second;
}

// Playing the current state again restarts it. An unknown name logs a warning and leaves the
// current state running.
void Animator::Play(const std::string& state, float normalized_time) {
    auto it = states_.find(state);
    if (it == states_.end()) {
        DiagnosticLog::Warning("Animator on " + object().Path() + " has no state " + state);
        return;
    }
    current_ = state;
    const float length = std::max(it->second.length, 1e-6f);
    time_ = std::clamp(normalized_time, 0.0f, it->second.loop ? 1e9f : 1.0f) * length;
    // Tells the next LateUpdate to include events lying exactly on the start time, and keeps
    // Animating true until that update has run.
    fresh_ = true;
    // Shows the starting pose at once instead of waiting for the next update.
    Apply();
}

// Moves the pose without firing events. A loop wraps, so 1.25 becomes 0.25 and -0.25 becomes 0.75;
// other clips stop at their ends.
void Animator::SetNormalizedTime(float normalized_time) {
    const AnimationClip* clip = Clip();
    if (!clip) return;
    const float length = std::max(clip->length, 1e-6f);
    // NaN would pass through both the wrap and the clamp, so it is turned into 0 first.
    float t = std::isnan(normalized_time) ? 0.0f : normalized_time;
    t = clip->loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    time_ = t * length;
    Apply();
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = Clip();
    if (!clip) return 0.0f;
    return time_ / std::max(clip->length, 1e-6f);
}

// With no clip there is nothing to wait for, so that counts as finished; a looping clip never
// does.
bool Animator::Finished() const {
    const AnimationClip* clip = Clip();
    return !clip || (!clip->loop && time_ >= clip->length);
}

void Animator::OnEvent(const std::string& name, std::function<void()> handler) {
    handlers_[name].push_back(std::move(handler));
}

bool Animator::Held() const {
    const AnimationClip* clip = Clip();
    return clip && clip->loop && object().LoopsHeld();
}

// A held loop needs just the one update after Play, for its start events. A clip that does not
// loop counts until its time reaches its length.
bool Animator::Animating() const {
    const AnimationClip* clip = Clip();
    if (!clip || (clip->tracks().empty() && clip->events().empty())) return false;
    if (Held()) return fresh_;
    return fresh_ || (clip->speed > 0.0f && (clip->loop || time_ < clip->length));
}

void Animator::OnDisable() {
    engine().Track(this, false);
}

void Animator::OnEnable() {
    engine().Track(this, true);
    // Showing an object plays its animation from the start.
    if (!default_state_.empty() && states_.contains(default_state_)) Play(default_state_);
    // Runs after the default state has started, so parameters set beforehand can move on from it
    // straight away.
    EvaluateTransitions();
}

void Animator::EvaluateTransitions() {
    for (const auto& t : transitions_) {
        // Without this a parameter that stays set would restart its state on each update.
        if (t.to == current_) continue;
        if (!t.from.empty() && t.from != current_) continue;
        if (GetBool(t.parameter) != t.value) continue;
        Play(t.to);
        return;
    }
}

void Animator::LateUpdate() {
    // May switch the state, so the clip is fetched after it.
    EvaluateTransitions();
    const AnimationClip* clip = Clip();
    if (!clip) return;
    const float step = DeltaTime() * clip->speed;
    const float before = time_;
    const bool include_start = fresh_;
    // Cleared before any handler runs; a handler that calls Play sets it again for the next
    // update.
    fresh_ = false;
    if (step <= 0.0f || Held()) {
        if (include_start) FireEvents(before, before, true);
        return;
    }
    time_ += step;
    // The length test keeps a zero-length loop away from fmod; it takes the branch for clips that
    // do not loop.
    if (clip->loop && clip->length > 0.0f) {
        if (time_ >= clip->length) {
            // The lap is fired in two parts. With length 1, going from 0.9 by 0.3 fires events
            // after 0.9 up to 1, wraps to 0.2, then fires 0 to 0.2 with 0 included.
            FireEvents(before, clip->length, include_start);
            time_ = std::fmod(time_, clip->length);
            FireEvents(0.0f, time_, true);
        } else {
            FireEvents(before, time_, include_start);
        }
    } else {
        time_ = std::min(time_, clip->length);
        // Once the clip rests at its end the time no longer grows, so its last events do not fire
        // again.
        if (time_ > before || include_start) FireEvents(before, time_, include_start);
    }
    Apply();
}

// The start of the span is left out unless asked for, so an event on the border of two updates
// fires once: at 0.5 it belongs to the step ending at 0.5, not to the next.
void Animator::FireEvents(float from, float to, bool include_from) {
    const AnimationClip* clip = Clip();
    if (!clip) return;
    // Names are collected first because a handler may play another state or change the clips. They
    // fire in the order they were added to the clip, not by time.
    std::vector<std::string> due;
    for (const auto& e : clip->events()) {
        if ((e.at > from || (include_from && e.at >= from)) && e.at <= to) due.push_back(e.name);
    }
    for (const auto& name : due) {
        auto it = handlers_.find(name);
        if (it == handlers_.end()) continue;
        const auto handlers = it->second;  // a handler may add others
        for (const auto& h : handlers) h();
    }
}

// Writes the pose for the current time and fires no events. Tracks run in the order added, so of
// two active ones on the same property the later wins.
void Animator::Apply() {
    const AnimationClip* clip = Clip();
    if (!clip) return;
    const std::vector<Track>& tracks = clip->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        if (WaitsForItsTurn(tracks, i, time_)) continue;
        // Looked up on each call, so a missing target is just skipped and is picked up once it
        // exists.
        SceneObject* target = track.target.empty() ? &object() : object().Find(track.target);
        if (!target) continue;
        const float p = Progress(track, time_);
        switch (track.kind) {
            case Track::Kind::Alpha:
                target->alpha = Lerp(track.from.x, track.to.x, p);
                break;
            case Track::Kind::Scale:
                target->scale = {Lerp(track.from.x, track.to.x, p),
                                 Lerp(track.from.y, track.to.y, p)};
                break;
            case Track::Kind::Offset:
                target->visual_offset = {Lerp(track.from.x, track.to.x, p),
                                         Lerp(track.from.y, track.to.y, p)};
                break;
            case Track::Kind::Tint: {
                const Color c = Color::Lerp(track.from_color, track.to_color, p);
                // An object with both an image and a text has just its image tinted.
                if (auto* image = target->GetComponent<Image>()) {
                    image->color = c;
                } else if (auto* text = target->GetComponent<Text>()) {
                    text->color = c;
                }
                break;
            }
            case Track::Kind::Fill:
                if (auto* image = target->GetComponent<Image>())
                    image->SetFillAmount(Lerp(track.from.x, track.to.x, p));
                break;
            case Track::Kind::Frames: {
                if (track.frames.empty()) break;
                auto* image = target->GetComponent<Image>();
                if (!image) break;
                // Uses the raw time, since the index is clamped below. Four frames over 0.8
                // seconds at 0.5 give 0.625 * 4 = 2.5, so index 2. The exact end would give 4 and
                // is held at 3; a track without duration shows its last frame.
                const float raw =
                    track.duration <= 0.0f ? 1.0f : (time_ - track.start) / track.duration;
                const auto n = static_cast<long long>(track.frames.size());
                const long long index = std::clamp(
                    static_cast<long long>(std::floor(raw * static_cast<float>(n))), 0LL, n - 1);
                image->sprite = track.frames[static_cast<std::size_t>(index)];
                break;
            }
            case Track::Kind::Active:
                // Flips when the progress is complete, with no state in between; 0.5 turns the
                // stored 0 or 1 back into a flag.
                target->SetActive((p >= 1.0f ? track.to.x : track.from.x) > 0.5f);
                break;
        }
    }
}

}  // namespace quill::engine
