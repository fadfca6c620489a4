/*
 * Collects a tune as a flat list of notes timed in beats, then turns it into sound in one go.
 * Chords fills a table of bars, and Pad, Bass and Arp walk that table through ChordsInLoop at the
 * moment they are called, so the chords have to be set before those parts are added. Line, Note
 * and Hits need no chords. Each part appends to notes_, and Render converts beats to seconds,
 * feeds the synth and hands its buffer to Mastering.
 */
#include "art/sound/Score.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace art {
namespace {

// Splits on spaces (and tabs and line breaks).
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        if (end > i) out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// The whole text has to be a number: "7" is read, while "7x" and an empty text give nullopt.
std::optional<float> Number(std::string_view text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Root pitch class and chord intervals of a symbol such as "F#m7".
std::optional<std::pair<int, std::vector<int>>> ReadChord(std::string_view symbol) {
    if (symbol.empty()) return std::nullopt;
    static constexpr int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = symbol.front();
    if (letter < 'A' || letter > 'G') return std::nullopt;
    // Semitones above C. For "F#m7", F gives 5, the sharp makes it 6, and "m7" is left as the
    // quality.
    int root = kLetter[letter - 'A'];
    std::size_t i = 1;
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) root += symbol[i++] == '#' ? 1 : -1;
    // Brings roots that step over the octave back into 0..11: "Cb" goes from -1 to 11 and "B#"
    // from 12 to 0.
    root = (root + 12) % 12;
    const std::string_view quality = symbol.substr(i);
    struct Quality {
        std::string_view name;
        std::vector<int> intervals;
    };
    static const Quality kQualities[] = {
        {"", {0, 4, 7}},     {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}},
        {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}}, {"dim", {0, 3, 6}},   {"5", {0, 7}},         {"add9", {0, 4, 7, 14}},
    };
    // The rest of the symbol must match a name exactly; a plain letter matches the empty name, the
    // major triad.
    for (const Quality& q : kQualities)
        if (q.name == quality) return std::make_pair(root, q.intervals);
    return std::nullopt;
}

}  // namespace

// Out-of-range arguments are replaced here, so the loop has at least one beat and the divisions by
// the tempo elsewhere cannot hit zero.
Score::Score(float beatsPerMinute, int beatsPerBar, int bars, std::uint32_t seed)
    : beatsPerMinute_(beatsPerMinute > 0.0f ? beatsPerMinute : 120.0f),
      beatsPerBar_(std::max(beatsPerBar, 1)),
      bars_(std::max(bars, 1)),
      seed_(seed) {}

void Score::Chords(std::string_view chords) {
    // A second call replaces the chords, but notes already made from the old ones stay in notes_.
    barChords_.clear();
    for (std::string_view bar : Tokens(chords)) {
        std::vector<Chord> parts;
        std::size_t from = 0;
        // The test includes the end of the text, so a trailing comma as in "F," yields an empty
        // symbol, which counts as an error.
        while (from <= bar.size()) {
            std::size_t comma = bar.find(',', from);
            std::string_view symbol =
                bar.substr(from, comma == std::string_view::npos ? bar.size() - from : comma - from);
            if (auto chord = ReadChord(symbol)) {
                parts.push_back({0.0f, 0.0f, chord->first, chord->second});
            } else {
                engine::Log::Warning("score: cannot read the chord '" + std::string(symbol) + "'");
                ++errors_;
            }
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        // Only the symbols that could be read share the bar. "F,G" in a bar of four beats gives
        // starts 0 and 2, each two beats long. The minimum of 1 avoids dividing by zero when none
        // was read.
        const float each = static_cast<float>(beatsPerBar_) / static_cast<float>(std::max<std::size_t>(parts.size(), 1));
        for (std::size_t k = 0; k < parts.size(); ++k) {
            parts[k].start = each * static_cast<float>(k);
            parts[k].length = each;
        }
        // Every stored bar holds at least one chord.
        if (!parts.empty()) barChords_.push_back(std::move(parts));
    }
}

std::vector<Score::Chord> Score::ChordsInLoop() const {
    std::vector<Chord> out;
    if (barChords_.empty()) return out;
    for (int bar = 0; bar < bars_; ++bar) {
        // Taken by value because the start is shifted from bar time to loop time. With three
        // written bars of four beats, bar 3 reuses the first and starts at beat 12.
        for (Chord chord : barChords_[static_cast<std::size_t>(bar) % barChords_.size()]) {
            chord.start += static_cast<float>(bar * beatsPerBar_);
            out.push_back(std::move(chord));
        }
    }
    return out;
}

float Score::Line(std::string_view line, float start, const engine::Instrument& instrument, float volume, int transpose,
                  float step) {
    // A throwaway sequencer parses the line, so its notes can be transposed before they join this
    // score. Its error count is added to the score's own.
    engine::Sequencer parser;
    const float end = parser.Melody(line, start, instrument, volume, step);
    errors_ += parser.errors();
    for (engine::SequenceNote note : parser.notes()) {
        note.midi = std::clamp(note.midi + transpose, 0, 127);
        notes_.push_back(std::move(note));
    }
    return end;
}

void Score::Note(int midi, float start, float length, const engine::Instrument& instrument, float volume) {
    notes_.push_back({std::clamp(midi, 0, 127), start, length, volume, instrument});
}

void Score::Pad(const engine::Instrument& instrument, float volume, int octave) {
    for (const Chord& chord : ChordsInLoop()) {
        // MIDI numbering puts C of octave 3 at 48. A G chord (root 7) there starts at 55 and its
        // major triad is 55, 59, 62.
        const int base = (octave + 1) * 12 + chord.root;
        for (int interval : chord.intervals) Note(base + interval, chord.start, chord.length, instrument, volume);
    }
}

void Score::Bass(std::string_view pattern, const engine::Instrument& instrument, float volume, int octave) {
    const std::vector<std::string_view> tokens = Tokens(pattern);
    for (const Chord& chord : ChordsInLoop()) {
        const int root = (octave + 1) * 12 + chord.root;
        float beat = chord.start;
        // Each chord starts the pattern afresh from its first token. The small tolerance below
        // stops rounding in the summed beats from adding a sliver of a note at the end.
        const float end = chord.start + chord.length;
        // The pattern repeats until the chord's length is filled.
        for (std::size_t k = 0; beat < end - 1e-4f && !tokens.empty(); ++k) {
            std::string_view token = tokens[k % tokens.size()];
            const std::size_t colon = token.find(':');
            float length = 1.0f;
            if (colon != std::string_view::npos) {
                auto beats = Number(token.substr(colon + 1));
                // A length of zero or less would keep the beat from advancing, so it is refused
                // like an unreadable one.
                if (!beats || *beats <= 0.0f) {
                    ++errors_;
                    if (k >= tokens.size()) break;  // a bad length must not loop forever
                    continue;
                }
                length = *beats;
            }
            const std::string_view pitch = token.substr(0, colon);
            // The last note is cut at the chord change: "0:3" on a chord of two beats lasts two.
            length = std::min(length, end - beat);
            // The second interval follows the chord: 3 for "m", 4 for a major triad, but 5 for
            // "sus4" and 7 for "5".
            if (pitch == "t") {
                Note(root + (chord.intervals.size() > 1 ? chord.intervals[1] : 4), beat, length, instrument, volume);
            } else if (pitch != "R") {
                auto offset = Number(pitch);
                if (offset) Note(root + static_cast<int>(*offset), beat, length, instrument, volume);
                else ++errors_;
            }
            // Rests and unreadable pitches take up their time too, which keeps the later notes in
            // place.
            beat += length;
        }
    }
}

void Score::Arp(std::string_view pattern, float step, const engine::Instrument& instrument, float volume, int octave) {
    const std::vector<std::string_view> tokens = Tokens(pattern);
    if (tokens.empty() || step <= 0.0f) return;
    for (const Chord& chord : ChordsInLoop()) {
        const int root = (octave + 1) * 12 + chord.root;
        const int size = static_cast<int>(chord.intervals.size());
        std::size_t k = 0;
        // The beat and k advance together even when a token is skipped, so a rest or a bad token
        // leaves a gap of one step. The pattern restarts on each chord.
        for (float beat = chord.start; beat < chord.start + chord.length - 1e-4f; beat += step, ++k) {
            std::string_view token = tokens[k % tokens.size()];
            if (token == "R") continue;
            auto index = Number(token);
            if (!index || *index < 0.0f) {
                ++errors_;
                continue;
            }
            // Indexes past the chord's notes climb by octaves. On a C triad in octave 4, index 4
            // gives i % 3 = 1 and i / 3 = 1, so 60 + 4 + 12 = 76.
            const int i = static_cast<int>(*index);
            Note(root + chord.intervals[static_cast<std::size_t>(i % size)] + 12 * (i / size), beat, step, instrument,
                 volume);
        }
    }
}

void Score::Hits(std::string_view pattern, float step, const engine::Instrument& instrument, int midi, float volume) {
    if (pattern.empty() || step <= 0.0f) return;
    std::size_t k = 0;
    // The pattern runs on across bar lines; 16 characters at a step of 0.25 fill four beats.
    // Spaces are not skipped, so each one takes a step as a silent character.
    for (float beat = 0.0f; beat < beats() - 1e-4f; beat += step, ++k) {
        const char c = pattern[k % pattern.size()];
        if (c == 'x') Note(midi, beat, step * 0.5f, instrument, volume);
        else if (c == 'o') Note(midi, beat, step * 0.5f, instrument, volume * 0.55f);
    }
}

engine::Sound Score::Render(Mastering::Options options) const {
    const float secondsPerBeat = 60.0f / beatsPerMinute_;
    engine::Synth synth(seconds(), seed_);
    // Lets notes that ring past the end carry on at the start, which is also why the loop option
    // is forced on below.
    synth.SetWrap(true);
    for (const engine::SequenceNote& note : notes_)
        synth.AddNote(note.instrument, engine::Synth::MidiFrequency(static_cast<float>(note.midi)),
                      note.start * secondsPerBeat, note.length * secondsPerBeat, note.volume);
    options.loop = true;
    return Mastering::Finish(std::move(synth.samples()), options);
}

}  // namespace art
