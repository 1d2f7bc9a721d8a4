// Parameterless change notifications with self-removing subscriptions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quill {

// Removes its callback from the event when destroyed or reset; safe after the event is gone.
class Subscription final {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::move(other.remove_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (remove_) {
            auto remove = std::move(remove_);
            remove_ = nullptr;
            remove();
        }
    }
    bool Active() const { return static_cast<bool>(remove_); }

private:
    friend class Event;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    std::function<void()> remove_;
};

// Callbacks run in subscription order. A callback removed during a raise is not called
// afterwards; one added during a raise is first called by the next raise.
class Event final {
public:
    using Callback = std::function<void()>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription add(Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{std::move(callback), true});
        state_->entries.push_back(entry);
        std::weak_ptr<State> weak_state = state_;
        std::weak_ptr<Entry> weak_entry = entry;
        return Subscription([weak_state, weak_entry] {
            auto s = weak_state.lock();
            auto e = weak_entry.lock();
            if (!s || !e) return;
            e->alive = false;
            std::erase(s->entries, e);
        });
    }

    void raise() const {
        if (state_->entries.empty()) return;
        const auto snapshot = state_->entries;  // handlers may add or remove while we call
        for (const auto& entry : snapshot) {
            if (entry->alive) entry->callback();
        }
    }

    std::size_t size() const { return state_->entries.size(); }

private:
    struct Entry {
        Callback callback;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> state_;
};

}  // namespace quill
