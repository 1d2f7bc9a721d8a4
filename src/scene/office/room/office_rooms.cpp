// The five offices: the plan of each, its walls and furniture, the move into the current one,
// and the player, his things and his team in it.
#include "scene/office/room/office_rooms.h"

#include "core/game_manager.h"
#include "scene/office/room/office_camera.h"
#include "scene/office/room/room_objects.h"
#include "scene/widgets/day_sky.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Pixels of the canvas per world unit at the fixed zoom.
constexpr float kUnit = engine::kCanvasHeight / (2.0f * CameraController::ZoomBounds[0]);

// Team desks stand on the floor in a row; the plans give their top-left corners.
constexpr float kDeskW = 240, kDeskH = 210;

// Lays `count` corners on one line, `step` apart: Row(990, 620, 260, 2) gives (990, 620) and
// (1250, 620). A count of zero gives an empty row.
std::vector<Vec2> Row(float x, float y, float step, int count) {
    std::vector<Vec2> out;
    for (int i = 0; i < count; ++i) out.push_back({x + step * static_cast<float>(i), y});
    return out;
}

// Each plan is written as if its office were the only one, with its camera at rest: x from 0 to
// 1920 is in view, and anything outside that is reached by dragging. InRoom adds the office's own
// offset later, so it must not be written into these numbers.
std::array<RoomPlan, 5> MakePlans() {
    std::array<RoomPlan, 5> p;
    // The home office: the warm room the game starts in.
    p[0].name = "Office0";
    p[0].wall = Color::Rgb(0xf2dcc0);
    p[0].stripe = Color::Rgb(0xe2c397);
    p[0].floor = Color::Rgb(0xd9b98f);
    p[0].skirting = Color::Rgb(0xb98d62);
    // A span is the 1920 pixel view widened by the camera's reach on each side. Here BoundsX runs
    // from -1 to 1 about OfficeX 0, and a unit is 108 pixels on a canvas 1080 high, so the span
    // starts at -108 and is 1920 + 216 = 2136 wide. Change the bounds and the span together, or a
    // drag shows the edge of the wall.
    p[0].span = {-108, 0, 2136, 1080};
    p[0].sofa = {70, 560, 520, 300};
    p[0].fridge = {1560, 330, 250, 520};
    p[0].lamp = {600, 560, 110, 240};
    p[0].boombox = {440, 402, 170, 110};
    p[0].cat = {560, 770, 150, 110};
    p[0].posters = {780, 200, 190, 250};
    p[0].stickers = {1600, 560, 140, 140};
    p[0].vinyl = {1610, 246, 150, 88};
    p[0].windows = {{250, 190, 420, 330}};
    p[0].decor = {{"office/rug", {640, 860, 640, 170}},
                  {"office/plant", {1380, 560, 150, 260}},
                  {"office/shelf", {1060, 250, 300, 110}}};

    // The garage studio: concrete, a roller door, two desks; the view does not move.
    p[1].name = "Office1";
    p[1].wall = Color::Rgb(0xd8d3ca);
    p[1].stripe = Color::Rgb(0xbdb6aa);
    p[1].floor = Color::Rgb(0xaaa296);
    p[1].skirting = Color::Rgb(0x8d877d);
    p[1].span = {0, 0, 1920, 1080};
    // Moves the player's desk left to make room for the team: built at x 720 and 520 wide, it now
    // covers 440 to 960, clear of the first team desk at 990. Plans that leave `workplace` out
    // keep the home position.
    p[1].workplace = {-280, 0};
    p[1].sofa = {10, 610, 420, 245};
    p[1].fridge = {1520, 400, 210, 440};
    p[1].lamp = {380, 590, 90, 200};
    p[1].boombox = {240, 330, 150, 100};
    p[1].cat = {300, 792, 130, 95};
    p[1].posters = {560, 170, 170, 220};
    p[1].stickers = {1555, 580, 120, 120};
    p[1].vinyl = {1555, 324, 140, 82};
    p[1].windows = {{90, 170, 330, 260}};
    p[1].decor = {{"office/rooms/roller_door", {990, 150, 500, 450}},
                  {"office/plant", {1700, 600, 120, 210}}};
    p[1].desks = Row(990, 620, 260, 2);

    // The city loft: brick, tall windows, three desks.
    p[2].name = "Office2";
    p[2].wall = Color::Rgb(0xb9694c);
    p[2].stripe = Color::Rgb(0x9c553c);
    p[2].floor = Color::Rgb(0x8f6a4e);
    p[2].skirting = Color::Rgb(0x5c3d2e);
    p[2].span = {-108, 0, 2136, 1080};
    p[2].workplace = {-160, 0};
    p[2].fridge = {-100, 380, 210, 440};
    p[2].sofa = {120, 600, 420, 245};
    p[2].lamp = {470, 600, 80, 190};
    p[2].boombox = {1300, 450, 150, 100};
    p[2].cat = {400, 800, 130, 95};
    p[2].posters = {610, 160, 170, 220};
    p[2].stickers = {-70, 560, 120, 120};
    p[2].vinyl = {-75, 302, 140, 82};
    // The arches in `decor` serve as the windows here, and BuildOffices gives them their night
    // look by sprite name.
    p[2].windows = {};
    p[2].decor = {{"office/rooms/arch_window", {190, 120, 300, 440}},
                  {"office/rooms/arch_window", {1180, 120, 300, 440}},
                  {"office/rooms/arch_window", {1620, 120, 300, 440}},
                  {"office/plant", {1880, 600, 130, 230}},
                  {"office/rug", {1090, 870, 700, 170}}};
    p[2].desks = Row(1100, 620, 240, 3);

    // The business floor: carpet, a window band over the city, four desks.
    p[3].name = "Office3";
    p[3].wall = Color::Rgb(0xe4eaee);
    p[3].stripe = Color::Rgb(0x457b9d);
    p[3].floor = Color::Rgb(0x8ea3b0);
    p[3].skirting = Color::Rgb(0x5c6f7b);
    // The reach is uneven here: the camera rests at 175 in a range of 171 to 178, so there are 4
    // units (432 pixels) on the left and 3 (324) on the right, which makes 432 + 1920 + 324 =
    // 2676.
    p[3].span = {-432, 0, 2676, 1080};
    p[3].sofa = {-400, 580, 500, 290};
    p[3].fridge = {160, 330, 250, 520};
    p[3].lamp = {440, 560, 110, 240};
    p[3].boombox = {-250, 385, 150, 100};
    p[3].cat = {-120, 790, 150, 110};
    p[3].posters = {780, 190, 190, 250};
    p[3].stickers = {200, 560, 140, 140};
    p[3].vinyl = {210, 246, 150, 88};
    p[3].windows = {{-380, 150, 420, 330}, {1320, 150, 420, 330}, {1780, 150, 420, 330}};
    p[3].decor = {{"office/rooms/whiteboard", {1000, 170, 300, 200}},
                  {"office/rooms/cooler", {2100, 560, 110, 270}},
                  {"office/plant", {560, 570, 130, 240}}};
    p[3].desks = Row(1280, 620, 230, 4);

    // The glass tower: a wall of windows, a lounge on the left, five desks.
    p[4].name = "Office4";
    p[4].wall = Color::Rgb(0x2f4858);
    p[4].stripe = Color::Rgb(0x264653);
    p[4].floor = Color::Rgb(0xc9ced2);
    p[4].skirting = Color::Rgb(0x8a949b);
    p[4].span = {-1728, 0, 5268, 1080};
    p[4].sofa = {-1520, 560, 520, 300};
    p[4].fridge = {-880, 330, 250, 520};
    p[4].lamp = {-600, 560, 110, 240};
    p[4].boombox = {-1690, 755, 150, 100};
    p[4].cat = {-1080, 770, 150, 110};
    p[4].posters = {420, 200, 190, 250};
    p[4].stickers = {-845, 560, 140, 140};
    p[4].vinyl = {-830, 246, 150, 88};
    // Panes 500 wide with gaps of 20. The loop gives ten of them, the last at x 2980 and ending at
    // 3480, inside the span's right edge of 3540.
    for (float x = -1700; x < 3500; x += 520)
        p[4].decor.push_back({"office/rooms/glass_wall", {x, 110, 500, 500}});
    p[4].decor.push_back({"office/rooms/cooler", {-420, 560, 110, 270}});
    p[4].decor.push_back({"office/plant", {1280, 570, 140, 250}});
    p[4].decor.push_back({"office/plant", {3100, 570, 140, 250}});
    p[4].decor.push_back({"office/rug", {-1560, 860, 700, 170}});
    p[4].desks = Row(1480, 620, 300, 5);
    return p;
}

// Takes a box in plan coordinates and does the office shift itself, so a box that has been through
// InRoom must not be passed in, or it would be shifted twice.
engine::RectTransform Rect(int room, RoomBox b) {
    const RoomBox r = InRoom(room, b);
    return ui::TopLeft({r.x, r.y}, {r.w, r.h});
}

// A plain coloured block: an image with no sprite. It is no raycast target, so it does not take
// the taps meant for the room's objects.
void Flat(SceneObject& parent, const std::string& name, engine::RectTransform rect, Color color) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    o.AddComponent<engine::Image>("", color).raycast_target = false;
}

// A window whose sky darkens in the evening and clears in the morning, one animation a day.
void Window(SceneObject& parent, const std::string& name, engine::RectTransform rect) {
    SceneObject& frame = parent.CreateChild(name);
    frame.rect = rect;
    frame.AddComponent<engine::Image>("office/window").raycast_target = false;
    // The glass is anchored by fractions of a 420 by 330 frame, so it keeps to the frame at other
    // sizes. In a window 330 wide the left inset becomes 18 / 420 * 330, about 14 pixels.
    engine::RectTransform glass = engine::RectTransform::Stretch();
    glass.anchor_min = {18.0f / 420.0f, 18.0f / 330.0f};
    glass.anchor_max = {402.0f / 420.0f, 298.0f / 330.0f};
    glass.size = {0, 0};
    ui::DaySky(frame, glass);
}

// Moves and resizes only; the anchors and pivot stay as the object was built, so it suits objects
// placed from their top-left corner. A null object is skipped.
void Place(SceneObject* o, int room, RoomBox b) {
    if (!o) return;
    const RoomBox r = InRoom(room, b);
    o->rect.position = {r.x, r.y};
    o->rect.size = {r.w, r.h};
}

}  // namespace

// Built on the first call and kept for the whole run, so references and pointers into the plans
// stay valid.
const std::array<RoomPlan, 5>& RoomPlans() {
    static const std::array<RoomPlan, 5> plans = MakePlans();
    return plans;
}

// Shifts x alone, as the offices stand side by side. `room` indexes OfficeX and must be 0 to 4.
// With 108 pixels per unit, office 1 at 48 units starts 5184 pixels to the right, so its sofa at x
// 10 lands at 5194.
RoomBox InRoom(int room, RoomBox box) {
    const float shift = CameraController::OfficeX[static_cast<std::size_t>(room)] * kUnit;
    return {box.x + shift, box.y, box.w, box.h};
}

// Centres a chair 136 wide on a desk 240 wide, hence the 52 on each side. `desk` is a corner from
// the plan, not yet shifted.
RoomBox ChairAt(int room, Vec2 desk) {
    return InRoom(room, {desk.x + 52, desk.y + 40, 136, 200});
}

void OfficeRooms::Start() {
    // Runs before the first Update, because Arrange works from these positions. A null object
    // still gets an entry, which keeps the indexes of `home_` and `workplace` in step.
    for (SceneObject* o : workplace) home_.push_back(o ? o->rect.position : Vec2{});
    Update();
}

void OfficeRooms::Update() {
    const GameManager& gm = GM();
    // Stands before the early return below, since the PC can break or be repaired with no change
    // of room or ownership.
    ui::Show(repair_notice, gm.Model().room_state.is_damaged);
    const int room = gm.Model().game_state.current_room;
    int owned = 0;
    // One bit per office, so a single comparison notices any change: owning the first and third
    // gives 1 + 4 = 5. `owned_` starts at -1, which no such mask equals, so the first pass always
    // seats the team.
    for (int k = 0; k < 4; ++k) owned |= gm.IsOfficeOwned(k) ? 1 << k : 0;
    if (room == shown_room_ && owned == owned_) return;
    // Chairs move to the desks of the offices owned, whatever office is shown.
    const bool desks_moved = owned != owned_;
    owned_ = owned;
    // A room number outside 0 to 4 is not arranged, and the last valid office stays on show.
    // `shown_room_` is set first because Arrange reads it.
    if (room != shown_room_ && room >= 0 && room < 5) {
        shown_room_ = room;
        Arrange();
    }
    if (desks_moved) _updateTeamChairs();
}

// An avatar number with no figure hides them all.
void OfficeRooms::ShowAvatar() {
    const int avatar = GM().Model().player_info.avatar;
    for (std::size_t i = 0; i < figures.size(); ++i)
        ui::Show(figures[i], static_cast<int>(i) == avatar);
}

// Changes visibility only. Arrange places these objects even while they are hidden, so a newly
// bought one appears in the right spot. Update does not call this, so it has to be called when the
// flags change.
void OfficeRooms::_UpdateRoomObjects() {
    const auto& s = GM().Model().game_state;
    ui::Show(boombox, s.has_boombox);
    ui::Show(lamp, s.has_lamp);
    ui::Show(posters, s.has_posters);
    ui::Show(cat, s.has_kitty);
    ui::Show(stickers, s.has_stickers);
    ui::Show(vinyl, s.has_vinyl);
}

void OfficeRooms::_updateTeamChairs() {
    const GameManager& gm = GM();
    const auto& members = gm.Model().team.members;
    for (std::size_t i = 0; i < chairs.size(); ++i) {
        SceneObject* chair = chairs[i];
        if (!chair) continue;
        // Chair i belongs to member i; chairs beyond the end of the list get a null member and are
        // hidden below.
        const TeamMemeber* m = i < members.size() ? &members[i] : nullptr;
        // The desk comes from the place number and the offices owned, not from the office on show.
        // Room 0 has no team desks, so it gives no desk list and the chair stays hidden.
        const GameManager::TeamDesk desk = gm.TeamDeskOf(static_cast<int>(i));
        const std::vector<Vec2>* desks =
            desk.room > 0 ? &RoomPlans()[static_cast<std::size_t>(desk.room)].desks : nullptr;
        // A place no owned office has a desk for stays empty, as a save edited by hand may ask.
        const bool seated =
            m && m->has_employer && desks && desk.desk < static_cast<int>(desks->size());
        ui::Show(chair, seated);
        if (!seated) continue;
        const RoomBox at = ChairAt(desk.room, (*desks)[static_cast<std::size_t>(desk.desk)]);
        chair->rect.position = {at.x, at.y};
        chair->rect.size = {at.w, at.h};
        // The chair holds one worker per skin and shows the one that matches. `m` cannot be null
        // here, as `seated` requires it.
        for (int k = 0; k < 4; ++k)
            ui::Show(chair->FindChild("Worker" + std::to_string(k)), k == m->skin);
    }
}

// Nothing here hides the bulb again: its clip switches the object off after two seconds.
void OfficeRooms::ShowIdea() {
    ui::ShowAndPlay(idea);
}

// Needs `shown_room_` to be a valid room.
void OfficeRooms::Arrange() {
    const int room = shown_room_;
    const RoomPlan& plan = RoomPlans()[static_cast<std::size_t>(room)];
    for (std::size_t k = 0; k < offices.size(); ++k)
        ui::Show(offices[k], static_cast<int>(k) == room);
    const float shift = CameraController::OfficeX[static_cast<std::size_t>(room)] * kUnit;
    // Starts from the saved home position, not the current one, so repeated moves do not add up.
    // With 108 pixels per unit, the desk at 720 goes to 720 - 160 + 11448 = 12008 in office 2.
    for (std::size_t i = 0; i < workplace.size() && i < home_.size(); ++i) {
        if (workplace[i])
            workplace[i]->rect.position = {home_[i].x + plan.workplace.x + shift,
                                           home_[i].y + plan.workplace.y};
    }
    Place(sofa, room, plan.sofa);
    Place(fridge, room, plan.fridge);
    Place(lamp, room, plan.lamp);
    Place(boombox, room, plan.boombox);
    Place(cat, room, plan.cat);
    Place(posters, room, plan.posters);
    Place(stickers, room, plan.stickers);
    Place(vinyl, room, plan.vinyl);
}

namespace office {

void BuildOffices(SceneObject& room, OfficeRooms& rooms) {
    const auto& plans = RoomPlans();
    for (int k = 0; k < 5; ++k) {
        const RoomPlan& plan = plans[static_cast<std::size_t>(k)];
        SceneObject& o = room.CreateChild(plan.name);
        o.rect = engine::RectTransform::Stretch();
        const RoomBox s = plan.span;
        // The floor fills the 280 pixels below y 800, and the skirting, from 792 to 808, covers
        // the seam between it and the wall.
        constexpr float kFloor = 800, kStripe = 560;
        Flat(o, "Wall", Rect(k, {s.x, 0, s.w, kFloor}), plan.wall);
        Flat(o, "WallStripe", Rect(k, {s.x, kStripe, s.w, 18}), plan.stripe);
        Flat(o, "Floor", Rect(k, {s.x, kFloor, s.w, 1080 - kFloor}), plan.floor);
        Flat(o, "Skirting", Rect(k, {s.x, kFloor - 8, s.w, 16}), plan.skirting);
        for (std::size_t w = 0; w < plan.windows.size(); ++w)
            Window(o, "Window" + std::to_string(w), Rect(k, plan.windows[w]));
        for (std::size_t d = 0; d < plan.decor.size(); ++d) {
            const RoomDecor& decor = plan.decor[d];
            engine::Image& art =
                ui::Icon(o, "Decor" + std::to_string(d), decor.sprite, Rect(k, decor.box));
            // A window in the art (the loft's arches, the tower's glass) has the day's light:
            // a picture of its glass darkens at night.
            if (decor.sprite == "office/rooms/arch_window" ||
                decor.sprite == "office/rooms/glass_wall")
                ui::DaySky(art.object(), engine::RectTransform::Stretch(), decor.sprite + "_night");
        }
        // Uses the same plan corners as ChairAt, so desks and chairs stay lined up when a plan
        // changes.
        for (std::size_t d = 0; d < plan.desks.size(); ++d)
            ui::Icon(o, "Desk" + std::to_string(d), "team/desk",
                     Rect(k, {plan.desks[d].x, plan.desks[d].y, kDeskW, kDeskH}));
        // Only a starting state: Arrange switches to the saved office when OfficeRooms first
        // updates. The index in `offices` must equal the room number, as Arrange compares the two.
        o.SetActive(k == 0);
        rooms.offices[static_cast<std::size_t>(k)] = &o;
    }
}

}  // namespace office

}  // namespace quill
