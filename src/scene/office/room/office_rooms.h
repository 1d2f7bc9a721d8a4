// The five offices side by side: their plans, their art, and the room arranged for the current one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene.h"

namespace quill {

// A box in canvas pixels as the office is seen with the camera at its place.
struct RoomBox {
    float x = 0, y = 0, w = 0, h = 0;
};

struct RoomDecor {
    std::string sprite;
    RoomBox box;
};

// Where everything of one office goes. The player's own things are one set that moves into the
// office he is in; the walls, the furniture and the team's desks are the office's own.
struct RoomPlan {
    std::string name;  // of its scene object
    engine::Color wall, stripe, floor, skirting;
    RoomBox span;              // the whole office, its drag range included
    engine::Vec2 workplace{};  // shift of the desk, the PC and the figure
    RoomBox sofa, fridge, lamp, boombox, cat, posters, stickers, vinyl;
    std::vector<RoomBox> windows;
    std::vector<RoomDecor> decor;
    std::vector<engine::Vec2> desks;  // top-left of each team desk, in place order
};

// Rooms 0 (the home office) to 4 (office 3), as `current_room` numbers them.
const std::array<RoomPlan, 5>& RoomPlans();
// Canvas pixels of the room object for a box of office `room`.
RoomBox InRoom(int room, RoomBox box);
// The worker's chair at a team desk.
RoomBox ChairAt(int room, engine::Vec2 desk);

// The room's views: the art of the current office with the player's things moved into it, the
// player's figure, the team on its chairs and the notices over the desk.
class OfficeRooms final : public engine::Component {
  public:
    std::array<engine::SceneObject*, 5> offices{};
    std::vector<engine::SceneObject*> workplace;  // desk, PC, figure and their notices
    engine::SceneObject *sofa = nullptr, *fridge = nullptr, *lamp = nullptr, *boombox = nullptr,
                        *cat = nullptr, *posters = nullptr, *stickers = nullptr, *vinyl = nullptr;
    std::vector<engine::SceneObject*> figures;  // one per avatar
    std::vector<engine::SceneObject*> chairs;   // one per team place
    engine::SceneObject* repair_notice = nullptr;
    engine::SceneObject* idea = nullptr;

    int shown_room() const { return shown_room_; }

    // Only the saved avatar's figure runs, so the others never start its sounds.
    void ShowAvatar();
    // The bought objects: the boombox, the lamp, the posters, the cat, the stickers, the vinyl.
    void _UpdateRoomObjects();
    // Each employee on the chair of his desk, in whichever owned office it is.
    void _updateTeamChairs();
    void ShowIdea();

  protected:
    void Start() override;
    void Update() override;

  private:
    void Arrange();
    int shown_room_ = -1;
    int owned_ = -1;
    std::vector<engine::Vec2> home_;  // the workplace objects' places in the home office
};

namespace office {
// The offices' art on the room, hidden but for the current one.
void BuildOffices(engine::SceneObject& room, OfficeRooms& rooms);
}  // namespace office

}  // namespace quill
