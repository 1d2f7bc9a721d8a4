// The tutorial of a new game: eighteen steps over the office, from the first PC to the first meal.
#include "scene/office/tutorial/tutorial_flow.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/tutorial_step.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace {

// The steps whose page asks for something done in the office pass at once to the step that
// waits for it, keeping their page up: the PC's page to the wait for the PC, the client's to
// the wait for a taken job, the fridge's to the wait for food.
constexpr int Number(TutorialStep step) {
    return static_cast<int>(step);
}
bool PassesToItsWait(int step) {
    const auto s = static_cast<TutorialStep>(step);
    return s == TutorialStep::PcHint || s == TutorialStep::ContractsHint ||
           s == TutorialStep::FridgeHint;
}
constexpr int kPcStep = Number(TutorialStep::BuyPc);
constexpr int kContractStep = Number(TutorialStep::TakeContract);

bool HasVoice(int page) {
    return page == 0 || page == 1 || page == 2 || page == 4 || page == 6 || page == 8;
}

bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What an open window shows: a modal's card, not the dimmer over the whole canvas.
engine::RectF ShownArea(const engine::SceneObject& open) {
    if (const engine::SceneObject* card = open.FindChild("Card")) return card->ScreenRect();
    return open.ScreenRect();
}

}  // namespace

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

int TutorialManager::PageOf(int step) {
    switch (static_cast<TutorialStep>(step)) {
        case TutorialStep::Welcome:
        case TutorialStep::Needs:
        case TutorialStep::Currencies:
        case TutorialStep::PcHint:
            return step;
        case TutorialStep::BuyPc:
            return 3;
        case TutorialStep::PcReady:
            return 4;
        case TutorialStep::ContractsHint:
        case TutorialStep::TakeContract:
            return 5;
        case TutorialStep::Paid:
            return 6;
        case TutorialStep::FridgeHint:
        case TutorialStep::BuyFood:
            return 7;
        case TutorialStep::Fed:
            return 8;
        case TutorialStep::Quests:
        case TutorialStep::FirstQuest:
        case TutorialStep::Courses:
        case TutorialStep::AwayPay:
        case TutorialStep::Farewell:
            return step - 4;
        default:
            return -1;  // the contract's run and after the end
    }
}

bool TutorialManager::AsksForContinue(int page) {
    return page != PageOf(kPcStep) && page != PageOf(kContractStep) &&
           page != PageOf(Number(TutorialStep::BuyFood));
}

engine::SceneObject* TutorialManager::ShownPage() const {
    return shown_ >= 0 ? TutorialPages[static_cast<std::size_t>(shown_)] : nullptr;
}

void TutorialManager::ShowPage(int page) {
    if (page < 0 || page >= kPages || !TutorialPages[static_cast<std::size_t>(page)]) return;
    if (page == shown_) return;  // kept up from the step before: its clip has played
    shown_ = page;
    TutorialPages[static_cast<std::size_t>(page)]->SetActive(true);
    if (!HasVoice(page)) return;
    engine::AudioSource* clip = PageClips[static_cast<std::size_t>(page)];
    StartSequence(engine::Sequence().Wait(1.0f).Call([clip] {
        if (clip) clip->Play();
    }));
}

void TutorialManager::HidePage(int page) {
    if (page >= 0 && page < kPages && TutorialPages[static_cast<std::size_t>(page)]) {
        TutorialPages[static_cast<std::size_t>(page)]->SetActive(false);
    }
    if (page == shown_) shown_ = -1;
}

void TutorialManager::StopClip(int page) {
    if (page >= 0 && page < kPages && PageClips[static_cast<std::size_t>(page)]) {
        PageClips[static_cast<std::size_t>(page)]->Stop();
    }
}

void TutorialManager::GetTutorialState() {
    GameManager& gm = GM();
    const int step = gm.Model().player_info.tutorial_step;
    ShowPage(PageOf(step));
    if (PassesToItsWait(step)) {
        GoToNextTutorial();
        return;
    }
    if (step == kPcStep) {
        if (PcComplete()) {
            GoToNextTutorial();
        } else {
            pc_details_ = gm.OnPCDetailsChanged.add([this] { GoToNextTutorial(); });
        }
    } else if (step == kContractStep) {
        contract_started_ = gm.OnContractStarted.add([this] { GoToNextTutorial(); });
        // The page says to take the job: it is on offer from now, not from the next frame.
        if (gm.Model().work_info.available_contracts.empty()) gm.GetContractsState();
    }
}

void TutorialManager::GoToNextTutorial() {
    GameManager& gm = GM();
    const int n = gm.Model().player_info.tutorial_step;
    // One part is not enough: the game reports the call and the step keeps waiting.
    if (n == kPcStep && !PcComplete()) {
        gm.CompleteTutorialStep();
        return;
    }
    if (n == kPcStep) pc_details_.Reset();
    if (n == kContractStep) contract_started_.Reset();
    const int page = PageOf(n);
    if (page >= 0 && PageOf(n + 1) != page) {
        StopClip(page);
        HidePage(page);
    }
    if (!gm.CompleteTutorialStep()) return;
    if (!gm.Model().player_info.tutorial_launched) return;  // the last step ends it
    GetTutorialState();
    if (n == kPcStep && PC_UI) PC_UI->SetActive(false);
}

void TutorialManager::SkipTutorial() {
    ui::Show(SkipDialog, false);
    if (shown_ >= 0) {
        StopClip(shown_);
        HidePage(shown_);
    }
    pc_details_.Reset();
    contract_started_.Reset();
    GM().SkipTutorial();
}

void TutorialManager::PlacePage(const engine::SceneObject* target,
                                const engine::SceneObject* open) {
    engine::SceneObject* page = ShownPage();
    if (!page) return;
    const engine::Vec2 size = page->rect.size;
    // Above the action bar, or under the HUD, wherever the UI scale has grown them to.
    constexpr float kBarGap = 26.0f, kHudGap = 10.0f;
    const engine::SceneObject* bar = scene().Find("Canvas/ActionBar");
    const engine::SceneObject* hud = scene().Find("Canvas/HUD");
    const float above_bar = bar ? bar->ScreenRect().y - kBarGap - engine::kCanvasHeight : -180.0f;
    const float under_hud = hud ? hud->ScreenRect().y + hud->ScreenRect().h + kHudGap : 150.0f;
    // With the HUD and the bar grown the room between them is lower: the page may step aside.
    constexpr float kSide = 20.0f;
    const engine::RectTransform places[] = {
        engine::RectTransform::At({0.5f, 1.0f}, {0.0f, above_bar}, size),
        engine::RectTransform::At({0.5f, 0.0f}, {0.0f, under_hud}, size),
        engine::RectTransform::At({1.0f, 1.0f}, {-kSide, above_bar}, size),
        engine::RectTransform::At({0.0f, 1.0f}, {kSide, above_bar}, size),
    };
    const bool popping = page->scale.x != 1.0f || page->scale.y != 1.0f;
    for (const engine::RectTransform& place : places) {
        page->rect = place;
        // A page popping in is measured at its resting size.
        engine::RectF r = page->ScreenRect();
        if (popping && page->scale.x > 0.0f && page->scale.y > 0.0f) {
            const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
            r.w /= page->scale.x;
            r.h /= page->scale.y;
            r.x = cx - r.w / 2;
            r.y = cy - r.h / 2;
        }
        const bool covers =
            (target && Overlap(r, target->ScreenRect())) || (open && Overlap(r, ShownArea(*open)));
        if (!covers) {
            if (!page->active_self()) page->SetActive(true);
            return;
        }
    }
    page->rect = places[0];
    if (open) {
        page->SetActive(false);  // back when the window closes
    } else if (!page->active_self()) {
        page->SetActive(true);
    }
}

std::vector<std::string> TutorialPointer::TargetsOf(int step) {
    switch (static_cast<TutorialStep>(step)) {
        case TutorialStep::Needs:
            return {"Canvas/HUD/Needs"};
        case TutorialStep::Currencies:
            return {"Canvas/HUD/MoneyLabelBox+Canvas/HUD/RocketsLabelBox"};
        case TutorialStep::PcHint:
        case TutorialStep::BuyPc: {
            // In the shop, the part still missing: its card's button, else the tab it is on.
            const auto& room = GM().Model().room_state;
            std::vector<std::string> paths;
            if (room.pc_monitor == -1) {
                paths.push_back("Canvas/PCStore/Card/TabContent0/Part0/BuyButton");
                paths.push_back("Canvas/PCStore/Card/Tab0");
            }
            if (room.pc_box == -1) {
                paths.push_back("Canvas/PCStore/Card/TabContent1/Part0/BuyButton");
                paths.push_back("Canvas/PCStore/Card/Tab1");
            }
            paths.push_back("Canvas/PCActions/UpgradeButton");
            paths.push_back("Canvas/Room/PC");
            return paths;
        }
        case TutorialStep::PcReady:
            return {"Canvas/HUD/ExpBar"};
        case TutorialStep::ContractsHint:
        case TutorialStep::TakeContract:
            return {"Canvas/ContractBrowser/Card/Offer/TakeButton",
                    "Canvas/ActionBar/ContractsButton"};
        case TutorialStep::RunContract:
            return {"Canvas/WorkBars/WorkBar"};
        case TutorialStep::Paid:
            return {"Canvas/HUD/MoneyLabelBox"};
        case TutorialStep::FridgeHint:
        case TutorialStep::BuyFood:
            return {"Canvas/FridgeUI/Card/Food0/BuyButton", "Canvas/FridgeActions/OpenButton",
                    "Canvas/Room/Fridge"};
        case TutorialStep::Fed:
            return {"Canvas/Room/Sofa"};
        case TutorialStep::FirstQuest:
            return {"Canvas/QuestButton", "Canvas/CompleteQuestButton"};
        case TutorialStep::Courses:
            return {"Canvas/ActionBar/EducationButton"};
        case TutorialStep::AwayPay:
            return {"Canvas/ActionBar/ContractsButton"};
        default:
            return {};  // the welcome, the quests to come and the farewell name nothing here
    }
}

void TutorialPointer::LateUpdate() {
    constexpr float kMargin = 14.0f;
    target_ = nullptr;
    const auto& p = GM().Model().player_info;
    if (p.tutorial_launched) {
        for (const std::string& entry : TargetsOf(p.tutorial_step)) {
            // Every part of an entry is shown, or the entry is passed over.
            engine::SceneObject* first = nullptr;
            engine::RectF frame{};
            bool whole = true;
            for (std::size_t from = 0; whole && from <= entry.size();) {
                const std::size_t plus = std::min(entry.find('+', from), entry.size());
                engine::SceneObject* o = scene().Find(entry.substr(from, plus - from));
                from = plus + 1;
                if (!o || !o->ActiveInHierarchy()) {
                    whole = false;
                    break;
                }
                // Newly pointed at in a window that scrolls: where the ring can show it.
                if (o != target_) o->BringIntoSight();
                const engine::RectF r = o->ScreenRect();
                if (!first) {
                    first = o;
                    frame = r;
                } else {
                    const float x0 = std::min(frame.x, r.x), y0 = std::min(frame.y, r.y);
                    const float x1 = std::max(frame.x + frame.w, r.x + r.w);
                    const float y1 = std::max(frame.y + frame.h, r.y + r.h);
                    frame = {x0, y0, x1 - x0, y1 - y0};
                }
            }
            if (whole && first) {
                target_ = first;
                frame_ = frame;
                break;
            }
        }
    }
    // Over an open window, a ring on the room beneath would point through it.
    engine::SceneObject& canvas = *object().parent();
    engine::SceneObject* open = nullptr;
    if (const auto* rule = canvas.GetComponent<ui::EscapeRule>()) open = rule->Target();
    if (target_ && open && open != &ui::TopLevel(*target_)) target_ = nullptr;
    if (auto* manager = object().GetComponent<TutorialManager>()) {
        // The ring's own window is what the player uses: the page keeps clear of it too.
        manager->PlacePage(target_, open);
    }
    ui::Show(ring, target_ != nullptr);
    if (!target_ || !ring) return;
    ring->rect = ui::TopLeft({frame_.x - kMargin, frame_.y - kMargin},
                             {frame_.w + 2 * kMargin, frame_.h + 2 * kMargin});
}

}  // namespace quill
