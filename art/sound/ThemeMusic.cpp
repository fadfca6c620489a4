/*
 * Picks the content file for a piece of music and renders it through ScoreFile, reporting the
 * problems found on the way.
 */
#include "art/sound/ThemeMusic.h"

#include "art/sound/ScoreFile.h"
#include "engine/content/ContentReader.h"

namespace art {
namespace {

engine::Sound RenderFile(const std::string& file) {
    engine::ContentErrors errors;
    engine::Sound sound = ScoreFile::Render(file, errors);
    // Comes after the render, when errors holds what ScoreFile added; the sound is returned either
    // way.
    errors.Report();
    return sound;
}

}  // namespace

std::string ThemeMusic::TitleFile() { return "music/title.json"; }

std::string ThemeMusic::RegionFile(int region) { return "music/region_" + std::to_string(region) + ".json"; }

engine::Sound ThemeMusic::Title() { return RenderFile(TitleFile()); }

engine::Sound ThemeMusic::Region(int region) {
    // Checked before a file name is built, so 0 or 11 never reaches ScoreFile.
    if (region < 1 || region > kRegions) return {};
    return RenderFile(RegionFile(region));
}

}  // namespace art
