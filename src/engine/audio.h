// Audio sources and the mixer behind them; the timeline of every source is our own, so a
// headless run with no device still plays each clip for exactly its length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace quill::engine {

// What a sound device does; absent in headless runs.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A handle for the playing effect, or -1.
    virtual long long PlayEffect(const std::filesystem::path& path, float volume, bool loop) = 0;
    virtual void StopEffect(long long handle) = 0;
    virtual void SetEffectVolume(long long handle, float volume) = 0;
    virtual void PlayMusic(const std::filesystem::path& path, float volume, bool loop,
                           float position) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetMusicPosition(float position) = 0;
};

// SDL_mixer on the default device; nullptr when no device opens, and `error` says why. It
// logs nothing, so it may run beside the game's thread.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error);

// Seconds of sound in a WAV or Ogg Vorbis file, read from its headers; 0 when unknown.
float ReadClipLength(const std::filesystem::path& path);

class AudioSource;

class AudioSystem final {
  public:
    AudioSystem();
    ~AudioSystem();
    // A device opened late takes up what already plays: the music where it is, looped sounds.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }

    // A browser's page fetches the sounds after its first frame. Until they are there a clip
    // not found is not yet known to be missing: its length is not kept, and its source plays on
    // its timeline, so that once they arrive a loop goes on where it stands and a clip played
    // past its end is over.
    void SetClipsArriving(bool arriving);
    bool clips_arriving() const { return arriving_; }

    // Cached per clip name.
    float ClipLength(const std::string& clip);
    // Advances every playing source by the frame's time.
    void Update(float dt);
    std::size_t PlayingCount() const;

  private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, float> lengths_;
    std::vector<AudioSource*> sources_;
    AudioSource* music_owner_ = nullptr;  // the mixer has one music stream
    bool arriving_ = false;
};

class AudioSource final : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::string clip, bool stream = false)
        : clip_(std::move(clip)), stream_(stream) {}
    ~AudioSource() override;

    const std::string& clip() const { return clip_; }
    void SetClip(std::string clip);  // stops what was playing
    // Music streams from the file; effects are decoded whole.
    bool stream() const { return stream_; }
    void SetStream(bool stream) { stream_ = stream; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool play_on_awake = false;

    // From the playback position; a playing source restarts from the beginning.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    float time() const { return position_; }
    void SetTime(float seconds);
    float ClipLength() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    void Advance(float dt);
    // Past the clip's end: a loop goes round, anything else is over.
    void Wrap(float length);
    void PushVolume();
    void Resume();

    std::string clip_;
    bool stream_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pushed_volume_ = 1.0f;
    bool playing_ = false;
    float position_ = 0.0f;
    long long handle_ = -1;
    std::uint64_t started_frame_ = 0;  // no time passes in the frame a clip starts
    AudioSystem* system_ = nullptr;
};

}  // namespace quill::engine
