// The command line of the quillmoor executable.
#pragma once

namespace quill {

// Parses argv and runs what it asks: the window, a headless run, a script or `sim`.
int RunCommandLine(int argc, char** argv);

}  // namespace quill
