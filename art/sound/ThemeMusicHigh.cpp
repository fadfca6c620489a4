// The themes of regions 6 to 10.
#include "art/sound/Instruments.h"
#include "art/sound/Score.h"
#include "art/sound/ThemeMusic.h"

namespace art {

using In = Instruments;

engine::Sound ThemeMusic::Snowfield() {
    // Tempo 76 with 4 bars of 4 beats makes a 16-beat loop of about 12.6 seconds. The melody's
    // lengths add up to the same 16 beats, so keep that sum when changing notes.
    Score s(76.0f, 4, 4, 71);
    s.Chords("Fmaj7 G Em7 Am7");
    s.Line("A5:1 C6:1 E6:1 C6:1  B5:1.5 A5:0.5 G5:2  E5:1 G5:1 B5:1 D6:1  C6:2 A5:2", 0.0f, In::Bell(), 0.4f);
    s.Pad(In::GlassPad(), 0.1f, 3);
    s.Arp("0 1 2 3 4 3 2 1", 0.5f, In::Bell(), 0.05f, 5);
    s.Bass("0:4", In::Bass(), 0.26f, 2);
    s.Hits("ox", 0.5f, In::Shaker(), 122, 0.04f);
    // At tempo 76 a beat lasts 0.789 seconds, so 0.592 is three quarters of a beat. A new tempo
    // needs a new delay to keep the echo in rhythm.
    return s.Render({.echoDelay = 0.592f, .echoGain = 0.35f, .peak = 0.75f});
}

engine::Sound ThemeMusic::Marsh() {
    Score s(128.0f, 4, 8, 81);
    s.Chords("Gm C Gm C Bb F Am D");
    s.Line(
        "G4:0.5 R:0.5 Bb4:0.5 C5:0.5 D5:1 R:1  E5:0.5 R:0.5 D5:0.5 C5:0.5 D5:2 "
        "G4:0.5 R:0.5 Bb4:0.5 C5:0.5 D5:0.5 F5:0.5 D5:1  E5:1 C5:1 G4:2 "
        "F5:0.5 R:0.5 D5:0.5 Bb4:0.5 F4:1 R:1  A4:0.5 C5:0.5 F5:1 E5:0.5 C5:0.5 A4:1 "
        "C5:1 E5:1 A5:1 G5:1  F#5:1 E5:0.5 D5:0.5 A4:2",
        0.0f, In::Reed().Adsr(0.01f, 0.1f, 0.5f, 0.08f), 0.4f);
    s.Arp("0 R 1 2", 0.5f, In::Marimba(), 0.17f, 4);
    // The lengths, rest included, add up to 1 + 0.5 + 0.5 + 1 + 1 = 4 beats, one full bar.
    s.Bass("0:1 R:0.5 7:0.5 0:1 t:1", In::PluckBass(), 0.42f, 2);
    // Frogs croak from the reeds.
    const engine::Instrument croak =
        engine::Instrument(engine::Waveform::Triangle).Adsr(0.005f, 0.08f, 0.2f, 0.04f).Sweep(5.0f).LowPass(900.0f);
    // Times are in beats of the 32-beat loop. The last croak starts at 30.5 and lasts 0.2, so it
    // is over before the loop's end.
    for (float at : {3.5f, 3.75f, 15.5f, 23.5f, 23.75f, 30.5f}) s.Note(45, at, 0.2f, croak, 0.22f);
    // Sixteen steps of 0.25 make one 4-beat bar, which puts the kick on beats 0, 1.5 and 2.
    s.Hits("x.....x.x.......", 0.25f, In::Kick(), 45, 0.35f);
    s.Hits("....x.......x...", 0.25f, In::Block(), 77, 0.12f);
    s.Hits("..x...x...x...x.", 0.25f, In::Shaker(), 122, 0.05f);
    return s.Render({.echoDelay = 0.234f, .echoGain = 0.18f, .peak = 0.8f});
}

engine::Sound ThemeMusic::Volcano() {
    Score s(138.0f, 4, 8, 91);
    s.Chords("Cm Cm Ab Bb Cm Cm Ab G");
    s.Line(
        "C5:1.5 D5:0.5 Eb5:1 G5:1  F5:0.5 Eb5:0.5 D5:1 C5:2  Eb5:1.5 F5:0.5 G5:1 Ab5:1  G5:1 F5:1 D5:2 "
        "C6:1.5 Bb5:0.5 G5:1 Eb5:1  F5:0.5 G5:0.5 Eb5:1 C5:2  Ab4:1 C5:1 Eb5:1 F5:1  D5:1.5 Eb5:0.5 D5:1 B4:1",
        0.0f, In::Brass(), 0.45f);
    // Eight half-beat notes fill one bar, giving the bass a steady pulse under the longer melody
    // notes.
    s.Bass("0:0.5 0:0.5 12:0.5 0:0.5 0:0.5 7:0.5 0:0.5 10:0.5", In::SynthBass(), 0.28f, 2);
    s.Pad(In::Pad(), 0.09f, 3);
    s.Hits("x.....x.x...x...", 0.25f, In::Kick(), 45, 0.42f);
    s.Hits("....x.......x...", 0.25f, In::Snare(), 118, 0.22f);
    s.Hits("x", 0.5f, In::Hat(), 124, 0.04f);
    // A tom fill rolls into the top of the loop.
    int fill[] = {55, 52, 50, 47, 45, 43};
    // The six toms fall on beats 29, 29.5 and so on to 31.5, the last one half a beat before the
    // loop ends at 32.
    for (int k = 0; k < 6; ++k) s.Note(fill[k], 29.0f + 0.5f * static_cast<float>(k), 0.25f, In::Tom(), 0.35f);
    return s.Render({.echoDelay = 0.217f, .echoGain = 0.15f, .peak = 0.8f});
}

engine::Sound ThemeMusic::Fortress() {
    Score s(150.0f, 4, 8, 101);
    s.Chords("Bm G A F# Bm G Em F#");
    s.Line(
        "B4:0.5 B4:0.5 D5:0.5 B4:0.5 F#5:1 E5:1  D5:0.5 E5:0.5 D5:0.5 B4:0.5 G4:2 "
        "A4:0.5 C#5:0.5 E5:0.5 A5:0.5 G5:1 F#5:1  E5:1 C#5:1 A#4:2 "
        "B5:1.5 A5:0.5 F#5:1 D5:1  E5:0.5 F#5:0.5 G5:1 B5:2  G5:1 F#5:1 E5:1 D5:1  C#5:1 E5:1 F#5:2",
        0.0f, In::Reed(), 0.36f);
    // One held note per bar, each a tone of that bar's chord: B for Bm, then B again as the third
    // of G. Changing a chord means checking its note here. The -12 drops the line an octave below
    // the written pitches.
    s.Line("B4:4 B4:4 C#5:4 A#4:4 D5:4 B4:4 G4:4 A#4:4", 0.0f, In::Brass(), 0.12f, -12);
    s.Bass("0:0.5 12:0.5", In::SynthBass(), 0.3f, 2);
    s.Pad(In::DarkPad(), 0.12f, 3);
    s.Hits("x...x...x...x...", 0.25f, In::Kick(), 45, 0.5f);
    s.Hits("....x.......x..o", 0.25f, In::Snare(), 118, 0.26f);
    s.Hits("ox", 0.25f, In::Hat(), 124, 0.035f);
    // Half a beat at tempo 150: 60 / 150 = 0.4 seconds, halved to 0.2.
    return s.Render({.echoDelay = 0.2f, .echoGain = 0.12f, .peak = 0.8f});
}

engine::Sound ThemeMusic::Sky() {
    Score s(124.0f, 4, 8, 111);
    s.Chords("Eb Bb Cm Ab Eb Bb Ab Bb");
    // Kept in one string because two instruments play it; an edit here changes both and they stay
    // in unison.
    const char* melody =
        "Bb4:1 Eb5:1 G5:1.5 F5:0.5  F5:1 D5:1 Bb4:2  C5:1 Eb5:1 G5:1 C6:1  Bb5:1.5 Ab5:0.5 Eb5:2 "
        "G5:1 Bb5:1 Eb6:1.5 D6:0.5  C6:1 Bb5:1 F5:2  Ab5:1 G5:1 F5:1 Eb5:1  D5:1 F5:1 Bb5:2";
    s.Line(melody, 0.0f, In::Brass(), 0.42f);
    // The flute doubles the brass 12 semitones higher at about a quarter of its volume, so it
    // colours the tune without leading it.
    s.Line(melody, 0.0f, In::Flute(), 0.1f, 12);
    s.Arp("0 2 1 3 2 4 3 5", 0.5f, In::Bell(), 0.06f, 5);
    s.Pad(In::Pad(), 0.1f, 3);
    s.Bass("0:2 7:1 12:1", In::Bass(), 0.3f, 2);
    s.Hits("x.......x.......", 0.25f, In::Kick(), 45, 0.4f);
    s.Hits("....x.......x...", 0.25f, In::Snare(), 118, 0.14f);
    s.Hits("ox", 0.5f, In::Shaker(), 122, 0.05f);
    // 0.363 seconds is three quarters of a beat at tempo 124, where a beat lasts 0.484.
    return s.Render({.echoDelay = 0.363f, .echoGain = 0.25f, .peak = 0.8f});
}

}  // namespace art
