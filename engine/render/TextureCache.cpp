/*
 * Keeps pictures as textures, built on first request from the registry's images. Get returns a
 * Picture, at a finer detail where the asset has one, and Sized turns it into a texture for an
 * output size: under software rendering that can be a scaled and flipped copy from a limited
 * cache, which Disk shares. Sync must run after the registry's generation changes and before
 * further lookups, because a Picture points at an image obtained from the registry.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/render/ImageScaler.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Copy keys use picture ids from 1 up; disks use this one.
constexpr int kDiskId = 0;

Image MakeDisk(int diameter) {
    Image disk;
    disk.width = disk.height = diameter;
    disk.pixels.assign(static_cast<std::size_t>(diameter) * diameter, 0u);
    const float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Coverage falls off over the last pixel of the radius (antialiased edge).
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            const auto a = static_cast<std::uint32_t>(std::lround(coverage * 255.0f));
            disk.At(x, y) = (a << 24) | 0x00FFFFFFu;
        }
    }
    return disk;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, bool software, RenderStats& stats)
    : renderer_(renderer), software_(software), stats_(stats), copies_(kMaxCopies, kMaxCopyBytes) {}

void TextureCache::Clear() {
    copies_.Clear();
    pictures_.clear();
}

void TextureCache::Sync(const AssetRegistry& assets) {
    if (assets.generation() == generation_) return;
    generation_ = assets.generation();
    // Pictures and their scaled copies are dropped together, so no later call scales from an image
    // pointer of the previous generation.
    Clear();
}

TexturePtr TextureCache::MakeTexture(const Image& image) {
    // SDL_UpdateTexture reads width * height pixels whatever the buffer's real length, so a short
    // buffer is refused first.
    if (!renderer_ || image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
        return nullptr;
    TexturePtr texture(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (!texture) {
        Log::Warning(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture.get(), nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

bool TextureCache::Make(Picture& picture, const Image& image) {
    picture.texture = MakeTexture(image);
    picture.image = &image;
    // A new id per build keeps a rebuilt picture from matching copies made of an earlier one.
    picture.id = nextId_++;
    picture.width = image.width;
    picture.height = image.height;
    picture.pixelsPerUnit = image.pixelsPerUnit > 0.0f ? image.pixelsPerUnit : 100.0f;
    picture.pivotX = image.pivotX;
    picture.pivotY = image.pivotY;
    if (picture.texture) ++stats_.textureBuilds;
    return picture.texture != nullptr;
}

const TextureCache::Picture* TextureCache::Get(AssetRegistry& assets, const std::string& name, float detail) {
    Entry& entry = pictures_[name];
    if (detail > 1.0f) {
        if (entry.detailed < 0) entry.detailed = assets.HasDetail(name) ? 1 : 0;
        if (entry.detailed == 1) {
            // Rounding to hundredths gives the float a stable key: 1.5 and 1.501 both become 150.
            // The image is requested at the rounded value too, so key and content agree.
            const int hundredths = static_cast<int>(std::lround(detail * 100.0f));
            auto [it, added] = entry.copies.try_emplace(hundredths);
            // A picture that failed stays in the table (without a texture) so it is not retried every frame.
            if (added) Make(it->second, assets.GetImage(name, hundredths / 100.0f));
            return it->second.texture ? &it->second : nullptr;
        }
    }
    if (!entry.made) {
        entry.made = true;
        Make(entry.plain, assets.GetImage(name));
    }
    return entry.plain.texture ? &entry.plain : nullptr;
}

SDL_Texture* TextureCache::Sized(const Picture& picture, int width, int height, bool flipX, bool flipY) {
    if (width == picture.width && height == picture.height && !flipX && !flipY) return picture.texture.get();
    // Outside software mode the unscaled texture comes back, leaving size and flips to the draw
    // call.
    if (!software_) return picture.texture.get();
    if (static_cast<std::size_t>(width) * height > kMaxCopyPixels) return nullptr;
    // The flips pack into two bits, 1 for x, 2 for y and 3 for both, so each mirrored form has its
    // own copy.
    const CopyKey key{picture.id, width, height, (flipX ? 1 : 0) | (flipY ? 2 : 0)};
    if (TexturePtr* found = copies_.Find(key)) {
        ++stats_.scaledCopyHits;
        return found->get();
    }
    TexturePtr copy = MakeTexture(ImageScaler::Scale(*picture.image, width, height, flipX, flipY));
    if (!copy) return nullptr;
    ++stats_.scaledCopyBuilds;
    const std::uint64_t before = copies_.evictions();
    SDL_Texture* raw = copies_.Insert(key, std::move(copy), static_cast<std::size_t>(width) * height * 4).get();
    // Insert can push out several older copies, so the counter's growth is added instead of one.
    stats_.scaledCopyEvictions += copies_.evictions() - before;
    return raw;
}

SDL_Texture* TextureCache::Disk(int diameter) {
    diameter = std::max(diameter, 1);
    const CopyKey key{kDiskId, diameter, diameter, 0};
    if (TexturePtr* found = copies_.Find(key)) return found->get();
    TexturePtr disk = MakeTexture(MakeDisk(diameter));
    // A failed disk is not stored, so the next call tries again.
    if (!disk) return nullptr;
    return copies_.Insert(key, std::move(disk), static_cast<std::size_t>(diameter) * diameter * 4).get();
}

}  // namespace engine
