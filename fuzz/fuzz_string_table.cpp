// libFuzzer target: a string table parsed as the start-up reads it, and its lookups.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        quill::fuzzing::FeedStringTable({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz_string_table: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
