#pragma once
// A looping piece of music written as a few lines of data: a chord per bar, a melody, and
// parts that follow the chords (pad, bass, arpeggio) plus drum patterns. Rendered once into
// a clip that loops without a seam: notes that ring past the end continue at the start.
//
//   Score tune(124.0f, 4, 8);                    // 124 beats a minute, 4/4, eight bars
//   tune.Chords("G C D G Em C D D7");
//   tune.Line("B4:1 D5:1 G5:2 ...", 0.0f, flute, 0.5f);
//   tune.Bass("0:1 7:1 12:1 7:1", bass, 0.5f);
//   tune.Hits("x...x...x...x...", 0.25f, kick, 45, 0.6f);
//   engine::Sound loop = tune.Render({.loop = true, .echoDelay = 0.36f, .echoGain = 0.25f});
#include <cstdint>
#include <string_view>
#include <vector>

#include "art/sound/Mastering.h"
#include "engine/assets/Image.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

namespace art {

/// A loop of whole bars and the notes in it. Times are in beats from the loop's start.
class Score {
public:
    /// `beatsPerMinute` sets the tempo; the loop is `bars` bars of `beatsPerBar` beats.
    Score(float beatsPerMinute, int beatsPerBar, int bars, std::uint32_t seed = 7);

    /// Length of the loop in beats and in seconds.
    float beats() const { return static_cast<float>(beatsPerBar_ * bars_); }
    float seconds() const { return beats() * 60.0f / beatsPerMinute_; }

    /// The chord of each bar, e.g. "G C D G Em C D D7" (roots A to G with # or b; "m", "7",
    /// "m7", "maj7", "sus2", "sus4", "dim", "5", "add9"). "F,G" splits a bar in two halves.
    /// Fewer chords than bars repeat from the first.
    void Chords(std::string_view chords);

    /// A melody in the sequencer's notation ("E4 G4:0.5 R:0.5 C5+E5:2"), from `start` beats,
    /// shifted by `transpose` semitones. Returns the beat it ends on.
    float Line(std::string_view line, float start, const engine::Instrument& instrument, float volume,
               int transpose = 0, float step = 1.0f);
    /// One note by MIDI number.
    void Note(int midi, float start, float length, const engine::Instrument& instrument, float volume);

    /// Each chord held for its whole length, voiced from octave `octave` upward.
    void Pad(const engine::Instrument& instrument, float volume, int octave = 3);
    /// A bass line repeated on every chord: tokens "semitones:beats" above the chord's root
    /// in octave `octave` ("0:1 7:0.5 12:0.5"); "t" is the chord's third, "R" a rest.
    void Bass(std::string_view pattern, const engine::Instrument& instrument, float volume, int octave = 2);
    /// An arpeggio over every chord: tokens are indexes into the chord's notes stacked upward
    /// by octaves (0 the root, 3 the root an octave up for a triad), one per `step` beats;
    /// "R" rests.
    void Arp(std::string_view pattern, float step, const engine::Instrument& instrument, float volume, int octave = 4);
    /// A drum part: one character per `step` beats, repeated through the loop: 'x' a hit at
    /// `volume`, 'o' a soft hit, '.' nothing. `midi` sets the pitch (or noise colour).
    void Hits(std::string_view pattern, float step, const engine::Instrument& instrument, int midi, float volume);

    /// Renders the loop and finishes it with `options` (loop is forced on).
    engine::Sound Render(Mastering::Options options) const;

    /// Notes so far, for checks.
    const std::vector<engine::SequenceNote>& notes() const { return notes_; }
    /// Tokens that could not be read so far (each is also logged).
    int errors() const { return errors_; }

private:
    struct Chord {
        float start = 0.0f;   // beats
        float length = 0.0f;  // beats
        int root = 0;         // pitch class, 0 = C
        std::vector<int> intervals;
    };

    std::vector<Chord> ChordsInLoop() const;

    float beatsPerMinute_;
    int beatsPerBar_;
    int bars_;
    std::uint32_t seed_;
    std::vector<std::vector<Chord>> barChords_;  // one list of chords per written bar
    std::vector<engine::SequenceNote> notes_;
    int errors_ = 0;
};

}  // namespace art
