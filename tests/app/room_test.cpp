// The office room as the player sees it: the figure of each avatar and its looks, told apart
// by the pixels drawn in the desk region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless_app.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "engine/widgets.h"
#include "office_fixture.h"
#include "picture_compare.h"
#include "scene/office/room/character.h"
#include "scene/office/room/office_camera.h"

namespace quill {
namespace {

// The desk, the chair and the figure at it, in canvas pixels.
struct Region {
    // Position and size in the 1920 by 1080 canvas, not in rendered pixels; Shot converts them.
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
        // 40 frames are two thirds of a second. Effects and sounds therefore also get this time to
        // settle, and several tests check them after a Shot for that reason.
        Frames(40);
        app().Render();
        // The render size may differ from the canvas size, so each sample point is scaled before
        // it is read.
        const float sx = static_cast<float>(app().render_width()) / 1920.0f;
        const float sy = static_cast<float>(app().render_height()) / 1080.0f;
        Picture out;
        // A step of 6 turns the 560 by 500 desk into 94 columns by 84 rows, 7896 samples. Pictures
        // can be compared only when they come from regions of the same size.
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
        // Reports a size mismatch but doesn't stop; the loop below is bounded by both sizes, so it
        // can't read past the shorter picture.
        EXPECT_EQ(a.size(), b.size());
        std::size_t changed = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const float d =
                std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
            // The three channel differences are added up, so 0.03 in each of two channels is about
            // the limit. This keeps slight shading changes out of the count.
            if (d > 0.06f) ++changed;
        }
        return static_cast<double>(changed) / static_cast<double>(a.size());
    }

    // Compares every pair once, so six avatars make 15 comparisons. For the desk region, 1% means
    // that at least 79 of 7896 samples must differ.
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
    static Region Around(const engine::SceneObject& o) {
        const engine::RectF r = o.ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                static_cast<int>(r.h)};
    }
    // A picture of the room well inside the view, clear of the HUD and the dock.
    static engine::SceneObject* InView(engine::SceneObject& o) {
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            engine::SceneObject& c = o.Child(i);
            if (!c.ActiveInHierarchy()) continue;
            const engine::RectF r = c.ScreenRect();
            const auto* image = c.GetComponent<engine::Image>();
            if (image && !image->sprite.empty() && r.w > 40.0f && r.x > 100.0f &&
                r.x + r.w < 1800.0f && r.y > 200.0f && r.y + r.h < 850.0f)
                return &c;
            if (engine::SceneObject* inside = InView(c)) return inside;
        }
        return nullptr;
    }
    float CameraX() { return session_->engine().MainCamera()->position().x; }
    void OwnEveryOffice() {
        auto& g = model().game_state;
        g.office_0 = g.office_1 = g.office_2 = g.office_3 = true;
        model().team.max_team = 14;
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
        // The office is opened again for each avatar, after the model has been changed, so the
        // figure is built from the new value.
        Open();
        for (int other = 0; other < 6; ++other) {
            EXPECT_EQ(Shown("Canvas/Room/Player/Avatar" + std::to_string(other)), other == avatar);
        }
        shots.push_back(Shot());
    }
    ExpectAllDiffer(shots, "avatars");
}

// Walks one figure through idle, work, chat, sleep and back. Look, effect object and looping sound
// are checked at each stage, since they could fall out of step with each other.
TEST_F(RoomTest, IdleWorkAndSleepLookDifferentAndSoundTheirLoops) {
    model().player_info.avatar = 3;
    Open();
    EXPECT_EQ(Character().look(), CharacterController::Look::Idle);
    const Picture idle = Shot();
    EXPECT_FALSE(Playing("Typing"));

    gm().GetContractsState();
    gm().TakeContract(0);
    EXPECT_EQ(Character().look(), CharacterController::Look::Work);
    // Checked before any frame runs: the fader has to be up the moment the look changes, and gone
    // after the 40 frames of the next Shot.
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
    // Falling asleep must stop the typing loop even though the contract is still running.
    EXPECT_FALSE(Playing("Typing"));
    EXPECT_TRUE(Shown("Canvas/Room/Player/Avatar3/SleepFX"));
    EXPECT_FALSE(Shown("Canvas/Room/Player/Avatar3/ChatFX"));

    ExpectAllDiffer({idle, work, sleep}, "looks");

    // Waking up with the contract still running goes back to work; without one, to idle.
    gm().WakeUp();
    EXPECT_EQ(Character().look(), CharacterController::Look::Work);
    // Ends the contract by clearing its flag, so that WakeUp() has to choose idle over work
    // without the test waiting for the contract to run out.
    model().work_info.work_started = false;
    gm().WakeUp();
    EXPECT_EQ(Character().look(), CharacterController::Look::Idle);
    EXPECT_FALSE(Playing("Typing"));
    EXPECT_FALSE(Playing("Snoring"));
    // Includes PlayFX, which nothing here turned on: an idle figure must show no effect at all.
    for (const char* fx : {"WorkFX", "PlayFX", "SleepFX", "ChatFX"}) {
        EXPECT_FALSE(Shown(std::string("Canvas/Room/Player/Avatar3/") + fx)) << fx;
    }
}

// The room is shifted against the camera by 108 pixels a unit, so the camera at 175 in room 3
// draws it at an offset of -18900.
TEST_F(RoomTest, EveryOfficeHasItsOwnLookAndTheCameraJumpsToIt) {
    OwnEveryOffice();
    Open();
    std::vector<Picture> shots;
    for (int room = 0; room < 5; ++room) {
        gm().SwitchToOffice(room);
        Frames(1);
        // Compared exactly after a single frame: the camera is placed at the office's position and
        // doesn't glide there.
        EXPECT_EQ(CameraX(), CameraController::OfficeX[static_cast<std::size_t>(room)]) << room;
        // The room is drawn where the camera looks.
        EXPECT_EQ(app().Find("Canvas/Room")->visual_offset.x, -CameraX() * 108.0f) << room;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(Shown("Canvas/Room/Office" + std::to_string(k)), k == room);
        // Takes the full width of the canvas, because the offices differ in more than the desk
        // region.
        shots.push_back(Shot({0, 150, 1920, 760}));
    }
    ExpectAllDiffer(shots, "offices");
}

// A drag stays within the office's range; a press on the HUD drags nothing.
TEST_F(RoomTest, TheCameraDragsWithinTheOfficeAndOnlyFromTheRoom) {
    OwnEveryOffice();
    Open();
    // The camera's limits for each room. In room 1 both are 48, so dragging must not move it at
    // all.
    const struct {
        int room;
        float min, max;
    } ranges[] = {{0, -1, 1}, {1, 48, 48}, {2, 105, 107}, {3, 171, 178}, {4, 252, 283}};
    for (const auto& r : ranges) {
        gm().SwitchToOffice(r.room);
        Frames(1);
        // Moving the pointer right moves the camera left, so the office follows the finger.
        for (int i = 0; i < 6; ++i) app().DragAt({300, 700}, {1700, 700});
        EXPECT_FLOAT_EQ(CameraX(), r.min) << r.room;
        // At the rate checked below for office 3, 15 units for 1920 pixels, a drag of 1400 moves
        // about 10.9 units. Six make some 65, more than the widest range of 31 units, so the limit
        // is surely reached.
        for (int i = 0; i < 6; ++i) app().DragAt({1700, 700}, {300, 700});
        EXPECT_FLOAT_EQ(CameraX(), r.max) << r.room;
    }
    gm().SwitchToOffice(3);
    Frames(1);
    // 200 pixels to the right are 200 / 1920 * 15 = 1.5625 units to the left, so the camera stops
    // at 173.4375, well inside 171 to 178, and the rate is measured without touching a limit.
    app().DragAt({1100, 700}, {1300, 700});
    EXPECT_FLOAT_EQ(CameraX(), 175.0f - 200.0f / 1920.0f * 15.0f);
    // Starts on the HUD at y 60, so the camera must stay where the last drag left it.
    app().DragAt({900, 60}, {400, 60});  // on the HUD
    EXPECT_FLOAT_EQ(CameraX(), 175.0f - 200.0f / 1920.0f * 15.0f);
    gm().SwitchToOffice(2);
    Frames(1);
    EXPECT_EQ(CameraX(), 106.0f) << "a switch places the camera whatever the drag did";
}

// While dragged, the room is copied from one picture of the office's whole range and only its
// moving parts are drawn again into it: each frame must be the very frame drawn whole, at both
// ends of the range and between, and while the pointer holds still. The room's loops rest
// meanwhile; the picture and the rest go with the drag.
TEST_F(RoomTest, ADragFrameCopiedFromTheKeptRoomIsTheFrameDrawnWhole) {
    OwnEveryOffice();
    model().game_state.has_boombox = model().game_state.has_lamp = true;
    model().room_state.boomBox = true;  // its notes rest while the room is dragged
    Open();
    gm().SwitchToOffice(4);
    Frames(2);
    app().Render();
    engine::Renderer& r = *app().renderer();
    engine::Input& in = app().input();
    const engine::Vec2 press{960, 700};
    in.InjectMouseButton(0, true, press);
    Frames(1);
    const engine::SceneObject& figure = *app().Find(
        "Canvas/Room/Player/Avatar" + std::to_string(model().player_info.avatar) + "/IdlePlayer");
    float breath = -1.0f;  // where the figure's breathing stands while the room is dragged
    // The room exactly; the HUD and the dock, each blended over it as one picture, a level or two
    // apart in their soft edges. And where a picture crosses the canvas's left edge at a fraction
    // of a pixel: drawn whole, SDL cuts its position towards zero there, a pixel to the right.
    const auto expect_same = [&](const std::vector<std::uint32_t>& through,
                                 const std::vector<std::uint32_t>& plain) {
        EXPECT_LE(quill::testing::Differing(through, plain, 2), 400);
        EXPECT_EQ(quill::testing::DifferingBeyond(1, through, plain, app().render_width(), 24), 0);
        for (int y = 0; y < app().render_height(); ++y) {
            for (int x = 24; x < app().render_width(); ++x) {
                const std::size_t i = static_cast<std::size_t>(y * app().render_width() + x);
                ASSERT_TRUE(quill::testing::Near(through[i], plain[i], 2)) << x << "," << y;
            }
        }
    };
    const auto fade_one = [&] {
        engine::SceneObject* seen = InView(*app().Find("Canvas/Room"));
        ASSERT_NE(seen, nullptr);
        seen->alpha = seen->alpha < 1.0f ? 1.0f : 0.4f;
    };
    const auto whole = [&] {
        r.SetSlideCache(false);
        r.Invalidate();
        EXPECT_TRUE(app().Render());
        const auto pixels = quill::testing::Pixels(app());
        r.SetSlideCache(true);
        return pixels;
    };
    // Pointer positions: the camera from 268, past its right bound, between, to its left one.
    const struct {
        float pointer_x;
        float camera_x;
    } stops[] = {{press.x + 300, 268.0f - 300.0f / 1920.0f * 15.0f},
                 {press.x - 3000, 283.0f},
                 {press.x + 700, 283.0f - 3700.0f / 1920.0f * 15.0f},
                 {press.x + 1000, 252.0f}};
    float at = press.x;
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.pointer_x);
        // A few frames on the way, each drawing only what moved in the room into its picture.
        const auto kept = r.stats().slides_kept;
        std::uint64_t frames = 0;  // a camera stopped at its bound draws nothing
        for (int i = 1; i <= 8; ++i) {
            in.InjectMouseMove({at + (stop.pointer_x - at) * static_cast<float>(i) / 8.0f, 700});
            Frames(1);
            // And a picture in view fades, as a rule's change would show in the room.
            if (i == 5) fade_one();
            frames += app().RenderIfChanged() ? 1 : 0;
        }
        at = stop.pointer_x;
        EXPECT_FLOAT_EQ(CameraX(), stop.camera_x);
        EXPECT_GE(frames, 5u);
        EXPECT_EQ(r.stats().slides_kept, kept + frames) << "each frame of the drag copies the room";
        EXPECT_GT(r.stats().slide_bytes, 0u);
        if (breath < 0.0f) breath = figure.scale.y;
        EXPECT_EQ(figure.scale.y, breath);
        const auto drawn = quill::testing::Pixels(app());
        expect_same(drawn, whole());
    }
    // Held still: what changes in the room is drawn again only where it shows (once the frame
    // after the comparison has copied the room whole again).
    Frames(1);
    app().RenderIfChanged();
    const auto partial = r.stats().frames_partial;
    std::uint64_t changed = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        if (i % 4 == 1) fade_one();
        changed += app().RenderIfChanged() ? 1 : 0;
    }
    EXPECT_GE(changed, 3u);
    EXPECT_EQ(r.stats().frames_partial, partial + changed);
    const auto still = quill::testing::Pixels(app());
    expect_same(still, whole());
    // Let go, the room is drawn as ever and its picture is gone.
    in.InjectMouseButton(0, false, {at, 700});
    Frames(1);
    app().RenderIfChanged();
    EXPECT_EQ(r.stats().slide_bytes, 0u);
    EXPECT_FALSE(app().Find("Canvas/Room")->slide.has_value());
    int waited = 0;
    while (figure.scale.y == breath && waited < 60) {
        Frames(1);
        ++waited;
    }
    EXPECT_LT(waited, 60) << "the breathing goes on after the drag";
}

TEST_F(RoomTest, ADragThatStartsOnARoomObjectDoesNotOpenItsPanel) {
    Open();
    const engine::Vec2 sofa = *app().CentreOf("Canvas/Room/Sofa");
    // 200 pixels count as a drag and 8 as a tap, so the limit between the two has to stay within
    // that span.
    app().DragAt(sofa, {sofa.x + 200, sofa.y});
    EXPECT_FALSE(Shown("Canvas/SofaActions"));
    app().DragAt(sofa, {sofa.x + 8, sofa.y});
    EXPECT_TRUE(Shown("Canvas/SofaActions")) << "a finger that wobbles still taps";
    Tap("Canvas/HUD");
    Frames(2);
    Tap("Canvas/Room/Sofa");
    EXPECT_TRUE(Shown("Canvas/SofaActions"));
}

// A device with a touch screen reads fingers, not the mouse: one finger drags the office, two
// pinch (the zoom is fixed), and a tap still works after either.
TEST_F(RoomTest, OneFingerDragsTheOfficeAPinchKeepsTheZoomAndATapStillOpens) {
    using engine::TouchPhase;
    OwnEveryOffice();
    Open();
    app().input().SetTouchSupported(true);
    auto touch = [&](int finger, TouchPhase phase, engine::Vec2 at) {
        app().input().InjectTouch(finger, phase, at);
        Frames(1);
    };
    auto finger_drag = [&](engine::Vec2 from, engine::Vec2 to) {
        touch(3, TouchPhase::Began, from);
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            touch(3, TouchPhase::Moved,
                  {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        touch(3, TouchPhase::Ended, to);
    };
    gm().SwitchToOffice(4);
    Frames(1);
    // Moving the finger right moves the camera left, by the pan speed per screen width.
    finger_drag({800, 700}, {1184, 700});
    EXPECT_FLOAT_EQ(CameraX(), 268.0f - 384.0f / 1920.0f * 15.0f);
    for (int i = 0; i < 4; ++i) finger_drag({1700, 700}, {200, 700});
    EXPECT_FLOAT_EQ(CameraX(), 283.0f) << "within office 4";
    for (int i = 0; i < 4; ++i) finger_drag({200, 700}, {1700, 700});
    EXPECT_FLOAT_EQ(CameraX(), 252.0f) << "within office 4";
    // The mouse moves nothing on a touch screen.
    app().DragAt({1700, 700}, {200, 700});
    EXPECT_FLOAT_EQ(CameraX(), 252.0f);

    // Fingers spreading far apart: the zoom stays at its fixed size and nothing drags.
    touch(1, TouchPhase::Began, {1000, 600});
    touch(2, TouchPhase::Began, {1100, 600});
    for (int i = 1; i <= 8; ++i) {
        touch(1, TouchPhase::Moved, {1000.0f - 60.0f * static_cast<float>(i), 600});
        touch(2, TouchPhase::Moved, {1100.0f + 60.0f * static_cast<float>(i), 600});
    }
    EXPECT_FLOAT_EQ(session_->engine().MainCamera()->orthographic_size, 5.0f);
    EXPECT_FLOAT_EQ(CameraX(), 252.0f) << "two fingers do not drag";
    // The fingers lift one at a time: the first one down, left alone, does not jump the camera.
    touch(2, TouchPhase::Ended, {1580, 600});
    touch(1, TouchPhase::Moved, {120, 600});
    touch(1, TouchPhase::Ended, {120, 600});
    EXPECT_FLOAT_EQ(CameraX(), 252.0f);

    gm().SwitchToOffice(0);
    Frames(1);
    EXPECT_EQ(CameraX(), 0.0f);
    const engine::Vec2 sofa = *app().CentreOf("Canvas/Room/Sofa");
    finger_drag(sofa, {sofa.x + 300, sofa.y});
    EXPECT_FALSE(Shown("Canvas/SofaActions")) << "a drag is not a tap";
    EXPECT_FLOAT_EQ(CameraX(), -1.0f);
    const engine::Vec2 moved = *app().CentreOf("Canvas/Room/Sofa");
    touch(4, TouchPhase::Began, moved);
    touch(4, TouchPhase::Ended, moved);
    EXPECT_TRUE(Shown("Canvas/SofaActions")) << "a tap after the drags";
    EXPECT_FLOAT_EQ(CameraX(), -1.0f);
}

TEST_F(RoomTest, AHiredEmployeeSitsAtHisDeskAndIsGoneOnHoliday) {
    model().game_state.office_1 = true;
    // Room 2 is the one opened by office_1 above; the chairs checked below are those of the
    // current room.
    model().game_state.current_room = 2;
    model().team.max_team = 3;
    model().player_info.money = 100000;
    model().player_info.level = 10;
    TeamMemeber candidate;
    candidate.has_employer = true;
    candidate.name = "Diana";
    // The skin picks the figure in the chair: 2 shows Worker2 and leaves Worker0 hidden.
    candidate.skin = 2;
    candidate.level = 1;
    candidate.salary = 100;
    candidate.energy = candidate.energy_max = 100;
    // Replaces the whole list, so index 0 in TakeTeam is certain to be this candidate.
    model().team.available_team = {candidate};
    Open();
    engine::SceneObject& chair = *app().Find("Canvas/Room/Chairs/Chair0");
    EXPECT_FALSE(chair.active_self());
    gm().TakeTeam(0);
    ASSERT_TRUE(chair.active_self());
    // Measured once, with the chair shown, and used for all three shots. After the dismissal the
    // chair is inactive, but the same pixels are still compared.
    const Region desk = Around(chair);
    EXPECT_TRUE(Shown("Canvas/Room/Chairs/Chair0/Worker2"));
    EXPECT_FALSE(Shown("Canvas/Room/Chairs/Chair0/Worker0"));
    const Picture seated = Shot(desk);
    gm().GoToHolliday(0);
    const Picture away = Shot(desk);
    EXPECT_GT(Difference(seated, away), 0.05);
    // Dismissed, the chair is empty, as it was on holiday.
    gm().KickOutTeam(0);
    EXPECT_FALSE(chair.active_self());
    // At most 0.2% of the samples may differ, which means practically the same picture: the
    // dismissed employee's place must look as it did during the holiday.
    EXPECT_LT(Difference(away, Shot(desk)), 0.002);
}

TEST_F(RoomTest, EveryMallObjectAppearsOnceBoughtAndTheSwitchesShow) {
    auto& g = model().game_state;
    g.has_boombox = g.has_lamp = g.has_kitty = g.has_posters = g.has_stickers = g.has_vinyl = false;
    Open();
    const struct {
        const char* object;
        // A pointer to member lets one loop set a different flag of the same GameState for each
        // object.
        bool GameState::*flag;
    } objects[] = {{"Boombox", &GameState::has_boombox},   {"Lamp", &GameState::has_lamp},
                   {"Cat", &GameState::has_kitty},         {"Posters", &GameState::has_posters},
                   {"Stickers", &GameState::has_stickers}, {"Vinyl", &GameState::has_vinyl}};
    for (const auto& o : objects) {
        engine::SceneObject& thing = *app().Find(std::string("Canvas/Room/") + o.object);
        EXPECT_FALSE(thing.active_self()) << o.object;
        const Region at = Around(thing);
        // Taken anew for each object, since those bought in earlier rounds stay in the room and
        // may overlap this one.
        const Picture before = Shot(at);
        g.*o.flag = true;
        // The flag is written straight into the model, so the event that tells the room to refresh
        // has to be raised by hand.
        gm().OnRoomObjectsChanged.raise();
        EXPECT_GT(Difference(before, Shot(at)), 0.05) << o.object;
    }
    const Region lamp = Around(*app().Find("Canvas/Room/Lamp"));
    // Fixes the starting state, so that the dark picture is the baseline and the lamp's panel must
    // hide its off button.
    gm().SetLampBox(false, false);
    const Picture off = Shot(lamp);
    Tap("Canvas/Room/Lamp");
    ASSERT_TRUE(Shown("Canvas/LampActions"));
    EXPECT_FALSE(Shown("Canvas/LampActions/OffButton"));
    Tap("Canvas/LampActions/OnButton");
    EXPECT_TRUE(gm().GetLamp());
    EXPECT_FALSE(Shown("Canvas/LampActions"));
    EXPECT_GT(Difference(off, Shot(lamp)), 0.05) << "the lamp lit";
    Tap("Canvas/Room/Boombox");
    ASSERT_TRUE(Shown("Canvas/BoomboxActions"));
    Tap("Canvas/BoomboxActions/OnButton");
    EXPECT_TRUE(gm().GetBoomBox());
    // The notes follow the boombox's state on a later frame and not in the call itself, hence the
    // two frames here and after switching it off.
    Frames(2);
    EXPECT_TRUE(Shown("Canvas/Room/Boombox/Notes"));
    gm().SetBoomBox(false, false);
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/Room/Boombox/Notes"));
}

TEST_F(RoomTest, TheOfficeSwitchIsInTheRoomOnceAnOfficeIsOwned) {
    Open();
    EXPECT_FALSE(Shown("Canvas/SwitchOfficeButton"));
    // office_2 opens room 3, so the switcher may offer Room3 but not Room1, which needs office_0.
    model().game_state.office_2 = true;
    Frames(1);
    ASSERT_TRUE(Shown("Canvas/SwitchOfficeButton"));
    Tap("Canvas/SwitchOfficeButton");
    EXPECT_TRUE(Shown("Canvas/OfficeSwitcherPanel"));
    EXPECT_FALSE(Shown("Canvas/SwitchOfficeButton")) << "hidden while its panel is open";
    EXPECT_FALSE(Shown("Canvas/OfficeSwitcherPanel/Card/Room1"));
    Tap("Canvas/OfficeSwitcherPanel/Card/Room3");
    Frames(1);
    EXPECT_EQ(model().game_state.current_room, 3);
    // 175 is where the camera is placed for office 3, so choosing the room moves the view as well
    // as the model.
    EXPECT_EQ(CameraX(), 175.0f);
    Tap("Canvas/TeamButton");
    EXPECT_FALSE(Shown("Canvas/SwitchOfficeButton")) << "hidden while the team window is open";
}

// Under a window the room's endless loops hold where they stand, so only what else changes draws;
// they go on from there when the window closes.
TEST_F(RoomTest, TheRoomRestsUnderAWindowAndBreathesOnFromWhereItStopped) {
    model().player_info.avatar = 2;
    Open();
    engine::SceneObject& figure = *app().Find("Canvas/Room/Player/Avatar2/IdlePlayer");
    engine::SceneObject& hands = *app().Find("Canvas/Room/Player/Avatar2/WorkPlayer/Hands");
    auto& breath = *app().Find("Canvas/Room/Player/Avatar2")->GetComponent<engine::Animator>();
    Frames(40);
    breath.Play("Idle", 0.2f);  // mid-way up, where a restart would show
    const float open_room = figure.scale.y;
    Frames(10);
    EXPECT_NE(figure.scale.y, open_room) << "the figure breathes in the open room";

    Tap("Canvas/ActionBar/EducationButton");
    ASSERT_TRUE(Shown("Canvas/EducationUI"));
    Frames(60);  // the window's pop is over
    const float held = figure.scale.y;
    EXPECT_GT(held, 1.005f);
    // The day's clock stopped, nothing else changes behind the window.
    model().is_paused = true;
    app().RenderIfChanged();
    int drawn = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        drawn += app().RenderIfChanged() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(figure.scale.y, held);
    EXPECT_FALSE(session_->engine().Animating()) << "the window's loop would wake for nothing";

    Tap("Canvas/EducationUI/Card/CloseButton");
    int waited = 0;
    while (figure.scale.y == held && waited < 60) {
        Frames(1);
        ++waited;
    }
    EXPECT_LT(waited, 60) << "the breathing goes on once the window is closed";
    EXPECT_LT(std::abs(figure.scale.y - held), 0.002f) << "no jump in the picture";

    // A contract taken behind the window shows the work look, its hands at rest.
    Tap("Canvas/ActionBar/EducationButton");
    gm().GetContractsState();
    gm().TakeContract(0);
    Frames(60);
    ASSERT_TRUE(Shown("Canvas/Room/Player/Avatar2/WorkPlayer/Hands"));
    const float at_rest = hands.visual_offset.y;
    Frames(20);
    EXPECT_EQ(hands.visual_offset.y, at_rest);
}

}  // namespace
}  // namespace quill
