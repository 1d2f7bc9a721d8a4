// Game manager operations reachable by name, with typed arguments, for scripts.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/purchase.h"
#include "model/record_json.h"

namespace quill {

class GameManager;

// A call that a script got wrong: unknown name, wrong arguments, an index out of range.
class OperationError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class OperationTable final {
  public:
    // Returns the operation's result as JSON, or nothing for an operation without one.
    using Invoker = std::function<std::optional<Json>(GameManager&, const std::vector<Json>&)>;
    // Checks the arguments against the live game before the call; throws OperationError.
    using Check = std::function<void(const GameManager&, const std::vector<Json>&)>;

    template <class R, class... A>
    void Bind(const std::string& name, R (GameManager::*fn)(A...), Check check = {}) {
        ops_[name] = Make<R, A...>(name, fn, std::move(check));
    }
    template <class R, class... A>
    void Bind(const std::string& name, R (GameManager::*fn)(A...) const, Check check = {}) {
        ops_[name] = Make<R, A...>(name, fn, std::move(check));
    }

    std::optional<Json> Call(GameManager& gm, const std::string& name,
                             const std::vector<Json>& args) const {
        auto it = ops_.find(name);
        if (it == ops_.end()) throw OperationError("unknown operation \"" + name + "\"");
        return it->second(gm, args);
    }

    bool Has(const std::string& name) const { return ops_.contains(name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [name, _] : ops_) out.push_back(name);
        return out;
    }

    // A check that argument `arg` (an integer) lies in 0..size-1 of a list the game holds.
    static Check IndexIn(std::size_t arg, std::function<std::size_t(const GameManager&)> size,
                         std::string what);

  private:
    template <class R, class... A, class Fn>
    static Invoker Make(const std::string& name, Fn fn, Check check) {
        return [name, fn, check = std::move(check)](
                   GameManager& gm, const std::vector<Json>& args) -> std::optional<Json> {
            if (args.size() != sizeof...(A)) {
                throw OperationError(name + " takes " + std::to_string(sizeof...(A)) +
                                     " argument(s), got " + std::to_string(args.size()));
            }
            if (check) check(gm, args);
            auto values = Convert<std::decay_t<A>...>(name, args, std::index_sequence_for<A...>{});
            if constexpr (std::is_void_v<R>) {
                std::apply([&](auto&... v) { (gm.*fn)(v...); }, values);
                return std::nullopt;
            } else if constexpr (std::is_same_v<R, Purchase>) {
                return Json(std::string(
                    PurchaseName(std::apply([&](auto&... v) { return (gm.*fn)(v...); }, values))));
            } else {
                return std::apply([&](auto&... v) { return detail::FieldToJson((gm.*fn)(v...)); },
                                  values);
            }
        };
    }

    template <class... T, std::size_t... I>
    static std::tuple<T...> Convert(const std::string& name, const std::vector<Json>& args,
                                    std::index_sequence<I...>) {
        std::tuple<T...> out{};
        try {
            (detail::FieldFromJson(args[I], std::get<I>(out), "argument " + std::to_string(I + 1)),
             ...);
        } catch (const RecordFormatError& e) {
            throw OperationError(name + ": " + e.what());
        }
        return out;
    }

    std::map<std::string, Invoker> ops_;
};

}  // namespace quill
