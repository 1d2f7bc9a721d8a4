// The sources of the game's sound effects.
#include "scene/widgets/sfx.h"

namespace quill {

namespace {

// ClipOf indexes kSfxClips by the enum's value without searching, so a row out of place would hand
// an effect another one's clip. Entry i therefore has to carry the value i, checked while
// compiling.
constexpr bool TableInOrder() {
    for (std::size_t i = 0; i < kSfxClips.size(); ++i) {
        if (static_cast<std::size_t>(kSfxClips[i].sfx) != i) return false;
    }
    return true;
}
static_assert(TableInOrder(), "kSfxClips lists the effects in the order of Sfx");

}  // namespace

void SfxSources::Build(engine::SceneObject& audio, std::initializer_list<Sfx> effects) {
    for (Sfx sfx : effects) {
        const SfxClip& clip = ClipOf(sfx);
        auto& source = audio.CreateChild(clip.name).AddComponent<engine::AudioSource>(clip.clip);
        source.SetLoop(clip.loop);
        // An effect built a second time takes over its slot, and Play and Stop then reach only the
        // newer source.
        sources_[static_cast<std::size_t>(sfx)] = &source;
    }
}

void SfxSources::BuildAll(engine::SceneObject& audio) {
    for (const SfxClip& clip : kSfxClips) Build(audio, {clip.sfx});
}

void SfxSources::Play(Sfx sfx) const {
    if (engine::AudioSource* source = Get(sfx)) source->Play();
}

void SfxSources::Stop(Sfx sfx) const {
    if (engine::AudioSource* source = Get(sfx)) source->Stop();
}

// Reaches the sources built so far; Build sets no volume, so call this after it.
void SfxSources::SetVolume(float volume) const {
    for (engine::AudioSource* source : sources_) {
        if (source) source->SetVolume(volume);
    }
}

}  // namespace quill
