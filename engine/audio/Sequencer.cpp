/*
 * Collects notes measured in beats and renders them through Synth. Note and Melody append to
 * notes_, and beats become seconds only in Render, which leaves the list untouched, so one tune
 * can be rendered repeatedly at different lengths. Input that cannot be read is logged and counted
 * in errors_, and the rest of the tune carries on.
 */
#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {
std::optional<float> ReadNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "2x" is refused rather than read as 2.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A note token: a name or a MIDI number.
std::optional<int> ReadPitch(std::string_view token) {
    // A leading digit selects the MIDI number form: "60" reads as 60, while "60x" and "128" are
    // refused.
    if (!token.empty() && std::isdigit(static_cast<unsigned char>(token.front()))) {
        int midi = -1;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), midi);
        if (ec != std::errc() || end != token.data() + token.size() || midi < 0 || midi > 127) return std::nullopt;
        return midi;
    }
    return Sequencer::MidiOfName(token);
}
}  // namespace

// A tempo of zero or less becomes 120, which keeps secondsPerBeat from dividing by zero.
Sequencer::Sequencer(float beatsPerMinute, std::uint32_t seed)
    : beatsPerMinute_(beatsPerMinute > 0.0f ? beatsPerMinute : 120.0f), seed_(seed) {}

// Reads a letter, any run of accidentals, then the octave. "Bb5" is 11 - 1 = 10 semitones above
// its C, and (5 + 1) * 12 + 10 = 82. Only the first character is taken as a letter, so "bb4" is B
// flat, 70.
std::optional<int> Sequencer::MidiOfName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Semitones above C. Octave numbers change at C, so A and B sit at the top, at 9 and 11.
    static constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetterSemitone[letter - 'A'];
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semitone += name[i] == '#' ? 1 : -1;
    std::string_view octaveText = name.substr(i);
    int octave = 0;
    auto [end, ec] = std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
    if (octaveText.empty() || ec != std::errc() || end != octaveText.data() + octaveText.size()) return std::nullopt;
    int midi = (octave + 1) * 12 + semitone;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

Sequencer& Sequencer::Note(int midi, float start, float length, float volume, const Instrument& instrument) {
    if (midi < 0 || midi > 127) {
        Log::Warning("sequencer: MIDI note " + std::to_string(midi) + " is outside 0..127");
        ++errors_;
        return *this;
    }
    notes_.push_back({midi, start, length, volume, instrument});
    return *this;
}

Sequencer& Sequencer::Note(std::string_view name, float start, float length, float volume, const Instrument& instrument) {
    if (auto midi = MidiOfName(name)) return Note(*midi, start, length, volume, instrument);
    Log::Warning("sequencer: cannot read the note name '" + std::string(name) + "'");
    ++errors_;
    return *this;
}

// `beat` is the write position. From beat 0 with step 1, "C4 E4:2 R" puts C4 at 0 and E4 at 1,
// rests at 3 and returns 4.
float Sequencer::Melody(std::string_view line, float start, const Instrument& instrument, float volume, float step) {
    float beat = start;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        std::string_view token = line.substr(i, end - i);
        i = end;

        float length = step;
        std::size_t colon = token.find(':');
        std::string_view pitches = token.substr(0, colon);
        if (colon != std::string_view::npos) {
            auto beats = ReadNumber(token.substr(colon + 1));
            if (!beats || *beats <= 0.0f) {
                Log::Warning("sequencer: cannot read the length of '" + std::string(token) + "'");
                ++errors_;
                // With no usable length the token takes no time, so the next one starts on the
                // same beat.
                continue;
            }
            length = *beats;
        }
        if (pitches != "R" && pitches != "r" && pitches != ".") {
            // Every part of a chord must read, or the whole token is skipped (and its time kept).
            std::vector<int> chord;
            bool ok = true;
            std::size_t from = 0;
            while (ok) {
                // "C4+E4" is cut at index 2 into "C4" and, from index 3, "E4". A trailing plus
                // leaves an empty part, which does not read and so rejects the chord.
                std::size_t plus = pitches.find('+', from);
                auto midi = ReadPitch(pitches.substr(from, plus == std::string_view::npos ? plus : plus - from));
                if (midi) chord.push_back(*midi);
                ok = midi.has_value();
                if (plus == std::string_view::npos) break;
                from = plus + 1;
            }
            if (!ok) {
                Log::Warning("sequencer: cannot read the note '" + std::string(token) + "'");
                ++errors_;
            } else {
                for (int midi : chord) notes_.push_back({midi, beat, length, volume, instrument});
            }
        }
        // Reached by rests and by tokens with unreadable pitches too, so later notes keep their
        // place.
        beat += length;
    }
    return beat;
}

Sound Sequencer::Render(float lengthBeats, bool loop) const {
    const float spb = secondsPerBeat();
    float seconds = lengthBeats * spb;
    // Without a given length the latest note end decides, release included: at 120 beats per
    // minute, a note at beat 2 held for 1 beat with a 0.15 s release ends at 1.0 + 0.5 + 0.15 =
    // 1.65 s.
    if (lengthBeats <= 0.0f) {
        seconds = 0.0f;
        for (const auto& note : notes_)
            seconds = std::max(seconds, note.start * spb + note.instrument.envelope.Duration(note.length * spb));
    }
    Synth synth(seconds, seed_);
    // Must come before the notes, since AddNote decides while writing whether a tail wraps or is
    // cut.
    synth.SetWrap(loop);
    for (const auto& note : notes_)
        synth.AddNote(note.instrument, Synth::MidiFrequency(static_cast<float>(note.midi)), note.start * spb,
                      note.length * spb, note.volume);
    // Runs once all notes are mixed, so the edges of the sum reach zero, not those of single
    // notes.
    synth.FadeEdges(loop ? 0.004f : 0.002f);
    return synth.ToSound();
}

}  // namespace engine
