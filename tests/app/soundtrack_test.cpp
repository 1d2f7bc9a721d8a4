// The clips the scenes name are on disk, and the office's playlist plays every piece in turn.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "office_fixture.h"
#include "scene/office/office_audio.h"
#include "scene/widgets/sfx.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

class SoundtrackTest : public testing::OfficeFixture {
  protected:
    office::OfficeAudio& audio() {
        return *app().Find("Audio")->GetComponent<office::OfficeAudio>();
    }
    engine::AudioSource& music() { return *audio().music_source(); }

    // Every clip an audio source of the loaded scenes holds.
    void CollectClips(std::set<std::string>& clips) {
        session_->engine().scenes().ForEachScene([&clips](engine::Scene& scene) {
            scene.ForEachObject([&clips](engine::SceneObject& o) {
                for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
                    auto* source = dynamic_cast<engine::AudioSource*>(&o.ComponentAt(i));
                    if (source && !source->clip().empty()) clips.insert(source->clip());
                }
            });
        });
    }
};

TEST_F(SoundtrackTest, EveryClipTheScenesNameIsAFileWithSoundInIt) {
    StartSession("quill_soundtrack_");
    std::set<std::string> clips;
    session_->scenes().LoadSceneNow("Menu");
    CollectClips(clips);
    for (const int language : {0, 1}) {  // the tutorial's voice speaks the player's language
        GameManager::Locale()->SetLocalizationID(language);
        Open();
        CollectClips(clips);
        for (const std::string& clip : audio().music_clips()) clips.insert(clip);
    }
    EXPECT_TRUE(clips.contains("music/menu"));
    EXPECT_TRUE(clips.contains("sfx/quest"));
    EXPECT_TRUE(clips.contains("voice/page0_ru"));
    for (const std::string& clip : clips) {
        const auto path = engine::AudioPath(clip);
        EXPECT_EQ(path.extension(), ".ogg") << clip << " has no file";
        EXPECT_GT(engine::ReadClipLength(path), 0.0f) << clip;
    }
}

TEST_F(SoundtrackTest, TheOfficePlaylistPlaysEveryPieceInTurnFromItsRandomStart) {
    std::set<int> starts;
    for (int second = 0; second < 12; ++second) {
        StartSession("quill_playlist_");
        // The start is drawn from the clock, apart from the game's seeded draws.
        engine::Clock::Set({2026, 12, 23, 18, 33, second});
        Open();
        const std::vector<std::string> clips = audio().music_clips();
        const int n = static_cast<int>(clips.size());
        ASSERT_GE(n, 3);
        const int start = audio().current_music();
        // The last piece is never the first one heard.
        ASSERT_GE(start, 0);
        ASSERT_LT(start, n - 1);
        starts.insert(start);
        for (int k = 0; k <= n; ++k) {
            const auto expected = static_cast<std::size_t>((start + k) % n);
            EXPECT_EQ(music().clip(), clips[expected]) << "second " << second << ", turn " << k;
            EXPECT_TRUE(music().IsPlaying());
            EXPECT_TRUE(music().stream()) << "a piece of minutes is streamed, never decoded whole";
            EXPECT_FALSE(music().loop()) << "a looped piece would never hand over";
            const float length = music().ClipLength();
            EXPECT_GE(length, 120.0f) << clips[expected];
            // A second before its end the piece still plays; past it, the next one starts.
            music().SetTime(length - 1.0f);
            Frames(30);
            EXPECT_EQ(music().clip(), clips[expected]);
            Frames(60);
        }
        session_.reset();
    }
    EXPECT_GT(starts.size(), 1u) << "every start was on the same piece";
}

TEST_F(SoundtrackTest, TheWorkLoopPlaysOnlyWhileThePlayerWorks) {
    StartSession("quill_work_loop_");
    Open();
    engine::AudioSource& loop = *audio().sounds().Get(Sfx::Work);
    model().player_info.is_work = true;
    loop.Play();
    Frames(1);
    EXPECT_TRUE(loop.IsPlaying());
    model().player_info.is_work = false;
    Frames(1);
    EXPECT_FALSE(loop.IsPlaying());
}

}  // namespace
}  // namespace quill
