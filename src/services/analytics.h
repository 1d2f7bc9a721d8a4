// Analytics (named events with parameters) and attribution (events by token) as the game reports to
// them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace quill::services {

// Parameter values are text (numbers already written in the culture's way), whole numbers
// ("fb_success" is 1 or 0) or reals.
using ParamValue = std::variant<std::string, std::int64_t, double>;
using Parameters = std::map<std::string, ParamValue>;

std::string ParamText(const ParamValue& value);

class Analytics {
  public:
    virtual ~Analytics() = default;

    virtual bool IsInitialized() const = 0;
    // `app_id` is the analytics identity from the configuration; `done` runs from Pump() once
    // the SDK is ready (also when it failed: nothing in the game waits on analytics).
    virtual void Initialize(const std::string& app_id, std::function<void()> done) = 0;
    // The app was started or came back to the foreground.
    virtual void ActivateApp() = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters,
                          std::optional<double> value = std::nullopt) = 0;
    virtual void Pump() = 0;
};

enum class AttributionEnvironment { Production, Sandbox };

struct AttributionEvent {
    std::string token;  // the event's token from the configuration
    std::map<std::string, std::string> callback_parameters;
};

class Attribution {
  public:
    virtual ~Attribution() = default;

    virtual void Start(const std::string& app_token, AttributionEnvironment environment) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace quill::services
