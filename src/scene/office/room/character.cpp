// The player's figure: its three looks follow the activity flags, with the fader on each change.
#include "scene/office/room/character.h"

#include "core/game_manager.h"
#include "scene/office/room/room_objects.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace {

void Restart(engine::SceneObject* o) {
    if (!o) return;
    o->SetActive(true);
    if (auto* anim = o->GetComponent<engine::Animator>()) anim->Play(anim->CurrentState());
    // Shown again before it went: its time to go starts anew.
    if (auto* hider = o->GetComponent<ObjectDestroyer>()) hider->DestroyObject();
}

void StopLoop(engine::AudioSource* s) {
    if (s && s->IsPlaying()) s->Stop();
}

void PlayLoop(engine::AudioSource* s) {
    if (s && !s->IsPlaying()) s->Play();
}

}  // namespace

CharacterController::Look CharacterController::WantedLook() {
    const auto& p = GM().Model().player_info;
    if (p.is_sleep) return Look::Sleep;
    if (p.is_work || p.is_playing || p.is_chating) return Look::Work;
    return Look::Idle;
}

void CharacterController::Start() {
    GameManager& gm = GM();
    for (Event* e :
         {&gm.OnContractStarted, &gm.OnContractEnded, &gm.OnPlayerSleep, &gm.OnPlayerChating,
          &gm.OnPlayerPlay, &gm.OnEducationStarted, &gm.OnEducationEnded, &gm.OnResearchStarted,
          &gm.OnResearchEnded, &gm.OnProjectStarted, &gm.OnProjectEnded})
        subs_.push_back(e->add([this] { CheckState(); }));
    CheckState();
}

// A figure shown again (another avatar chosen, the scene back from the map) shows the look of now.
void CharacterController::OnEnable() {
    if (!subs_.empty()) CheckState();
}

void CharacterController::OnDestroy() {
    subs_.clear();
}

void CharacterController::CheckState() {
    // The figure of another avatar is hidden: it neither looks nor sounds.
    if (!object().ActiveInHierarchy()) return;
    ShowLook(WantedLook());
}

void CharacterController::ShowLook(Look look) {
    look_ = look;
    Restart(FaderObject);
    ui::Show(IdlePlayer, false);
    ui::Show(WorkPlayer, false);
    for (engine::SceneObject* fx : {WorkFX, PlayFX, SleepFX, ChatFX}) ui::Show(fx, false);
    const auto& p = GM().Model().player_info;
    switch (look) {
        case Look::Sleep:
            ui::Show(WorkPlayer, true);
            if (_anim) _anim->Play("Sleep");
            StopLoop(KeyboardSound);
            PlayLoop(SnoreSounds);
            ui::Show(SleepFX, true);
            break;
        case Look::Work:
            ui::Show(WorkPlayer, true);
            if (_anim) _anim->Play("Work");
            StopLoop(SnoreSounds);
            PlayLoop(KeyboardSound);
            ui::Show(p.is_chating ? ChatFX : p.is_playing ? PlayFX : WorkFX, true);
            break;
        case Look::Idle:
            ui::Show(IdlePlayer, true);
            if (_anim) _anim->Play("Idle");
            StopLoop(KeyboardSound);
            StopLoop(SnoreSounds);
            break;
    }
}

}  // namespace quill
