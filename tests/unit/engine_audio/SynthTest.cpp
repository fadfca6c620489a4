/*
 * Measures generated sound by numbers instead of by ear: jumps between neighbouring samples reveal
 * clicks, upward zero crossings give the pitch, and peaks show the loudness. An Instrument
 * describes the timbre and envelope, Synth mixes its notes as floats and converts them to a 16-bit
 * Sound, and Sequencer collects notes placed in beats and renders them at its tempo. In a looped
 * render, whatever rings past the end is mixed into the start, so several checks look at that
 * seam.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

using engine::Envelope;
using engine::Instrument;
using engine::Sequencer;
using engine::Sound;
using engine::Synth;
using engine::Waveform;

namespace {
// Needs i of at least 1. The samples are widened to int before subtracting, so even a full swing
// does not overflow.
int Jump(const Sound& s, std::size_t i) { return std::abs(s.samples[i] - s.samples[i - 1]); }

// Looks at indices from up to but not including to, and raises from to 1 because the first sample
// has no predecessor. An empty range gives 0.
int LargestJump(const Sound& s, std::size_t from, std::size_t to) {
    int most = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) most = std::max(most, Jump(s, i));
    return most;
}

// Zero crossings upwards between two sample indices.
int Crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // A periodic wave crosses upwards once per cycle, so the count divided by the duration is its
    // frequency.
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return n;
}

// A loop whose notes ring across the seam: the hardest case for clicks.
Sequencer LoudLoop() {
    // At 120 beats per minute a beat lasts 0.5 s. The second chord ends on beat 8, so its 0.6 s
    // release already lies past an 8-beat loop; the G5 is held until beat 9.
    Sequencer tune(120.0f);
    tune.Melody("C4+E4+G4:4 F4+A4+C5:4", 0.0f, Instrument(Waveform::Saw, 0.4f).Adsr(0.01f, 0.1f, 0.8f, 0.6f));
    tune.Melody("C2:8", 0.0f, Instrument(Waveform::Square, 0.3f));
    tune.Note("G5", 7.5f, 1.5f, 0.5f, Waveform::Triangle);  // starts before the end, rings past it
    return tune;
}
}  // namespace

TEST(SynthLength, ClipsLastExactlyAsLongAsAsked) {
    Sound tone = Synth::Tone(Instrument(Waveform::Sine).Adsr(0.01f, 0.05f, 0.7f, 0.1f), 440.0f, 0.25f);
    EXPECT_EQ(tone.sampleRate, 44100);
    EXPECT_EQ(tone.channels, 1);
    // 0.25 s held plus 0.1 s of release, to within one sample.
    EXPECT_NEAR(tone.Length(), 0.35f, 1.0f / 44100);

    Sound tune = LoudLoop().Render(8.0f, true);  // 8 beats at 120 per minute
    // 8 beats * 0.5 s = 4 s.
    EXPECT_EQ(tune.samples.size(), 4u * 44100u);

    Sequencer free(120.0f);
    free.Note(60, 1.0f, 1.0f, 0.5f, Instrument().Adsr(0.01f, 0.0f, 1.0f, 0.5f));
    // A length of 0 lets the notes decide: the note starts at 0.5 s, is held for 0.5 s and fades
    // for 0.5 s.
    EXPECT_NEAR(free.Render(0.0f, false).Length(), 0.5f + 0.5f + 0.5f, 1e-3f) << "until the last note has faded";
}

TEST(SynthEdges, NotesAndLoopsStartAndEndAtSilence) {
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        // Zero attack and release are the harshest envelope: without a built-in ramp, a square
        // wave would start and stop at full level.
        Sound tone = Synth::Tone(Instrument(wave).Adsr(0.0f, 0.0f, 1.0f, 0.0f), 300.0f, 0.2f);
        EXPECT_LT(std::abs(tone.samples.front()), 200) << static_cast<int>(wave);
        EXPECT_LT(std::abs(tone.samples.back()), 200) << static_cast<int>(wave);
        EXPECT_LT(LargestJump(tone, 1, 40), 4000) << "even a zero attack is ramped: " << static_cast<int>(wave);
    }

    Sound loop = LoudLoop().Render(8.0f, true);
    const std::size_t n = loop.samples.size();
    EXPECT_LT(std::abs(loop.samples.front()), 50);
    EXPECT_LT(std::abs(loop.samples.back()), 50);
    // Across the seam (last sample to first) the wave moves no more than it does anywhere
    // in the body of the clip: no click when it repeats.
    const int seam = std::abs(loop.samples.front() - loop.samples.back());
    // The body leaves out 1000 samples at either end, so it gives a measure of normal movement
    // that the seam cannot influence.
    EXPECT_LE(seam, LargestJump(loop, 1000, n - 1000));
    EXPECT_LE(LargestJump(loop, n - 400, n), LargestJump(loop, 1000, n - 1000));

    // The tail of the note that rings past the end is heard at the start again.
    double early = 0;
    // The G5 is held half a second past the loop's end, well beyond the 4000 samples, about 0.09
    // s, that are summed here.
    for (std::size_t i = 400; i < 4000; ++i) early += std::abs(loop.samples[i]);
    Sequencer plain(120.0f);
    // These two lines must stay the same as in LoudLoop; the G5 is then the sole difference
    // between the two renders.
    plain.Melody("C4+E4+G4:4 F4+A4+C5:4", 0.0f, Instrument(Waveform::Saw, 0.4f).Adsr(0.01f, 0.1f, 0.8f, 0.6f));
    plain.Melody("C2:8", 0.0f, Instrument(Waveform::Square, 0.3f));
    Sound without = plain.Render(8.0f, true);
    double earlyWithout = 0;
    for (std::size_t i = 400; i < 4000; ++i) earlyWithout += std::abs(without.samples[i]);
    EXPECT_NE(early, earlyWithout) << "a wrapped tail changes the loop's start";
}

TEST(SynthWaves, SquareAndSawHaveSoftEdges) {
    for (Waveform wave : {Waveform::Square, Waveform::Saw}) {
        Sound tone = Synth::Tone(Instrument(wave).Adsr(0.01f, 0.0f, 1.0f, 0.01f), 440.0f, 0.2f);
        // A hard jump from +1 to -1 would move 65534 in one sample.
        EXPECT_LT(LargestJump(tone, 1000, 8000), 26000) << static_cast<int>(wave);
        EXPECT_GT(*std::max_element(tone.samples.begin(), tone.samples.end()), 25000) << "still loud";
    }
}

TEST(SynthWaves, PitchSweepAndLowPassDoWhatTheySay) {
    Synth up(1.0f);
    // 12 semitones are one octave, so 200 Hz ends at 400 Hz: about 20 cycles in the first tenth of
    // a second and 40 in the last.
    up.AddNote(Instrument(Waveform::Sine).Adsr(0.01f, 0.0f, 1.0f, 0.01f).Sweep(12.0f), 200.0f, 0.0f, 1.0f);
    int first = Crossings(up.samples(), 0, 4410);      // first 0.1 s near 200 Hz
    int last = Crossings(up.samples(), 39690, 44100);  // last 0.1 s near 400 Hz
    EXPECT_NEAR(first, 20, 2);
    EXPECT_NEAR(last, 40, 3);

    // Adds up the change from sample to sample. High frequencies move more per sample, so a
    // low-pass filter lowers the sum.
    auto roughness = [](const std::vector<float>& s) {
        double sum = 0;
        for (std::size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
        return sum;
    };
    Synth noise(0.5f), dull(0.5f);
    Instrument white(Waveform::Noise);
    white.Adsr(0.01f, 0.0f, 1.0f, 0.01f);
    noise.AddNote(white, 44100.0f, 0.0f, 0.4f);
    dull.AddNote(white.LowPass(400.0f), 44100.0f, 0.0f, 0.4f);
    EXPECT_LT(roughness(dull.samples()), roughness(noise.samples()) * 0.2);
    // Here the filter runs over the finished mix instead of a single note; the result should be
    // about as smooth as the filtered instrument.
    noise.LowPass(400.0f);
    EXPECT_LT(roughness(noise.samples()), roughness(dull.samples()) * 2.0);
}

TEST(SynthMix, LoudMixesAreScaledNotClippedAndRendersRepeat) {
    Synth loud(0.3f);
    for (int i = 0; i < 8; ++i) loud.AddNote(Instrument(Waveform::Square), 110.0f * (i + 1), 0.0f, 0.2f, 1.0f);
    // Fatal if it fails, because the scaling below is exercised only when the mix goes beyond 1.
    ASSERT_GT(loud.Peak(), 1.0f);
    Sound s = loud.ToSound();
    int peak = 0;
    for (auto v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // The whole mix is scaled so that its largest sample lands at 0.98 of full scale, about 32112.
    EXPECT_NEAR(peak, 0.98 * 32767, 2);

    // Two separately built tunes must match sample for sample. The noise tunes below differ just
    // in their seed.
    EXPECT_EQ(LoudLoop().Render(8.0f, true).samples, LoudLoop().Render(8.0f, true).samples);
    Sequencer a(100.0f, 1), b(100.0f, 2);
    a.Note(60, 0.0f, 1.0f, 0.5f, Waveform::Noise);
    b.Note(60, 0.0f, 1.0f, 0.5f, Waveform::Noise);
    EXPECT_NE(a.Render(2.0f, false).samples, b.Render(2.0f, false).samples) << "the seed picks the noise";
}

TEST(SynthEnvelope, LevelsFollowAttackDecaySustainRelease) {
    Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, held, level;
    };
    // Columns are time, hold and level. At 0.2 s the decay from 1 to 0.5 is half done: 0.75. At
    // 1.2 s half of the 0.4 s release has passed: 0.25. The last case lets go during the attack,
    // at 0.5, and fades from there: 0.5 * (1 - 0.02 / 0.4) = 0.475.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f}, {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f}, {0.2f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f}, {1.2f, 1.0f, 0.25f}, {1.4f, 1.0f, 0.0f}, {0.07f, 0.05f, 0.475f},
    };
    for (const Case& c : cases) EXPECT_NEAR(e.Level(c.t, c.held), c.level, 1e-4f) << c.t << " held " << c.held;
    EXPECT_FLOAT_EQ(e.Duration(1.0f), 1.4f);
}

TEST(SequencerNotes, NamesReadAsScientificPitch) {
    struct Case {
        const char* name;
        int midi;  // -1: malformed
    };
    // Octaves change at C, so B#3 is the same key as C4. In "bb3" the first b is the note and the
    // second the flat. G#9 would be 128, one above the MIDI range.
    const Case cases[] = {{"C4", 60},  {"A4", 69},  {"C#4", 61}, {"Db4", 61}, {"Bb3", 58},
                          {"bb3", 58}, {"B#3", 60}, {"C-1", 0},  {"G9", 127}, {"G#9", -1},
                          {"H4", -1},  {"C", -1},   {"4C", -1},  {"C4x", -1}, {"", -1}};
    for (const Case& c : cases) {
        auto midi = Sequencer::MidiOfName(c.name);
        EXPECT_EQ(midi.value_or(-1), c.midi) << c.name;
    }
    EXPECT_FLOAT_EQ(Synth::MidiFrequency(69), 440.0f);
    EXPECT_NEAR(Synth::MidiFrequency(60), 261.63f, 0.01f);
}

TEST(SequencerNotes, MelodyLinesPlaceNotesRestsAndChords) {
    int warnings = 0;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view) { warnings += level != engine::LogLevel::Info; });
    Sequencer tune(90.0f);
    // Starting at beat 4, notes without a length take one beat. The rest moves the chord to beat
    // 8, both chord notes share that start, and "." rests from 8.5 to 9.5. X9 is unknown but still
    // uses its beat, which puts 72 at 10.5; the return value is the beat where the line ends.
    float end = tune.Melody("C4 E4:2 R G4+C5:0.5 . X9 72:0.25 C4:abc", 4.0f, Waveform::Triangle, 0.3f);
    engine::Log::SetSink({});

    struct Expected {
        int midi;
        float start, length;
    };
    const Expected expected[] = {
        {60, 4.0f, 1.0f}, {64, 5.0f, 2.0f}, {67, 8.0f, 0.5f}, {72, 8.0f, 0.5f}, {72, 10.5f, 0.25f}};
    // Fatal on a mismatch, since the loop indexes notes() by the expected count.
    ASSERT_EQ(tune.notes().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(tune.notes()[i].midi, expected[i].midi) << i;
        EXPECT_FLOAT_EQ(tune.notes()[i].start, expected[i].start) << i;
        EXPECT_FLOAT_EQ(tune.notes()[i].length, expected[i].length) << i;
        EXPECT_FLOAT_EQ(tune.notes()[i].volume, 0.3f) << i;
        EXPECT_EQ(tune.notes()[i].instrument.wave, Waveform::Triangle) << i;
    }
    EXPECT_FLOAT_EQ(end, 10.75f) << "a bad note keeps its time, a bad length is dropped";
    EXPECT_EQ(tune.errors(), 2);
    EXPECT_EQ(warnings, 2);
}
