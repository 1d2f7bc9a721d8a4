// The room objects' action panels: each object's actions, and the panel built from them.
#include <functional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/tutorial_step.h"
#include "scene/office/room/room_build.h"
#include "scene/office/room/room_objects.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using ui::Layer;
using ui::TopLeft;

namespace {

// The sofa and the fridge wait until the tutorial has shown how the office works.
bool TutorialHoldsRoom() {
    // Used as a panel's `instead`: while it returns true the tap counts as handled, and as it does
    // nothing else, the object simply does not respond.
    const auto& p = GM().Model().player_info;
    return TutorialBefore(p, TutorialStep::FridgeHint);
}

// The action panel `name` of the room's object `object`, on the dialogs layer, with a button
// for each action.
ObjectPanel& BuildObjectPanel(SceneObject& canvas, const std::string& object,
                              const std::string& name, RectTransform rect,
                              std::vector<ObjectAction> actions) {
    // The room must be built first: `object` has to name a child of "Room" that already carries a
    // Button, as neither lookup is checked. The panel itself sits on the dialogs layer, while the
    // ObjectPanel component that drives it goes on the tapped object.
    SceneObject& ui_panel = ui::OnLayer(canvas, Layer::Dialogs, name);
    ui_panel.rect = rect;
    ui::Panel(ui_panel);
    ui::PopIn(ui_panel);
    ui_panel.AddComponent<TapOutsideCloser>();
    ui_panel.AddComponent<ui::EscapeCloses>();
    ui_panel.SetActive(false);
    SceneObject& target = *canvas.FindChild("Room")->FindChild(object);
    auto& panel = target.AddComponent<ObjectPanel>();
    panel.ActionUI = &ui_panel;
    auto* p = &panel;
    // `buttons` and `actions` run in parallel, one button for each action in the same order. A
    // click passes only its index, so reordering one list without the other would run the wrong
    // action.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const ObjectAction& a = actions[i];
        auto& button = ui::KeyButton(ui_panel, a.name, a.caption_key, a.rect, a.sprite, a.font);
        button.OnClick([p, i] { p->DoAction(i); });
        panel.buttons.push_back(&button);
    }
    // Moved only after the loop, which still reads captions, boxes and sprites from the list.
    panel.actions = std::move(actions);
    target.GetComponent<engine::Button>()->OnClick([p] { p->ShowActionPanel(); });
    return panel;
}

}  // namespace

// Call it once the room and "FridgeUI" are on the canvas. The PC's actions keep a reference to
// `office`, so the context must outlive the panels.
void BuildRoomActions(SceneObject& canvas, const OfficeContext& office) {
    // The boombox and the lamp switch on and off from their panels.
    const RectTransform whole = RectTransform::Stretch(24.0f);
    // `on` and `set` are references that end with the call, so the stored actions capture them by
    // value. The outer capture by reference is fine because this helper is used only inside the
    // function.
    const auto on_off = [&](const std::string& object, const std::string& name,
                            const std::function<bool()>& on, const std::function<void(bool)>& set) {
        // Both buttons fill the whole panel, and their conditions are exact opposites, so one
        // shows at a time: with the lamp off, `on` gives false and OnButton is the one shown.
        BuildObjectPanel(canvas, object, name, TopLeft({400, 300}, {360, 150}),
                         {{.name = "OnButton",
                           .caption_key = "OFFICE_TURN_ON",
                           .rect = whole,
                           .shown = [on] { return !on(); },
                           .run = [set] { set(true); }},
                          {.name = "OffButton",
                           .caption_key = "OFFICE_TURN_OFF",
                           .rect = whole,
                           .sprite = "button_secondary",
                           .shown = on,
                           .run = [set] { set(false); }}});
    };
    on_off(
        "Boombox", "BoomboxActions", [] { return GM().GetBoomBox(); },
        [](bool on) { GM().SetBoomBox(on, false); });
    on_off(
        "Lamp", "LampActions", [] { return GM().GetLamp(); },
        [](bool on) { GM().SetLampBox(on, false); });

    // Reads the saved flag at each call, so the sofa offers sleep or waking by the state of the
    // moment, not the state when the panel was built.
    const auto asleep = [] { return GM().Model().player_info.is_sleep; };
    BuildObjectPanel(canvas, "Sofa", "SofaActions", TopLeft({170, 400}, {340, 150}),
                     {{.name = "SleepButton",
                       .caption_key = "OFFICE_SLEEP",
                       .rect = whole,
                       .shown = [asleep] { return !asleep(); },
                       .run = [] { GM().GoToSleep(); }},
                      {.name = "WakeButton",
                       .caption_key = "OFFICE_WAKE",
                       .rect = whole,
                       .sprite = "button_secondary",
                       .shown = asleep,
                       .run = [] { GM().WakeUp(); }}})
        .instead = TutorialHoldsRoom;

    // Looked up once, and the pointer is kept by the button, so the fridge window must exist by
    // now and must not be rebuilt later.
    SceneObject* fridge_window = canvas.FindChild("FridgeUI");
    BuildObjectPanel(canvas, "Fridge", "FridgeActions", TopLeft({1500, 190}, {360, 150}),
                     {{.name = "OpenButton",
                       .caption_key = "OFFICE_OPEN",
                       .rect = whole,
                       .run = [fridge_window] { ui::Show(fridge_window, true); }}})
        .instead = TutorialHoldsRoom;

    // The PC: a broken one offers only its repair; the rest wait for a whole PC.
    const auto damaged = [] { return GM().Model().room_state.is_damaged; };
    // The exact opposite of `damaged`, which lets the repair and upgrade buttons share the first
    // slot without ever showing together.
    const auto working = [damaged] { return !damaged(); };
    // Both parts are needed, and -1 marks a missing one. It feeds `enabled`, not `shown`: with a
    // monitor but no case, chat, play and learning stay in view but cannot be used, while the
    // upgrade remains open.
    const auto complete = [] {
        const auto& room = GM().Model().room_state;
        return room.pc_box != -1 && room.pc_monitor != -1;
    };
    // Slots are 160 wide with gaps of 10, so the four start at 24, 194, 364 and 534. The last ends
    // at 694 in a panel 720 wide; a fifth would not fit.
    const auto button = [](float i) { return TopLeft({24.0f + i * 170.0f, 76}, {160, 150}); };
    auto& pc = BuildObjectPanel(canvas, "PC", "PCActions", TopLeft({600, 130}, {720, 260}),
                                {{.name = "FixButton",
                                  .caption_key = "OFFICE_REPAIR",
                                  .rect = button(0),
                                  .font = 30,
                                  .shown = damaged,
                                  .run = [&office] { office.Open(OfficeWindow::PCRepair); }},
                                 {.name = "UpgradeButton",
                                  .caption_key = "OFFICE_UPGRADE",
                                  .rect = button(0),
                                  .sprite = "button_secondary",
                                  .font = 30,
                                  .shown = working,
                                  .run = [&office] { office.Open(OfficeWindow::PCStore); }},
                                 {.name = "ChatButton",
                                  .caption_key = "OFFICE_CHAT",
                                  .rect = button(1),
                                  .sprite = "button_secondary",
                                  .font = 30,
                                  .shown = working,
                                  .enabled = complete,
                                  .run = [] { GM().GoToChat(); }},
                                 {.name = "PlayButton",
                                  .caption_key = "OFFICE_PLAY",
                                  .rect = button(2),
                                  .sprite = "button_secondary",
                                  .font = 30,
                                  .shown = working,
                                  .enabled = complete,
                                  .run = [] { GM().GoToPlay(); }},
                                 {.name = "LearnButton",
                                  .caption_key = "OFFICE_LEARN",
                                  .rect = button(3),
                                  .sprite = "button_secondary",
                                  .font = 30,
                                  .shown = working,
                                  .enabled = complete,
                                  .run = [&office] { office.Open(OfficeWindow::Courses); }}});
    // An empty spot on the desk has nothing to use yet: it opens the PC shop.
    pc.instead = [&office] {
        const auto& room = GM().Model().room_state;
        // Only a desk with neither part goes straight to the shop. Returning false lets the panel
        // open: a broken PC needs its repair button, and a single part already counts as something
        // to upgrade.
        if (room.is_damaged || room.pc_monitor != -1 || room.pc_box != -1) return false;
        office.Open(OfficeWindow::PCStore);
        return true;
    };
    ui::KeyLabel(*pc.ActionUI, "Title", "OFFICE_YOUR_PC", 32, ui::Across(14, 50, 30), ui::kMuted,
                 HAlign::Center)
        .bold = true;
    // Relies on each button having a "Label" child with a Text on it, as neither lookup is
    // checked.
    for (engine::Button* b : pc.buttons)
        ui::Fit(*b->object().FindChild("Label")->GetComponent<engine::Text>(), 20);
}

}  // namespace quill::office
