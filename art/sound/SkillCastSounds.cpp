#include "art/sound/SkillCastSounds.h"

#include "art/sound/EffectBuilder.h"

namespace art {
namespace {

using I = engine::Instrument;
using W = engine::Waveform;

I Air(float attack, float decay, float sustain, float release, float from, float to = 0.0f) {
    return I(W::Noise).Adsr(attack, decay, sustain, release).LowPass(from, to);
}
const I kChime = I(W::Sine).Adsr(0.002f, 0.25f, 0.0f, 0.2f);

// A blade drawn fast: a bright rising hiss and a ringing edge.
engine::Sound Blade() {
    EffectBuilder fx(0.5f, 301);
    fx.Tone(Air(0.04f, 0.05f, 0.3f, 0.06f, 1500.0f, 7000.0f), 124, 0.0f, 0.08f, 0.55f);
    fx.Hz(I(W::Triangle).Adsr(0.001f, 0.25f, 0.0f, 0.15f).Sweep(2.0f), 1760.0f, 0.07f, 0.02f, 0.22f);
    return fx.Done(0.0f, 0.0f, 0.7f);
}

// A flame roaring up: a swelling dark roar with crackles.
engine::Sound Ignite() {
    EffectBuilder fx(0.8f, 302);
    fx.Tone(Air(0.15f, 0.15f, 0.5f, 0.2f, 400.0f, 2200.0f), 110, 0.0f, 0.25f, 0.7f);
    for (int k = 0; k < 7; ++k)
        fx.Tone(Air(0.001f, 0.01f, 0.0f, 0.01f, 5000.0f), 124, fx.Random(0.1f, 0.45f), 0.003f, 0.3f);
    fx.Hz(I(W::Sine).Adsr(0.1f, 0.15f, 0.4f, 0.15f).Sweep(7.0f), 70.0f, 0.0f, 0.25f, 0.45f);
    return fx.Done(0.0f, 0.0f, 0.75f);
}

// Frost crystallising: a quick upward run of glassy pings over a cold breath.
engine::Sound Frost() {
    EffectBuilder fx(0.8f, 303);
    const float run[] = {84, 88, 91, 95, 100};
    for (int k = 0; k < 5; ++k) fx.Tone(kChime, run[k], 0.05f * static_cast<float>(k), 0.02f, 0.3f);
    fx.Tone(Air(0.08f, 0.1f, 0.3f, 0.15f, 6000.0f, 3000.0f), 124, 0.0f, 0.2f, 0.25f);
    return fx.Done(0.06f, 0.3f, 0.7f);
}

// A charge crackling: a buzzing square climbing an octave, then a snap.
engine::Sound Charge() {
    EffectBuilder fx(0.6f, 304);
    fx.Tone(I(W::Square)
                .Soft(0.05f)
                .Duty(0.2f)
                .Adsr(0.05f, 0.05f, 0.6f, 0.05f)
                .Sweep(12.0f)
                .Vibrato(0.6f, 30.0f)
                .LowPass(2500.0f, 5000.0f),
            52, 0.0f, 0.25f, 0.35f);
    fx.Tone(Air(0.001f, 0.05f, 0.0f, 0.04f, 8000.0f), 126, 0.28f, 0.02f, 0.5f);
    return fx.Done(0.0f, 0.0f, 0.75f);
}

// A gust winding up: swirling air that rises and pans in strength.
engine::Sound Gust() {
    EffectBuilder fx(0.8f, 305);
    fx.Tone(Air(0.2f, 0.1f, 0.6f, 0.2f, 500.0f, 2500.0f).Vibrato(8.0f, 7.0f), 118, 0.0f, 0.3f, 0.6f);
    fx.Tone(I(W::Sine).Adsr(0.1f, 0.1f, 0.5f, 0.15f).Sweep(9.0f).Vibrato(1.5f, 7.0f), 76, 0.05f, 0.25f, 0.12f);
    return fx.Done(0.0f, 0.0f, 0.7f);
}

// The ground groaning: a deep sub rumble with grinding gravel.
engine::Sound Quake() {
    EffectBuilder fx(0.8f, 306);
    fx.Hz(I(W::Sine).Adsr(0.05f, 0.2f, 0.6f, 0.2f).Vibrato(0.8f, 9.0f), 48.0f, 0.0f, 0.3f, 1.0f);
    fx.Tone(Air(0.05f, 0.2f, 0.4f, 0.2f, 700.0f, 300.0f), 108, 0.0f, 0.3f, 0.5f);
    for (int k = 0; k < 5; ++k)
        fx.Hz(I(W::Triangle).Adsr(0.001f, 0.03f, 0.0f, 0.02f), fx.Random(200.0f, 400.0f), fx.Random(0.05f, 0.4f), 0.01f,
              0.25f);
    return fx.Done(0.0f, 0.0f, 0.85f);
}

// A choir swelling: a soft major triad that opens up.
engine::Sound Choir() {
    EffectBuilder fx(1.0f, 307);
    const I voice = I(W::Triangle).Adsr(0.15f, 0.1f, 0.7f, 0.3f).Vibrato(0.2f, 5.5f).LowPass(2200.0f);
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) fx.Tone(voice, m, 0.0f, 0.35f, 0.22f);
    fx.Tone(kChime, 96, 0.3f, 0.05f, 0.25f);
    return fx.Done(0.1f, 0.3f, 0.7f);
}

// A shadow hissing out: a low growl under a hiss that swells backwards.
engine::Sound Shadow() {
    EffectBuilder fx(0.7f, 308);
    fx.Tone(I(W::Saw).Soft(0.15f).Adsr(0.1f, 0.1f, 0.6f, 0.1f).LowPass(500.0f, 1400.0f).Sweep(5.0f), 38, 0.0f, 0.3f,
            0.55f);
    fx.Tone(Air(0.25f, 0.02f, 0.3f, 0.05f, 3000.0f, 6000.0f), 122, 0.0f, 0.28f, 0.35f);
    return fx.Done(0.0f, 0.0f, 0.75f);
}

// Water rushing down: a falling splash with a burble of bubbles.
engine::Sound Torrent() {
    EffectBuilder fx(0.9f, 309);
    fx.Tone(Air(0.1f, 0.2f, 0.4f, 0.2f, 3500.0f, 900.0f), 120, 0.0f, 0.35f, 0.6f);
    const I bubble = I(W::Sine).Adsr(0.002f, 0.03f, 0.3f, 0.03f).Sweep(-6.0f);
    for (int k = 0; k < 6; ++k)
        fx.Tone(bubble, fx.Random(70.0f, 84.0f), 0.04f + 0.05f * static_cast<float>(k), 0.03f, 0.25f);
    return fx.Done(0.0f, 0.0f, 0.75f);
}

// A long charge that ends in a crack: everything gathers, then lets go.
engine::Sound Nova() {
    EffectBuilder fx(1.2f, 310);
    const I gather = I(W::Saw).Soft(0.1f).Adsr(0.4f, 0.05f, 0.8f, 0.05f).LowPass(300.0f, 4000.0f).Sweep(19.0f);
    fx.Tone(gather, 36, 0.0f, 0.55f, 0.4f).Tone(gather, 43, 0.0f, 0.55f, 0.3f);
    fx.Tone(Air(0.4f, 0.05f, 0.6f, 0.05f, 200.0f, 5000.0f), 120, 0.0f, 0.55f, 0.3f);
    fx.Tone(Air(0.001f, 0.3f, 0.0f, 0.2f, 6000.0f, 400.0f), 124, 0.6f, 0.05f, 0.8f);
    fx.Hz(I(W::Sine).Adsr(0.001f, 0.3f, 0.0f, 0.15f).Sweep(-12.0f), 80.0f, 0.6f, 0.1f, 0.9f);
    return fx.Done(0.0f, 0.0f, 0.85f);
}

}  // namespace

engine::Sound SkillCastSounds::Cast(int number) {
    switch (number) {
        case 1: return Blade();
        case 2: return Ignite();
        case 3: return Frost();
        case 4: return Charge();
        case 5: return Gust();
        case 6: return Quake();
        case 7: return Choir();
        case 8: return Shadow();
        case 9: return Torrent();
        case 10: return Nova();
        default: return {};
    }
}

}  // namespace art
