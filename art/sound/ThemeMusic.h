#pragma once
// The game's music: a short title theme and one looping theme per region of hunting
// grounds, each 8 to 16 seconds with its own key, tempo and instruments. The scores are
// content files, content/music/title.json and region_<n>.json, rendered by ScoreFile.
#include <string>

#include "engine/assets/Image.h"

namespace art {

/// Renders the music clips (each call renders afresh; the asset registry keeps the result).
class ThemeMusic {
public:
    static constexpr int kRegions = 10;

    /// Content file of the title music and of region `region`'s theme.
    static std::string TitleFile();
    static std::string RegionFile(int region);

    /// The title music, a loop.
    static engine::Sound Title();
    /// The theme of region `region` (1 to 10), a loop; empty for any other number.
    static engine::Sound Region(int region);
};

}  // namespace art
