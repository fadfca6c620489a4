/*
 * Plays a component's sounds through the current engine's audio system, keeping only the ids it
 * gets back: one for the main clip and a list for one-shots. Enabling registers the component and
 * may start the clip; disabling stops its sounds and unregisters it. Refresh carries volume and
 * mute changes over to running sounds and drops finished one-shots.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"

namespace engine {
namespace {
// Null when no engine is current, so callers check it and then do nothing or return a neutral
// value.
AudioSystem* Audio() { return Engine::HasCurrent() ? &Engine::Current().audio() : nullptr; }
}  // namespace

// Copies the settings only. The sound ids and the registration belong to the original, and a copy
// holding them could stop its sounds.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      volume(other.volume),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
    // Covers destruction while still registered, when OnDisable has not cleared the flag.
    if (registered_)
        if (AudioSystem* audio = Audio()) audio->RemoveSource(*this);
}

void AudioSource::Load(const ContentReader& reader) {
    clip = reader.GetName("clip", "sound", clip);
    loop = reader.GetBool("loop", loop);
    mute = reader.GetBool("mute", mute);
    float v = reader.GetFloat("volume", volume);
    // Tested before clamping, because the clamped value could no longer show the mistake.
    if (v < 0.0f || v > 1.0f) reader.Error("volume must be between 0 and 1");
    volume = std::clamp(v, 0.0f, 1.0f);
    playOnAwake = reader.GetBool("playOnAwake", playOnAwake);
}

float AudioSource::Loudness() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::OnEnable() {
    if (AudioSystem* audio = Audio()) {
        audio->AddSource(*this);
        // Set only after a real AddSource, so that each removal matches one.
        registered_ = true;
    }
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (registered_)
        if (AudioSystem* audio = Audio()) audio->RemoveSource(*this);
    registered_ = false;
}

void AudioSource::Play() {
    AudioSystem* audio = Audio();
    if (!audio) return;
    if (!isActiveAndEnabled()) {
        Log::Info("audio: '" + gameObject().name() + "' cannot play while it is inactive or disabled");
        return;
    }
    // Ends the previous main sound so that a repeated Play restarts instead of layering. With an
    // empty clip this acts as a stop and leaves id 0.
    audio->Stop(main_);
    main_ = clip.empty() ? 0 : audio->Play(clip, loop, Loudness());
}

void AudioSource::Stop() {
    AudioSystem* audio = Audio();
    if (!audio) return;
    audio->Stop(main_);
    main_ = 0;
    for (auto id : oneShots_) audio->Stop(id);
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Pauses the main sound only; one-shots play on.
    if (AudioSystem* audio = Audio()) audio->Pause(main_);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = Audio()) audio->Resume(main_);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    AudioSystem* audio = Audio();
    if (!audio || clipName.empty()) return;
    if (!isActiveAndEnabled()) {
        Log::Info("audio: '" + gameObject().name() + "' cannot play while it is inactive or disabled");
        return;
    }
    // An id of 0 means nothing started and is not kept. A negative scale counts as 0.
    if (auto id = audio->Play(clipName, false, Loudness(), std::max(volumeScale, 0.0f))) oneShots_.push_back(id);
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = Audio();
    return audio && audio->IsPlaying(main_);
}

bool AudioSource::isPaused() const {
    AudioSystem* audio = Audio();
    return audio && audio->IsPaused(main_);
}

float AudioSource::time() const {
    AudioSystem* audio = Audio();
    return audio ? audio->Time(main_) : 0.0f;
}

int AudioSource::oneShotCount() const {
    AudioSystem* audio = Audio();
    if (!audio) return 0;
    // Asks about each id, since finished ones stay in the list until Refresh.
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [audio](auto id) { return audio->IsPlaying(id); }));
}

void AudioSource::Refresh(AudioSystem& audio) {
    const float loudness = Loudness();
    audio.SetVolume(main_, loudness);
    // Finished one-shots go first, so the volume is set only on those still playing.
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [&audio](auto id) { return !audio.IsPlaying(id); }),
        oneShots_.end());
    for (auto id : oneShots_) audio.SetVolume(id, loudness);
}

}  // namespace engine
