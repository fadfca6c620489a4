/*
 * Both loaders follow one path: let SDL read the file, convert the result to a single fixed
 * layout, then copy it into a plain Image or Sound that owns its data. SDL objects are held by
 * unique_ptr, so every early return releases them. On failure the SDL message goes into `error`,
 * which stays untouched on success.
 */
#include "engine/assets/AssetDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct StreamDeleter {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};
}  // namespace

std::optional<Image> AssetDecoder::LoadImage(const std::filesystem::path& file, std::string& error) {
    SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // Whatever layout the file had, such as palette or 24-bit, the copy below has just one to
    // handle.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // Some surfaces allow access to their pixels only while locked, so the pointer is read after
    // this.
    if (SDL_MUSTLOCK(argb.get()) && SDL_LockSurface(argb.get()) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // ARGB8888 is a packed 32-bit format, so each row is already 0xAARRGGBB words;
    // only the row pitch may differ from the width.
    const auto* base = static_cast<const std::uint8_t*>(argb->pixels);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width],
                    base + static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    if (SDL_MUSTLOCK(argb.get())) SDL_UnlockSurface(argb.get());
    return image;
}

std::optional<Sound> AssetDecoder::LoadWav(const std::filesystem::path& file, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // The buffer comes from SDL and must go back through SDL_FreeWAV, not delete.
    std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buffer, SDL_FreeWAV);
    const int channels = spec.channels >= 2 ? 2 : 1;
    // Input and output rates are the same, so only sample format and channel count change: 6
    // channels at 48000 Hz become 2 at 48000 Hz.
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
        spec.format, spec.channels, spec.freq, AUDIO_S16SYS, static_cast<Uint8>(channels), spec.freq));
    // The flush tells the stream that no more input follows, releasing samples it may still hold
    // back for conversion.
    if (!stream || SDL_AudioStreamPut(stream.get(), buffer, static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Sound sound;
    sound.sampleRate = spec.freq;
    sound.channels = channels;
    const int available = SDL_AudioStreamAvailable(stream.get());
    sound.samples.resize(static_cast<std::size_t>(available) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), sound.samples.data(), available);
    if (got < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // SDL counts in bytes, so the vector is cut to the samples actually delivered: 8 bytes are 4
    // samples.
    sound.samples.resize(static_cast<std::size_t>(got) / sizeof(std::int16_t));
    // A stereo stream always holds whole frames; drop a stray half frame all the same.
    if (channels == 2 && sound.samples.size() % 2) sound.samples.pop_back();
    return sound;
}

}  // namespace engine
