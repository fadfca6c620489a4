#pragma once
// A tiny note sequencer: a tune written as data (notes by name or MIDI number, with
// start and length in beats, volume and instrument) rendered into one Sound. Looping
// tunes render with their tails wrapped to the start and faded edges, so they loop
// without a click.
//
//   Sequencer tune(96.0f);
//   Instrument lead = Instrument(Waveform::Square, 0.3f).Adsr(0.01f, 0.1f, 0.6f, 0.15f);
//   tune.Melody("E4 G4 A4:2 R G4 E4:2", 0.0f, lead);
//   tune.Melody("A2:4 F2:4", 0.0f, Instrument(Waveform::Triangle));
//   Sound loop = tune.Render(8.0f, true);
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/audio/Synth.h"

namespace engine {

/// One note of a tune. Times in beats.
struct SequenceNote {
    int midi = 60;
    float start = 0.0f;
    /// Beats the note is held; the instrument's release follows.
    float length = 1.0f;
    /// Loudness, 0 to 1 (multiplied by the instrument's).
    float volume = 0.5f;
    Instrument instrument;
};

/// Collects notes and renders them with Synth at 44.1 kHz mono.
class Sequencer {
public:
    /// `seed` fixes the noise of noise instruments (drums), so renders repeat exactly.
    explicit Sequencer(float beatsPerMinute = 120.0f, std::uint32_t seed = 1);

    float beatsPerMinute() const { return beatsPerMinute_; }
    /// Seconds one beat lasts.
    float secondsPerBeat() const { return 60.0f / beatsPerMinute_; }

    /// Adds a note by MIDI number (60 is C4). A Waveform alone converts to an Instrument.
    Sequencer& Note(int midi, float start, float length, float volume = 0.5f, const Instrument& instrument = {});
    /// Adds a note by name ("C4", "F#3", "Bb5"); a name that does not read is logged and skipped.
    Sequencer& Note(std::string_view name, float start, float length, float volume = 0.5f,
                    const Instrument& instrument = {});

    /// Adds a line of notes played one after another from beat `start`, e.g.
    /// "C4 E4 G4:2 R C5:0.5 C4+E4+G4:4". A token is a note name or MIDI number; ":beats"
    /// gives its length (default `step`); "R" or "." rests; "+" stacks notes into a chord.
    /// Tokens that do not read are logged and skipped. Returns the beat the line ends on.
    float Melody(std::string_view line, float start, const Instrument& instrument, float volume = 0.5f,
                 float step = 1.0f);

    /// Renders `lengthBeats` beats (0 or less: until the last note has faded). A loop wraps
    /// note tails past the end round to the start and fades both edges to zero.
    Sound Render(float lengthBeats, bool loop) const;

    const std::vector<SequenceNote>& notes() const { return notes_; }
    /// Tokens and names that could not be read so far.
    int errors() const { return errors_; }

    /// MIDI number of a note name in scientific pitch ("C4" 60, "A4" 69, "C-1" 0);
    /// nullopt when malformed or outside 0..127.
    static std::optional<int> MidiOfName(std::string_view name);

private:
    float beatsPerMinute_;
    std::uint32_t seed_;
    std::vector<SequenceNote> notes_;
    int errors_ = 0;
};

}  // namespace engine
