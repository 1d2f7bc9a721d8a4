// Every sound file the game ships decodes whole through SDL_mixer, as the game's mixer decodes
// it, to the length its headers give, and none is driven into clipping.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "test_support.h"

namespace quill::engine {
namespace {

namespace fs = std::filesystem;

// Near a true peak of -1 dBTP a sample may sit a little higher than the peak's ceiling, but
// never at full scale.
constexpr int kClipSample = 32000;

class AudioFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No device is needed to decode, but SDL_mixer decodes only into an open one's format.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Mix_QuerySpec(&rate_, &format_, &channels_);
        opened_ = true;
    }
    void TearDown() override {
        if (opened_) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int rate_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    bool opened_ = false;
};

fs::path AudioFolder() {
    return quill::testing::AssetsFolder() / "audio";
}

std::vector<fs::path> ShippedClips() {
    std::vector<fs::path> clips;
    for (const auto& entry : fs::recursive_directory_iterator(AudioFolder())) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".ogg" || ext == ".wav"))
            clips.push_back(entry.path());
    }
    std::sort(clips.begin(), clips.end());
    return clips;
}

TEST_F(AudioFilesTest, EveryShippedClipDecodesWholeToItsLengthWithoutClipping) {
    ASSERT_EQ(format_, AUDIO_S16SYS);
    const auto clips = ShippedClips();
    ASSERT_GT(clips.size(), 20u) << "the audio folder was not found";
    for (const fs::path& path : clips) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        const std::size_t samples = chunk->alen / sizeof(std::int16_t);
        const double seconds = static_cast<double>(samples) / channels_ / rate_;
        // A file cut short decodes to less than its last page promises.
        EXPECT_NEAR(seconds, ReadClipLength(path), 0.02) << path;
        std::vector<std::int16_t> pcm(samples);
        std::memcpy(pcm.data(), chunk->abuf, samples * sizeof(std::int16_t));
        int peak = 0;
        for (const std::int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 0) << path << " is silent";
        EXPECT_LT(peak, kClipSample) << path << " clips";
        Mix_FreeChunk(chunk);
    }
}

// A place's ambience is let go when it stops; entering the place again decodes it anew (a
// cache that kept the freed sound would play freed memory here).
TEST(MixerBackendTest, AnAmbienceLetGoWhenItStopsPlaysAgainOnTheNextVisit) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto backend = OpenMixerBackend(error);
    ASSERT_NE(backend, nullptr) << error;
    const fs::path bar = AudioFolder() / "ambience" / "bar.ogg";
    for (int visit = 0; visit < 2; ++visit) {
        const long long handle = backend->PlayEffect(bar, 1.0f, true);
        ASSERT_GE(handle, 0) << "visit " << visit;
        EXPECT_EQ(Mix_Playing(-1), 1);
        backend->StopEffect(handle);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

}  // namespace
}  // namespace quill::engine
