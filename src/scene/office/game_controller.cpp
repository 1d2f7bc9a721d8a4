// GameController: start of the office, its frame loop, music, the avatar and the room decorations.
#include "scene/office/game_controller.h"

#include "core/game_manager.h"
#include "scene/office/room/office_rooms.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;
using ui::ShowAndPlay;

void GameController::Awake() {
    away_at_open_ = GM().SecondsAway();
}

void GameController::Start() {
    GameManager& gm = GM();
    stats_window_ = scene().Find("Canvas/StatsPanel");
    _playRandomMusic();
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
    on(gm.OnTeamTaked, &GameController::_updateTeamChairs);
    on(gm.OnRoomObjectsChanged, &GameController::_UpdateRoomObjects);
    on(gm.OnResPointsAdded, &GameController::_IdeaAdded);
    on(gm.OnProjectStarted, &GameController::_startProject);
    on(gm.OnProjectProcess, &GameController::_updatePtoject);
    on(gm.OnProjectEnded, &GameController::_endProject);
    _updateTeamChairs();
    _UpdateRoomObjects();
    _GetOfflineEarnings();
}

void GameController::Update() {
    const GameManager& gm = GM();
    const auto& p = gm.Model().player_info;
    if (!_music_checking) _detectMusicEnds();
    // The work loop comes back with the map closed during work; it ends with the work.
    if (!p.is_work) {
        if (engine::AudioSource* work_loop = sounds.Get(Sfx::Work);
            work_loop && work_loop->IsPlaying())
            work_loop->Stop();
    }
    Show(PCRepairNoty, gm.Model().room_state.is_damaged);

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

    const bool e = p.energizer_time < 1;
    const bool falling[5] = {!p.is_chating && !p.is_playing && e, e, !p.is_sleep && e,
                             !p.is_sleep && e, !p.is_chating && e};
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i]) States[i]->sprite = StatesIndicators[falling[i] ? 1 : 0];
    }
}

void GameController::_playRandomMusic() {
    if (musicClips.empty() || !musicSource) return;
    const int n = static_cast<int>(musicClips.size());
    // Drawn apart from the game's own draws, seeded by the clock, so the playlist's length
    // never changes which offers or events a seeded game meets.
    engine::Random draws(static_cast<std::uint64_t>(engine::Clock::Now().ToSeconds()));
    current_music = n > 1 ? draws.Range(0, n - 1) : 0;
    musicSource->SetClip(musicClips[static_cast<std::size_t>(current_music)]);
    musicSource->Play();
}

void GameController::_detectMusicEnds() {
    if (!musicSource || musicSource->IsPlaying() || current_music == -1 || musicClips.empty())
        return;
    _music_checking = true;
    current_music = (current_music + 1) % static_cast<int>(musicClips.size());
    musicSource->SetClip(musicClips[static_cast<std::size_t>(current_music)]);
    musicSource->Play();
    _music_checking = false;
}

void GameController::_setupGameState() {
    const int avatar = GM().Model().player_info.avatar;
    if (AvatarContainer && avatar >= 0 && avatar < static_cast<int>(Avatars.size())) {
        AvatarContainer->sprite = Avatars[static_cast<std::size_t>(avatar)];
    }
    for (std::size_t i = 0; i < player_controllers.size(); ++i) {
        Show(player_controllers[i], static_cast<int>(i) == avatar);
    }
}

void GameController::_UpdateRoomObjects() {
    const auto& s = GM().Model().game_state;
    for (auto* o : boombox_objects) Show(o, s.has_boombox);
    for (auto* o : lamp_objects) Show(o, s.has_lamp);
    for (auto* o : posters_objects) Show(o, s.has_posters);
    Show(cat_object, s.has_kitty);
    Show(stickers_objects, s.has_stickers);
    Show(vinyl_objects, s.has_vinyl);
}

void GameController::_updateTeamChairs() {
    const GameManager& gm = GM();
    const auto& members = gm.Model().team.members;
    for (std::size_t i = 0; i < Chairs.size(); ++i) {
        engine::SceneObject* chair = Chairs[i];
        if (!chair) continue;
        const TeamMemeber* m = i < members.size() ? &members[i] : nullptr;
        const GameManager::TeamDesk desk = gm.TeamDeskOf(static_cast<int>(i));
        const std::vector<engine::Vec2>* desks =
            desk.room > 0 ? &RoomPlans()[static_cast<std::size_t>(desk.room)].desks : nullptr;
        // A place no owned office has a desk for stays empty, as a save edited by hand may ask.
        const bool seated =
            m && m->has_employer && desks && desk.desk < static_cast<int>(desks->size());
        Show(chair, seated);
        if (!seated) continue;
        const RoomBox at = ChairAt(desk.room, (*desks)[static_cast<std::size_t>(desk.desk)]);
        chair->rect.position = {at.x, at.y};
        chair->rect.size = {at.w, at.h};
        for (int k = 0; k < 4; ++k)
            Show(chair->FindChild("Worker" + std::to_string(k)), k == m->skin);
    }
}

void GameController::_IdeaAdded() {
    ShowAndPlay(IdeaIcon);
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
    sounds.Play(sfx);
}

}  // namespace quill
