// The sequence runner: waits carry their overshoot, so chained waits never drift.
#include "engine/sequence.h"

#include <algorithm>
#include <memory>

namespace quill::engine {

// A sequence that is empty or holds no wait that blocks finishes inside this call, so the returned
// id may already report as not running.
SequenceId SequenceRunner::Start(Component* owner, Sequence sequence, std::uint64_t frame) {
    auto run = std::make_unique<Running>();
    run->id = next_id_++;
    run->owner = owner;
    run->sequence = std::move(sequence);
    run->started_frame = frame;
    // The heap object stays put when running_ grows, so this pointer survives a leading call that
    // starts another sequence.
    Running* raw = run.get();
    running_.push_back(std::move(run));
    const SequenceId id = raw->id;
    // Leading calls run at once, as the caller expects the first step before it returns.
    Advance(*raw, 0.0f);
    return id;
}

// With frames of 0.6 s, Wait(1) ends on the second at 1.2 and hands 0.2 to the next wait. A
// condition passes the carry on untouched.
void SequenceRunner::Advance(Running& run, float carry) {
    auto& steps = run.sequence.steps_;
    while (!run.dead && run.step < steps.size()) {
        auto& step = steps[run.step];
        switch (step.kind) {
            case Sequence::Kind::Call: {
                // Moved on before the call, so a Tick entered from inside it does not run this
                // step twice.
                ++run.step;
                auto fn = step.call;  // the call may stop this very sequence
                if (fn) fn();
                break;
            }
            case Sequence::Kind::Wait: {
                run.elapsed += carry;
                if (run.elapsed + 1e-4f < step.seconds) return;  // float sums of frame times
                carry = run.elapsed - step.seconds;
                run.elapsed = 0.0f;
                ++run.step;
                break;
            }
            case Sequence::Kind::Until: {
                if (step.until && !step.until()) return;
                ++run.step;
                break;
            }
        }
    }
    run.dead = true;
}

// Only marks the run: erasing here would shift the entries under a Tick whose call asked for the
// stop.
void SequenceRunner::Stop(SequenceId id) {
    for (auto& run : running_) {
        if (run->id == id) run->dead = true;
    }
}

void SequenceRunner::StopOwnedBy(const Component* owner) {
    for (auto& run : running_) {
        if (run->owner == owner) run->dead = true;
    }
}

void SequenceRunner::Tick(float dt, std::uint64_t frame) {
    ++ticking_;
    const std::size_t count = running_.size();  // ones started during the tick wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        Running& run = *running_[i];
        // A run started earlier in this frame is not charged for time that passed before it began.
        if (run.dead || run.started_frame == frame) continue;
        Advance(run, dt);
    }
    --ticking_;
    // Only the outermost Tick erases, as an outer one still indexes the list.
    if (ticking_ == 0) {
        std::erase_if(running_, [](const auto& r) { return r->dead; });
    }
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    return std::any_of(running_.begin(), running_.end(),
                       [id](const auto& r) { return r->id == id && !r->dead; });
}

std::size_t SequenceRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->dead; }));
}

float SequenceRunner::NextWakeIn() const {
    float next = kNoWake;
    for (const auto& run : running_) {
        // During a final call the step is already past the end while the run is not yet dead.
        if (run->dead || run->step >= run->sequence.steps_.size()) continue;
        const auto& step = run->sequence.steps_[run->step];
        next = std::min(next, step.kind == Sequence::Kind::Wait
                                  ? std::max(0.0f, step.seconds - run->elapsed)
                                  : 0.0f);
    }
    return next;
}

}  // namespace quill::engine
