// The manager's parameterless change notifications, on the engine's one event type.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/event.h"

namespace quill {

// Removes its callback when destroyed or reset; harmless after the event is gone.
using Subscription = engine::Subscription;

// Callbacks run in subscription order. A callback removed during a raise is not called
// afterwards; one added during a raise is first called by the next raise.
class Event final {
  public:
    using Callback = std::function<void()>;

    [[nodiscard]] Subscription add(Callback callback) { return impl_.Add(std::move(callback)); }
    void raise() const { impl_.Raise(); }
    std::size_t size() const { return impl_.Count(); }

  private:
    // Raising changes nothing a caller can see, so a const manager may still announce.
    mutable engine::Event<> impl_;
};

}  // namespace quill
