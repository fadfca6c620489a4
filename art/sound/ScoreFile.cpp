/*
 * Builds a finished music loop from a JSON description. Render reads the tempo, bars and chords
 * into a Score, lets AddPart turn each entry of "parts" into one kind of Score call, and passes
 * the "finish" settings on to the mastering steps. ReadInstrument supplies the sound of each part
 * from a preset, from single settings, or from a preset with changes. Problems with names and
 * values are reported through the content readers while reading goes on, so one bad entry does not
 * stop the rest.
 */
#include "art/sound/ScoreFile.h"

#include <optional>
#include <string_view>

#include "art/sound/Instruments.h"
#include "art/sound/Score.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"

namespace art {
namespace {

using engine::Instrument;
using engine::Waveform;

// Names are matched exactly, including case. The table holds functions rather than instruments, so
// each call makes a fresh one that the caller may change. A new preset in Instruments has to be
// added here before a file can name it.
std::optional<Instrument> Preset(std::string_view name) {
    using In = Instruments;
    static const struct {
        std::string_view name;
        Instrument (*make)();
    } kPresets[] = {
        {"Flute", In::Flute},
        {"Ocarina", In::Ocarina},
        {"Brass", In::Brass},
        {"Reed", In::Reed},
        {"Pluck", In::Pluck},
        {"Oud", In::Oud},
        {"Marimba", In::Marimba},
        {"Bell", In::Bell},
        {"Pad", In::Pad},
        {"DarkPad", In::DarkPad},
        {"GlassPad", In::GlassPad},
        {"Bass", In::Bass},
        {"PluckBass", In::PluckBass},
        {"SynthBass", In::SynthBass},
        {"Kick", In::Kick},
        {"Snare", In::Snare},
        {"Hat", In::Hat},
        {"Shaker", In::Shaker},
        {"Tom", In::Tom},
        {"Block", In::Block},
    };
    for (const auto& p : kPresets)
        if (p.name == name) return p.make();
    return std::nullopt;
}

std::optional<Waveform> Wave(std::string_view name) {
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    return std::nullopt;
}

// The part's "instrument": a preset's name or an object of settings.
Instrument ReadInstrument(const engine::ContentReader& part) {
    const nlohmann::json& node = part.node();
    const auto it = node.find("instrument");
    if (it != node.end() && it->is_string()) {
        // The name is read straight from the node, so the key is accepted by hand before AddPart
        // calls ReportUnused.
        part.Accept("instrument");
        if (std::optional<Instrument> preset = Preset(it->get<std::string>())) return *preset;
        part.Error("instrument: no instrument \"" + it->get<std::string>() + "\"");
        // The part still gets a default instrument, so its notes are kept.
        return Instrument{};
    }
    const engine::ContentReader r = part.Child("instrument");
    Instrument instrument;
    // The preset comes first because it replaces the whole instrument; applied later, it would
    // wipe out the settings below. Each of those changes the instrument only if its key is
    // present, so {"preset": "Flute", "duty": 0.3} keeps the rest of the flute.
    if (r.Has("preset")) {
        const std::string name = r.GetString("preset");
        if (std::optional<Instrument> preset = Preset(name)) instrument = *preset;
        else r.Error("preset: no instrument \"" + name + "\"");
    }
    if (r.Has("wave")) {
        const std::string name = r.GetString("wave");
        // Sets only the waveform; the preset's envelope and filter stay.
        if (std::optional<Waveform> wave = Wave(name)) instrument.wave = *wave;
        else r.Error("wave: no waveform \"" + name + "\"");
    }
    if (r.Has("adsr")) {
        const std::vector<float> adsr = r.GetFloats("adsr");
        // A list of the wrong size is reported and the earlier envelope is kept.
        if (adsr.size() == 4) instrument.Adsr(adsr[0], adsr[1], adsr[2], adsr[3]);
        else r.Error("adsr: takes [attack, decay, sustain, release]");
    }
    if (r.Has("duty")) instrument.Duty(r.GetFloat("duty", instrument.duty));
    if (r.Has("soft")) instrument.Soft(r.GetFloat("soft", instrument.softness));
    if (r.Has("sweep")) instrument.Sweep(r.GetFloat("sweep"));
    if (r.Has("vibrato")) {
        const std::vector<float> vibrato = r.GetFloats("vibrato");
        if (vibrato.size() == 2) instrument.Vibrato(vibrato[0], vibrato[1]);
        else r.Error("vibrato: takes [depth, rate]");
    }
    if (r.Has("lowPass")) {
        // One number sets a single cutoff, while a pair gives the start and end of a moving one,
        // as in the Brass preset's 1300 to 2600.
        if (r.node().at("lowPass").is_array()) {
            const std::vector<float> range = r.GetFloats("lowPass");
            if (range.size() == 2) instrument.LowPass(range[0], range[1]);
            else r.Error("lowPass: takes a cutoff or [from, to]");
        } else {
            instrument.LowPass(r.GetFloat("lowPass"));
        }
    }
    // Has to follow every read above, or keys that are in use would be reported.
    r.ReportUnused();
    return instrument;
}

void AddPart(Score& score, const engine::ContentReader& part) {
    const std::string kind = part.GetString("part");
    // Instrument and volume are common to all kinds, so they are read before the kind is looked
    // at.
    const Instrument instrument = ReadInstrument(part);
    const float volume = part.GetFloat("volume", 0.5f);
    if (kind == "line") {
        // The end beat that Line returns is not used: lines do not follow on from each other, and
        // each gives its own "start" in beats.
        score.Line(part.GetString("pattern"), part.GetFloat("start"), instrument, volume, part.GetInt("transpose"),
                   part.GetFloat("step", 1.0f));
    } else if (kind == "pad") {
        score.Pad(instrument, volume, part.GetInt("octave", 3));
    } else if (kind == "bass") {
        score.Bass(part.GetString("pattern"), instrument, volume, part.GetInt("octave", 2));
    } else if (kind == "arp") {
        score.Arp(part.GetString("pattern"), part.GetFloat("step", 1.0f), instrument, volume, part.GetInt("octave", 4));
    } else if (kind == "hits") {
        score.Hits(part.GetString("pattern"), part.GetFloat("step", 1.0f), instrument, part.GetInt("midi", 60), volume);
    } else if (kind == "notes") {
        const std::vector<int> midi = part.GetInts("midi");
        const std::vector<float> at = part.GetFloats("at");
        // A mismatch is reported, but the pairs that exist are still played: three pitches and two
        // times give two notes.
        if (midi.size() != at.size()) part.Error("notes: \"midi\" and \"at\" need one entry per note");
        const float length = part.GetFloat("length", 1.0f);
        for (std::size_t i = 0; i < midi.size() && i < at.size(); ++i)
            score.Note(midi[i], at[i], length, instrument, volume);
    } else {
        part.Error("part: \"" + kind + "\" is none of line, pad, bass, arp, hits, notes");
    }
    // Comes after the branches because each kind reads its own keys; a "midi" entry on a pad, for
    // example, is read by none of them.
    part.ReportUnused();
}

}  // namespace

engine::Sound ScoreFile::Render(const std::string& file, engine::ContentErrors& errors) {
    const nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
    // Without a document there is nothing to play, so the result is an empty Sound.
    if (doc.is_null()) return {};
    const engine::ContentReader r(doc, file, "", errors);
    // "about" is a key the file may carry although nothing here reads its value.
    r.Accept("about");
    Score score(r.GetFloat("tempo", 120.0f), r.GetInt("beatsPerBar", 4), r.GetInt("bars", 4),
                static_cast<std::uint32_t>(r.GetInt("seed", 7)));
    // Must come before the parts, since pad, bass and arp turn the chords into notes as soon as
    // they are added.
    score.Chords(r.GetString("chords"));
    for (const engine::ContentReader& part : r.Array("parts")) AddPart(score, part);
    const engine::ContentReader finish = r.Child("finish");
    // The defaults of Mastering::Options serve as fallbacks, so a key that is left out keeps its
    // value; with no "echoDelay" the delay stays 0 and no echo is added. The edge fade is not read
    // from the file, and the loop flag is set by Score::Render.
    Mastering::Options options;
    options.echoDelay = finish.GetFloat("echoDelay", options.echoDelay);
    options.echoGain = finish.GetFloat("echoGain", options.echoGain);
    options.echoRepeats = finish.GetInt("echoRepeats", options.echoRepeats);
    options.peak = finish.GetFloat("peak", options.peak);
    finish.ReportUnused();
    r.ReportUnused();
    return score.Render(options);
}

}  // namespace art
