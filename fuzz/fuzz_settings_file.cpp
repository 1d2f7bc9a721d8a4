// libFuzzer target: the settings file's start-up load.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_entry_points.h"

// Hands each fuzzer input to the settings loader after a one-time set-up; a non-empty answer is
// printed and aborts, so that libFuzzer reports that input as a crash.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quill::fuzzing::KeepStringTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        quill::fuzzing::FeedSettingsFile({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz_settings_file: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
