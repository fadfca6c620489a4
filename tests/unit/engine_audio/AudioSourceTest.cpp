/*
 * Drives AudioSource through a real engine without an audio device, where the engine's frames
 * decide how far a sound has got. The fixture registers three generated clips by name; a test sets
 * up a source, plays it, steps frames and then asks the source and engine.audio() what is still
 * sounding. A voice is one playing sound, either the source's main clip or a one-shot, and
 * finished voices drop out of the count. The expected times are frame counts divided by 60. The
 * last test instead opens its own AudioSystem on SDL_mixer and checks the mixer's channels.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/content/BuiltinComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

// A clip of exactly `seconds`.
engine::Sound Clip(float seconds) {
    // The constructor argument sets the clip's length. The note is held 0.1 s less, which for the
    // 0.1 s clip means a hold of zero.
    engine::Synth synth(seconds);
    synth.AddNote(engine::Instrument(engine::Waveform::Sine, 0.3f), 330.0f, 0.0f, seconds - 0.1f);
    return synth.ToSound();
}

// A real headless engine with three test clips; frames of 1/60 s.
class AudioTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};

    // Clips are made by generators, so the tests need no sound files on disk.
    void SetUp() override {
        engine.assets().RegisterSound("Test/OneSecond", [](const std::string&) { return Clip(1.0f); });
        engine.assets().RegisterSound("Test/Half", [](const std::string&) { return Clip(0.5f); });
        engine.assets().RegisterSound("Test/Tenth", [](const std::string&) { return Clip(0.1f); });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    // The GameObject owns the returned component, so tests keep the pointer without deleting it.
    AudioSource* Speaker(const std::string& clip, bool loop = false) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = loop;
        return source;
    }
};

}  // namespace

TEST_F(AudioTest, HeadlessPlaysAreTimedByTheClock) {
    EXPECT_FALSE(engine.audio().audible());
    AudioSource* source = Speaker("Test/OneSecond");
    Frames(1);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(30);
    EXPECT_TRUE(source->isPlaying()) << "at 0.5 s";
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    // 30 + 36 frames are 66 / 60 = 1.1 s, past the end of the clip.
    Frames(36);
    EXPECT_FALSE(source->isPlaying()) << "at 1.1 s the one-second clip is over";
    EXPECT_EQ(engine.audio().voiceCount(), 0u) << "finished voices are forgotten";

    // Sound runs on unscaled time: a stopped game clock does not stop it.
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    // The same 66 frames must finish the clip even though scaled time stands still.
    Frames(66);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsItsTime) {
    AudioSource* source = Speaker("Test/Half", true);
    source->Play();
    Frames(75);  // 1.25 s: two and a half times round
    EXPECT_TRUE(source->isPlaying());
    // 1.25 s less two full rounds of 0.5 s leaves 0.25 s.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheMainClip) {
    AudioSource* source = Speaker("Test/OneSecond");
    source->Play();
    // One-shots and their ends, counted from here: the first half-second clip ends at 0.5 s, the
    // second, started at 0.1 s, at 0.6 s, and the short one at 0.2 s. The main clip lasts until 1
    // s, beyond the last count at 0.65 s.
    source->PlayOneShot("Test/Half");
    Frames(6);  // 0.1 s
    source->PlayOneShot("Test/Half", 0.5f);
    source->PlayOneShot("Test/Tenth");
    EXPECT_EQ(source->oneShotCount(), 3);
    EXPECT_TRUE(source->isPlaying());
    // Three one-shots plus the main clip.
    EXPECT_EQ(engine.audio().voiceCount(), 4u);
    Frames(12);  // 0.3 s: the tenth is over
    EXPECT_EQ(source->oneShotCount(), 2);
    Frames(15);  // 0.55 s: the first half is over
    EXPECT_EQ(source->oneShotCount(), 1);
    Frames(6);  // 0.65 s
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying()) << "one-shots never cut the main clip";

    source->PlayOneShot("Test/Half");
    source->Stop();
    EXPECT_EQ(source->oneShotCount(), 0) << "Stop silences one-shots too";
}

TEST_F(AudioTest, MuteSilencesAtOnceAndKeepsTheLoopRunning) {
    AudioSource* source = Speaker("Test/Half", true);
    source->Play();
    source->PlayOneShot("Test/OneSecond");
    Frames(6);
    // mute is a plain field, so voices already playing pick it up in the next frame, hence the
    // step before the volumes are read.
    source->mute = true;
    Frames(1);
    for (const auto& voice : engine.audio().Voices()) EXPECT_EQ(voice.volume, 0.0f) << voice.clip;
    EXPECT_TRUE(source->isPlaying()) << "muted, not stopped";

    // 6 + 1 + 23 frames make 0.5 s, exactly one round of the loop. The next frame puts it at 1/60
    // s, which shows that time went on while muted.
    Frames(23);  // 0.5 s after the start
    source->mute = false;
    Frames(1);
    EXPECT_NEAR(source->time(), 1.0f / 60.0f, 1e-4f) << "heard again where the loop has got to";
    for (const auto& voice : engine.audio().Voices()) EXPECT_GT(voice.volume, 0.0f) << voice.clip;

    // A play started while muted starts silent, before the frame ends.
    source->mute = true;
    // No frame is stepped before the check, so the volume has to be right from the moment the
    // voice is created. The newest voice is the last in the list.
    source->PlayOneShot("Test/Tenth");
    auto voices = engine.audio().Voices();
    ASSERT_FALSE(voices.empty());
    EXPECT_EQ(voices.back().clip, "Test/Tenth");
    EXPECT_EQ(voices.back().volume, 0.0f);
}

TEST_F(AudioTest, VolumeScalesEveryVoice) {
    AudioSource* source = Speaker("Test/OneSecond");
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot("Test/Half", 0.5f);
    auto voices = engine.audio().Voices();
    ASSERT_EQ(voices.size(), 2u);
    // Voices are listed in the order they were started. A voice's volume is the source's volume
    // times its own scale: 0.5 * 1 for the main clip and 0.5 * 0.5 for the one-shot.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
    source->volume = 1.0f;
    // The one-shot keeps its scale of 0.5, so raising the source to 1 gives 1 * 0.5 after the next
    // frame.
    Frames(1);
    voices = engine.audio().Voices();
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
}

TEST_F(AudioTest, PauseHoldsTheMainClip) {
    AudioSource* source = Speaker("Test/OneSecond");
    source->Play();
    Frames(18);  // 0.3 s
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Two seconds of pause, longer than the clip itself, must not move its position.
    Frames(120);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    source->UnPause();
    Frames(30);  // 0.8 s into the clip
    EXPECT_TRUE(source->isPlaying());
    Frames(15);  // 1.05 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DeactivatingTheObjectStopsItsSoundAndPlayOnAwakeStartsIt) {
    GameObject* object = GameObject::Create("Music");
    // Deactivated before the component is added, so that playOnAwake and the clip are already set
    // when the object first becomes active.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = "Test/Half";
    source->loop = true;
    source->playOnAwake = true;
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source cannot play";

    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake";
    source->PlayOneShot("Test/OneSecond");
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // The loop and the one-shot both end with the object.
    EXPECT_EQ(engine.audio().voiceCount(), 0u);

    // A clone copies the settings, not the playback.
    object->SetActive(true);
    GameObject* copy = GameObject::Instantiate(*object);
    auto* cloned = copy->GetComponent<AudioSource>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->clip, "Test/Half");
    EXPECT_TRUE(cloned->loop);
    GameObject::Destroy(copy);
    // A frame is stepped after Destroy before counting; the one voice left is the original's.
    Frames(1);
    EXPECT_TRUE(source->isPlaying()) << "destroying the clone leaves the original playing";
    EXPECT_EQ(engine.audio().voiceCount(), 1u);
}

TEST_F(AudioTest, UnknownClipPlaysNothingAndIsLoggedOnce) {
    int warnings = 0;
    // The sink refers to a local variable, so it must be replaced before the test returns.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view) { warnings += level != engine::LogLevel::Info; });
    AudioSource* source = Speaker("Sound/Missing");
    // Three attempts on one missing name, through both ways of playing, share a single warning.
    source->Play();
    source->Play();
    source->PlayOneShot("Sound/Missing");
    engine::Log::SetSink({});
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioTest, ContentFilesNameTheComponentAndItsFields) {
    engine::ComponentRegistry registry;
    engine::RegisterAudioComponents(registry);
    auto made = registry.Create("AudioSource");
    ASSERT_NE(dynamic_cast<AudioSource*>(made.get()), nullptr);

    engine::ContentErrors errors;
    // volume is out of range here: it is cut to 1.0 and reported, while the other fields still
    // load.
    nlohmann::json node = {{"clip", "Test/Half"}, {"loop", true}, {"mute", true}, {"volume", 1.5}, {"playOnAwake", true}};
    engine::ContentReader reader(node, "speaker.json", "components[0]", errors);
    auto& source = static_cast<AudioSource&>(*made);
    source.Load(reader);
    EXPECT_EQ(source.clip, "Test/Half");
    EXPECT_TRUE(source.loop);
    EXPECT_TRUE(source.mute);
    EXPECT_FLOAT_EQ(source.volume, 1.0f);
    EXPECT_TRUE(source.playOnAwake);
    ASSERT_EQ(errors.lines().size(), 1u) << "a volume above 1 is reported";
    EXPECT_NE(errors.lines()[0].find("speaker.json"), std::string::npos);
}

// The mixer back end, on SDL's dummy audio driver (a device that plays to nowhere).
TEST_F(AudioTest, MixerVoicesFollowPlaysStopsAndMute) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The driver variable must be set before the device is opened, and its last argument of 0
    // keeps a value the environment already has. This AudioSystem is separate from the engine's,
    // yet it plays the clips that the fixture registered.
    engine::AudioSystem audio(true);
    if (!audio.audible()) GTEST_SKIP() << "no audio driver at all on this machine";

    auto first = audio.Play("Test/OneSecond", false, 1.0f);
    auto second = audio.Play("Test/OneSecond", false, 1.0f);
    auto music = audio.Play("Test/Half", true, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 3) << "the same sound twice and a loop, all at once";

    // Passing -1 only queries, both for the number of channels and for a channel's volume. The
    // list is sorted because it does not matter which channel a voice was given.
    auto channelVolumes = [] {
        std::vector<int> v;
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
            if (Mix_Playing(c)) v.push_back(Mix_Volume(c, -1));
        std::sort(v.begin(), v.end());
        return v;
    };
    // SDL_mixer volumes run from 0 to 128, so 0.5 becomes 64.
    EXPECT_EQ(channelVolumes(), (std::vector<int>{64, 128, 128}));
    audio.SetVolume(music, 0.0f);
    EXPECT_EQ(channelVolumes(), (std::vector<int>{0, 128, 128})) << "mute keeps the channel running, silent";

    audio.Stop(first);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.Pause(second);
    EXPECT_EQ(Mix_Paused(-1), 1);
    // Mix_Playing counts paused channels too, so the zero below shows that the paused voice was
    // ended as well.
    audio.StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // More overlapping effects than the first 32 channels: the mixer grows.
    for (int i = 0; i < 40; ++i) audio.Play("Test/OneSecond", false, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 40);
    EXPECT_EQ(audio.voiceCount(), 40u);
}
