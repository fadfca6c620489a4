#pragma once
// Textures of named pictures for one SDL renderer. Each picture becomes a texture once
// (again when the asset registry's generation changes). For the software renderer it also
// keeps scaled and mirrored copies keyed by (picture, pixel width, pixel height, mirroring),
// each made once with a good filter and then blitted unscaled every frame; they live in a
// least-recently-used cache bounded in count and bytes. Disks for round particles are kept
// the same way, one per pixel diameter.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/assets/Image.h"
#include "engine/render/LruCache.h"
#include "engine/render/SdlHandles.h"

namespace engine {

struct RenderStats;
class AssetRegistry;

class TextureCache {
public:
    /// A picture as a texture, with what drawing it as a sprite needs.
    struct Picture {
        TexturePtr texture;
        const Image* image = nullptr;
        int id = 0;
        int width = 0;
        int height = 0;
        float pixelsPerUnit = 100.0f;
        float pivotX = 0.5f;
        float pivotY = 0.5f;
    };

    /// Copies beyond these bounds are dropped, least recently used first.
    static constexpr std::size_t kMaxCopies = 1024;
    static constexpr std::size_t kMaxCopyBytes = 48u * 1024u * 1024u;
    /// Copies larger than this are not kept; SDL scales them while drawing instead.
    static constexpr std::size_t kMaxCopyPixels = 2048u * 1024u;

    TextureCache(SDL_Renderer* renderer, bool software, RenderStats& stats);

    /// Drops every texture when the registry's pictures changed since the last call.
    void Sync(const AssetRegistry& assets);
    /// The picture of `name` (made on first use); null when it cannot become a texture.
    /// With `detail` above 1, its sharper copy when the registry paints one.
    const Picture* Get(AssetRegistry& assets, const std::string& name, float detail = 1.0f);
    /// A texture showing `picture` at exactly width x height pixels, mirrored as asked:
    /// the picture's own texture when nothing changes, else a cached copy. Null when the
    /// copy would be too large to keep.
    SDL_Texture* Sized(const Picture& picture, int width, int height, bool flipX, bool flipY);
    /// A white disk `diameter` pixels across (soft edge), for round particles.
    SDL_Texture* Disk(int diameter);

private:
    struct CopyKey {
        int id;
        int width;
        int height;
        int flip;
        bool operator==(const CopyKey&) const = default;
    };
    struct CopyKeyHash {
        std::size_t operator()(const CopyKey& k) const {
            std::uint64_t h = static_cast<std::uint64_t>(k.id) * 0x9E3779B97F4A7C15ull;
            h ^= (static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height)) +
                 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
            return static_cast<std::size_t>(h ^ static_cast<std::uint64_t>(k.flip) * 0xD6E8FEB86659FD93ull);
        }
    };

    // A name's plain picture and its sharper copies by detail in hundredths; whether the
    // registry paints copies is asked once.
    struct Entry {
        Picture plain;
        bool made = false;
        int detailed = -1;  // -1 not asked yet, else 0 or 1
        std::unordered_map<int, Picture> copies;
    };

    TexturePtr MakeTexture(const Image& image);
    /// Fills `picture` from `image`; false when it cannot become a texture.
    bool Make(Picture& picture, const Image& image);
    void Clear();

    SDL_Renderer* renderer_;
    bool software_;
    RenderStats& stats_;
    std::uint64_t generation_ = 0;
    int nextId_ = 1;
    std::unordered_map<std::string, Entry> pictures_;
    LruCache<CopyKey, TexturePtr, CopyKeyHash> copies_;
};

}  // namespace engine
