#pragma once
// Pictures and sounds by name ("Item/Weapon/Weapon_01", "Sound/Bgm_1"): a file under the
// asset folder when one exists (name + ".png" or ".wav"/".ogg"), else the procedural
// generator registered for that name or for the longest matching name prefix, else a
// visible placeholder and one log line per unknown name. Results are cached; the
// returned references stay valid for the registry's life.
//
// Names are slash-separated paths inside the asset folder; a name that is empty, absolute,
// or has a "." or ".." segment (or a backslash or NUL) is refused with one log line and
// gets the placeholder, so no name can reach outside the folder. Sound files are read as
// WAV only: an ".ogg" file is reported once and skipped (see README.md).
//
// Registering a generator after a name was already looked up re-makes that cached entry
// in place when the new generator is now the best match (references stay valid; the
// generation counters rise). Use from the frame thread only.
//
// A detailed generator paints its picture at any detail (picture pixels per unit of its
// drawing, engine::Paint::Detailed): the renderer asks for a sharper copy when the screen
// shows the interface larger than its 1280x720 reference. Files and plain generators give
// one picture at every detail.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Image.h"

namespace engine {

class AssetRegistry {
public:
    using ImageGenerator = std::function<Image(const std::string& name)>;
    using SoundGenerator = std::function<Sound(const std::string& name)>;
    using DetailedImageGenerator = std::function<Image(const std::string& name, float detail)>;

    explicit AssetRegistry(std::filesystem::path assetDir);
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    /// Registers a generator for one exact name, or for every name starting with `prefix`
    /// when the key ends in '*' ("Item/Weapon/*").
    void RegisterImage(const std::string& nameOrPrefix, ImageGenerator generator);
    void RegisterSound(const std::string& nameOrPrefix, SoundGenerator generator);
    /// Registers a generator that paints at any detail (1 for the plain picture).
    void RegisterDetailedImage(const std::string& nameOrPrefix, DetailedImageGenerator generator);

    /// The picture of `name`: file, generator, or the magenta/black 32x32 placeholder.
    const Image& GetImage(const std::string& name);
    /// The picture of `name` painted at `detail` (above 1) when a detailed generator makes
    /// it, else the plain picture. Copies are kept per name and detail.
    const Image& GetImage(const std::string& name, float detail);
    /// True when `name` comes from a detailed generator (a sharper copy can be made).
    bool HasDetail(const std::string& name) const;
    /// The sound of `name`: file, generator, or silence (an empty Sound).
    const Sound& GetSound(const std::string& name);
    /// True when a file or generator can provide the name (no placeholder needed).
    bool HasImage(const std::string& name) const;
    bool HasSound(const std::string& name) const;

    /// Rises whenever a cached picture changes, so texture caches know to rebuild.
    std::uint64_t generation() const { return generation_; }
    /// Rises whenever a cached sound changes, so converted copies (mixer chunks) rebuild.
    std::uint64_t soundGeneration() const { return soundGeneration_; }

    /// False for names that could leave the asset folder (see above).
    static bool IsSafeName(const std::string& name);
    /// The picture given to names nobody can provide: a 32x32 magenta/black checker.
    static Image PlaceholderImage();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint64_t generation_ = 0;
    std::uint64_t soundGeneration_ = 0;
};

}  // namespace engine
