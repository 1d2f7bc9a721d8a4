// Shared by the desktop service tests: a fresh folder per test and a capture of the log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quill::services::testing {

// Gives each test a private temporary directory that goes away with its object, and collects log
// messages in memory for the test to search. Both work through object lifetime, so a fixture that
// declares them first has them ready before its services are built.
class ScratchFolder final {
  public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "t";
        // Parameterised tests have slashes in their names, which would split the folder name into
        // nested directories.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() /
                ("quill_svc_" + name + "_" + std::to_string(std::rand()));
        // The random suffix can repeat between runs, so whatever an earlier run left under this
        // name is cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // With an error_code a failed removal is ignored instead of throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class CapturedLog final {
  public:
    CapturedLog()
        : sub_(engine::DiagnosticLog::Subscribe([this](const std::string& m, const std::string&,
                                                       engine::LogKind) { lines.push_back(m); })) {
        engine::DiagnosticLog::SetEcho(false);
    }
    ~CapturedLog() { engine::DiagnosticLog::SetEcho(true); }
    bool AnyContains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    engine::LogSubscription sub_;
};

inline std::string ReadText(const std::filesystem::path& file) {
    return engine::ReadWholeFile(file).value_or("");
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace quill::services::testing
