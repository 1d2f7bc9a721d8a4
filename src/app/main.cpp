// The quillmoor executable: everything lives in the libraries; this only hands over argv.
#include "app/command_line.h"

int main(int argc, char** argv) {
    return quill::RunCommandLine(argc, argv);
}
