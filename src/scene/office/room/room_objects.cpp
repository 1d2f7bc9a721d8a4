// Room objects and their action panels, the delayed hider, the panel toggle and the link.
#include "scene/office/room/room_objects.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/input.h"
#include "engine/sequence.h"
#include "platform/platform.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;

namespace {

// The panel opens beside the object it belongs to, wherever the office put it, and clear of
// the HUD and the canvas's edges.
void OpenBeside(engine::SceneObject* panel, const engine::SceneObject& target) {
    if (!panel) return;
    const engine::RectF at = target.ScreenRect();
    const engine::Vec2 size = panel->rect.size;
    constexpr float kHud = 150.0f, kGap = 12.0f, kEdge = 16.0f;
    // Centred over the object, then kept within the canvas. The clamp needs a panel no wider than
    // the canvas less both edges.
    float x = at.x + at.w * 0.5f - size.x * 0.5f;
    x = std::clamp(x, kEdge, engine::kCanvasWidth - kEdge - size.x);
    // Above the object by preference, below it when that would reach into the HUD's strip: for an
    // object at y 300, 100 high, and a panel 200 high, 300 - 200 - 12 = 88 is under 150, so the
    // panel goes to 412.
    float y = at.y - size.y - kGap;
    if (y < kHud) y = std::min(at.y + at.h + kGap, engine::kCanvasHeight - kEdge - size.y);
    // The HUD wins over the bottom edge when a tall panel cannot keep clear of both.
    y = std::max(y, kHud);
    // Nor over the dock's buttons or the HUD's cards: beside one it moves inwards, and over a
    // bar along the bottom it stands above the bar and the tags over its buttons.
    constexpr float kTags = 50.0f;
    if (const engine::SceneObject* canvas = panel->parent()) {
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
            const engine::SceneObject& o = canvas->Child(i);
            const bool hud = o.layer() == static_cast<int>(ui::Layer::Hud);
            if ((!hud && o.layer() != static_cast<int>(ui::Layer::Dock)) || !o.active_self())
                continue;
            engine::RectF d = o.ScreenRect();
            if (hud && d.y < kHud) continue;  // the top bar, kept clear above
            const bool bar =
                d.w > engine::kCanvasWidth / 3.0f && d.y > engine::kCanvasHeight / 2.0f;
            if (bar) d = {d.x, d.y - kTags, d.w, d.h + kTags};
            // Strict comparisons, so a panel that merely touches a neighbour stays put. A shift
            // changes x or y at once, and the siblings after this one are tested against the moved
            // panel.
            const bool across =
                x < d.x + d.w && d.x < x + size.x && y < d.y + d.h && d.y < y + size.y;
            if (!across) continue;
            if (bar)
                y = std::max(kHud, d.y - kGap - size.y);
            else if (d.x + d.w * 0.5f < engine::kCanvasWidth * 0.5f)
                x = std::min(d.x + d.w + kGap, engine::kCanvasWidth - kEdge - size.x);
            else
                x = std::max(kEdge, d.x - kGap - size.x);
        }
    }
    panel->rect = ui::TopLeft({x, y}, size);
    Show(panel, true);
}

}  // namespace

void BoomBoxController::Start() {
    auto sync = [this] {
        if (_anim) _anim->SetBool("Enabled", GM().GetBoomBox());
    };
    changed_ = GM().OnBoomboxChanged.add(sync);
    // Run once by hand, so the animator starts from the current state instead of waiting for the
    // first change.
    sync();
}

void LampController::Start() {
    auto sync = [this] {
        if (_anim) _anim->SetBool("Enabled", GM().GetLamp());
    };
    changed_ = GM().OnLampChanged.add(sync);
    sync();
}

void ObjectPanel::ShowActionPanel() {
    // A true result means the tap has been dealt with, so the panel is neither placed nor shown.
    if (instead && instead()) return;
    OpenBeside(ActionUI, object());
    // Actions and buttons pair by index. Their conditions are asked at each opening, not while the
    // panel stays open.
    for (std::size_t i = 0; i < actions.size() && i < buttons.size(); ++i) {
        const ObjectAction& a = actions[i];
        Show(&buttons[i]->object(), !a.shown || a.shown());
        buttons[i]->SetInteractable(!a.enabled || a.enabled());
    }
}

void ObjectPanel::DoAction(std::size_t index) {
    // Closed before the action runs, so the panel is already out of the way of whatever it opens.
    // An index past the list or an unset action only closes it.
    Show(ActionUI, false);
    if (index < actions.size() && actions[index].run) actions[index].run();
}

void ObjectDestroyer::OnEnable() {
    if (autodestroy) DestroyObject();
}

void ObjectDestroyer::DestroyObject() {
    // A second request restarts the wait: with a destroy_time of 1, asking again after 0.6 seconds
    // hides the object at 1.6.
    StopAllSequences();
    StartSequence(
        engine::Sequence().Wait(destroy_time).Call([this] { object().SetActive(false); }));
}

void PanelToggler::TogglePanel() {
    if (Panel) Show(Panel, !Panel->ActiveInHierarchy());
}

void URLGo::GoURL() {
    engine::Device::OpenLink(url_address);
}

void TapOutsideCloser::Update() {
    engine::Vec2 at;
    // The order matters: `at` is read only once PointerHeld has returned true.
    if (input().PointerHeld(&at) && !object().ScreenRect().Contains(at)) object().SetActive(false);
}

void TeamMemberController::Update() {
    const GameModel& model = GM().Model();
    const auto& members = model.team.members;
    // A desk without a member leaves its figure's animator untouched.
    if (place_id < 0 || place_id >= static_cast<int>(members.size())) return;
    const TeamMemeber& m = members[static_cast<std::size_t>(place_id)];
    // Looked up on each update, so a changed skin drives another figure: skin 2 is the child
    // "Worker2".
    engine::SceneObject* worker = object().FindChild("Worker" + std::to_string(m.skin));
    auto* anim = worker ? worker->GetComponent<engine::Animator>() : nullptr;
    if (!anim) return;
    anim->SetBool("not_in_office", m.in_otpusk);
    anim->SetBool("is_work", !m.in_otpusk && model.work_info.work_started);
}

void PCController::Start() {
    details_ = GM().OnPCDetailsChanged.add([this] { RefreshParts(); });
    damage_ = GM().OnPCDamageChanged.add([this] { RefreshDamage(); });
    RefreshParts();
    RefreshDamage();
}

void PCController::RefreshParts() {
    const GameManager& gm = GM();
    const auto& room = gm.Model().room_state;
    // An index outside the list, such as the -1 of a part not bought, hides the image and never
    // reaches the list.
    auto fit = [](engine::Image* image, int index, const std::vector<PCDetail>& list) {
        if (!image) return;
        const bool owned = index >= 0 && index < static_cast<int>(list.size());
        image->object().SetActive(owned);
        if (owned)
            image->sprite = ui::OfficeSprite(list[static_cast<std::size_t>(index)].DetailSprite);
    };
    fit(PCMonitor, room.pc_monitor, gm.Database().PC_Monitors);
    fit(PCBlock, room.pc_box, gm.Database().PC_Blocks);
    // One part is enough to hide the spot: with a monitor owned and pc_box at -1, the monitor is
    // drawn alone.
    Show(Spot, room.pc_monitor == -1 && room.pc_box == -1);
}

void PCController::RefreshDamage() {
    Show(Damaged, GM().Model().room_state.is_damaged);
}

}  // namespace quill
