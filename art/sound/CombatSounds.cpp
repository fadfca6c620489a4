/*
 * Renders short combat clips from synthesised notes, with no recorded audio. SkillDamage and
 * MonsterDie pick a recipe by number; the recipe opens its own EffectBuilder with a length and a
 * seed, layers notes on it and returns what Done makes of them. Done moves the samples out of the
 * builder, so it has to be the last call. The seeds are constants, so a given number gives the
 * same clip each time, and recipes share nothing but constant or freshly made instruments.
 */
#include "art/sound/CombatSounds.h"

#include "art/sound/EffectBuilder.h"

namespace art {
namespace {

using I = engine::Instrument;
using W = engine::Waveform;

// Shared recipe for hiss, crackle and rumble: the envelope shapes it in time and the low-pass runs
// from `from` to `to`. It returns a new instrument, so a caller can chain more settings, as Wind
// does with Vibrato.
I Noise(float attack, float decay, float sustain, float release, float from, float to = 0.0f) {
    return I(W::Noise).Adsr(attack, decay, sustain, release).LowPass(from, to);
}
// A drum-like thump: a sine with no sustain whose pitch drops, since the sweeps passed here are
// negative. Thunder, Earth, Explosion and BossCollapse set the envelope again for a longer boom.
I Thud(float sweep) { return I(W::Sine).Adsr(0.001f, 0.12f, 0.0f, 0.08f).Sweep(sweep); }
const I kPing = I(W::Sine).Adsr(0.001f, 0.18f, 0.0f, 0.12f);

// --- skill hits -------------------------------------------------------------------------

engine::Sound Slash() {
    EffectBuilder fx(0.45f, 101);
    fx.Tone(Noise(0.002f, 0.06f, 0.2f, 0.05f, 5000.0f, 1500.0f), 122, 0.0f, 0.05f, 0.6f);
    fx.Hz(I(W::Triangle).Adsr(0.001f, 0.2f, 0.0f, 0.12f), 980.0f, 0.01f, 0.01f, 0.25f);
    return fx.Done(0.0f, 0.0f, 0.75f);
}

engine::Sound Fire() {
    EffectBuilder fx(0.7f, 102);
    fx.Tone(Noise(0.005f, 0.25f, 0.2f, 0.2f, 1600.0f, 600.0f), 112, 0.0f, 0.15f, 0.6f);
    // Nine tiny clicks at random moments in the first 0.4 s make the crackle over the steady roar.
    for (int k = 0; k < 9; ++k)
        fx.Tone(Noise(0.001f, 0.01f, 0.0f, 0.008f, 4000.0f), 122, fx.Random(0.0f, 0.4f), 0.004f, 0.35f);
    fx.Hz(Thud(-5.0f), 80.0f, 0.0f, 0.1f, 0.5f);
    return fx.Done(0.0f, 0.0f, 0.8f);
}

engine::Sound Ice() {
    EffectBuilder fx(0.6f, 103);
    // Pitches are drawn as fractions of a note, not from a scale, and the starts fall within 0.15
    // s, so the pings sound like splintering and not like a tune.
    for (int k = 0; k < 7; ++k) fx.Tone(kPing, fx.Random(88.0f, 100.0f), fx.Random(0.0f, 0.15f), 0.01f, 0.25f);
    fx.Tone(Noise(0.001f, 0.04f, 0.0f, 0.03f, 6000.0f), 124, 0.0f, 0.02f, 0.3f);
    return fx.Done(0.05f, 0.25f, 0.7f);
}

engine::Sound Thunder() {
    EffectBuilder fx(0.7f, 104);
    fx.Tone(I(W::Square).Soft(0.1f).Adsr(0.001f, 0.1f, 0.4f, 0.1f).Sweep(-36.0f).LowPass(3000.0f, 600.0f), 84, 0.0f,
            0.12f, 0.4f);
    fx.Tone(Noise(0.001f, 0.15f, 0.1f, 0.15f, 2500.0f, 400.0f), 118, 0.0f, 0.1f, 0.5f);
    fx.Hz(Thud(-10.0f).Adsr(0.001f, 0.3f, 0.0f, 0.15f), 55.0f, 0.02f, 0.15f, 0.7f);
    return fx.Done(0.0f, 0.0f, 0.8f);
}

// The filter opens from 1200 to 3500, so the gust brightens as it passes; a faint sine under it
// adds a whistle.
engine::Sound Wind() {
    EffectBuilder fx(0.6f, 105);
    fx.Tone(Noise(0.05f, 0.1f, 0.5f, 0.15f, 1200.0f, 3500.0f).Vibrato(6.0f, 10.0f), 116, 0.0f, 0.2f, 0.55f);
    fx.Tone(I(W::Sine).Adsr(0.04f, 0.1f, 0.5f, 0.12f).Vibrato(1.0f, 8.0f).Sweep(-5.0f), 88, 0.0f, 0.2f, 0.12f);
    return fx.Done(0.0f, 0.0f, 0.7f);
}

engine::Sound Earth() {
    EffectBuilder fx(0.7f, 106);
    fx.Hz(Thud(-12.0f).Adsr(0.001f, 0.25f, 0.0f, 0.12f), 70.0f, 0.0f, 0.1f, 1.0f);
    fx.Tone(Noise(0.001f, 0.3f, 0.0f, 0.15f, 900.0f), 110, 0.0f, 0.1f, 0.7f);
    // Four smaller knocks follow the main thump at 0.12, 0.18, 0.24 and 0.30 s, like debris
    // landing.
    for (int k = 0; k < 4; ++k)
        fx.Hz(Thud(-7.0f), fx.Random(240.0f, 380.0f), 0.12f + 0.06f * static_cast<float>(k), 0.02f, 0.4f);
    return fx.Done(0.0f, 0.0f, 0.85f);
}

engine::Sound Holy() {
    EffectBuilder fx(1.0f, 107);
    const I bell = I(W::Sine).Adsr(0.002f, 0.45f, 0.1f, 0.3f);
    // A major chord, E, G sharp, B and E an octave up. The loop starts the notes 0.02 s apart, so
    // it sounds rolled.
    const float chord[] = {88, 92, 95, 100};
    for (int k = 0; k < 4; ++k) fx.Tone(bell, chord[k], 0.02f * static_cast<float>(k), 0.15f, 0.3f);
    fx.Tone(I(W::Triangle).Adsr(0.05f, 0.2f, 0.4f, 0.25f).Vibrato(0.25f, 11.0f), 88, 0.0f, 0.25f, 0.12f);
    return fx.Done(0.1f, 0.3f, 0.7f);
}

engine::Sound Dark() {
    EffectBuilder fx(0.8f, 108);
    const I growl = I(W::Saw).Soft(0.12f).Adsr(0.02f, 0.2f, 0.6f, 0.2f).LowPass(1500.0f, 500.0f).Sweep(-5.0f);
    // The two growls are a semitone apart, about 110 and 116.5 Hz before the sweep, so they beat
    // roughly six times a second, which gives the roughness.
    fx.Tone(growl, 45, 0.0f, 0.25f, 0.5f).Tone(growl, 46, 0.0f, 0.25f, 0.45f);
    fx.Tone(Noise(0.01f, 0.2f, 0.3f, 0.2f, 700.0f), 108, 0.0f, 0.2f, 0.3f);
    return fx.Done(0.0f, 0.0f, 0.8f);
}

engine::Sound Water() {
    EffectBuilder fx(0.6f, 109);
    fx.Tone(Noise(0.002f, 0.15f, 0.1f, 0.1f, 3000.0f, 600.0f), 118, 0.0f, 0.08f, 0.6f);
    const I bubble = I(W::Sine).Adsr(0.002f, 0.03f, 0.3f, 0.03f).Sweep(8.0f);
    // The bubbles start 0.05 s in, once the splash has begun, and come at an even 0.045 s; only
    // their pitch is random.
    for (int k = 0; k < 6; ++k)
        fx.Tone(bubble, fx.Random(66.0f, 80.0f), 0.05f + 0.045f * static_cast<float>(k), 0.03f, 0.28f);
    return fx.Done(0.0f, 0.0f, 0.75f);
}

// The longest of the skill hits, at 1.2 s, to leave room for the slow noise decay and the echo.
engine::Sound Explosion() {
    EffectBuilder fx(1.2f, 110);
    fx.Tone(Noise(0.002f, 0.5f, 0.0f, 0.3f, 2500.0f, 150.0f), 116, 0.0f, 0.3f, 1.0f);
    fx.Hz(Thud(-12.0f).Adsr(0.001f, 0.4f, 0.0f, 0.2f), 60.0f, 0.0f, 0.2f, 1.0f);
    return fx.Done(0.12f, 0.25f, 0.85f);
}

// --- monster deaths ---------------------------------------------------------------------

engine::Sound SlimePop() {
    EffectBuilder fx(0.4f, 201);
    fx.Tone(I(W::Sine).Adsr(0.003f, 0.04f, 0.6f, 0.03f).Sweep(12.0f), 60, 0.0f, 0.06f, 0.6f);
    // The rise before this note is the bubble swelling. This falling note and the noise below
    // share the start 0.08 so that they are heard as one burst; move them together.
    fx.Tone(I(W::Sine).Adsr(0.003f, 0.06f, 0.4f, 0.05f).Sweep(-12.0f), 55, 0.08f, 0.08f, 0.5f);
    fx.Tone(Noise(0.001f, 0.05f, 0.0f, 0.04f, 1200.0f), 112, 0.08f, 0.03f, 0.35f);
    return fx.Done(0.0f, 0.0f, 0.7f);
}

engine::Sound CritterSqueak() {
    EffectBuilder fx(0.45f, 202);
    const I squeak = I(W::Sine).Adsr(0.005f, 0.05f, 0.6f, 0.05f).Sweep(-10.0f).Vibrato(0.4f, 14.0f);
    // The second squeak is lower and softer, and starts at 0.17 s, just as the first ends its 0.12
    // s hold and 0.05 s release.
    fx.Tone(squeak, 88, 0.0f, 0.12f, 0.5f).Tone(squeak, 85, 0.17f, 0.12f, 0.4f);
    return fx.Done(0.0f, 0.0f, 0.65f);
}

engine::Sound GoblinGroan() {
    EffectBuilder fx(0.6f, 203);
    fx.Tone(I(W::Saw).Soft(0.1f).Adsr(0.02f, 0.1f, 0.7f, 0.1f).Sweep(-7.0f).LowPass(1400.0f, 500.0f).Vibrato(0.3f, 6.0f),
            52, 0.0f, 0.35f, 0.6f);
    return fx.Done(0.0f, 0.0f, 0.75f);
}

engine::Sound BeastGrowl() {
    EffectBuilder fx(0.7f, 204);
    fx.Tone(I(W::Saw).Soft(0.12f).Adsr(0.03f, 0.15f, 0.7f, 0.12f).Vibrato(0.8f, 18.0f).LowPass(1200.0f).Sweep(-5.0f),
            45, 0.0f, 0.45f, 0.7f);
    fx.Tone(Noise(0.03f, 0.2f, 0.4f, 0.12f, 900.0f), 108, 0.0f, 0.4f, 0.3f);
    return fx.Done(0.0f, 0.0f, 0.8f);
}

engine::Sound BirdCry() {
    EffectBuilder fx(0.8f, 205);
    const I cry = I(W::Triangle).Adsr(0.01f, 0.08f, 0.6f, 0.08f).Sweep(-8.0f).Vibrato(0.6f, 9.0f).LowPass(4000.0f);
    fx.Tone(cry, 84, 0.0f, 0.3f, 0.5f).Tone(cry, 81, 0.36f, 0.18f, 0.35f);
    return fx.Done(0.0f, 0.0f, 0.7f);
}

engine::Sound SkeletonRattle() {
    EffectBuilder fx(0.6f, 206);
    const I click = I(W::Triangle).Adsr(0.001f, 0.015f, 0.0f, 0.01f);
    // Clicks are 0.04 s apart with up to 0.01 s of jitter, so gaps vary from 0.03 to 0.05 s and
    // the order holds. The last starts by 0.29 s, before the final clatter at 0.33.
    for (int k = 0; k < 8; ++k)
        fx.Hz(click, fx.Random(1500.0f, 2200.0f), 0.04f * static_cast<float>(k) + fx.Random(0.0f, 0.01f), 0.004f, 0.5f);
    fx.Tone(Noise(0.002f, 0.1f, 0.0f, 0.08f, 1800.0f), 114, 0.33f, 0.05f, 0.35f);
    fx.Hz(Thud(-5.0f), 180.0f, 0.33f, 0.05f, 0.35f);
    return fx.Done(0.0f, 0.0f, 0.7f);
}

engine::Sound GhostWail() {
    // The length covers the tail: 0.7 s held, 0.2 s of release and two echo repeats 0.15 s apart
    // come to 1.2 s.
    EffectBuilder fx(1.3f, 207);
    fx.Tone(I(W::Sine).Adsr(0.1f, 0.2f, 0.7f, 0.2f).Sweep(-12.0f).Vibrato(0.5f, 5.0f), 76, 0.0f, 0.7f, 0.5f);
    fx.Tone(I(W::Triangle).Adsr(0.1f, 0.2f, 0.5f, 0.2f).Sweep(-12.0f).Vibrato(0.5f, 5.3f).LowPass(2000.0f), 83, 0.0f,
            0.7f, 0.15f);
    return fx.Done(0.15f, 0.4f, 0.7f);
}

engine::Sound GolemCrumble() {
    EffectBuilder fx(0.9f, 208);
    fx.Tone(Noise(0.02f, 0.3f, 0.4f, 0.2f, 1100.0f), 108, 0.0f, 0.5f, 0.55f);
    // Uneven gaps keep the falling blocks from sounding like a beat, and the last hit lands before
    // the rumble's 0.5 s hold ends.
    const float hits[] = {0.0f, 0.15f, 0.32f, 0.45f};
    for (float at : hits) fx.Hz(Thud(-10.0f), fx.Random(90.0f, 140.0f), at, 0.06f, 0.6f);
    return fx.Done(0.0f, 0.0f, 0.85f);
}

engine::Sound DragonRoar() {
    EffectBuilder fx(1.0f, 209);
    const I roar =
        I(W::Saw).Soft(0.1f).Adsr(0.05f, 0.2f, 0.7f, 0.2f).Sweep(-7.0f).LowPass(1900.0f, 600.0f).Vibrato(0.5f, 7.0f);
    // The voices are seven semitones apart, a fifth, and share one instrument, so they slide down
    // together.
    fx.Tone(roar, 43, 0.0f, 0.6f, 0.55f).Tone(roar, 50, 0.0f, 0.6f, 0.4f);
    fx.Tone(Noise(0.05f, 0.25f, 0.4f, 0.2f, 1200.0f, 400.0f), 112, 0.0f, 0.55f, 0.35f);
    return fx.Done(0.0f, 0.0f, 0.85f);
}

engine::Sound BossCollapse() {
    EffectBuilder fx(1.8f, 210);
    const I fall = I(W::Saw).Soft(0.1f).Adsr(0.02f, 0.3f, 0.7f, 0.3f).Sweep(-24.0f).LowPass(1600.0f, 300.0f);
    // A minor chord sinks as one. The crash below starts at 0.75 s, before the chord's 0.9 s hold
    // is over, so there is no gap between fall and impact.
    for (float m : {60.0f, 63.0f, 67.0f}) fx.Tone(fall, m, 0.0f, 0.9f, 0.3f);
    fx.Tone(Noise(0.005f, 0.6f, 0.0f, 0.4f, 1800.0f, 100.0f), 114, 0.75f, 0.4f, 0.8f);
    fx.Hz(Thud(-12.0f).Adsr(0.001f, 0.5f, 0.0f, 0.3f), 50.0f, 0.75f, 0.2f, 1.0f);
    return fx.Done(0.14f, 0.25f, 0.85f);
}

}  // namespace

// Renders afresh on each call and keeps nothing. The numbers are the contract with callers, so a
// new recipe needs its own case here, and kCount has to follow.
engine::Sound CombatSounds::SkillDamage(int number) {
    switch (number) {
        case 1: return Slash();
        case 2: return Fire();
        case 3: return Ice();
        case 4: return Thunder();
        case 5: return Wind();
        case 6: return Earth();
        case 7: return Holy();
        case 8: return Dark();
        case 9: return Water();
        case 10: return Explosion();
        default: return {};
    }
}

// Works like SkillDamage, but with its own numbering: 1 is the slime here and the slash there.
engine::Sound CombatSounds::MonsterDie(int number) {
    switch (number) {
        case 1: return SlimePop();
        case 2: return CritterSqueak();
        case 3: return GoblinGroan();
        case 4: return BeastGrowl();
        case 5: return BirdCry();
        case 6: return SkeletonRattle();
        case 7: return GhostWail();
        case 8: return GolemCrumble();
        case 9: return DragonRoar();
        case 10: return BossCollapse();
        default: return {};
    }
}

}  // namespace art
