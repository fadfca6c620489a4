#pragma once
// The game's music: a short title theme and one looping theme per region of hunting
// grounds, each 8 to 16 seconds and each with its own key, tempo and instruments:
//
//   title  C major, 126 a minute   flute over warm brass, plucked arpeggios
//    1     G major, 124            the village: skipping flute, marimba, shaker
//    2     E minor, 6/8            the forest: ocarina, harp, bird calls
//    3     D minor, 72             the caves: sparse, echoing, dripping bells
//    4     E hijaz, 104            the desert: lute over a drone, hand drums
//    5     A minor, 3/4            the ruins: celesta waltz, harp
//    6     F lydian, 76            the snowfield: glassy pad, celesta
//    7     G dorian, 128           the marsh: staccato reed, marimba, frogs
//    8     C minor, 138            the volcano: brass, driving bass, toms
//    9     B minor, 150            the fortress of the bosses: urgent reed, four on the floor
//   10     E-flat major, 124       the sky: heroic brass, bell arpeggios
#include "engine/assets/Image.h"

namespace art {

/// Renders the music clips (each call renders afresh; the asset registry keeps the result).
class ThemeMusic {
public:
    static constexpr int kRegions = 10;

    /// The title music, a loop.
    static engine::Sound Title();
    /// The theme of region `region` (1 to 10), a loop; empty for any other number.
    static engine::Sound Region(int region);

private:
    static engine::Sound Village();
    static engine::Sound Forest();
    static engine::Sound Caves();
    static engine::Sound Desert();
    static engine::Sound Ruins();
    static engine::Sound Snowfield();
    static engine::Sound Marsh();
    static engine::Sound Volcano();
    static engine::Sound Fortress();
    static engine::Sound Sky();
};

}  // namespace art
