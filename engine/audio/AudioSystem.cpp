/*
 * Keeps a table of voices timed by the engine's unscaled clock and, once a device is open, mirrors
 * them onto SDL_mixer channels. Play records the voice before it tries StartChannel, so a play
 * that gets no channel still keeps correct time and merely goes unheard. Chunks supplies the
 * converted samples. A voice stores its channel number and channelOwner_ stores the voice id per
 * channel, and both must agree before a channel is taken from a voice. Update refreshes the
 * sources first and erases finished voices after.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 32;
// StartChannel doubles the channel count on demand: 32, 64, 128, 256, then no further.
constexpr int kMostChannels = 256;
}  // namespace

// Sounds converted to the mixer's format, one per sound name, rebuilt when the asset
// registry says a sound changed and dropped (least recently used first) past the budget.
struct AudioSystem::Chunks {
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }  // also halts its channels
    };
    // Member order matters: destruction runs in reverse, so the chunk is freed, and its channels
    // halted, before the samples it points at go away.
    struct Entry {
        std::vector<Uint8> data;  // owned here; the chunk only points at it
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
        std::uint64_t generation = 0;
        std::uint64_t lastUse = 0;
    };

    std::map<std::string, Entry> entries;
    std::size_t bytes = 0;
    // Counts Get calls that succeed and serves as the clock for lastUse: the smaller value was
    // used longer ago.
    std::uint64_t uses = 0;

    // Mix_Playing also reports paused channels, so the chunk of a paused voice counts as in use
    // and is not evicted.
    static bool Playing(const Mix_Chunk* chunk) {
        int channels = Mix_AllocateChannels(-1);
        for (int c = 0; c < channels; ++c)
            if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
        return false;
    }

    void Drop(std::map<std::string, Entry>::iterator it) {
        bytes -= it->second.data.size();
        entries.erase(it);
    }

    // Evicts the least recently used entry until the cache fits. `keep` and chunks on a channel
    // are passed over, so the total may stay above the budget while they are needed.
    void Trim(const std::string& keep) {
        while (bytes > kChunkBudget) {
            auto victim = entries.end();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->first != keep && !Playing(it->second.chunk.get()) &&
                    (victim == entries.end() || it->second.lastUse < victim->second.lastUse))
                    victim = it;
            if (victim == entries.end()) return;
            Drop(victim);
        }
    }

    Mix_Chunk* Get(const std::string& name, const Sound& sound, std::uint64_t generation) {
        auto it = entries.find(name);
        if (it != entries.end() && it->second.generation != generation) {
            // Dropping the stale entry also halts any channel still sounding the old samples; the
            // voices themselves keep their timing.
            Drop(it);
            it = entries.end();
        }
        if (it == entries.end()) {
            Entry entry;
            if (!Convert(sound, entry.data)) return nullptr;
            entry.chunk.reset(Mix_QuickLoad_RAW(entry.data.data(), static_cast<Uint32>(entry.data.size())));
            if (!entry.chunk) return nullptr;
            entry.generation = generation;
            bytes += entry.data.size();
            // Moving the vector keeps its heap buffer, so the chunk's pointer stays valid inside
            // the map. The new entry's lastUse is still 0, the oldest possible, which is why Trim
            // must be told to keep it.
            it = entries.emplace(name, std::move(entry)).first;
            Trim(name);
        }
        it->second.lastUse = ++uses;
        return it->second.chunk.get();
    }

    // Resamples and remixes 16-bit PCM into whatever format the device was opened with.
    static bool Convert(const Sound& sound, std::vector<Uint8>& out) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&frequency, &format, &channels)) return false;
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sound.channels), sound.sampleRate,
                                                     format, static_cast<Uint8>(channels), frequency);
        if (!stream) return false;
        // The flush releases samples the stream holds back for resampling; without it the end of
        // the sound would be missing.
        bool ok = SDL_AudioStreamPut(stream, sound.samples.data(),
                                     static_cast<int>(sound.samples.size() * sizeof(std::int16_t))) == 0 &&
                  SDL_AudioStreamFlush(stream) == 0;
        if (ok) {
            out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
            int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
            ok = got >= 0;
            if (ok) out.resize(static_cast<std::size_t>(got));
        }
        SDL_FreeAudioStream(stream);
        return ok && !out.empty();
    }
};

// A failure on the way undoes what was opened and leaves audible_ false. Without a current engine
// the clock stays null, Now answers 0 and Play starts nothing.
AudioSystem::AudioSystem(bool enabled) : chunks_(std::make_unique<Chunks>()) {
    if (Engine::HasCurrent()) {
        engine_ = &Engine::Current();
        clock_ = &engine_->clock();
    }
    if (!enabled) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
        Log::Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kFirstChannels);
    // One slot per mixer channel, since StartChannel and Play index this by channel number.
    channelOwner_.assign(kFirstChannels, 0);
    audible_ = true;
}

AudioSystem::~AudioSystem() {
    voices_.clear();
    if (audible_) {
        Mix_HaltChannel(-1);
        // Chunks must go while the mixer is still open, because freeing one calls into it.
        chunks_.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

double AudioSystem::Now() const { return clock_ ? clock_->unscaledTime : 0.0; }

double AudioSystem::Elapsed(const Voice& v) const { return v.paused ? v.heldAt : Now() - v.start; }

// Loops and paused voices never count as finished, so Update keeps them until they are stopped or
// resumed.
bool AudioSystem::Finished(const Voice& v) const { return !v.loop && !v.paused && Elapsed(v) >= v.length; }

void AudioSystem::ApplyVolume(Voice& v) {
    // Clamps the product, not the factors: 0.5 times 0.5 gives level 32 of 128, and 0.5 times 3
    // gives the full 128.
    int level = static_cast<int>(std::lround(std::clamp(v.volume * v.scale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (level == v.appliedVolume) return;
    v.appliedVolume = level;
    if (v.channel >= 0) Mix_Volume(v.channel, level);
}

int AudioSystem::StartChannel(Voice& v, const std::string& clip) {
    if (!engine_) return -1;
    AssetRegistry& assets = engine_->assets();
    Mix_Chunk* chunk = chunks_->Get(clip, assets.GetSound(clip), assets.soundGeneration());
    if (!chunk) {
        Log::Warning("audio: cannot convert the sound '" + clip + "' for the mixer");
        return -1;
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        int now = Mix_AllocateChannels(-1);
        if (now >= kMostChannels) return -1;  // an extreme pile-up: this play stays silent
        Mix_AllocateChannels(std::min(now * 2, kMostChannels));
        // Sized by what the mixer reports after growing, not by what was asked for.
        channelOwner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
        channel = Mix_GroupAvailable(-1);
        if (channel < 0) return -1;
    }
    // A channel the mixer reports free has finished whatever played on it before.
    if (VoiceId previous = channelOwner_[static_cast<std::size_t>(channel)]) {
        // The earlier voice may still be listed. Unlinking it keeps a later Stop, Pause or
        // SetVolume on it from hitting the new sound.
        auto it = voices_.find(previous);
        if (it != voices_.end() && it->second.channel == channel) it->second.channel = -1;
    }
    // Volume first, so not one buffer is mixed louder than asked.
    v.channel = channel;
    // No real level equals -1, so ApplyVolume is forced to set the channel, which may still carry
    // its last user's volume.
    v.appliedVolume = -1;
    ApplyVolume(v);
    if (Mix_PlayChannel(channel, chunk, v.loop ? -1 : 0) < 0) {
        v.channel = -1;
        return -1;
    }
    return channel;
}

AudioSystem::VoiceId AudioSystem::Play(const std::string& clip, bool loop, float volume, float scale) {
    if (!engine_) return 0;
    const Sound& sound = engine_->assets().GetSound(clip);
    const double length = sound.Length();
    if (length <= 0.0) return 0;
    // Ids only count up, so an id kept after its voice is gone finds nothing instead of another
    // play.
    VoiceId id = nextId_++;
    Voice& v = voices_[id];
    v.clip = clip;
    v.length = length;
    v.start = Now();
    v.loop = loop;
    v.volume = volume;
    v.scale = scale;
    if (audible_ && StartChannel(v, clip) >= 0) channelOwner_[static_cast<std::size_t>(v.channel)] = id;
    return id;
}

void AudioSystem::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void AudioSystem::StopAll() {
    if (audible_) Mix_HaltChannel(-1);
    voices_.clear();
}

void AudioSystem::Pause(VoiceId voice) {
    auto it = voices_.find(voice);
    // A finished voice is refused, since pausing it would make Finished false and keep it in the
    // table.
    if (it == voices_.end() || it->second.paused || Finished(it->second)) return;
    Voice& v = it->second;
    v.heldAt = Now() - v.start;
    v.paused = true;
    if (v.channel >= 0) Mix_Pause(v.channel);
}

void AudioSystem::Resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    Voice& v = it->second;
    // Shifts the origin so that the pause vanishes: started at 10 and paused at 12, heldAt is 2;
    // resumed at 20, start becomes 18, and at 21 the elapsed time is 3.
    v.start = Now() - v.heldAt;
    v.paused = false;
    if (v.channel >= 0) Mix_Resume(v.channel);
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    ApplyVolume(it->second);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused && !Finished(it->second);
}

bool AudioSystem::IsPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

float AudioSystem::Time(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0.0f;
    const Voice& v = it->second;
    double t = Elapsed(v);
    // At 7.5 elapsed seconds a 3 second loop answers 1.5, while a single play answers 3.
    t = v.loop ? std::fmod(t, v.length) : std::min(t, v.length);
    return static_cast<float>(t);
}

std::vector<AudioSystem::VoiceInfo> AudioSystem::Voices() const {
    std::vector<VoiceInfo> out;
    for (const auto& [id, v] : voices_) {
        // Finished voices linger until the next Update, so this list can be shorter than
        // voiceCount.
        if (Finished(v)) continue;
        out.push_back({id, v.clip, Time(id), static_cast<float>(v.length), v.loop, v.paused,
                       std::clamp(v.volume * v.scale, 0.0f, 1.0f)});
    }
    return out;
}

void AudioSystem::AddSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::Update() {
    // Refresh must not add or remove sources, as that would invalidate this loop's iterators.
    for (AudioSource* source : sources_) source->Refresh(*this);
    // A finished clip's channel is left to run out on its own (the mixer may be a buffer
    // behind the clock); the channel is simply reused once the mixer reports it free.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Finished(it->second)) it = voices_.erase(it);
        else ++it;
    }
}

}  // namespace engine
