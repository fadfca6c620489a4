#pragma once
// The ten skills' pictures: each skill's animation frames (what the copy shows while it
// plays), its hit effect's frames and its icon. Every skill lands at once, in the first
// tenth of its animation when its reach is open, and then plays out: the frames are drawn
// with the impact first and the follow-through after.
//
//   1 Crescent Slash   a white-blue crescent swept in front        (upside-down copy)
//   2 Flame Pillar     a roaring column of fire up through floors
//   3 Frost Nova       a ring of ice spikes bursting out both ways
//   4 Thunder Lance    a forked bolt thrown far ahead               (turned a quarter)
//   5 Gale Cyclone     a green whirlwind ahead, many hits
//   6 Earthshatter     rock spikes erupting along the ground both ways
//   7 Judgement        a golden beam slamming on a sigil ahead
//   8 Shadow Crescent  a violet blade flying on through everything
//   9 Tidal Crash      a torrent falling from the sky on all around
//  10 Starfall Nova    a star bursting around the character          (upside-down copy)
#include "engine/assets/Image.h"

namespace art::skills {

/// Frames of skill `n`'s animation (0 for numbers outside 1 to 10).
int SkillFrames(int n);
/// Frame `k` of skill `n`, stored as a copy needs it (see Stored); empty when out of range.
engine::Image SkillFrame(int n, int k);
/// Frames of skill `n`'s hit effect.
int HitFrames(int n);
engine::Image HitFrame(int n, int k);
/// The icon of skill `n` for the action buttons and the skill panel (64 x 64).
engine::Image SkillIcon(int n);

// The painters, by skill: each paints frame time `t` (0 to 1) facing right.
engine::Image CrescentSlash(float t, int k);
engine::Image FlamePillar(float t, int k);
engine::Image FrostNova(float t, int k);
engine::Image ThunderLance(float t, int k);
engine::Image GaleCyclone(float t, int k);
engine::Image Earthshatter(float t, int k);
engine::Image Judgement(float t, int k);
engine::Image ShadowCrescent(float t, int k);
engine::Image TidalCrash(float t, int k);
engine::Image StarfallNova(float t, int k);

}  // namespace art::skills
