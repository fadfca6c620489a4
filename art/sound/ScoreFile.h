#pragma once
// A piece of music written as a content file (content/music/*.json): tempo, metre, length,
// the chord of each bar and its parts, each in the notation of Score.
//
//   { "tempo": 124, "beatsPerBar": 4, "bars": 8, "seed": 21, "chords": "G C G D Em C Am D7",
//     "parts": [
//       { "part": "line", "pattern": "D5:0.5 G5:0.5 ...", "instrument": "Flute", "volume": 0.4 },
//       { "part": "arp", "pattern": "0 2 1 2", "step": 0.5, "instrument": "Marimba", "volume": 0.2 },
//       { "part": "bass", "pattern": "0:1 7:1 12:1 7:1", "instrument": "PluckBass", "volume": 0.42 },
//       { "part": "pad", "instrument": "Pad", "volume": 0.06, "octave": 3 },
//       { "part": "hits", "pattern": "x.......", "step": 0.25, "instrument": "Kick", "midi": 45,
//         "volume": 0.35 },
//       { "part": "notes", "midi": [91, 96], "at": [9, 21.5], "length": 0.35,
//         "instrument": { "wave": "sine", "adsr": [0.004, 0.04, 0.4, 0.03], "sweep": 6 },
//         "volume": 0.06 } ],
//     "finish": { "echoDelay": 0.242, "echoGain": 0.15, "echoRepeats": 2, "peak": 0.8 } }
//
// An instrument is a name of Instruments ("Flute") or an object: "preset" (a name to start
// from, else a plain voice), "wave" ("sine", "square", "triangle", "saw", "noise"), "adsr"
// ([attack, decay, sustain, release] in seconds), "duty", "soft", "sweep" (semitones),
// "vibrato" ([depth in semitones, rate in Hz]) and "lowPass" (Hz, or [from, to]). Parts sound
// in the order written; "line" also takes "transpose", "start" and "step", and "octave" is
// optional where Score has a default.
#include <string>

#include "engine/assets/Image.h"

namespace engine {
class ContentErrors;
}

namespace art {

class ScoreFile {
public:
    /// Reads the content file `file` ("music/title.json") and renders its loop. Problems are
    /// added to `errors` with the file and JSON path; a file that cannot be read gives an
    /// empty sound.
    static engine::Sound Render(const std::string& file, engine::ContentErrors& errors);
};

}  // namespace art
