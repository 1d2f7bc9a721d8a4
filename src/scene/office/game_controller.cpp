// GameController: start of the office, its frame loop, and the manager's events wired to the views.
#include "scene/office/game_controller.h"

#include "core/game_manager.h"
#include "scene/office/office_audio.h"
#include "scene/office/room/hud_labels.h"
#include "scene/office/room/office_rooms.h"
#include "scene/office/tutorial/tutorial_build.h"
#include "scene/office/tutorial/tutorial_flow.h"
#include "scene/office/work/work_panels.h"

namespace quill {

GameController::GameController(office::OfficeAudio& audio) : audio_(audio) {
    context_.sounds = &audio_.sounds();
    context_.show_funds = [this] { views_.work->ShowBank(); };
    context_.funds_shown = [this] { return views_.work->FundsShown(); };
    context_.job_running_rule = [this] { return views_.work->_ApplyRunningJobRule(); };
    context_.tutorial_next = [this] { GoToNextTutorial(); };
    context_.open = [this](office::OfficeWindow window) { views_.work->Open(window); };
}

// Has to come before Start, which dereferences the work, rooms and hud views without checking
// them.
void GameController::Attach(const office::OfficeViews& views) {
    views_ = views;
}

void GameController::Awake() {
    away_at_open_ = GM().SecondsAway();
}

void GameController::Start() {
    GameManager& gm = GM();
    office::WorkPanels& work = *views_.work;
    OfficeRooms& rooms = *views_.rooms;
    audio_._playRandomMusic();
    _setupGameState();
    gm.SetOnMap(false);
    // Called before the handlers below are added, so an ongoing job is picked up by this direct
    // call and not through the started events.
    work.ResumeRunningJob();
    // Each subscription is stored in subs_, so it is held as long as the controller and not just
    // for the length of Start. Handlers that capture work or rooms by reference refer to the view
    // objects themselves, not to the local names, and stay usable after Start returns as long as
    // those views exist.
    auto on = [this](Event& e, std::function<void()> handler) {
        subs_.push_back(e.add(std::move(handler)));
    };
    on(gm.OnLevelChanged, [this] { NewLevelAchieved(); });
    on(gm.OnContractsUpdated, [&work] { work._newContractsGenerated(); });
    on(gm.OnContractStarted, [&work] { work._startContract(); });
    on(gm.OnContractProcessed, [&work] { work._updateContract(); });
    on(gm.OnContractEnded, [&work] { work._endContract(); });
    on(gm.OnEducationStarted, [&work] { work._startEdu(); });
    on(gm.OnEducationProcess, [&work] { work._updateEdu(); });
    on(gm.OnEducationEnded, [&work] { work._endEdu(); });
    on(gm.OnDayChanged, [this] { _PlayPurchaseSound(); });
    on(gm.OnResearchStarted, [&work] { work._startResearch(); });
    on(gm.OnResearchProcess, [&work] { work._updateResearch(); });
    on(gm.OnResearchEnded, [&work] { work._endResearch(); });
    on(gm.OnTeamTaked, [&rooms] { rooms._updateTeamChairs(); });
    on(gm.OnRoomObjectsChanged, [&rooms] { rooms._UpdateRoomObjects(); });
    on(gm.OnResPointsAdded, [this] { _IdeaAdded(); });
    on(gm.OnProjectStarted, [&work] { work._startProject(); });
    on(gm.OnProjectProcess, [&work] { work._updatePtoject(); });
    on(gm.OnProjectEnded, [&work] { work._endProject(); });
    // The events report only later changes, so the chairs and room objects are brought in line
    // with the model once by hand.
    rooms._updateTeamChairs();
    rooms._UpdateRoomObjects();
    work._GetOfflineEarnings(away_at_open_);
}

void GameController::_setupGameState() {
    views_.hud->ShowAvatar();
    views_.rooms->ShowAvatar();
}

void GameController::_IdeaAdded() {
    views_.rooms->ShowIdea();
    PlaySound(Sfx::LevelUp);
}

// Bound to the day change: the coin is heard on each new day once the bar is owned, and not at all
// before.
void GameController::_PlayPurchaseSound() {
    if (GM().Model().business.has_bar) PlaySound(Sfx::Coin);
}

// The hints pointer is copied into the callback, so the callback does not go through the
// controller when it finally runs.
void GameController::NewLevelAchieved() {
    // Read after the panel's wait: the level may have moved on meanwhile.
    views_.work->NewLevelAchieved([hints = views_.hints] { hints->LevelReached(); });
}

void GameController::GoToNextTutorial() {
    // The tutorial is the one view that may be missing; the request is then dropped.
    if (views_.tutorial) views_.tutorial->GoToNextTutorial();
}

void GameController::PlaySound(Sfx sfx) {
    audio_.sounds().Play(sfx);
}

}  // namespace quill
