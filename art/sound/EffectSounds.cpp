/*
 * Synthesises the general effects of the game, such as jumps, potions and enchanting, and hands
 * them out by name. Render compares the name with a fixed list and runs the matching recipe, which
 * layers notes on an EffectBuilder of its own and ends with Done, the call that takes the samples
 * away. Two constant instruments are shared between recipes; one that needs a variation copies
 * them first. Seeds are fixed, so a name gives the same clip on each call.
 */
#include "art/sound/EffectSounds.h"

#include "art/sound/EffectBuilder.h"

namespace art {
namespace {

using I = engine::Instrument;
using W = engine::Waveform;

// No sustain, so the bell dies away by itself even under a long note; recipes mostly give it a
// short hold.
const I kBell = I(W::Sine).Adsr(0.002f, 0.35f, 0.0f, 0.25f);
// A muted square wave that adds a little body beneath the sines in Ok and Jump.
const I kSoftSquare = I(W::Square).Soft(0.08f).Adsr(0.003f, 0.06f, 0.5f, 0.06f).LowPass(3200.0f);

// A rising run of chimes over a shimmering swell: the scroll starts to glow.
engine::Sound Enchanting() {
    EffectBuilder fx(1.3f, 1);
    // A C major arpeggio over two octaves. The notes start 0.07 s apart, the last at 0.35 s, while
    // the noise swell below opens its filter from 700 to 3000.
    const float run[] = {72, 76, 79, 84, 88, 91};
    for (int k = 0; k < 6; ++k) fx.Tone(kBell, run[k], 0.07f * static_cast<float>(k), 0.05f, 0.35f);
    fx.Tone(I(W::Noise).Adsr(0.3f, 0.2f, 0.3f, 0.3f).LowPass(700.0f, 3000.0f), 120, 0.0f, 0.45f, 0.18f);
    fx.Tone(I(W::Triangle).Adsr(0.2f, 0.2f, 0.5f, 0.3f).Vibrato(0.3f, 9.0f), 84, 0.05f, 0.4f, 0.15f);
    return fx.Done(0.09f, 0.3f, 0.75f);
}

// A bright major fanfare and a ringing chord: it worked.
engine::Sound EnchantSuccess() {
    EffectBuilder fx(1.5f, 2);
    const I brass = I(W::Saw).Soft(0.06f).Adsr(0.01f, 0.1f, 0.6f, 0.12f).LowPass(2600.0f);
    // Three short pick-up notes at 0, 0.09 and 0.18 s lead to the chord, which falls at 0.28 s,
    // roughly the next step. Shifting the chord means shifting the bells and the low brass alike.
    fx.Tone(brass, 79, 0.0f, 0.07f, 0.35f).Tone(brass, 84, 0.09f, 0.07f, 0.35f).Tone(brass, 88, 0.18f, 0.07f, 0.35f);
    // The bell is copied before its envelope is lengthened, so the shared constant keeps its short
    // ring.
    for (float m : {84.0f, 88.0f, 91.0f, 96.0f})
        fx.Tone(I(kBell).Adsr(0.002f, 0.6f, 0.1f, 0.4f), m, 0.28f, 0.4f, 0.22f);
    fx.Tone(brass, 72, 0.28f, 0.4f, 0.25f).Tone(brass, 76, 0.28f, 0.4f, 0.2f);
    for (int k = 0; k < 6; ++k) fx.Tone(kBell, fx.Random(96.0f, 103.0f), fx.Random(0.35f, 0.8f), 0.02f, 0.08f);
    return fx.Done(0.11f, 0.25f, 0.8f);
}

// A drooping "wah, wah, wah, waah" and a soft thud: it failed, and nothing is harsh.
engine::Sound EnchantFail() {
    EffectBuilder fx(1.3f, 3);
    const I wah = I(W::Square).Soft(0.1f).Adsr(0.02f, 0.08f, 0.7f, 0.08f).LowPass(1500.0f, 450.0f);
    // Each note is a semitone below the last and starts 0.22 s after it; the 0.17 s hold leaves a
    // small gap that makes the separate "wahs".
    fx.Tone(wah, 67, 0.0f, 0.17f, 0.45f).Tone(wah, 66, 0.22f, 0.17f, 0.45f).Tone(wah, 65, 0.44f, 0.17f, 0.45f);
    // The last note is longer and bends down by a sweep set on a copy, so the first three stay
    // level. The thud below starts at the same 0.66 s.
    fx.Tone(I(wah).Sweep(-2.0f), 64, 0.66f, 0.3f, 0.5f);
    fx.Tone(I(W::Sine).Adsr(0.002f, 0.15f, 0.0f, 0.08f).Sweep(-12.0f), 41, 0.66f, 0.12f, 0.5f);
    return fx.Done(0.0f, 0.0f, 0.75f);
}

// A warbling rise: the body dissolves upward.
engine::Sound Teleport() {
    EffectBuilder fx(0.75f, 4);
    const I rise = I(W::Sine).Adsr(0.02f, 0.1f, 0.7f, 0.15f).Sweep(24.0f).Vibrato(0.5f, 12.0f);
    // Both voices use the same sweep, so they stay a fifth apart all the way up.
    fx.Tone(rise, 60, 0.0f, 0.4f, 0.5f).Tone(rise, 67, 0.0f, 0.4f, 0.22f);
    return fx.Done(0.07f, 0.3f, 0.75f);
}

// A swirling whoosh: air rushing through a gate.
engine::Sound Portal() {
    EffectBuilder fx(1.0f, 5);
    // The slow attack and the opening filter make the air seem to approach before it fades.
    fx.Tone(I(W::Noise).Adsr(0.25f, 0.2f, 0.5f, 0.3f).LowPass(300.0f, 2600.0f), 118, 0.0f, 0.45f, 0.55f);
    fx.Tone(I(W::Sine).Adsr(0.1f, 0.1f, 0.6f, 0.25f).Vibrato(3.0f, 6.0f).Sweep(12.0f), 72, 0.05f, 0.4f, 0.25f);
    return fx.Done(0.0f, 0.0f, 0.8f);
}

// A short metallic "tink": a blow glances off.
engine::Sound Block() {
    EffectBuilder fx(0.35f, 6);
    const I ring = I(W::Triangle).Adsr(0.001f, 0.12f, 0.0f, 0.08f);
    // The frequencies are about 1, 1.5 and 2.31 times the lowest. Not being whole multiples, they
    // ring like struck metal and not like one musical note.
    fx.Hz(ring, 1250.0f, 0.0f, 0.01f, 0.45f).Hz(ring, 1870.0f, 0.0f, 0.01f, 0.3f).Hz(ring, 2890.0f, 0.0f, 0.01f, 0.12f);
    fx.Tone(I(W::Noise).Adsr(0.001f, 0.012f, 0.0f, 0.01f).LowPass(5000.0f), 124, 0.0f, 0.005f, 0.4f);
    return fx.Done(0.0f, 0.0f, 0.7f);
}

// Two gentle rising blips: a notice opens.
engine::Sound Ok() {
    EffectBuilder fx(0.25f, 7);
    const I blip = I(W::Sine).Adsr(0.003f, 0.05f, 0.5f, 0.06f);
    fx.Tone(blip, 88, 0.0f, 0.05f, 0.4f).Tone(blip, 93, 0.06f, 0.07f, 0.4f);
    // The same two notes an octave lower and far quieter, 0.06 against 0.4, to give the blips some
    // warmth. Keep both lines in step when changing pitch or timing.
    fx.Tone(kSoftSquare, 76, 0.0f, 0.05f, 0.06f).Tone(kSoftSquare, 81, 0.06f, 0.07f, 0.06f);
    return fx.Done(0.0f, 0.0f, 0.6f);
}

// A blade cutting the air.
engine::Sound Weapon() {
    EffectBuilder fx(0.3f, 8);
    // The filter opens from 800 to 3600, so the swing brightens as it goes by; Dash runs its
    // filter the other way.
    fx.Tone(I(W::Noise).Adsr(0.04f, 0.08f, 0.3f, 0.08f).LowPass(800.0f, 3600.0f), 120, 0.0f, 0.1f, 0.7f);
    fx.Tone(I(W::Sine).Adsr(0.03f, 0.05f, 0.4f, 0.05f).Sweep(-5.0f), 57, 0.0f, 0.08f, 0.12f);
    return fx.Done(0.0f, 0.0f, 0.65f);
}

// A climbing arpeggio and a bright chord: a new level.
engine::Sound LvUp() {
    EffectBuilder fx(1.6f, 9);
    const I pluck = I(W::Square).Soft(0.08f).Adsr(0.003f, 0.12f, 0.4f, 0.1f).LowPass(3000.0f);
    const float run[] = {72, 76, 79, 84, 88};
    // Steps of 0.085 s put the fifth note at 0.34 s. A sixth would fall at 0.425, which is about
    // where the chord comes in at 0.43.
    for (int k = 0; k < 5; ++k) fx.Tone(pluck, run[k], 0.085f * static_cast<float>(k), 0.07f, 0.3f);
    const I chord = I(W::Triangle).Adsr(0.01f, 0.2f, 0.6f, 0.4f).Vibrato(0.08f, 5.0f);
    for (float m : {84.0f, 88.0f, 91.0f}) fx.Tone(chord, m, 0.43f, 0.45f, 0.22f);
    for (float m : {96.0f, 100.0f}) fx.Tone(kBell, m, 0.43f, 0.1f, 0.15f);
    return fx.Done(0.12f, 0.3f, 0.8f);
}

// A quick falling rush of air.
engine::Sound Dash() {
    EffectBuilder fx(0.4f, 10);
    // A quick attack with the filter closing from 4000 to 600 makes the rush start sharp and sink
    // away.
    fx.Tone(I(W::Noise).Adsr(0.01f, 0.1f, 0.4f, 0.12f).LowPass(4000.0f, 600.0f), 118, 0.0f, 0.12f, 0.65f);
    fx.Tone(I(W::Sine).Adsr(0.005f, 0.1f, 0.4f, 0.08f).Sweep(-12.0f), 55, 0.0f, 0.12f, 0.25f);
    return fx.Done(0.0f, 0.0f, 0.65f);
}

// A springy little rise.
engine::Sound Jump() {
    EffectBuilder fx(0.25f, 11);
    const I spring = I(W::Sine).Adsr(0.003f, 0.05f, 0.6f, 0.06f).Sweep(9.0f);
    // Both voices play the same note with the same sweep of 9, so they rise as one. The shared
    // square is copied to take the sweep and the darker filter.
    fx.Tone(spring, 55, 0.0f, 0.1f, 0.5f).Tone(I(kSoftSquare).Sweep(9.0f).LowPass(1800.0f), 55, 0.0f, 0.1f, 0.12f);
    return fx.Done(0.0f, 0.0f, 0.6f);
}

// A punchy hit: a thump and a short crack.
engine::Sound Attack() {
    EffectBuilder fx(0.25f, 12);
    // All three layers start at 0 so that they fuse into one blow: the low sine gives weight, the
    // triangle a knock and the noise the crack.
    fx.Hz(I(W::Sine).Adsr(0.001f, 0.08f, 0.0f, 0.05f).Sweep(-14.0f), 160.0f, 0.0f, 0.05f, 0.7f);
    fx.Hz(I(W::Triangle).Adsr(0.001f, 0.05f, 0.0f, 0.04f).Sweep(-9.0f), 420.0f, 0.0f, 0.03f, 0.35f);
    fx.Tone(I(W::Noise).Adsr(0.001f, 0.05f, 0.0f, 0.04f).LowPass(3200.0f, 900.0f), 120, 0.0f, 0.03f, 0.8f);
    return fx.Done(0.0f, 0.0f, 0.75f);
}

// A bright two-note "bling": something picked up.
engine::Sound Eat() {
    EffectBuilder fx(0.45f, 13);
    const I coin = I(W::Square).Soft(0.05f).Adsr(0.002f, 0.06f, 0.5f, 0.08f).LowPass(3500.0f);
    fx.Tone(coin, 83, 0.0f, 0.05f, 0.3f).Tone(coin, 88, 0.06f, 0.12f, 0.3f);
    // The bells repeat the two notes at the same times, adding a ring to the square's bite.
    fx.Tone(kBell, 83, 0.0f, 0.05f, 0.2f).Tone(kBell, 88, 0.06f, 0.12f, 0.2f);
    return fx.Done(0.0f, 0.0f, 0.6f);
}

// Bubbling gulps and a little sparkle: a potion goes down.
engine::Sound Potion() {
    EffectBuilder fx(0.9f, 14);
    const I bloop = I(W::Sine).Adsr(0.003f, 0.04f, 0.3f, 0.03f).Sweep(7.0f);
    const float pitches[] = {64, 67, 62, 69, 71};
    // Read side by side with `pitches`: the loop takes five from each, so the two arrays and the
    // loop count must change together.
    const float times[] = {0.0f, 0.09f, 0.18f, 0.28f, 0.38f};
    for (int k = 0; k < 5; ++k) fx.Tone(bloop, pitches[k], times[k], 0.05f, 0.5f);
    // The sparkle waits until the last gulp is over: 0.38 + 0.05 held + 0.03 release is 0.46 s.
    fx.Tone(kBell, 88, 0.48f, 0.05f, 0.2f);
    return fx.Done(0.0f, 0.0f, 0.65f);
}

// Power gathering: a rising filtered fifth with sparkles.
engine::Sound Skill() {
    EffectBuilder fx(0.75f, 15);
    const I charge = I(W::Saw).Soft(0.08f).Adsr(0.15f, 0.1f, 0.6f, 0.15f).LowPass(400.0f, 3000.0f).Sweep(12.0f);
    fx.Tone(charge, 48, 0.0f, 0.3f, 0.4f).Tone(charge, 55, 0.0f, 0.3f, 0.3f);
    // Sparkles come every 0.06 s from 0.10 to 0.34 s, over the rising charge, with random pitches
    // between 90 and 100.
    for (int k = 0; k < 5; ++k)
        fx.Tone(kBell, fx.Random(90.0f, 100.0f), 0.1f + 0.06f * static_cast<float>(k), 0.02f, 0.1f);
    return fx.Done(0.06f, 0.25f, 0.75f);
}

}  // namespace

// Names must match exactly, including capitals: "lvUp" finds its sound, while "lvup" falls through
// to the empty one with no error. The clip is rendered again on each call.
engine::Sound EffectSounds::Render(std::string_view name) {
    if (name == "enchanting") return Enchanting();
    if (name == "enchantSuccess") return EnchantSuccess();
    if (name == "enchantFail") return EnchantFail();
    if (name == "teleport") return Teleport();
    if (name == "portal") return Portal();
    if (name == "block") return Block();
    if (name == "ok") return Ok();
    if (name == "weapon") return Weapon();
    if (name == "lvUp") return LvUp();
    if (name == "dash") return Dash();
    if (name == "jump") return Jump();
    if (name == "attack") return Attack();
    if (name == "eat") return Eat();
    if (name == "potion") return Potion();
    if (name == "skill") return Skill();
    return {};
}

}  // namespace art
