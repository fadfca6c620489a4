#pragma once
// Texts in Korean and Latin with SDL_ttf: NanumGothic first, DejaVu Sans for glyphs it
// lacks (each line is cut into runs of glyphs per font, rendered antialiased and joined on
// one baseline). Laid-out blocks (wrapped, aligned, outlined) become textures kept in a
// least-recently-used cache by (text, size, colour, bold, outline, wrap width, alignment);
// the colour's alpha is applied when drawing, so fading a text reuses its texture.
// Measuring needs no renderer, so it works headless.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/render/LruCache.h"
#include "engine/render/SdlHandles.h"

namespace engine {

struct RenderStats;
struct TextStyle;

class TextRenderer {
public:
    /// A laid-out text as a texture, in pixels.
    struct Block {
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };
    enum class HAlign { Left, Center, Right };

    static constexpr std::size_t kMaxBlocks = 512;
    static constexpr std::size_t kMaxBlockBytes = 32u * 1024u * 1024u;

    /// Looks for the font files under `assetDir`/fonts first, then the system's font folders.
    TextRenderer(const std::filesystem::path& assetDir, RenderStats& stats);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Textures are made for this renderer (null: measuring only).
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    /// False when no font file was found (texts are then neither drawn nor measured).
    bool available() const { return !files_[0].empty(); }

    /// Size of one line in pixels (outline included).
    Vec2 Measure(std::string_view utf8, const TextStyle& style);
    /// Size in pixels of the block Get would lay out for `wrapWidth` (0: no wrapping).
    Vec2 MeasureBlock(std::string_view utf8, const TextStyle& style, int wrapWidth);
    /// Code points of `utf8` that neither the game font nor its fallback has a glyph for
    /// (spaces and line breaks aside), each once, in order of appearance. With no font at
    /// all every other code point is missing.
    std::u32string MissingGlyphs(std::string_view utf8, bool bold);
    /// The text laid out in lines no wider than `wrapWidth` (0: no wrapping), each line
    /// aligned within the block; null when it cannot be drawn.
    const Block* Get(std::string_view utf8, const TextStyle& style, int wrapWidth, HAlign align);
    /// The same lines (broken as `style` at `wrapWidth` breaks them) drawn in `drawn`, the
    /// style at the output's size: a larger screen gets the same layout with finer glyphs.
    const Block* Get(std::string_view utf8, const TextStyle& style, int wrapWidth, HAlign align, const TextStyle& drawn);

private:
    // Faces: the game font and the fallback, each regular and bold.
    enum Face { kPrimary = 0, kPrimaryBold = 1, kFallback = 2, kFallbackBold = 3 };
    struct Run {
        bool fallback;
        std::string text;
    };
    struct Fonts {
        FontPtr primary;
        FontPtr fallback;  // may be null
    };
    struct Key {
        std::string text;
        int size, outline, wrap, align, drawnSize, drawnOutline;
        std::uint32_t rgb, outlineRgba;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    Fonts* FontsFor(int size, bool bold, int outline);
    std::vector<Run> SplitRuns(Fonts& fonts, std::string_view utf8) const;
    int LineWidth(Fonts& fonts, std::string_view utf8);
    std::vector<std::string> Wrap(Fonts& fonts, std::string_view utf8, int wrapWidth);
    SurfacePtr RenderLine(Fonts& fonts, std::string_view utf8, SDL_Color color);
    SurfacePtr RenderStyledLine(std::string_view utf8, const TextStyle& style);

    SDL_Renderer* renderer_ = nullptr;
    RenderStats& stats_;
    std::filesystem::path files_[4];
    bool fakedBold_ = false;
    std::map<std::tuple<int, bool, int>, Fonts> fonts_;
    LruCache<Key, Block, KeyHash> blocks_;
};

}  // namespace engine
