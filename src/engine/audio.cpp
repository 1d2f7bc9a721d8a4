// Audio sources on our own timeline, mirrored to the mixer when there is one.
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/assets.h"
#include "engine/engine.h"
#include "platform/platform.h"

namespace quill::engine {

namespace {

// Runs each source on a timeline of its own, adding frame time to a position and comparing it with
// a length read from the clip's file. Starts, stops and volume changes are passed on to the
// backend when there is one, but it never reports back. Enabling registers a source with the
// system, Play starts it, and Update then advances it until Wrap loops or ends it. Streaming
// sources compete for one music stream, tracked by the system's owner pointer.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Walks the RIFF chunks and divides the sound bytes by the byte rate: 352800 bytes at 176400 per
// second last 2 seconds. The format chunk must come before the data chunk, or the length stays
// unknown.
float WavLength(const std::string& data) {
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    if (data.size() < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return 0.0f;
    std::uint32_t byte_rate = 0;
    for (std::size_t at = 12; at + 8 <= data.size();) {
        const std::uint32_t size = U32(d + at + 4);
        if (std::memcmp(d + at, "fmt ", 4) == 0 && at + 20 <= data.size()) {
            byte_rate = U32(d + at + 16);
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            if (byte_rate == 0) return 0.0f;
            // Counts only bytes the file holds, in case the header states more.
            const std::size_t available = std::min<std::size_t>(size, data.size() - at - 8);
            return static_cast<float>(static_cast<double>(available) / byte_rate);
        }
        at += 8 + size + (size & 1u);
    }
    return 0.0f;
}

// The sample rate lies 12 bytes into the identification header, after the type byte, "vorbis", a
// four-byte version and the channel count. A final position of 441000 at 44100 Hz gives 10
// seconds.
float OggLength(const std::string& data) {
    const std::string_view view(data);
    const auto ident = view.find("\x01vorbis");
    if (ident == std::string_view::npos || ident + 16 > data.size()) return 0.0f;
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    const std::uint32_t rate = U32(d + ident + 12);
    if (rate == 0) return 0.0f;
    // The last page's granule position is the stream's length in samples.
    const auto last = view.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > data.size()) return 0.0f;
    std::uint64_t granule = 0;
    // The position is little-endian in bytes 6 to 13 of the page, so the highest byte goes in
    // first.
    for (int i = 7; i >= 0; --i) granule = granule << 8 | d[last + 6 + static_cast<std::size_t>(i)];
    return static_cast<float>(static_cast<double>(granule) / rate);
}

}  // namespace

float ReadClipLength(const std::filesystem::path& path) {
    auto data = ReadWholeFile(path);
    if (!data) return 0.0f;
    if (data->compare(0, 4, "RIFF") == 0) return WavLength(*data);
    if (data->compare(0, 4, "OggS") == 0) return OggLength(*data);
    return 0.0f;
}

// ---------------------------------------------------------------- system

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    // A source may outlive the system; with the pointer cleared, its destructor does not reach
    // back here.
    for (AudioSource* s : sources_) s->system_ = nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (!backend_) return;
    const auto sources = sources_;
    for (AudioSource* s : sources) s->Resume();
}

void AudioSystem::SetClipsArriving(bool arriving) {
    arriving_ = arriving;
    if (arriving) return;
    const auto sources = sources_;
    for (AudioSource* s : sources) {
        // Positions ran on unchecked while lengths were unknown. A loop of 3 seconds that stands
        // at 7 goes to 1; a clip played once, or still unreadable, ends.
        if (s->playing_) s->Wrap(ClipLength(s->clip_));
    }
}

float AudioSystem::ClipLength(const std::string& clip) {
    if (clip.empty()) return 0.0f;
    auto it = lengths_.find(clip);
    if (it != lengths_.end()) return it->second;
    const auto path = AudioPath(clip);
    const float length = ReadClipLength(path);
    // Returns before caching, so the next call tries the file again.
    if (length <= 0.0f && arriving_) return 0.0f;
    if (length <= 0.0f) DiagnosticLog::Warning("Audio clip not readable: " + path.string());
    // A failed length of 0 is kept too, so the warning appears once per clip name.
    lengths_[clip] = length;
    return length;
}

void AudioSystem::Update(float dt) {
    const auto sources = sources_;  // a source may stop and leave while we go
    for (AudioSource* s : sources) {
        // Compares the pointer before using it, since a source that left during this loop may
        // already be destroyed.
        if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) continue;
        s->Advance(dt);
        s->PushVolume();
    }
}

std::size_t AudioSystem::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(sources_.begin(), sources_.end(),
                                                  [](AudioSource* s) { return s->playing_; }));
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(sources_, source);
    // Otherwise the next streaming source to play would write through a pointer to one that has
    // gone.
    if (music_owner_ == source) music_owner_ = nullptr;
}

// ---------------------------------------------------------------- source

AudioSource::~AudioSource() {
    if (system_) {
        Stop();
        system_->Unregister(this);
    }
}

void AudioSource::SetClip(std::string clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::ClipLength() const {
    return system_ ? system_->ClipLength(clip_) : engine().audio().ClipLength(clip_);
}

void AudioSource::OnEnable() {
    system_ = &engine().audio();
    system_->Register(this);
    if (play_on_awake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // Stop must run first, as it needs the system pointer to reach the backend.
    if (system_) system_->Unregister(this);
    system_ = nullptr;
}

void AudioSource::Play() {
    // Only a source whose object is shown makes a sound, as with any game object.
    if (!system_ || clip_.empty()) return;
    // Stop also rewinds, so a playing source restarts at 0, while a stopped one keeps the position
    // given by SetTime.
    if (playing_) Stop();
    const float length = system_->ClipLength(clip_);
    const bool arriving = length <= 0.0f && system_->clips_arriving();
    // A position at or past the end starts over, but while clips are arriving the end is unknown
    // and the position stays.
    if (position_ >= length && !arriving) position_ = 0.0f;
    playing_ = true;
    pushed_volume_ = volume_;
    // Advance skips the frame noted here; 0 means started outside a frame, so nothing is skipped.
    started_frame_ = engine().InFrame() ? engine().time().frame : 0;
    AudioBackend* backend = system_->backend();
    // The source already counts as playing here, so its timeline runs even in silence.
    if (!backend || length <= 0.0f) return;
    const auto path = AudioPath(clip_);
    if (stream_) {
        if (system_->music_owner_ && system_->music_owner_ != this) {
            // Set directly rather than through Stop, since PlayMusic below replaces the stream
            // anyway.
            system_->music_owner_->playing_ = false;  // the one stream passes to us
            system_->music_owner_->position_ = 0.0f;
        }
        system_->music_owner_ = this;
        backend->PlayMusic(path, volume_, loop_, position_);
    } else {
        handle_ = backend->PlayEffect(path, volume_, loop_);
    }
}

void AudioSource::Resume() {
    AudioBackend* backend = system_ ? system_->backend() : nullptr;
    if (!playing_ || !backend || clip_.empty()) return;
    if (stream_) {
        // Without a backend several streaming sources can play at once. The first one resumed
        // takes the stream; the others continue only on their timelines.
        if (system_->music_owner_ && system_->music_owner_ != this) return;
        system_->music_owner_ = this;
        backend->PlayMusic(AudioPath(clip_), volume_, loop_, position_);
    } else if (loop_) {
        // A short effect that started without a device stays silent: heard late it would be wrong.
        handle_ = backend->PlayEffect(AudioPath(clip_), volume_, loop_);
    }
    pushed_volume_ = volume_;
}

void AudioSource::Stop() {
    const bool was = playing_;
    playing_ = false;
    position_ = 0.0f;
    if (!was || !system_) return;
    if (AudioBackend* backend = system_->backend()) {
        // Only the owner may halt the stream, or it would silence another source's music.
        if (stream_ && system_->music_owner_ == this) {
            backend->StopMusic();
        } else if (!stream_ && handle_ >= 0) {
            backend->StopEffect(handle_);
        }
    }
    if (system_->music_owner_ == this) system_->music_owner_ = nullptr;
    handle_ = -1;
}

void AudioSource::SetTime(float seconds) {
    position_ = std::max(0.0f, seconds);
    // For an effect only the timeline moves; the backend has no seek for effects.
    if (playing_ && stream_ && system_ && system_->backend() && system_->music_owner_ == this)
        system_->backend()->SetMusicPosition(position_);
}

void AudioSource::Advance(float dt) {
    if (!playing_ || (started_frame_ != 0 && started_frame_ == engine().time().frame)) return;
    const float length = system_->ClipLength(clip_);
    position_ += dt;
    if (position_ < length || (length <= 0.0f && system_->clips_arriving())) return;
    Wrap(length);
}

// A loop of 3 seconds at 3.25 goes on from 0.25, keeping the overshoot. The backend is not called,
// as it was told at the start whether to repeat.
void AudioSource::Wrap(float length) {
    if (position_ < length) return;
    if (loop_ && length > 0.0f) {
        position_ = std::fmod(position_, length);
        return;
    }
    playing_ = false;
    position_ = 0.0f;
    handle_ = -1;
    if (system_->music_owner_ == this) system_->music_owner_ = nullptr;
}

void AudioSource::PushVolume() {
    // Compares with the last volume sent, so an unchanged one costs no backend call each frame.
    if (!playing_ || pushed_volume_ == volume_ || !system_->backend()) return;
    pushed_volume_ = volume_;
    if (stream_ && system_->music_owner_ == this) {
        system_->backend()->SetMusicVolume(volume_);
    } else if (handle_ >= 0) {
        system_->backend()->SetEffectVolume(handle_, volume_);
    }
}

}  // namespace quill::engine
