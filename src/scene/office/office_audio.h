// The office's sound: the effect slots, the playlist, the work loop that ends with the work, and
// the menu's music and sound switches, which may change while the office is open.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/scene.h"
#include "scene/widgets/sfx.h"

namespace quill::office {

class OfficeAudio final : public engine::Component {
  public:
    // The music's source and the effect slots, as children of this component's object.
    void Build();
    const SfxSources& sounds() const { return sounds_; }
    // A spoken tutorial page follows the sound switch like the effects.
    void AddVoice(engine::AudioSource* voice) { voices_.push_back(voice); }

    // Starts the playlist on a random piece.
    void _playRandomMusic();
    const std::vector<std::string>& music_clips() const { return music_clips_; }
    int current_music() const { return current_music_; }
    engine::AudioSource* music_source() const { return music_source_; }

  protected:
    void Update() override;

  private:
    // Hands over to the next piece once one has ended.
    void _detectMusicEnds();

    SfxSources sounds_;
    engine::AudioSource* music_source_ = nullptr;
    std::vector<std::string> music_clips_;
    int current_music_ = -1;
    std::vector<engine::AudioSource*> voices_;
};

}  // namespace quill::office
