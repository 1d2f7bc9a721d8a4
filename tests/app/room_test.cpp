// The office room as the player sees it: the figure of each avatar and its looks, told apart
// by the pixels drawn in the desk region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless_app.h"
#include "office_fixture.h"
#include "scene/office/room/character.h"

namespace quill {
namespace {

// The desk, the chair and the figure at it, in canvas pixels.
struct Region {
    int x, y, w, h;
};
constexpr Region kDesk{700, 360, 560, 500};

using Picture = std::vector<engine::Color>;

class RoomTest : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_room_");
        model().player_info.tutorial_launched = false;
        model().player_info.tutorial_step = 17;
    }

    // The region sampled every few pixels, after the fader has gone.
    Picture Shot(Region r = kDesk) {
        Frames(40);
        app().Render();
        const float sx = static_cast<float>(app().render_width()) / 1920.0f;
        const float sy = static_cast<float>(app().render_height()) / 1080.0f;
        Picture out;
        for (int y = r.y; y < r.y + r.h; y += 6) {
            for (int x = r.x; x < r.x + r.w; x += 6) {
                out.push_back(app().PixelAt(static_cast<int>(static_cast<float>(x) * sx),
                                            static_cast<int>(static_cast<float>(y) * sy)));
            }
        }
        return out;
    }

    // Share of the samples whose colour moved by more than a shade.
    static double Difference(const Picture& a, const Picture& b) {
        EXPECT_EQ(a.size(), b.size());
        std::size_t changed = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const float d =
                std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
            if (d > 0.06f) ++changed;
        }
        return static_cast<double>(changed) / static_cast<double>(a.size());
    }

    static void ExpectAllDiffer(const std::vector<Picture>& shots, const char* what) {
        for (std::size_t i = 0; i < shots.size(); ++i) {
            for (std::size_t j = i + 1; j < shots.size(); ++j) {
                EXPECT_GT(Difference(shots[i], shots[j]), 0.01) << what << " " << i << " and " << j;
            }
        }
    }

    CharacterController& Character() {
        const std::string path =
            "Canvas/Room/Player/Avatar" + std::to_string(model().player_info.avatar);
        engine::SceneObject* o = app().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<CharacterController>();
    }
    bool Playing(const char* effect) {
        return app()
            .Find(std::string("Audio/") + effect)
            ->GetComponent<engine::AudioSource>()
            ->IsPlaying();
    }
};

TEST_F(RoomTest, EveryAvatarSitsAtTheDeskAsAFigureOfItsOwn) {
    std::vector<Picture> shots;
    for (int avatar = 0; avatar < 6; ++avatar) {
        model().player_info.avatar = avatar;
        Open();
        for (int other = 0; other < 6; ++other) {
            EXPECT_EQ(Shown("Canvas/Room/Player/Avatar" + std::to_string(other)), other == avatar);
        }
        shots.push_back(Shot());
    }
    ExpectAllDiffer(shots, "avatars");
}

TEST_F(RoomTest, IdleWorkAndSleepLookDifferentAndSoundTheirLoops) {
    model().player_info.avatar = 3;
    Open();
    EXPECT_EQ(Character().look(), CharacterController::Look::Idle);
    const Picture idle = Shot();
    EXPECT_FALSE(Playing("Typing"));

    gm().GetContractsState();
    gm().TakeContract(0);
    EXPECT_EQ(Character().look(), CharacterController::Look::Work);
    EXPECT_TRUE(Shown("Canvas/Room/Player/Avatar3/Fader")) << "every change of look fades";
    EXPECT_TRUE(Shown("Canvas/Room/Player/Avatar3/WorkFX"));
    const Picture work = Shot();
    EXPECT_TRUE(Playing("Typing"));
    EXPECT_FALSE(Shown("Canvas/Room/Player/Avatar3/Fader"));

    // Chatting while the contract runs shows the chat effect, not the work effect.
    model().player_info.communication = 40;
    gm().GoToChat();
    EXPECT_TRUE(Shown("Canvas/Room/Player/Avatar3/ChatFX"));
    EXPECT_FALSE(Shown("Canvas/Room/Player/Avatar3/WorkFX"));

    model().player_info.sleep = 40;
    gm().GoToSleep();
    EXPECT_EQ(Character().look(), CharacterController::Look::Sleep);
    const Picture sleep = Shot();
    EXPECT_TRUE(Playing("Snoring"));
    EXPECT_FALSE(Playing("Typing"));
    EXPECT_TRUE(Shown("Canvas/Room/Player/Avatar3/SleepFX"));
    EXPECT_FALSE(Shown("Canvas/Room/Player/Avatar3/ChatFX"));

    ExpectAllDiffer({idle, work, sleep}, "looks");

    // Waking up with the contract still running goes back to work; without one, to idle.
    gm().WakeUp();
    EXPECT_EQ(Character().look(), CharacterController::Look::Work);
    model().work_info.work_started = false;
    gm().WakeUp();
    EXPECT_EQ(Character().look(), CharacterController::Look::Idle);
    EXPECT_FALSE(Playing("Typing"));
    EXPECT_FALSE(Playing("Snoring"));
    for (const char* fx : {"WorkFX", "PlayFX", "SleepFX", "ChatFX"}) {
        EXPECT_FALSE(Shown(std::string("Canvas/Room/Player/Avatar3/") + fx)) << fx;
    }
}

}  // namespace
}  // namespace quill
