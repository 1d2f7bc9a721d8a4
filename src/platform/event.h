// Multicast callbacks whose subscriptions remove themselves when they are destroyed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quill::engine {

// Keeps one callback attached to its event; dropping it detaches the callback, so a
// component that holds its subscriptions as members is never called after destruction.
class Subscription final {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> detach) : detach_(std::move(detach)) {}
    Subscription(Subscription&& other) noexcept : detach_(std::exchange(other.detach_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            detach_ = std::exchange(other.detach_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (detach_) std::exchange(detach_, {})();
    }
    bool Active() const { return static_cast<bool>(detach_); }

  private:
    std::function<void()> detach_;
};

// Callbacks run in subscription order. One removed during a raise is not called
// afterwards; one added during a raise waits for the next raise.
template <typename... Args>
class Event final {
  public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *alive_ = false; }

    [[nodiscard]] Subscription Add(Callback callback) {
        const std::uint64_t id = next_id_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), true}));
        // The subscription may outlive the event; the shared flag tells it not to touch us.
        return Subscription([this, id, alive = alive_] {
            if (*alive) Remove(id);
        });
    }

    void Raise(Args... args) {
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->live) entry->callback(args...);
        }
    }

    std::size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
        bool live;
    };

    void Remove(std::uint64_t id) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const auto& e) { return e->id == id; });
        if (it == entries_.end()) return;
        (*it)->live = false;
        entries_.erase(it);
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t next_id_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quill::engine
