#pragma once
// The game's small orchestra: the instrument settings its music and effects share, kept in
// one place so the tunes sound like one game. Every voice is filtered below the harsh
// range; noise drums are short and quiet.
#include "engine/audio/Synth.h"

namespace art {

/// Named instrument presets (loudness 1; each part sets its own volume).
class Instruments {
public:
    using I = engine::Instrument;
    using W = engine::Waveform;

    /// A breathy lead: triangle with a slow vibrato.
    static I Flute() { return I(W::Triangle).Adsr(0.03f, 0.12f, 0.75f, 0.14f).Vibrato(0.12f, 5.0f).LowPass(3800.0f); }
    /// A round, hollow lead (ocarina-like): sine with a light vibrato.
    static I Ocarina() { return I(W::Sine).Adsr(0.02f, 0.1f, 0.8f, 0.12f).Vibrato(0.1f, 5.5f); }
    /// A warm brass-like lead: soft saw through an opening filter.
    static I Brass() { return I(W::Saw).Soft(0.06f).Adsr(0.04f, 0.18f, 0.7f, 0.16f).LowPass(1300.0f, 2600.0f); }
    /// A reedy lead: narrow pulse, filtered.
    static I Reed() { return I(W::Square).Duty(0.3f).Soft(0.08f).Adsr(0.02f, 0.15f, 0.65f, 0.12f).LowPass(2400.0f); }
    /// A plucked string: quick attack, decays to silence.
    static I Pluck() { return I(W::Triangle).Adsr(0.002f, 0.3f, 0.0f, 0.12f).LowPass(3000.0f, 900.0f); }
    /// A plucked lute with a bend-free vibrato (desert tune).
    static I Oud() {
        return I(W::Saw).Soft(0.1f).Adsr(0.003f, 0.35f, 0.25f, 0.15f).LowPass(2200.0f, 700.0f).Vibrato(0.15f, 6.0f);
    }
    /// A wooden mallet: sine, very short.
    static I Marimba() { return I(W::Sine).Adsr(0.002f, 0.18f, 0.0f, 0.08f); }
    /// A bell or celesta: sine with a long ring.
    static I Bell() { return I(W::Sine).Adsr(0.002f, 0.7f, 0.0f, 0.4f); }
    /// A soft string pad.
    static I Pad() { return I(W::Saw).Soft(0.12f).Adsr(0.35f, 0.3f, 0.75f, 0.5f).LowPass(900.0f); }
    /// A dark, low pad (caves, boss).
    static I DarkPad() { return I(W::Saw).Soft(0.15f).Adsr(0.6f, 0.4f, 0.8f, 0.8f).LowPass(480.0f); }
    /// A glassy pad (snow): triangles, slow swell.
    static I GlassPad() { return I(W::Triangle).Adsr(0.5f, 0.3f, 0.8f, 0.7f).Vibrato(0.05f, 3.0f); }
    /// A round bass.
    static I Bass() { return I(W::Triangle).Adsr(0.005f, 0.15f, 0.65f, 0.08f).LowPass(1200.0f); }
    /// A plucked, bouncy bass.
    static I PluckBass() { return I(W::Triangle).Adsr(0.003f, 0.22f, 0.2f, 0.08f).LowPass(900.0f); }
    /// A driving synth bass (volcano, boss): square through a low filter.
    static I SynthBass() { return I(W::Square).Soft(0.1f).Adsr(0.004f, 0.12f, 0.55f, 0.06f).LowPass(650.0f); }

    /// A soft kick: a low sine that falls two octaves (play at MIDI 45).
    static I Kick() { return I(W::Sine).Adsr(0.001f, 0.12f, 0.0f, 0.05f).Sweep(-24.0f); }
    /// A light snare: filtered noise (play at MIDI 118).
    static I Snare() { return I(W::Noise).Adsr(0.001f, 0.11f, 0.0f, 0.05f).LowPass(5200.0f); }
    /// A closed hat: bright noise, very short (play at MIDI 124).
    static I Hat() { return I(W::Noise).Adsr(0.001f, 0.025f, 0.0f, 0.02f).LowPass(7000.0f); }
    /// A shaker: softer, longer noise (play at MIDI 122).
    static I Shaker() { return I(W::Noise).Adsr(0.012f, 0.05f, 0.0f, 0.03f).LowPass(5000.0f); }
    /// A tom or hand drum: a sine that falls a few semitones (play at MIDI 45 to 57).
    static I Tom() { return I(W::Sine).Adsr(0.001f, 0.2f, 0.0f, 0.08f).Sweep(-7.0f); }
    /// A wood block tick (play at MIDI 84 or so).
    static I Block() { return I(W::Sine).Adsr(0.001f, 0.04f, 0.0f, 0.02f); }
};

}  // namespace art
