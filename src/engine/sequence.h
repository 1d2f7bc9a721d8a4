// Timed sequences: a list of waits and calls that a component runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quill::engine {

using SequenceId = std::uint64_t;

// Built by chaining: Sequence().Call(show).Wait(5).Call(hide).
class Sequence final {
  public:
    Sequence& Wait(float seconds) {
        steps_.push_back({Kind::Wait, seconds, {}, {}});
        return *this;
    }
    Sequence& Call(std::function<void()> fn) {
        steps_.push_back({Kind::Call, 0.0f, std::move(fn), {}});
        return *this;
    }
    // Holds until the condition is true, checked once a frame.
    Sequence& WaitUntil(std::function<bool()> condition) {
        steps_.push_back({Kind::Until, 0.0f, {}, std::move(condition)});
        return *this;
    }
    bool Empty() const { return steps_.empty(); }

  private:
    friend class SequenceRunner;
    enum class Kind { Wait, Call, Until };
    struct Step {
        Kind kind;
        float seconds;
        std::function<void()> call;
        std::function<bool()> until;
    };
    std::vector<Step> steps_;
};

class Component;

// Runs every live sequence once a frame; owned by the engine.
class SequenceRunner final {
  public:
    SequenceId Start(Component* owner, Sequence sequence, std::uint64_t frame);
    void Stop(SequenceId id);
    void StopOwnedBy(const Component* owner);
    void Tick(float dt, std::uint64_t frame);
    bool IsRunning(SequenceId id) const;
    std::size_t RunningCount() const;
    // Seconds until the earliest wait ends: 0 when a sequence is at a condition or a call,
    // kNoWake when none runs.
    float NextWakeIn() const;
    static constexpr float kNoWake = 1e9f;

  private:
    struct Running {
        SequenceId id;
        Component* owner;
        Sequence sequence;
        std::size_t step = 0;
        float elapsed = 0.0f;  // time spent in the current wait
        std::uint64_t started_frame = 0;
        bool dead = false;
    };
    // Runs steps until a wait holds; `carry` is time left over from the previous wait.
    void Advance(Running& run, float carry);

    std::vector<std::unique_ptr<Running>> running_;
    SequenceId next_id_ = 1;
    int ticking_ = 0;
};

}  // namespace quill::engine
