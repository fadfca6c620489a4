#pragma once
// Reads picture and sound files into the engine's plain data types: PNG (any format
// SDL_image reads) to 0xAARRGGBB pixels, WAV to 16-bit PCM at the file's own rate.
// Works without a window or an open audio device.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/Image.h"

namespace engine {

/// Decodes asset files; every failure comes back as nullopt with a readable reason.
class AssetDecoder {
public:
    /// Decodes a picture file to straight-alpha ARGB8888.
    static std::optional<Image> LoadImage(const std::filesystem::path& file, std::string& error);
    /// Decodes a WAV file to 16-bit PCM, keeping its sample rate; mono stays mono, two or
    /// more channels become stereo.
    static std::optional<Sound> LoadWav(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
