// libFuzzer target: the cloud slot's bytes replacing the local game after sign-in.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quill::fuzzing::KeepStringTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        quill::fuzzing::FeedCloudCopy({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz_cloud_copy: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
