#pragma once
// Plays sounds by asset name. Every play is a voice whose timing follows the engine's
// unscaled clock: it starts when asked and ends one clip length later, or loops, in every
// mode. In window mode the voices also sound through SDL_mixer (44.1 kHz stereo, 32 mixer
// channels and more on demand, one converted chunk cached per sound name); headless, or
// when no audio device opens, nothing is heard but every timing is the same, so tests
// and scripts see exactly what a player would hear.
//
// Game code plays through AudioSource components; this class is their back end.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Clock;
class AudioSource;

class AudioSystem {
public:
    /// Identifies one play; 0 is "none".
    using VoiceId = std::uint64_t;

    /// What one voice is doing, for state dumps and tests.
    struct VoiceInfo {
        VoiceId id = 0;
        std::string clip;
        /// Seconds into the clip (wrapped for loops) and the clip's length in seconds.
        float time = 0.0f;
        float length = 0.0f;
        bool loop = false;
        bool paused = false;
        /// Loudness as heard, 0..1 (0 while muted).
        float volume = 0.0f;
    };

    /// `enabled` opens the audio device (window mode); otherwise the system stays silent.
    explicit AudioSystem(bool enabled);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Once per frame (the engine calls it): applies sources' volume and mute to their
    /// voices and forgets voices that have finished.
    void Update();

    /// True when sound reaches a device; false headless and when no device could open.
    bool audible() const { return audible_; }

    // --- voices (AudioSource uses these) ---------------------------------------------

    /// Starts `clip` now at loudness `volume` (0..1) times `scale`. Returns 0 when the clip
    /// is silent (unknown names play silence and are logged once by the asset registry).
    VoiceId Play(const std::string& clip, bool loop, float volume, float scale = 1.0f);
    void Stop(VoiceId voice);
    void StopAll();
    /// Holds the voice where it is; Resume continues from there.
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    /// Sets the loudness (0..1) that multiplies the voice's own scale; 0 mutes it while it
    /// keeps running, so it is heard again at the right place.
    void SetVolume(VoiceId voice, float volume);

    /// True while the voice is sounding (not paused, not finished).
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    /// Seconds into the clip: wrapped for a loop, held while paused, 0 for an unknown voice.
    float Time(VoiceId voice) const;
    /// Voices started and not yet finished or stopped (paused ones included).
    std::size_t voiceCount() const { return voices_.size(); }
    std::vector<VoiceInfo> Voices() const;

    // --- sources ------------------------------------------------------------------------

    /// Sources register while enabled, so Update can keep their voices in line with them.
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);

    /// Most mixer memory kept for converted sounds not playing, in bytes.
    static constexpr std::size_t kChunkBudget = 48u << 20;

private:
    struct Voice {
        std::string clip;
        double length = 0.0;  // seconds
        double start = 0.0;   // clock time the clip's start corresponds to
        double heldAt = 0.0;  // seconds into the clip when paused
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;  // set by the source (0 while muted)
        float scale = 1.0f;   // the play's own factor (one-shot volume scale)
        int channel = -1;     // mixer channel while it owns one
        int appliedVolume = -1;
    };
    struct Chunks;  // converted sounds for the mixer (window mode only)

    double Now() const;
    double Elapsed(const Voice& voice) const;
    bool Finished(const Voice& voice) const;
    void ApplyVolume(Voice& voice);
    int StartChannel(Voice& voice, const std::string& clip);

    Engine* engine_ = nullptr;
    const Clock* clock_ = nullptr;
    bool audible_ = false;
    VoiceId nextId_ = 1;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;  // voice that last started on each mixer channel
    std::unique_ptr<Chunks> chunks_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
