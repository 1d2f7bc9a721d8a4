// The team and office flows: employee card, training, holiday, dismissal, office purchase and
// switching.
#include "scene/office/team/team_office.h"

#include "core/game_manager.h"
#include "engine/animator.h"
#include "scene/office/team/team_widgets.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;

namespace {

// A null label is skipped, so a card built without some field still fills in the rest. The text is
// written without comparing it first, because this runs when the card opens and not on every
// frame.
void Set(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Returns null for a place outside the list, including a negative one. A place inside the list may
// still be empty, so callers that need a person also check has_employer. The pointer leads into
// the model itself: look it up again for each action instead of keeping it.
const TeamMemeber* MemberAt(int place) {
    auto& members = GM().Model().team.members;
    if (place < 0 || place >= static_cast<int>(members.size())) return nullptr;
    return &members[static_cast<std::size_t>(place)];
}

}  // namespace

bool TeamOfficeController::OfficeOwned(int office) {
    return GM().IsOfficeOwned(office);
}

void TeamOfficeController::Start() {
    on_team_leaved_ = GM().OnTeamLeaved.add([this] {
        Notice(EmployerLeaved);
        if (context) context->Play(Sfx::Leave);
    });
    RefreshRoomLabel();
}

void TeamOfficeController::Update() {
    bool any = false;
    // One owned office is enough, whichever it is. With none there is nowhere to switch to, and
    // both switch buttons stay hidden.
    for (int k = 0; k < 4; ++k) any = any || OfficeOwned(k);
    Show(SwitchButton, any);
    // The office's own switch waits while the team window or the switcher itself is open.
    const bool over = (StatePanelGen && StatePanelGen->active_self()) ||
                      (OfficeSwitcherPanel && OfficeSwitcherPanel->active_self());
    Show(SwitchOfficeButton, any && !over);
    RefreshRoomLabel();
}

// Called on every frame from Update, so both labels are compared with the new text and written
// only when it differs. The room number is part of the text key: room 2 reads "TEAM_UI_ROOM_2", so
// each room number needs its own entry.
void TeamOfficeController::RefreshRoomLabel() {
    if (!RoomLabel) return;
    const int room = GM().Model().game_state.current_room;
    std::string text = ui::Loc("TEAM_UI_ROOM") + ui::Loc("TEAM_UI_ROOM_" + std::to_string(room));
    if (RoomLabel->text() != text) RoomLabel->SetText(std::move(text));
    if (!PlacesLabel) return;
    std::string places = ui::Loc("TEAM_UI_PLACES") + std::to_string(TeamPlacesTaken()) + " / " +
                         std::to_string(GM().Model().team.max_team);
    if (PlacesLabel->text() != places) PlacesLabel->SetText(std::move(places));
}

void TeamOfficeController::ShowTeam() {
    Show(TeamPanel, true);
}

void TeamOfficeController::AddEmployer(int place) {
    // A hire fills the first free place whichever place asked.
    (void)place;
    Show(EmployerPanel, true);
}

// Remembers the place in _place_tmp, which UpgradeEmployer reads later. A place outside the list
// returns before anything changes, so an open card keeps its own place.
void TeamOfficeController::ShowEmployerInfo(int place) {
    const TeamMemeber* m = MemberAt(place);
    if (!m) return;
    _place_tmp = place;
    Show(EmployerInfoPanel, true);
    if (EmpAva) EmpAva->sprite = TeamAvatar(Avatars, m->skin, EmpAva->sprite);
    Set(EmpName, m->name);
    Set(EmpEnergy, std::to_string(m->energy) + " / " + std::to_string(m->energy_max));
    Set(EmpLevel, FormatFigure(m->level) + " " + ui::Loc("TEAM_PFX1"));
    Set(EmpSalary, "$" + FormatFigure(m->salary) + " / " + ui::Loc("TEAM_PFX0"));
    Set(EmpPower, FormatFigure(m->power) + " " + ui::Loc("TEAM_PFX2"));
    Set(EmpUpgradePrice, ui::Money(m->update_price));
}

void TeamOfficeController::UpgradeEmployer() {
    const Purchase result = GM().BuyTeamUpgrade(_place_tmp);
    ui::PurchaseFeedback feedback = Feedback();
    // Changes only this local copy; an office purchase takes its own from Feedback() and keeps the
    // usual sound.
    feedback.sound = Sfx::Success;
    if (!ui::React(result, feedback)) {
        // The place was emptied (quit unpaid) while the card stayed open.
        if (result != Purchase::NoMoney) Show(EmployerInfoPanel, false);
        return;
    }
    if (context) context->Play(Sfx::Coin);
    Notice(EmployerUpdated);
    Show(EmployerInfoPanel, false);
}

// Only asks: the holiday starts in ConfirmHolliday. _place_tmp is shared with the employee card
// and the dismissal, so the last of them to be opened decides which place a confirmation acts on.
void TeamOfficeController::GoToHoliday(int place) {
    _place_tmp = place;
    Show(EmployerHollydayPanel, true);
}

void TeamOfficeController::ConfirmHolliday() {
    Show(EmployerHollydayPanel, false);
    // Looked up again because the place may have been emptied while the question was open. In that
    // case the panel just closes.
    const TeamMemeber* m = MemberAt(_place_tmp);
    if (m && m->has_employer) GM().GoToHolliday(_place_tmp);
}

void TeamOfficeController::KickEmployer(int place) {
    _place_tmp = place;
    Show(EmployerKickPanel, true);
}

void TeamOfficeController::ConfirmKickout() {
    const TeamMemeber* m = MemberAt(_place_tmp);
    // The notice and the sound belong to a real dismissal. If the place has emptied meanwhile,
    // only the panel closes.
    if (m && m->has_employer) {
        GM().KickOutTeam(_place_tmp);
        Notice(EmployerKicked);
        if (context) context->Play(Sfx::Dismissed);
    }
    Show(EmployerKickPanel, false);
}

void TeamOfficeController::ShowOfficesUI() {
    Show(OfficeUI, true);
    // A card hidden once its office was bought comes back if a loaded game does not own it.
    for (OfficeItemUI* card : OfficeCards) card->UpdateItem();
}

void TeamOfficeController::BuyOffice(int office) {
    // A refused purchase leaves the shop as it is, apart from what the feedback does. Only a
    // successful one closes the shop and the window hosting it.
    if (!ui::React(GM().BuyOffice(office), Feedback())) return;
    Show(OfficeUI, false);
    Show(StatePanelGen, false);
}

void TeamOfficeController::OpenSwitchOffice() {
    if (!OfficeSwitcherPanel) return;
    // The same button opens and closes the switcher.
    if (OfficeSwitcherPanel->active_self()) {
        OfficeSwitcherPanel->SetActive(false);
        return;
    }
    OfficeSwitcherPanel->SetActive(true);
    // Entry 0 is the starting room, which needs no purchase, so entry k stands for office k - 1.
    // These flags must be set before the count below, which relies on them.
    Show(OfficeSwitchers[0], true);
    for (int k = 1; k <= 4; ++k)
        Show(OfficeSwitchers[static_cast<std::size_t>(k)], OfficeOwned(k - 1));
    // The rooms shown sit side by side, centred, whichever offices were bought.
    int shown = 0;
    for (engine::SceneObject* o : OfficeSwitchers) shown += o && o->active_self() ? 1 : 0;
    constexpr float kWidth = 224.0f, kGap = 20.0f;
    // x is the middle of the first card. With three rooms shown the row is 3 * 224 + 2 * 20 = 712
    // wide, so x starts at -356 + 112 = -244 and the next cards land at 0 and 244. A single room
    // gives 0.
    float x = -(static_cast<float>(shown) * kWidth + static_cast<float>(shown - 1) * kGap) / 2.0f +
              kWidth / 2.0f;
    for (engine::SceneObject* o : OfficeSwitchers) {
        if (!o || !o->active_self()) continue;
        o->rect = engine::RectTransform::At({0.5f, 0.0f}, {x, 120.0f}, {kWidth, 300.0f});
        x += kWidth + kGap;
    }
}

void TeamOfficeController::SwitchToOffice(int office) {
    Show(OfficeSwitcherPanel, false);
    GM().SwitchToOffice(office);
}

void TeamOfficeController::ShowBankOver() {
    for (engine::SceneObject* w :
         {TeamPanel, EmployerPanel, EmployerInfoPanel, OfficeUI, StatePanelGen})
        Show(w, false);
    if (context && context->show_funds) context->show_funds();
}

// Starts from the office's feedback, or a default one without a context, and replaces the funds
// step in both cases so that the team's windows close first. The callback holds this controller,
// so the feedback must not outlive it.
ui::PurchaseFeedback TeamOfficeController::Feedback() {
    ui::PurchaseFeedback feedback = context ? context->Feedback() : ui::PurchaseFeedback{};
    feedback.funds = [this] { ShowBankOver(); };
    return feedback;
}

void TeamOfficeController::Notice(engine::SceneObject* notice) {
    if (!notice) return;
    // Shown before the animation is started on it. A notice without an Animator still appears.
    Show(notice, true);
    if (auto* anim = notice->GetComponent<engine::Animator>()) anim->Play("Show");
}

}  // namespace quill
