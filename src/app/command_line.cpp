// Parses the command line and dispatches to the game, the script runner or the simulator.
#include "app/command_line.h"

#include <iostream>

namespace quill {

int RunCommandLine(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::cout << "Quillmoor: the office arrives with the engine.\n";
    return 0;
}

}  // namespace quill
