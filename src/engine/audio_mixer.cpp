// The SDL_mixer backend: effects on channels, one music stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "platform/platform.h"

namespace quill::engine {

namespace {

constexpr int kChannels = 32;
// An effect decodes whole: at 44.1 kHz stereo a second is 176 KB. A longer loop than this (a
// place's ambience, 4 MB) is let go when it stops, so only the place the player is in holds
// its sound; the work loop and the short effects stay decoded.
constexpr Uint32 kKeptChunkBytes = 2u << 20;

int MixVolume(float v) {
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

class MixerBackend final : public AudioBackend {
  public:
    MixerBackend() : owners_(kChannels, -1) { Mix_AllocateChannels(kChannels); }
    ~MixerBackend() override {
        // Playback halts before the chunks and music it reads are freed; the shutdown then undoes
        // OpenMixerBackend in reverse.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        for (auto& [path, music] : music_) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    long long PlayEffect(const std::filesystem::path& path, float volume, bool loop) override {
        Mix_Chunk* chunk = Chunk(path);
        if (!chunk) return -1;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return -1;
        Mix_Volume(channel, MixVolume(volume));
        // The generation tells a finished, reused channel from the one we started.
        const long long handle = (next_generation_++ << 8) | channel;
        owners_[static_cast<std::size_t>(channel)] = handle;
        return handle;
    }
    void StopEffect(long long handle) override {
        const int ch = Owned(handle);
        if (ch < 0) return;
        Mix_Chunk* chunk = Mix_GetChunk(ch);
        Mix_HaltChannel(ch);
        if (chunk && chunk->alen > kKeptChunkBytes) Forget(chunk);
    }
    void SetEffectVolume(long long handle, float volume) override {
        if (const int ch = Owned(handle); ch >= 0) Mix_Volume(ch, MixVolume(volume));
    }
    void PlayMusic(const std::filesystem::path& path, float volume, bool loop,
                   float position) override {
        Mix_Music* music = Music(path);
        if (!music) return;
        Mix_VolumeMusic(MixVolume(volume));
        Mix_PlayMusic(music, loop ? -1 : 1);
        if (position > 0.0f) Mix_SetMusicPosition(position);
    }
    void StopMusic() override { Mix_HaltMusic(); }
    void SetMusicVolume(float volume) override { Mix_VolumeMusic(MixVolume(volume)); }
    void SetMusicPosition(float position) override { Mix_SetMusicPosition(position); }

  private:
    int Owned(long long handle) const {
        if (handle < 0) return -1;
        const int ch = static_cast<int>(handle & 0xff);
        if (ch >= kChannels || owners_[static_cast<std::size_t>(ch)] != handle) return -1;
        return ch;
    }
    Mix_Chunk* Chunk(const std::filesystem::path& path) {
        auto it = chunks_.find(path.string());
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk)
            DiagnosticLog::Warning("Sound not loaded: " + path.string() + ": " + Mix_GetError());
        chunks_[path.string()] = chunk;
        return chunk;
    }
    // Frees a chunk and drops it from the cache; SDL_mixer halts any channel still playing it.
    void Forget(Mix_Chunk* chunk) {
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (it->second != chunk) continue;
            Mix_FreeChunk(chunk);
            chunks_.erase(it);
            return;
        }
    }
    Mix_Music* Music(const std::filesystem::path& path) {
        auto it = music_.find(path.string());
        if (it != music_.end()) return it->second;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music)
            DiagnosticLog::Warning("Music not loaded: " + path.string() + ": " + Mix_GetError());
        music_[path.string()] = music;
        return music;
    }

    std::vector<long long> owners_;
    long long next_generation_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerBackend>();
}

}  // namespace quill::engine
