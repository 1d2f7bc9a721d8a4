// Writing analytics and attribution events as JSON lines.
#include "services/desktop_analytics.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/platform.h"

namespace quill::services {

namespace {

using nlohmann::ordered_json;

// Turns analytics events and attribution events into JSON objects and appends each as one line to
// a file. Both classes build the object key by key, stamp it with the current clock time and hand
// it to one shared append helper, which also handles the empty path and write failures.
// Initialization is answered later through a queue that Pump() empties, while events are written
// at once, whether or not that answer has arrived.
std::string IsoTime(const engine::DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

ordered_json ParamJson(const ParamValue& value) {
    // Tried kind by kind so the JSON type follows the variant: the text "1" stays a string and the
    // integer 1 a number.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return *whole;
    return std::get<double>(value);
}

// One line appended and flushed, so a crash loses at most the event being written. Text that
// is not UTF-8 is written with replacement characters rather than dropping the event.
void AppendLine(const std::filesystem::path& file, const ordered_json& line, bool& failure_logged) {
    if (file.empty()) return;  // turned off
    // Binary mode keeps the line end a bare '\n' on each platform. The file is opened anew for
    // each event, so no handle is held between events.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) {
        // An indent of -1 gives compact output, and line breaks inside strings are escaped, so one
        // event cannot spread over two lines.
        out << line.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n';
        out.flush();
    }
    // Catches a failed open as well as a failed write or flush. The flag belongs to the calling
    // object, which therefore warns once however many events fail.
    if (!out && !failure_logged) {
        failure_logged = true;
        engine::DiagnosticLog::Warning("Events cannot be written to " + file.string() +
                                       "; the game goes on without them");
    }
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopAnalytics::Initialize(const std::string&, std::function<void()> done) {
    // The flag is set before the callback, so code run by `done` already sees IsInitialized() as
    // true.
    answers_.Push([this, done = std::move(done)] {
        initialized_ = true;
        if (done) done();
    });
}

void DesktopAnalytics::ActivateApp() {
    LogEvent("app_activated", {}, std::nullopt);
}

void DesktopAnalytics::LogEvent(const std::string& name, const Parameters& parameters,
                                std::optional<double> value) {
    ordered_json line;
    line["name"] = name;
    ordered_json params = ordered_json::object();
    for (const auto& [key, v] : parameters) params[key] = ParamJson(v);
    line["parameters"] = std::move(params);
    line["value"] = value ? ordered_json(*value) : ordered_json(nullptr);
    line["time"] = IsoTime(engine::Clock::Now());
    AppendLine(file_, line, write_failure_logged_);
}

DesktopAttribution::DesktopAttribution(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopAttribution::Start(const std::string&, AttributionEnvironment environment) {
    ordered_json line;
    line["start"] = environment == AttributionEnvironment::Production ? "Production" : "Sandbox";
    line["time"] = IsoTime(engine::Clock::Now());
    AppendLine(file_, line, write_failure_logged_);
}

void DesktopAttribution::TrackEvent(const AttributionEvent& event) {
    ordered_json line;
    line["token"] = event.token;
    ordered_json params = ordered_json::object();
    for (const auto& [key, v] : event.callback_parameters) params[key] = v;
    line["callback_parameters"] = std::move(params);
    line["time"] = IsoTime(engine::Clock::Now());
    AppendLine(file_, line, write_failure_logged_);
}

}  // namespace quill::services
