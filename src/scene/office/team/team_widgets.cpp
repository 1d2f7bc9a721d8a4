// The team's widgets: the hire browser, a team place's card and an office card of the office shop.
#include "scene/office/team/team_widgets.h"

#include <array>

#include "core/game_manager.h"
#include "engine/animator.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;

namespace {

// Writes only when the text differs, because EmployerPlaceUI refills its labels on every frame.
void Set(engine::Text* label, std::string text) {
    if (label && label->text() != text) label->SetText(std::move(text));
}

// A model from outside may hold fewer places than the team's desks.
const TeamMemeber* MemberAt(int place) {
    const auto& members = GM().Model().team.members;
    if (place < 0 || place >= static_cast<int>(members.size())) return nullptr;
    return &members[static_cast<std::size_t>(place)];
}

}  // namespace

bool TeamHiringOpen() {
    return GM().GetHiringGate() == GameManager::HiringGate::Open;
}

int TeamPlacesTaken() {
    int taken = 0;
    // Counts the flags and not the list's size, since the list also holds empty places.
    for (const TeamMemeber& m : GM().Model().team.members) taken += m.has_employer ? 1 : 0;
    return taken;
}

// The pictures are not stored in skin order: skin 0 shows entry 2, skin 1 entry 0, skin 2 entry 1
// and skin 3 entry 3. Reordering the avatar list means changing this table too.
int TeamAvatarIndex(int skin) {
    static constexpr std::array<int, 4> kBySkin{2, 0, 1, 3};
    if (skin < 0 || skin >= static_cast<int>(kBySkin.size())) return -1;
    return kBySkin[static_cast<std::size_t>(skin)];
}

std::string TeamAvatar(const std::vector<std::string>& avatars, int skin,
                       const std::string& current) {
    const int i = TeamAvatarIndex(skin);
    // The list may be shorter than the table expects. With three pictures, skin 3 maps to entry 3,
    // which is out of range, so the current picture stays.
    if (i < 0 || i >= static_cast<int>(avatars.size())) return current;
    return avatars[static_cast<std::size_t>(i)];
}

// ------------------------------------------------------------------ hire browser

void TeamHireUI::Start() {
    // From here on OnEnable refreshes the browser at each opening; before this it leaves the first
    // fill to Start.
    started_ = true;
    GameManager& gm = GM();
    // An updated list may hold other people at the same index, so paging starts again from the
    // first. The hire handler below keeps the index and only redraws.
    on_team_updated_ = gm.OnTeamUpdated.add([this] {
        currentTeamID = 0;
        UpdateCurrentTeam();
    });
    on_team_taked_ = gm.OnTeamTaked.add([this] { UpdateCurrentTeam(); });
    // The texts are put together in code, so a language change has to rebuild them. Without a
    // locale manager there is nothing to subscribe to.
    if (GameManager::Locale())
        on_locale_ =
            GameManager::Locale()->OnLocaleChanged.Subscribe([this] { UpdateCurrentTeam(); });
    currentTeamID = 0;
    UpdateCurrentTeam();
}

void TeamHireUI::OnEnable() {
    if (!started_) return;  // Start does the first fill
    currentTeamID = 0;
    UpdateCurrentTeam();
}

// Redraws the whole browser from the model, starting with the places count, which is shown with or
// without candidates. Anything that changes currentTeamID must call this afterwards.
void TeamHireUI::UpdateCurrentTeam() {
    const auto& team = GM().Model().team;
    const auto& candidates = team.available_team;
    const int taken = TeamPlacesTaken();
    Set(TeamPlacesUI,
        ui::Loc("TEAM_UI_PLACES") + std::to_string(taken) + " / " + std::to_string(team.max_team));
    if (candidates.empty()) {
        Show(TeamUI, false);
        Show(NoTeamUI, true);
        // An empty list has several causes. The level and tutorial gates each get their own
        // message, and any other gate value, Open included, means that there are simply no
        // candidates.
        const auto gate = GM().GetHiringGate();
        if (gate == GameManager::HiringGate::Level) {
            Set(NoTeamText, ui::Loc("TEAM_UI_GATE_LEVEL"));
        } else if (gate == GameManager::HiringGate::Tutorial) {
            Set(NoTeamText, ui::Loc("TEAM_UI_GATE_TUTORIAL"));
        } else {
            Set(NoTeamText, ui::Loc("TEAM_UI_NO_CANDIDATES"));
        }
        return;
    }
    Show(TeamUI, true);
    Show(NoTeamUI, false);
    // With 4 places taken of 4 the hire button is disabled and the full notice shows, but the
    // candidates can still be paged through.
    const bool room = taken < team.max_team;
    if (HireTeam) HireTeam->SetInteractable(room);
    Show(TeamFullUI, !room);
    // With a single candidate both arrows would lead back to the same person.
    const bool paging = candidates.size() >= 2;
    if (NextTeam) NextTeam->SetInteractable(paging);
    if (PrevTeam) PrevTeam->SetInteractable(paging);
    if (currentTeamID < 0 || currentTeamID >= static_cast<int>(candidates.size())) return;

    const TeamMemeber& c = candidates[static_cast<std::size_t>(currentTeamID)];
    if (!c.has_employer) return;
    if (TeamAva) TeamAva->sprite = TeamAvatar(Avatars, c.skin, TeamAva->sprite);
    Set(TeamNameUI, c.name);
    // A candidate always comes rested.
    Set(TeamEnergyUI, std::to_string(c.energy_max) + " / " + std::to_string(c.energy_max));
    Set(TeamLevelUI, std::to_string(c.level) + " " + ui::Loc("TEAM_PFX1"));
    Set(TeamSalaryUI, "$" + FormatFigure(c.salary) + " / " + ui::Loc("TEAM_PFX0"));
    Set(TeamPowerUI, FormatFigure(c.power) + " " + ui::Loc("TEAM_PFX2"));
}

void TeamHireUI::SwitchNext() {
    const int n = static_cast<int>(GM().Model().team.available_team.size());
    // An empty list would make the remainder below a division by zero.
    if (n == 0) return;
    currentTeamID = (currentTeamID + 1) % n;
    UpdateCurrentTeam();
}

void TeamHireUI::SwitchPrev() {
    const int n = static_cast<int>(GM().Model().team.available_team.size());
    if (n == 0) return;
    // Adding n keeps the value from going negative: from index 0 of 3 this gives (0 - 1 + 3) % 3 =
    // 2, the last candidate. Without it C++ would yield -1.
    currentTeamID = (currentTeamID - 1 + n) % n;
    UpdateCurrentTeam();
}

void TeamHireUI::TakeTeam() {
    // The button is disabled when nobody can be hired; a tap that slips through is refused.
    if (!ui::React(GM().HireTeam(currentTeamID), Feedback ? Feedback() : ui::PurchaseFeedback{}))
        return;
    if (EmployerDone) {
        Show(EmployerDone, true);
        if (auto* anim = EmployerDone->GetComponent<engine::Animator>()) anim->Play("Show");
    }
    Show(Browser, false);
}

void EmployerPlaceUI::UpdatePanels() {
    const TeamMemeber* m = MemberAt(place_id);
    // The employee is checked before the limit, so someone already at this place is shown whatever
    // max_team says. Only an empty place is split into free and locked: with max_team 3, places 0
    // to 2 are free and place 3 is locked.
    if (!m || !m->has_employer) {
        const bool unlocked = place_id < GM().Model().team.max_team;
        Show(NoEmployerUI, unlocked);
        Show(LockedUI, !unlocked);
        Show(ActionCaller, false);
        return;
    }
    Show(NoEmployerUI, false);
    Show(LockedUI, false);
    Show(ActionCaller, true);
    if (EmployerAva) EmployerAva->sprite = TeamAvatar(Avatars, m->skin, EmployerAva->sprite);
    Set(EmployerName, m->name);
    Set(EmployerLevel, FormatFigure(m->level) + " " + ui::Loc("TEAM_PFX1"));
    // Holiday comes first: someone away is shown as such even while work is running.
    const char* state = m->in_otpusk                          ? "EMPLOYER_STATE0"
                        : GM().Model().work_info.work_started ? "EMPLOYER_STATE1"
                                                              : "EMPLOYER_STATE2";
    Set(EmployerState, ui::Loc(state));
    // The card is narrow: the icon says what the number is, the employee card spells it out.
    Set(EmployerPower, FormatFigure(m->power));
    Set(EmployerSalary, "$" + FormatFigure(m->salary) + " / " + ui::Loc("TEAM_PFX0"));
    Set(EmployerEnergy, std::to_string(m->energy) + " / " + std::to_string(m->energy_max));
    if (MoodBar) {
        // Cast before dividing, since 30 / 100 in integers would give 0 instead of 0.3. A maximum
        // of zero gives an empty bar and avoids the division.
        const float fill = m->energy_max > 0
                               ? static_cast<float>(m->energy) / static_cast<float>(m->energy_max)
                               : 0.0f;
        MoodBar->SetFillAmount(fill);
    }
    // Someone already on holiday cannot be sent again.
    if (InOtpusk) InOtpusk->SetInteractable(!m->in_otpusk);
}

// ------------------------------------------------------------------ office card

void OfficeItemUI::Start() {
    // The children are looked up before the first UpdateItem, which needs the locker, and the flag
    // set last keeps OnEnable from refreshing the card earlier than that.
    buy_button = object().FindChild("BuyResearch");
    locker = object().FindChild("LockContainer");
    UpdateItem();
    is_initialized = true;
}

void OfficeItemUI::OnEnable() {
    if (is_initialized) UpdateItem();
}

void OfficeItemUI::UpdateItem() {
    const GameManager& gm = GM();
    // Texts joined with numbers are set here, so a language switch shows at the next opening.
    if (auto* places = object().FindChild("Places")) {
        Set(places->GetComponent<engine::Text>(),
            "+" + std::to_string(team_places) + " " + ui::Loc("TEAM_UI_PLACES_SFX"));
    }
    if (locker && locker->FindChild("Text")) {
        Set(locker->FindChild("Text")->GetComponent<engine::Text>(),
            ui::Loc("AVAILABLE_FROM") + std::to_string(level_need) + ui::Loc("AVAILABLE_FROM2"));
    }
    // Reaching the level exactly unlocks the card: at level_need 5 the lock shows at level 4 and
    // is gone at 5.
    Show(locker, gm.Model().player_info.level < level_need);
    // With offices 0 and 1 bought, only cards 2 and 3 remain in the shop. Once all four are bought
    // every card returns, with its "Owned" mark in place of the buy button.
    bool all = true;
    for (int k = 0; k < 4; ++k) all = all && gm.IsOfficeOwned(k);
    const bool bought = gm.IsOfficeOwned(office_id);
    // A bought office leaves the shop, until every one is bought: then it shows them all.
    Show(&object(), all || !bought);
    Show(object().FindChild("BuyResearch"), !bought);
    Show(object().FindChild("Owned"), bought);
}

}  // namespace quill
