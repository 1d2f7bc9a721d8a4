// Turns queued input events into the state a frame reads.
#include "engine/input.h"

#include <SDL.h>

#include <algorithm>

namespace quill::engine {

// Collects injected events and turns them, at the start of a frame, into the pointer, touch, key
// and text state that frame reads. The Inject methods only append to pending_; BeginFrame wipes
// what lasts one frame, keeps held buttons, the mouse position and fingers still down, then
// applies the queue in order. The Pointer queries put touches before the mouse, and the Take
// methods remove key presses so that later readers miss them. Key values are SDL keycodes, so the
// name helpers simply cast.
std::optional<Key> KeyFromName(std::string_view name) {
    // SDL's table needs no video: the headless runs and scripts name keys too.
    const SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return static_cast<Key>(code);
}

std::string KeyName(Key key) {
    return SDL_GetKeyName(static_cast<SDL_Keycode>(key));
}

// SDL numbers the eight left and right modifier keys in one run, from left Ctrl to right GUI, so a
// range test is enough.
bool IsModifierKey(Key key) {
    const auto code = static_cast<SDL_Keycode>(key);
    return code >= SDLK_LCTRL && code <= SDLK_RGUI;
}

// The swap leaves keys_ empty, so GetKeyDown finds nothing more this frame.
std::vector<KeyPress> Input::TakeAllKeys() {
    std::vector<KeyPress> all;
    all.swap(keys_);
    return all;
}

bool Input::GetKeyDown(Key key) const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [key](const KeyPress& k) { return k.key == key; });
}

// An empty mask matches any modifiers, so this takes Ctrl+Enter as readily as Enter. A caller that
// treats the two differently must ask for the Ctrl press first.
std::optional<KeyPress> Input::TakeKeyDown(Key key) {
    return TakeKeyDown(key, kModNone);
}

std::optional<KeyPress> Input::TakeKeyDown(Key key, unsigned mods) {
    const auto it = std::find_if(keys_.begin(), keys_.end(), [key, mods](const KeyPress& k) {
        // Extra modifiers do not matter: asked for Ctrl (2), a press with Shift and Ctrl (3)
        // passes, as 3 & 2 is 2, while Shift alone (1) gives 0 and fails.
        return k.key == key && (k.mods & mods) == mods;
    });
    if (it == keys_.end()) return std::nullopt;
    // Copied before the erase, which makes the iterator invalid.
    const KeyPress press = *it;
    keys_.erase(it);
    return press;
}

// While any touch is listed the mouse is not looked at, even if its button went down this frame.
// `at` is written only when the result is true.
bool Input::PointerPressedThisFrame(Vec2* at) const {
    if (!touches_.empty()) {
        if (touches_[0].phase != TouchPhase::Began) return false;
        if (at) *at = touches_[0].position;
        return true;
    }
    if (!down_[0]) return false;
    if (at) *at = mouse_;
    return true;
}

// Works because BeginFrame leaves a lifted finger in the list for one frame. A cancelled touch
// counts as a release too.
bool Input::PointerReleasedThisFrame(Vec2* at) const {
    if (!touches_.empty()) {
        const TouchPhase p = touches_[0].phase;
        if (p != TouchPhase::Ended && p != TouchPhase::Canceled) return false;
        if (at) *at = touches_[0].position;
        return true;
    }
    if (!up_[0]) return false;
    if (at) *at = mouse_;
    return true;
}

// When the first finger goes, the next in the list becomes the primary pointer. It is already
// down, so it reads as held with no new press.
bool Input::PointerHeld(Vec2* at) const {
    if (!touches_.empty()) {
        const TouchPhase p = touches_[0].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) return false;
        if (at) *at = touches_[0].position;
        return true;
    }
    if (!held_[0]) return false;
    if (at) *at = mouse_;
    return true;
}

void Input::InjectMouseMove(Vec2 position) {
    Pending p;
    p.kind = Pending::Kind::Move;
    p.position = position;
    pending_.push_back(std::move(p));
}

// The button number is not checked here; BeginFrame ignores one out of range but still takes the
// position.
void Input::InjectMouseButton(int button, bool down, Vec2 position) {
    Pending p;
    p.kind = Pending::Kind::Button;
    p.button = button;
    p.down = down;
    p.position = position;
    pending_.push_back(std::move(p));
}

void Input::InjectWheel(float amount) {
    Pending p;
    p.kind = Pending::Kind::Wheel;
    p.amount = amount;
    pending_.push_back(std::move(p));
}

void Input::InjectTouch(int finger_id, TouchPhase phase, Vec2 position) {
    Pending p;
    p.kind = Pending::Kind::Touch;
    // Touches carry their finger id in the button field.
    p.button = finger_id;
    p.phase = phase;
    p.position = position;
    pending_.push_back(std::move(p));
}

void Input::InjectText(const std::string& utf8) {
    Pending p;
    p.kind = Pending::Kind::Text;
    p.text = utf8;
    pending_.push_back(std::move(p));
}

void Input::InjectKey(Key key, unsigned mods, bool repeat) {
    Pending p;
    p.kind = Pending::Kind::Key;
    p.key = {key, mods, repeat};
    pending_.push_back(std::move(p));
}

void Input::BeginFrame() {
    // held_ and mouse_ are left out on purpose of this reset: they last until an event changes
    // them.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    wheel_ = 0.0f;
    text_.clear();
    keys_.clear();
    // Lifted fingers are seen for one frame, then go; the rest stand still unless moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    // Counts the events used up, as the loop may stop before the end of the queue.
    std::size_t taken = 0;
    for (; taken < pending_.size(); ++taken) {
        const Pending& e = pending_[taken];
        // A finger lifted in the frame it touched down would be neither a press nor a release:
        // the lift, and all after it, wait for the next frame.
        if (e.kind == Pending::Kind::Touch &&
            (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) &&
            std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
                // With a touch down, its lift and a key press queued, this frame takes only the
                // touch down; the lift and the key come next frame, still in order.
                return t.finger_id == e.button && t.phase == TouchPhase::Began;
            }))
            break;
        switch (e.kind) {
            case Pending::Kind::Move:
                mouse_ = e.position;
                break;
            case Pending::Kind::Button:
                mouse_ = e.position;
                if (!Valid(e.button)) break;
                if (e.down) {
                    // A press and release in one frame set both down_ and up_ and leave held_
                    // false; unlike a touch, the release is not put off.
                    down_[e.button] = true;
                    held_[e.button] = true;
                } else {
                    up_[e.button] = true;
                    held_[e.button] = false;
                }
                break;
            case Pending::Kind::Wheel:
                wheel_ += e.amount;
                break;
            case Pending::Kind::Text:
                text_ += e.text;
                break;
            case Pending::Kind::Key:
                keys_.push_back(e.key);
                break;
            case Pending::Kind::Touch: {
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.finger_id == e.button; });
                // A finger that begins again while listed is restarted in its own slot, so the
                // order of touches, and with it the primary one, stays the same.
                if (e.phase == TouchPhase::Began || it == touches_.end()) {
                    if (it == touches_.end()) {
                        touches_.push_back({e.button, e.position, {}, TouchPhase::Began});
                    } else {
                        *it = {e.button, e.position, {}, TouchPhase::Began};
                    }
                    break;
                }
                // Several moves in one frame add up: from x 10 to 14 and then 20 gives a delta of
                // 4 + 6 = 10.
                it->delta = it->delta + (e.position - it->position);
                it->position = e.position;
                // A touch that began this frame stays Began even if it also moved.
                if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended ||
                    e.phase == TouchPhase::Canceled) {
                    it->phase = e.phase;
                }
                break;
            }
        }
    }
    // Events put off stay at the front, ahead of whatever is injected before the next frame.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
}

// Unlike BeginFrame, this also drops queued events, held buttons and fingers still down, and no
// release is reported for them. The mouse position and the touch support flag stay.
void Input::Clear() {
    pending_.clear();
    touches_.clear();
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    wheel_ = 0.0f;
    text_.clear();
    keys_.clear();
}

}  // namespace quill::engine
