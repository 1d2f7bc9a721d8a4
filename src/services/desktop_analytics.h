// Analytics and attribution on the desktop: every event one JSON line in a local file, nowhere
// else.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "services/analytics.h"
#include "services/unconfigured_services.h"

namespace quill::services {

// Appends one line per event: {"name", "parameters", "value", "time"} (local wall time,
// "2026-12-23T18:33:34"). Parameters keep their kind: text, whole number or real. An empty
// path writes nothing: analytics turned off by the player.
class DesktopAnalytics final : public Analytics {
  public:
    explicit DesktopAnalytics(std::filesystem::path file);

    bool IsInitialized() const override { return initialized_; }
    void Initialize(const std::string& app_id, std::function<void()> done) override;
    // Written as the line named "app_activated".
    void ActivateApp() override;
    void LogEvent(const std::string& name, const Parameters& parameters,
                  std::optional<double> value) override;
    void Pump() override { answers_.Deliver(); }

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    bool initialized_ = false;
    bool write_failure_logged_ = false;
    AnswerQueue answers_;
};

// Appends {"token", "callback_parameters", "time"} per event, and {"start", "time"} with the
// environment when started. Tokens are public identifiers: written here, never to the log.
// An empty path writes nothing.
class DesktopAttribution final : public Attribution {
  public:
    explicit DesktopAttribution(std::filesystem::path file);

    void Start(const std::string& app_token, AttributionEnvironment environment) override;
    void TrackEvent(const AttributionEvent& event) override;

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    bool write_failure_logged_ = false;
};

}  // namespace quill::services
