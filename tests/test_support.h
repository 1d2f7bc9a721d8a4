// What the test programs of every layer share: the assets folder and the diagnostic log's capture.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quill::testing {

// The shipped assets: QUILL_ASSETS, which CTest sets, else the source tree's where the program
// knows it, else ./assets.
inline std::filesystem::path AssetsFolder() {
    if (const char* env = std::getenv("QUILL_ASSETS")) return env;
#ifdef QUILL_SOURCE_ASSETS
    return QUILL_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

// Collects every diagnostic line while alive, for tests that check what was logged; a muted
// capture keeps the lines off standard error meanwhile.
class LogCapture final {
  public:
    enum class Echo { Kept, Muted };
    explicit LogCapture(Echo echo = Echo::Kept)
        : muted_(echo == Echo::Muted),
          sub_(engine::DiagnosticLog::Subscribe(
              [this](const std::string& m, const std::string&, engine::LogKind k) {
                  lines_.push_back({k, m});
              })) {
        if (muted_) engine::DiagnosticLog::SetEcho(false);
    }
    ~LogCapture() {
        if (muted_) engine::DiagnosticLog::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::LogKind kind;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines_) n += l.text.find(part) != std::string::npos;
        return n;
    }

  private:
    bool muted_;
    std::vector<Line> lines_;
    engine::LogSubscription sub_;
};

}  // namespace quill::testing
