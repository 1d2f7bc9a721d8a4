// The tutorial of a new game: eighteen steps over the office, from the first PC to the first meal.
#include "scene/office/tutorial/tutorial_flow.h"

#include <string>

#include "core/game_manager.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

// Runs the tutorial as a state machine over the step number kept in the model, which lets Start
// resume wherever the game stands. GetTutorialState sets a step up by showing a page or
// subscribing to a game event. GoToNextTutorial takes that down, has the game manager complete the
// step and calls GetTutorialState for the next one. Their two switches must match case for case,
// or a page or subscription would outlive its step. TutorialPointer follows the same step number
// by itself and rings the object to press.
void TutorialManager::Start() {
    if (GM().Model().player_info.tutorial_launched) GetTutorialState();
}

bool TutorialManager::PcComplete() {
    const auto& room = GM().Model().room_state;
    // -1 marks a part that is not there yet; box and monitor are both needed.
    return room.pc_box != -1 && room.pc_monitor != -1;
}

void TutorialManager::ShowPage(int page, bool with_clip) {
    if (page < 0 || page >= kPages || !TutorialPages[static_cast<std::size_t>(page)]) return;
    TutorialPages[static_cast<std::size_t>(page)]->SetActive(true);
    if (!with_clip) return;
    engine::AudioSource* clip = PageClips[static_cast<std::size_t>(page)];
    // The call runs a second later, after this method has returned, so it captures a copy of the
    // clip pointer and not a reference to the local.
    StartSequence(engine::Sequence().Wait(1.0f).Call([clip] {
        if (clip) clip->Play();
    }));
}

void TutorialManager::HidePage(int page) {
    if (page >= 0 && page < kPages && TutorialPages[static_cast<std::size_t>(page)]) {
        TutorialPages[static_cast<std::size_t>(page)]->SetActive(false);
    }
}

void TutorialManager::StopClip(int page) {
    if (page >= 0 && page < kPages && PageClips[static_cast<std::size_t>(page)]) {
        PageClips[static_cast<std::size_t>(page)]->Stop();
    }
}

void TutorialManager::GetTutorialState() {
    const int step = GM().Model().player_info.tutorial_step;
    // Steps that only wait have no page, so page numbers fall behind step numbers: step 5 shows
    // page 4, step 9 page 6 and step 12 page 8.
    switch (step) {
        case 0:
        case 1:
        case 2:
            ShowPage(step, true);
            break;
        case 3:
            ShowPage(3, false);
            break;
        case 4:
            // The PC can already be complete when step 4 begins. Waiting for another change of
            // parts could then last forever, so the step is moved on and saved here. The nested
            // call sets up the following step and does not come back to this case.
            if (PcComplete()) {
                GM().SetTutorialStep(GM().Model().player_info.tutorial_step + 1);
                GM().SaveGame();
                GetTutorialState();
                if (PC_UI) PC_UI->SetActive(false);
            } else {
                // Fires for a single part as well. GoToNextTutorial tests PcComplete and keeps
                // this subscription until both parts are in.
                pc_details_ = GM().OnPCDetailsChanged.add([this] { GoToNextTutorial(); });
            }
            break;
        case 5:
            ShowPage(4, true);
            break;
        case 6:
            ShowPage(5, false);
            break;
        case 7:
            contract_started_ = GM().OnContractStarted.add([this] { GoToNextTutorial(); });
            break;
        case 9:
            ShowPage(6, true);
            break;
        case 10:
            ShowPage(7, false);
            break;
        case 12:
            ShowPage(8, true);
            break;
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
            // The offset is constant from here on: step 13 shows page 9 and step 17 page 13.
            ShowPage(step - 4, false);
            break;
        default:
            break;  // 8 and 11 wait for the game; 18 and on, nothing
    }
}

void TutorialManager::GoToNextTutorial() {
    GameManager& gm = GM();
    // Kept from before the step is completed, because the model's number changes below while the
    // clean-up and the last line still concern the step being left.
    const int n = gm.Model().player_info.tutorial_step;
    // One part is not enough: the game reports the call and the step keeps waiting.
    if (n == 4 && !PcComplete()) {
        gm.CompleteTutorialStep();
        return;
    }
    switch (n) {
        case 0:
        case 1:
        case 2:
            StopClip(n);
            HidePage(n);
            break;
        case 3:
            HidePage(3);
            break;
        case 4:
            // This may run inside the very event being unsubscribed from, so the event must allow
            // a handler to drop itself during the call. The same goes for `contract_started_`.
            pc_details_.Reset();
            break;
        case 5:
            StopClip(4);
            HidePage(4);
            break;
        case 6:
            HidePage(5);
            break;
        case 7:
            contract_started_.Reset();
            break;
        case 9:
            StopClip(6);
            HidePage(6);
            break;
        case 10:
            HidePage(7);
            break;
        case 12:
            StopClip(8);
            HidePage(8);
            break;
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
            HidePage(n - 4);
            break;
        default:
            break;
    }
    // GetTutorialState reads the step from the model, so it may run only after the game manager
    // has accepted the completion.
    if (!gm.CompleteTutorialStep()) return;
    if (!gm.Model().player_info.tutorial_launched) return;  // the last step ends it
    GetTutorialState();
    if (n == 4 && PC_UI) PC_UI->SetActive(false);
}

std::vector<std::string> TutorialPointer::TargetsOf(int step) {
    // Order matters, because LateUpdate takes the first path that is active. The button in an
    // opened panel comes before the object that opens it, so the ring moves inward as the player
    // proceeds.
    switch (step) {
        case 3:
        case 4:
            return {"Canvas/PCActions/UpgradeButton", "Canvas/Room/PC"};
        case 6:
        case 7:
            return {"Canvas/ContractBrowser/Card/Offer/TakeButton",
                    "Canvas/ActionBar/ContractsButton"};
        case 8:
            return {"Canvas/WorkBars/WorkBar"};
        case 10:
        case 11:
            return {"Canvas/FridgeUI/Card/Food0/BuyButton", "Canvas/FridgeActions/OpenButton",
                    "Canvas/Room/Fridge"};
        default:
            return {};
    }
}

void TutorialPointer::LateUpdate() {
    constexpr float kMargin = 14.0f;
    // Found anew each frame, so the ring does not hold on to an object that was closed or belongs
    // to an earlier step.
    target_ = nullptr;
    const auto& p = GM().Model().player_info;
    if (p.tutorial_launched) {
        for (const std::string& path : TargetsOf(p.tutorial_step)) {
            engine::SceneObject* o = scene().Find(path);
            // A button can be active itself while its window is closed, so its parents count too.
            if (o && o->ActiveInHierarchy()) {
                target_ = o;
                break;
            }
        }
    }
    // Over an open window, a ring on the room beneath would point through it.
    engine::SceneObject& canvas = *object().parent();
    if (const auto* rule = canvas.GetComponent<ui::EscapeRule>(); target_ && rule) {
        // A target inside the open window keeps its ring, as a food's buy button does while the
        // fridge window is open. The pointer's own object must have a parent, which is used above
        // without a test.
        if (engine::SceneObject* open = rule->Target(); open && open != &ui::TopLevel(*target_))
            target_ = nullptr;
    }
    ui::Show(ring, target_ != nullptr);
    if (!target_ || !ring) return;
    const engine::RectF r = target_->ScreenRect();
    // The margin is added on both sides: a 60 by 40 target at (100, 200) gets an 88 by 68 ring at
    // (86, 186).
    ring->rect =
        ui::TopLeft({r.x - kMargin, r.y - kMargin}, {r.w + 2 * kMargin, r.h + 2 * kMargin});
}

}  // namespace quill
