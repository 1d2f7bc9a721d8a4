// The fuzz corpus as regression tests: every kept input goes through the fuzz targets' entry
// points again, the inputs that once crashed a loader among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_entry_points.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

fs::path CorpusRoot() {
    // The corpus lies beside the tests folder. Without the variable the path is "fuzz/corpus"
    // under the working directory. A trailing slash in the value would make parent_path() strip
    // only the slash.
    const char* tests = std::getenv("QUILL_TESTS");
    return (tests ? fs::path(tests) : fs::path("tests")).parent_path() / "fuzz" / "corpus";
}

std::vector<fs::path> Inputs(const std::string& target) {
    std::vector<fs::path> files;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and the test then fails with the path.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(CorpusRoot() / target, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory order is unspecified; sorting feeds the inputs in the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpus : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { engine::ResetPlatformForTests(); }
    // Ends the shared game after each target, so the next does not start on its state.
    void TearDown() override { fuzzing::SharedGame::End(); }
};

TEST_P(FuzzCorpus, EveryKeptInputIsHandledSoundly) {
    const std::string target = GetParam();
    const auto files = Inputs(target);
    ASSERT_FALSE(files.empty()) << "no corpus in " << (CorpusRoot() / target);
    for (const auto& file : files) {
        const auto bytes = engine::ReadWholeFile(file);
        ASSERT_TRUE(bytes) << file;
        // Feed returns an empty string when the input was handled well. EXPECT lets the remaining
        // files run after a failure.
        EXPECT_EQ(fuzzing::Feed(target, *bytes), "") << file.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values(fuzzing::kSaveTarget, fuzzing::kSettingsTarget,
                                           fuzzing::kCloudTarget, fuzzing::kStringTableTarget),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // The target becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(p.param);
                         });

}  // namespace
}  // namespace quill
