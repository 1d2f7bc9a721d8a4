// The office's sound: effects, the playlist and the switches of the menu.
#include "scene/office/office_audio.h"

#include "core/game_manager.h"
#include "platform/platform.h"

namespace quill::office {

void OfficeAudio::Build() {
    engine::SceneObject& music = object().CreateChild("Music");
    music_source_ = &music.AddComponent<engine::AudioSource>("", true);
    // Played in turn from a random start; each ends on a chord the next one opens from.
    music_clips_ = {"music/office_desk_light", "music/office_rain", "music/office_deadline"};
    sounds_.BuildAll(object());
}

void OfficeAudio::Update() {
    const SettingsModel& settings = GameManager::Instance()->Settings();
    // The pieces are mastered to one loudness with the effects under them, so the office plays
    // them at the menu's full volume.
    if (music_source_) music_source_->SetVolume(settings.music ? 1.0f : 0.0f);
    const float volume = settings.sounds ? 1.0f : 0.0f;
    sounds_.SetVolume(volume);
    for (auto* voice : voices_) voice->SetVolume(volume);
    // The work loop comes back with the map closed during work; it ends with the work.
    if (!GameManager::Instance()->Model().player_info.is_work) {
        if (engine::AudioSource* work_loop = sounds_.Get(Sfx::Work);
            work_loop && work_loop->IsPlaying())
            work_loop->Stop();
    }
    _detectMusicEnds();
}

void OfficeAudio::_playRandomMusic() {
    if (music_clips_.empty() || !music_source_) return;
    const int n = static_cast<int>(music_clips_.size());
    // Drawn apart from the game's own draws, seeded by the clock, so the playlist's length
    // never changes which offers or events a seeded game meets.
    engine::Random draws(static_cast<std::uint64_t>(engine::Clock::Now().ToSeconds()));
    current_music_ = n > 1 ? draws.Range(0, n - 1) : 0;
    music_source_->SetClip(music_clips_[static_cast<std::size_t>(current_music_)]);
    music_source_->Play();
}

void OfficeAudio::_detectMusicEnds() {
    if (!music_source_ || music_source_->IsPlaying() || current_music_ == -1) return;
    current_music_ = (current_music_ + 1) % static_cast<int>(music_clips_.size());
    music_source_->SetClip(music_clips_[static_cast<std::size_t>(current_music_)]);
    music_source_->Play();
}

}  // namespace quill::office
