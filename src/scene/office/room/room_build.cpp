// The office room: the five offices, the team at their desks, the objects the player taps, the
// player's figure and the camera they are seen through.
#include "scene/office/room/room_build.h"

#include <string>

#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/physics.h"
#include "model/shop.h"
#include "scene/office/room/character.h"
#include "scene/office/room/office_camera.h"
#include "scene/office/room/office_rooms.h"
#include "scene/office/room/room_objects.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::AnimationClip;
using engine::Ease;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::Icon;
using ui::TopLeft;

namespace {

constexpr int kAvatars = 6;

// A room object the player taps: a picture with a button on it.
engine::Button& RoomObject(SceneObject& parent, const std::string& name, const std::string& sprite,
                           RectTransform rect) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    // A tap area with no picture of its own stays invisible.
    auto& image = o.AddComponent<engine::Image>(
        sprite, sprite.empty() ? engine::Color{1, 1, 1, 0} : engine::Color{});
    image.preserve_aspect = true;
    auto& button = o.AddComponent<engine::Button>();
    button.pressed_tint = {0.92f, 0.88f, 0.84f, 1.0f};
    return button;
}

// Placed from its top-left corner like TopLeft, but it scales about its feet, so it breathes
// upwards from the floor.
RectTransform Standing(Vec2 top_left, Vec2 size) {
    RectTransform t =
        RectTransform::At({0.0f, 0.0f}, {top_left.x + size.x * 0.5f, top_left.y + size.y}, size);
    t.pivot = {0.5f, 1.0f};
    return t;
}

// Scales and pops about its centre.
RectTransform Around(Vec2 centre, Vec2 size) {
    RectTransform t = RectTransform::At({0.0f, 0.0f}, centre, size);
    t.pivot = {0.5f, 0.5f};
    return t;
}

// A small picture over the figure that bobs while it is shown.
SceneObject& Effect(SceneObject& parent, const std::string& name, const std::string& sprite,
                    RectTransform rect) {
    SceneObject& o = Icon(parent, name, sprite, rect).object();
    AnimationClip bob(2.0f, true);
    bob.Slide({0, 0}, {0, -14}, 0.0f, 1.0f, {}, Ease::InOutQuad)
        .Slide({0, -14}, {0, 0}, 1.0f, 1.0f, {}, Ease::InOutQuad);
    o.AddComponent<engine::Animator>().AddState("Bob", bob);
    o.SetActive(false);
    return o;
}

// One figure per avatar: standing by the desk when idle, on the chair at work and asleep.
SceneObject& BuildPlayer(SceneObject& room, const OfficeContext& office, OfficeRooms& rooms) {
    SceneObject& player = room.CreateChild("Player");
    player.rect = RectTransform::Stretch();
    const int chosen = GameManager::Instance()->Model().player_info.avatar;
    for (int i = 0; i < kAvatars; ++i) {
        const std::string n = std::to_string(i);
        SceneObject& figure = player.CreateChild("Avatar" + n);
        figure.rect = RectTransform::Stretch();
        // Added before the controller, so that showing the figure plays the look of now last.
        auto& anim = figure.AddComponent<engine::Animator>();
        AnimationClip idle(3.2f, true);
        idle.Scale({1, 1}, {1.0f, 1.025f}, 0.0f, 1.6f, "IdlePlayer", Ease::InOutQuad)
            .Scale({1.0f, 1.025f}, {1, 1}, 1.6f, 1.6f, "IdlePlayer", Ease::InOutQuad);
        anim.AddState("Idle", idle);
        // One figure at the desk: its picture and its hands are the look's.
        const std::string at_work = "office/player/work_" + n;
        const std::string asleep = "office/player/sleep_" + n;
        AnimationClip work(0.36f, true);
        work.Frames({at_work}, 0.0f, 0.36f, "WorkPlayer")
            .SetActive(true, 0.0f, "WorkPlayer/Hands")
            .Slide({0, 0}, {0, -7}, 0.0f, 0.18f, "WorkPlayer/Hands")
            .Slide({0, -7}, {0, 0}, 0.18f, 0.18f, "WorkPlayer/Hands");
        anim.AddState("Work", work);
        AnimationClip sleep(4.0f, true);
        sleep.Frames({asleep}, 0.0f, 4.0f, "WorkPlayer")
            .SetActive(false, 0.0f, "WorkPlayer/Hands")
            .Scale({1, 1}, {1.0f, 1.02f}, 0.0f, 2.0f, "WorkPlayer", Ease::InOutQuad)
            .Scale({1.0f, 1.02f}, {1, 1}, 2.0f, 2.0f, "WorkPlayer", Ease::InOutQuad);
        anim.AddState("Sleep", sleep);

        auto& cc = figure.AddComponent<CharacterController>();
        cc._anim = &anim;
        cc.KeyboardSound = office.sounds->Get(Sfx::Typing);
        cc.SnoreSounds = office.sounds->Get(Sfx::Snoring);

        SceneObject& idle_figure = figure.CreateChild("IdlePlayer");
        idle_figure.rect = Standing({860, 462}, {240, 360});
        idle_figure.AddComponent<engine::Image>("office/player/idle_" + n).raycast_target = false;
        cc.IdlePlayer = &idle_figure;

        SceneObject& desk_figure = figure.CreateChild("WorkPlayer");
        desk_figure.rect = Standing({800, 440}, {240, 360});
        desk_figure.AddComponent<engine::Image>(at_work).raycast_target = false;
        SceneObject& hands = desk_figure.CreateChild("Hands");
        hands.rect = TopLeft({0, 130}, {240, 60});
        hands.AddComponent<engine::Image>("office/player/hands_" + n).raycast_target = false;
        desk_figure.SetActive(false);
        cc.WorkPlayer = &desk_figure;

        cc.WorkFX = &Effect(figure, "WorkFX", "office/fx_code", TopLeft({1010, 392}, {110, 84}));
        cc.PlayFX = &Effect(figure, "PlayFX", "office/gamepad", TopLeft({1010, 392}, {100, 84}));
        cc.ChatFX = &Effect(figure, "ChatFX", "office/chat", TopLeft({1010, 392}, {100, 84}));
        cc.SleepFX = &Effect(figure, "SleepFX", "office/fx_zz", TopLeft({990, 380}, {110, 100}));

        SceneObject& fader =
            Icon(figure, "Fader", "office/fx_puff", Around({970, 630}, {300, 300})).object();
        fader.AddComponent<engine::Animator>().AddState(
            "Puff", AnimationClip(0.45f).Pop(0.6f, 0.0f, 0.3f).Fade(1.0f, 0.0f, 0.15f, 0.3f));
        // The puff goes by itself once it has played, as often as it is shown.
        auto& hider = fader.AddComponent<ObjectDestroyer>();
        hider.autodestroy = true;
        hider.destroy_time = 0.45f;
        fader.SetActive(false);
        cc.FaderObject = &fader;

        // Only the saved avatar's figure runs, so the others never start its sounds.
        figure.SetActive(i == chosen);
        rooms.figures.push_back(&figure);
    }
    return player;
}

// A worker on a chair of each team place, one figure per skin: typing while a job runs, gone
// while on holiday.
void BuildChairs(SceneObject& room, OfficeRooms& rooms) {
    SceneObject& chairs = room.CreateChild("Chairs");
    chairs.rect = RectTransform::Stretch();
    for (int place = 0; place < kTeamDesks; ++place) {
        SceneObject& chair = chairs.CreateChild("Chair" + std::to_string(place));
        chair.rect = TopLeft({0, 0}, {136, 200});
        chair.AddComponent<TeamMemberController>().place_id = place;
        for (int skin = 0; skin < 4; ++skin) {
            const std::string s = std::to_string(skin);
            SceneObject& worker = chair.CreateChild("Worker" + s);
            worker.rect = RectTransform::Stretch();
            worker.AddComponent<engine::Image>("team/seated_" + s).raycast_target = false;
            auto& anim = worker.AddComponent<engine::Animator>();
            anim.AddState(
                "Idle",
                AnimationClip(0.1f).Frames({"team/seated_" + s}, 0.0f, 0.1f).Fade(1, 1, 0, 0.1f));
            AnimationClip typing(0.5f, true);
            typing.Frames({"team/typing_" + s, "team/seated_" + s}, 0.0f, 0.5f).Fade(1, 1, 0, 0.1f);
            anim.AddState("Typing", typing);
            anim.AddState("Away", AnimationClip(0.5f).Fade(1, 0, 0, 0.5f));
            anim.AddTransition("Away", "not_in_office", true);
            anim.AddTransition("Idle", "not_in_office", false, "Away");
            anim.AddTransition("Typing", "is_work", true, "Idle");
            anim.AddTransition("Idle", "is_work", false, "Typing");
        }
        chair.SetActive(false);
        rooms.chairs.push_back(&chair);
    }
}

// A bought object with its on/off look, tapped for its panel.
engine::Animator& Switchable(SceneObject& o, AnimationClip off, AnimationClip on) {
    auto& anim = o.AddComponent<engine::Animator>();
    anim.AddState("Off", std::move(off));
    anim.AddState("On", std::move(on));
    anim.AddTransition("On", "Enabled", true);
    anim.AddTransition("Off", "Enabled", false);
    return anim;
}

}  // namespace

OfficeRooms& BuildRoom(SceneObject& canvas, const OfficeContext& office) {
    SceneObject& room = ui::OnLayer(canvas, ui::Layer::Room, "Room");
    room.rect = RectTransform::Stretch();
    auto& rooms = room.AddComponent<OfficeRooms>();
    BuildOffices(room, rooms);
    BuildChairs(room, rooms);

    // The camera the room is seen through: a world object, above the canvas's layers.
    SceneObject& camera = canvas.scene().CreateObject("MainCamera");
    camera.SetWorldSpace(true);
    auto& cc = camera.AddComponent<CameraController>();
    cc.cam = &camera.AddComponent<engine::Camera>();
    cc.cam->orthographic_size = CameraController::ZoomBounds[0];
    cc.View = &room;

    // The player's things, moved into whichever office he is in.
    rooms.posters =
        &Icon(room, "Posters", "office/poster", TopLeft({780, 200}, {190, 250})).object();
    SceneObject& lamp =
        RoomObject(room, "Lamp", "office/lamp", TopLeft({600, 560}, {110, 240})).object();
    lamp.AddComponent<LampController>()._anim =
        &Switchable(lamp, AnimationClip(0.1f).Frames({"office/lamp"}, 0.0f, 0.1f),
                    AnimationClip(0.1f).Frames({"office/lamp_on"}, 0.0f, 0.1f));
    rooms.lamp = &lamp;

    // The desk, the PC and the player at it.
    SceneObject& desk = Icon(room, "Desk", "office/desk", TopLeft({720, 560}, {520, 300})).object();
    SceneObject& pc = room.CreateChild("PCParts");
    pc.rect = TopLeft({720, 400}, {520, 220});
    auto& pcc = pc.AddComponent<PCController>();
    pcc.Spot = &Icon(pc, "Spot", "office/pc_spot", TopLeft({150, 20}, {230, 190})).object();
    pcc.PCMonitor = &Icon(pc, "Monitor", "office/monitor", TopLeft({150, 20}, {230, 190}));
    pcc.PCBlock = &Icon(pc, "Case", "office/pc_case", TopLeft({400, 60}, {100, 170}));
    pcc.Damaged = &Icon(pc, "Damaged", "office/smoke", TopLeft({190, -40}, {150, 120})).object();
    SceneObject& player = BuildPlayer(room, office, rooms);

    SceneObject& pc_spot = RoomObject(room, "PC", "", TopLeft({840, 400}, {300, 240})).object();
    rooms.sofa = &RoomObject(room, "Sofa", "office/sofa", TopLeft({70, 560}, {520, 300})).object();
    rooms.fridge =
        &RoomObject(room, "Fridge", "office/fridge", TopLeft({1560, 330}, {250, 520})).object();
    rooms.stickers =
        &Icon(room, "Stickers", "office/stickers", TopLeft({1600, 560}, {140, 140})).object();
    rooms.vinyl = &Icon(room, "Vinyl", "office/vinyl", TopLeft({1610, 246}, {150, 88})).object();
    rooms.cat = &Icon(room, "Cat", "office/cat", TopLeft({560, 770}, {150, 110})).object();
    SceneObject& boombox =
        RoomObject(room, "Boombox", "office/boombox", TopLeft({440, 402}, {170, 110})).object();
    SceneObject& notes =
        Icon(boombox, "Notes", "office/notes", TopLeft({120, -70}, {80, 60})).object();
    notes.SetActive(false);
    AnimationClip playing(1.6f, true);
    playing.Frames({"office/boombox_on"}, 0.0f, 1.6f)
        .SetActive(true, 0.0f, "Notes")
        .Slide({0, 0}, {6, -12}, 0.0f, 0.8f, "Notes", Ease::InOutQuad)
        .Slide({6, -12}, {0, 0}, 0.8f, 0.8f, "Notes", Ease::InOutQuad);
    auto& music = Switchable(
        boombox,
        AnimationClip(0.1f).Frames({"office/boombox"}, 0.0f, 0.1f).SetActive(false, 0.0f, "Notes"),
        playing);
    boombox.AddComponent<BoomBoxController>()._anim = &music;
    rooms.boombox = &boombox;

    rooms.repair_notice =
        &Icon(room, "PCRepairNoty", "office/wrench", TopLeft({1120, 370}, {80, 80})).object();
    SceneObject& idea =
        Icon(room, "IdeaIcon", "office/bulb", TopLeft({1050, 430}, {90, 90})).object();
    idea.AddComponent<engine::Animator>().AddState("Idea", AnimationClip(2.0f)
                                                               .Pop(0.4f, 0.0f, 0.4f)
                                                               .Fade(1.0f, 0.0f, 1.6f, 0.4f)
                                                               .SetActive(false, 2.0f, ""));
    idea.SetActive(false);
    rooms.idea = &idea;
    rooms.workplace = {&desk, &pc, &player, &pc_spot, rooms.repair_notice, &idea};
    return rooms;
}

}  // namespace quill::office
