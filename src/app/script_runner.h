// Scenario scripts: one command a line, run against a headless game.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/session.h"

namespace quill {

// 0 every line ran, 1 an expect failed, 2 the script itself is wrong.
enum ScriptStatus { kScriptOk = 0, kScriptExpectFailed = 1, kScriptError = 2 };

class ScriptRunner final {
  public:
    ScriptRunner(Session& session, std::ostream& out, std::ostream& err)
        : session_(session), out_(out), err_(err) {}

    int RunFile(const std::filesystem::path& file);
    // `source` names the script in messages ("day.qms:12: ...").
    int Run(const std::string& text, const std::string& source);

  private:
    Session& session_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace quill
