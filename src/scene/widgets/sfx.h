// The game's sound effects by name, the one table of the clip each plays, and their sources.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/audio.h"
#include "engine/scene.h"

namespace quill {

// Every effect a scene plays; the office builds them all, the menu its tap and impact.
enum class Sfx : std::size_t {
    Tap,
    Impact,
    Coin,        // a purchase or a reward; each new day while the bar is owned
    LevelUp,     // a new level, research points
    Work,        // the work loop, back on when the map closes during work
    Progress,    // a work bar advances
    Map,         // the map's ambience
    Bar,         // the bar's ambience
    Success,     // an employee upgraded, the PC repaired or tuned
    Fail,        // the PC's tuning failed
    Mall,        // the mall's ambience
    Consulting,  // the consulting office's ambience
    Dismissed,   // an employee dismissed
    Leave,       // an employee left on his own
    Typing,      // the player's keyboard at the desk
    Snoring,     // the player asleep
    Quest,       // a quest's reward collected
};

struct SfxClip {
    Sfx sfx;
    const char* name;  // of its scene object
    const char* clip;
    bool loop = false;  // an ambience or a loop plays until it is stopped
};

inline constexpr std::array kSfxClips{
    SfxClip{Sfx::Tap, "Tap", "sfx/tap"},
    SfxClip{Sfx::Impact, "Impact", "sfx/impact"},
    SfxClip{Sfx::Coin, "Coin", "sfx/coin"},
    SfxClip{Sfx::LevelUp, "LevelUp", "sfx/levelup"},
    SfxClip{Sfx::Work, "Work", "sfx/work", true},
    SfxClip{Sfx::Progress, "Progress", "sfx/tick"},
    SfxClip{Sfx::Map, "Map", "ambience/map", true},
    SfxClip{Sfx::Bar, "Bar", "ambience/bar", true},
    SfxClip{Sfx::Success, "Success", "sfx/success"},
    SfxClip{Sfx::Fail, "Fail", "sfx/fail"},
    SfxClip{Sfx::Mall, "Mall", "ambience/mall", true},
    SfxClip{Sfx::Consulting, "Consulting", "ambience/consulting", true},
    SfxClip{Sfx::Dismissed, "Dismissed", "sfx/dismissed"},
    SfxClip{Sfx::Leave, "Leave", "sfx/leave"},
    SfxClip{Sfx::Typing, "Typing", "sfx/typing", true},
    SfxClip{Sfx::Snoring, "Snoring", "sfx/snore", true},
    SfxClip{Sfx::Quest, "Quest", "sfx/quest"},
};

constexpr const SfxClip& ClipOf(Sfx sfx) {
    return kSfxClips[static_cast<std::size_t>(sfx)];
}

// One source per effect; an effect the scene did not build is silent.
class SfxSources final {
  public:
    // Children of `audio` named after the effects, each with its table clip.
    void Build(engine::SceneObject& audio, std::initializer_list<Sfx> effects);
    void BuildAll(engine::SceneObject& audio);

    engine::AudioSource* Get(Sfx sfx) const { return sources_[static_cast<std::size_t>(sfx)]; }
    void Play(Sfx sfx) const;
    void Stop(Sfx sfx) const;
    void SetVolume(float volume) const;

  private:
    std::array<engine::AudioSource*, kSfxClips.size()> sources_{};
};

}  // namespace quill
