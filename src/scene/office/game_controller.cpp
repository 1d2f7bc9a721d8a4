// GameController: start of the office, its frame loop, and the manager's events wired to the views.
#include "scene/office/game_controller.h"

#include "core/game_manager.h"
#include "scene/office/office_audio.h"
#include "scene/office/room/hud_labels.h"
#include "scene/office/room/office_rooms.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;
using ui::ShowAndPlay;

GameController::GameController(office::OfficeAudio& audio) : audio_(audio) {}

void GameController::Attach(OfficeRooms& rooms, HudViews& hud) {
    rooms_ = &rooms;
    hud_ = &hud;
}

void GameController::Awake() {
    away_at_open_ = GM().SecondsAway();
}

void GameController::Start() {
    GameManager& gm = GM();
    stats_window_ = scene().Find("Canvas/StatsPanel");
    audio_._playRandomMusic();
    _setupGameState();
    gm.SetOnMap(false);
    const auto& w = gm.Model().work_info;
    if (w.work_started) {
        if (w.is_contract) {
            _startContract();
        } else if (w.is_education) {
            _startEdu();
        } else if (w.is_research) {
            _startResearch();
        } else if (w.is_project) {
            _startProject();
        }
    }
    auto on = [this](Event& e, void (GameController::*handler)()) {
        subs_.push_back(e.add([this, handler] { (this->*handler)(); }));
    };
    on(gm.OnLevelChanged, &GameController::NewLevelAchieved);
    on(gm.OnContractsUpdated, &GameController::_newContractsGenerated);
    on(gm.OnContractStarted, &GameController::_startContract);
    on(gm.OnContractProcessed, &GameController::_updateContract);
    on(gm.OnContractEnded, &GameController::_endContract);
    on(gm.OnEducationStarted, &GameController::_startEdu);
    on(gm.OnEducationProcess, &GameController::_updateEdu);
    on(gm.OnEducationEnded, &GameController::_endEdu);
    on(gm.OnDayChanged, &GameController::_PlayPurchaseSound);
    on(gm.OnResearchStarted, &GameController::_startResearch);
    on(gm.OnResearchProcess, &GameController::_updateResearch);
    on(gm.OnResearchEnded, &GameController::_endResearch);
    subs_.push_back(gm.OnTeamTaked.add([this] { rooms_->_updateTeamChairs(); }));
    subs_.push_back(gm.OnRoomObjectsChanged.add([this] { rooms_->_UpdateRoomObjects(); }));
    on(gm.OnResPointsAdded, &GameController::_IdeaAdded);
    on(gm.OnProjectStarted, &GameController::_startProject);
    on(gm.OnProjectProcess, &GameController::_updatePtoject);
    on(gm.OnProjectEnded, &GameController::_endProject);
    rooms_->_updateTeamChairs();
    rooms_->_UpdateRoomObjects();
    _GetOfflineEarnings();
}

void GameController::Update() {
    const GameManager& gm = GM();
    const auto& p = gm.Model().player_info;
    // The work loop comes back with the map closed during work; it ends with the work.
    if (!p.is_work) {
        if (engine::AudioSource* work_loop = audio_.sounds().Get(Sfx::Work);
            work_loop && work_loop->IsPlaying())
            work_loop->Stop();
    }

    if (ActionButton) {
        if (stats_window_ && stats_window_->active_self()) {
            Show(ActionButton, false);
        } else if (p.is_chating || p.is_playing || p.is_work || p.is_sleep) {
            Show(ActionButton, true);
            Show(ActionLayer[0], p.is_chating);
            Show(ActionLayer[1], p.is_sleep);
            Show(ActionLayer[2], p.is_playing);
            Show(ActionLayer[3], p.is_work);
        } else {
            Show(ActionButton, false);
        }
    }
}

void GameController::_setupGameState() {
    hud_->ShowAvatar();
    rooms_->ShowAvatar();
}

void GameController::_IdeaAdded() {
    rooms_->ShowIdea();
    PlaySound(Sfx::LevelUp);
}

void GameController::_PlayPurchaseSound() {
    if (GM().Model().business.has_bar) PlaySound(Sfx::Coin);
}

void GameController::_newContractsGenerated() {
    GameManager& gm = GM();
    if (!gm.Model().work_info.has_new_contracts || gm.Model().player_info.tutorial_launched) return;
    gm.SetHasNewContracts(false);
    ShowAndPlay(NewLabels[1]);
    gm.SaveGame();
}

void GameController::PlaySound(Sfx sfx) {
    audio_.sounds().Play(sfx);
}

}  // namespace quill
