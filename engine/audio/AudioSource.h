#pragma once
// A sound player on a game object: one main clip (music, a looping hum) plus any number
// of one-shot plays that overlap each other and the main clip (effects).
//
// Timing follows the engine's unscaled clock in every mode, so `isPlaying()` and `time()`
// answer headless exactly as they would with sound. `mute` silences the main clip and
// every one-shot at once without stopping them: they keep running, so unmuting a loop is
// heard at the place it has reached by then (playback positions are untouched). `volume`
// and `mute` are plain fields; changes are applied by the end of the frame.
//
// Content fields: "clip" (asset name), "loop", "mute", "volume" (0..1), "playOnAwake".
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    /// Copies the settings only: a clone starts silent.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void Load(const ContentReader& reader) override;
    /// Registers with the audio system; plays the clip when `playOnAwake` is set.
    void OnEnable() override;
    /// Stops everything this source plays.
    void OnDisable() override;

    /// Asset name of the main clip ("Sound/Bgm_1").
    std::string clip;
    bool loop = false;
    /// Silences the source while keeping its playback running.
    bool mute = false;
    /// Loudness, 0 to 1.
    float volume = 1.0f;
    /// Plays `clip` whenever the source becomes enabled (off unless content says so).
    bool playOnAwake = false;

    /// Starts the main clip from its beginning (restarting it if it plays). Does nothing on
    /// a source that is not active and enabled.
    void Play();
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Holds the main clip where it is (one-shots run on); UnPause continues from there.
    void Pause();
    void UnPause();
    /// Plays `clipName` once over whatever plays, at `volume` times `volumeScale`.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);

    /// True while the main clip sounds (false when paused, finished or stopped; one-shots
    /// do not count, see oneShotCount).
    bool isPlaying() const;
    bool isPaused() const;
    /// Seconds into the main clip (wrapped for a loop, held while paused; 0 when stopped).
    float time() const;
    /// One-shots still sounding.
    int oneShotCount() const;

    /// Applies `volume` and `mute` to the voices and forgets finished one-shots (the audio
    /// system calls this every frame).
    void Refresh(AudioSystem& audio);

private:
    float Loudness() const;

    AudioSystem::VoiceId main_ = 0;
    std::vector<AudioSystem::VoiceId> oneShots_;
    bool registered_ = false;
};

}  // namespace engine
