// The title theme and the themes of regions 1 to 5.
#include "art/sound/ThemeMusic.h"

#include "art/sound/Instruments.h"
#include "art/sound/Score.h"

namespace art {

using In = Instruments;

engine::Sound ThemeMusic::Region(int region) {
    switch (region) {
        case 1:
            return Village();
        case 2:
            return Forest();
        case 3:
            return Caves();
        case 4:
            return Desert();
        case 5:
            return Ruins();
        case 6:
            return Snowfield();
        case 7:
            return Marsh();
        case 8:
            return Volcano();
        case 9:
            return Fortress();
        case 10:
            return Sky();
        default:
            return {};
    }
}

engine::Sound ThemeMusic::Title() {
    Score s(126.0f, 4, 8, 11);
    s.Chords("C G Am F C G F G");
    const char* melody =
        "G4:0.5 C5:0.5 E5:1.5 D5:0.5 C5:1  D5:1.5 B4:0.5 G4:2 "
        "A4:0.5 C5:0.5 E5:1.5 G5:0.5 E5:1  F5:1.5 E5:0.5 C5:2 "
        "E5:1 G5:1 C6:1.5 B5:0.5  A5:1 G5:1 D5:2 "
        "C5:1 F5:1 E5:1 D5:1  D5:1.5 E5:0.5 D5:1 B4:1";
    s.Line(melody, 0.0f, In::Flute(), 0.42f);
    s.Line(melody, 0.0f, In::Brass(), 0.2f, -12);
    s.Pad(In::Pad(), 0.1f, 3);
    s.Arp("0 1 2 3 2 1 2 1", 0.5f, In::Pluck(), 0.16f, 4);
    s.Bass("0:1.5 7:0.5 12:1 7:1", In::PluckBass(), 0.42f, 2);
    s.Hits("x.......x.......", 0.25f, In::Kick(), 45, 0.5f);
    s.Hits("....x.......x...", 0.25f, In::Snare(), 118, 0.14f);
    s.Hits("..x...x...x...x.", 0.25f, In::Hat(), 124, 0.05f);
    return s.Render({.echoDelay = 0.357f, .echoGain = 0.22f, .peak = 0.8f});
}

engine::Sound ThemeMusic::Village() {
    Score s(124.0f, 4, 8, 21);
    s.Chords("G C G D Em C Am D7");
    s.Line(
        "D5:0.5 G5:0.5 G5:0.5 A5:0.5 B5:1 G5:1  E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 "
        "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 D5:1  F#5:1 E5:0.5 F#5:0.5 A5:2 "
        "G5:0.5 F#5:0.5 E5:1 B4:1 E5:1  E5:0.5 F#5:0.5 G5:1 A5:1 G5:1 "
        "C6:1 B5:0.5 A5:0.5 G5:1 E5:1  F#5:1 A5:0.5 G5:0.5 F#5:1 D5:1",
        0.0f, In::Flute(), 0.4f);
    s.Arp("0 2 1 2", 0.5f, In::Marimba(), 0.2f, 4);
    s.Bass("0:1 7:1 12:1 7:1", In::PluckBass(), 0.42f, 2);
    s.Pad(In::Pad(), 0.06f, 3);
    s.Hits("ox", 0.5f, In::Shaker(), 122, 0.08f);
    s.Hits("x.......x.......", 0.25f, In::Kick(), 45, 0.35f);
    s.Hits("....x.......x...", 0.25f, In::Block(), 84, 0.1f);
    return s.Render({.echoDelay = 0.242f, .echoGain = 0.15f, .peak = 0.8f});
}

engine::Sound ThemeMusic::Forest() {
    // 6/8: a beat here is an eighth note, six to a bar (a dotted quarter at 80).
    Score s(240.0f, 6, 8, 31);
    s.Chords("Em C D Em Am Em C B7");
    s.Line(
        "E5:2 F#5:1 G5:2 A5:1  G5:3 E5:3  F#5:2 E5:1 D5:2 E5:1  B4:6 "
        "A4:2 B4:1 C5:2 D5:1  E5:2 G5:1 B5:3  A5:2 G5:1 E5:2 G5:1  F#5:3 D#5:3",
        0.0f, In::Ocarina(), 0.42f);
    s.Arp("0 1 2 3 2 1", 1.0f, In::Pluck(), 0.2f, 4);
    s.Bass("0:3 7:3", In::Bass(), 0.32f, 2);
    s.Hits("x..o..", 1.0f, In::Block(), 79, 0.07f);
    // Birds answer each other now and then.
    const engine::Instrument chirp =
        engine::Instrument(engine::Waveform::Sine).Adsr(0.004f, 0.04f, 0.4f, 0.03f).Sweep(6.0f);
    for (float at : {9.0f, 9.6f, 10.2f, 33.0f, 33.5f}) s.Note(91, at, 0.35f, chirp, 0.06f);
    for (float at : {21.5f, 22.0f, 44.5f}) s.Note(96, at, 0.3f, chirp, 0.05f);
    return s.Render({.echoDelay = 0.75f, .echoGain = 0.25f, .peak = 0.78f});
}

engine::Sound ThemeMusic::Caves() {
    Score s(72.0f, 4, 4, 41);
    s.Chords("Dm Bb Gm A");
    s.Line("A4:1.5 F4:0.5 D4:2  F4:1 G4:1 A4:1 Bb4:1  D5:1.5 C5:0.5 Bb4:2  E4:1 C#5:1 A4:2", 0.0f, In::Ocarina(),
           0.34f);
    s.Pad(In::DarkPad(), 0.16f, 3);
    s.Bass("0:2 0:2", In::Bass(), 0.3f, 2);
    // Water dripping somewhere in the dark.
    const struct {
        int midi;
        float at;
    } drips[] = {{86, 0.5f}, {93, 3.25f}, {89, 6.75f}, {96, 9.5f}, {81, 12.25f}, {88, 14.5f}};
    for (const auto& d : drips) s.Note(d.midi, d.at, 0.1f, In::Bell(), 0.1f);
    s.Hits("x...", 1.0f, In::Tom(), 43, 0.22f);
    return s.Render({.echoDelay = 0.625f, .echoGain = 0.4f, .echoRepeats = 3, .peak = 0.72f});
}

engine::Sound ThemeMusic::Desert() {
    Score s(104.0f, 4, 6, 51);
    s.Chords("E F E Dm F E");
    s.Line(
        "E4:0.5 F4:0.5 G#4:1 A4:0.5 G#4:0.5 F4:0.5 E4:0.5  F4:0.5 A4:0.5 C5:1.5 B4:0.5 A4:1 "
        "G#4:0.5 A4:0.5 B4:1 C5:0.5 B4:0.5 A4:0.5 G#4:0.5  A4:1 F4:0.5 E4:0.5 D4:2 "
        "C5:1 B4:0.5 A4:0.5 G#4:0.5 A4:0.5 B4:1  G#4:0.5 F4:0.5 E4:3",
        0.0f, In::Oud(), 0.5f);
    // The drone: E and B held under everything.
    const engine::Instrument drone = In::DarkPad().LowPass(650.0f);
    s.Note(40, 0.0f, s.beats(), drone, 0.14f);
    s.Note(47, 0.0f, s.beats(), drone, 0.1f);
    s.Arp("0 R 1 R 2 R 1 R", 0.5f, In::Pluck(), 0.1f, 3);
    // A hand drum: deep "doum" strokes and light "tek" taps.
    s.Hits("x.....x...x.....", 0.25f, In::Tom(), 50, 0.4f);
    const engine::Instrument tek =
        engine::Instrument(engine::Waveform::Noise).Adsr(0.001f, 0.035f, 0.0f, 0.02f).LowPass(4500.0f);
    s.Hits("...o.......o..xo", 0.25f, tek, 118, 0.16f);
    return s.Render({.echoDelay = 0.288f, .echoGain = 0.2f, .peak = 0.8f});
}

engine::Sound ThemeMusic::Ruins() {
    // 3/4 at 96: a slow, wondering waltz.
    Score s(96.0f, 3, 8, 61);
    s.Chords("Am G F E Am Dm F E");
    const char* melody =
        "E5:2 A5:1  B4:1 D5:1 G5:1  A5:2 F5:1  E5:2 G#4:1  A4:1 C5:1 E5:1  F5:2 D5:1  C5:1 A4:1 F5:1  E5:3";
    s.Line(melody, 0.0f, In::Bell(), 0.42f);
    s.Line(melody, 0.0f, In::Flute(), 0.12f, -12);
    s.Arp("0 1 2", 1.0f, In::Pluck(), 0.14f, 3);
    s.Pad(In::Pad(), 0.08f, 3);
    s.Bass("0:3", In::Bass(), 0.28f, 2);
    s.Hits("x.o", 1.0f, In::Tom(), 48, 0.22f);
    return s.Render({.echoDelay = 0.625f, .echoGain = 0.3f, .peak = 0.78f});
}

}  // namespace art
