/*
 * Turns UTF-8 text into pixel sizes or cached textures. On a cache miss, Get wraps the text with
 * the layout fonts, renders each line through RenderStyledLine and RenderLine, stacks the surfaces
 * and uploads them as one texture. Wrapping, measuring and rendering all go through SplitRuns, so
 * they agree on the font of each glyph. FontsFor opens fonts on first use and keeps them until
 * destruction. Get returns null until SetRenderer has supplied a renderer, while measuring needs
 * only the fonts.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <system_error>

#include "engine/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Decodes one code point at `i` and moves past it; a malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The lead byte gives both the number of bytes that follow and the top bits of the result:
    // 0xEA is 1110 1010, so two more follow and cp starts at 0x0A.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return U'\uFFFD';
    }
    // The last continuation byte lies at i + extra, so that index must exist. A three-byte lead at
    // index 4 of a 6-byte text needs index 6, so it reads as malformed.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // Moving just one byte past the lead lets the next call decode the offending byte on its
        // own, so a good character after a broken one is kept.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

fs::path FindFont(const fs::path& assetDir, const char* file) {
    std::vector<fs::path> dirs;
    if (!assetDir.empty()) dirs.push_back(assetDir / "fonts");
    for (const char* d : {"/usr/share/fonts/truetype/nanum", "/usr/share/fonts/truetype/dejavu",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts"})
        dirs.emplace_back(d);
    std::error_code ec;
    // The first folder holding the file wins, so fonts under the assets take precedence over
    // installed ones. The error_code overload turns a missing or unreadable folder into a
    // non-match instead of an exception.
    for (const fs::path& d : dirs)
        if (fs::is_regular_file(d / file, ec)) return d / file;
    return {};
}

SDL_Color ToSdl(Color c, bool withAlpha) {
    return SDL_Color{c.R8(), c.G8(), c.B8(), withAlpha ? c.A8() : static_cast<Uint8>(255)};
}

SurfacePtr NewSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888));
}
}  // namespace

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    // drawnSize takes the upper 32 bits and drawnOutline the lower, so both fit one word. Mixing
    // in shifted copies of h makes the result depend on the order of the fields as well as their
    // values.
    for (std::uint64_t v : {std::uint64_t(k.size), std::uint64_t(k.outline), std::uint64_t(k.wrap),
                            std::uint64_t(k.drawnSize) << 32 | std::uint64_t(k.drawnOutline), std::uint64_t(k.align),
                            std::uint64_t(k.rgb), std::uint64_t(k.outlineRgba), std::uint64_t(k.bold)})
        h ^= std::hash<std::uint64_t>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

TextRenderer::TextRenderer(const fs::path& assetDir, RenderStats& stats)
    : stats_(stats), blocks_(kMaxBlocks, kMaxBlockBytes) {
    if (TTF_Init() != 0) {
        Log::Warning(std::string("the font library did not start (") + TTF_GetError() + "): texts are not drawn");
        return;
    }
    files_[kPrimary] = FindFont(assetDir, "NanumGothic.ttf");
    files_[kPrimaryBold] = FindFont(assetDir, "NanumGothicBold.ttf");
    files_[kFallback] = FindFont(assetDir, "DejaVuSans.ttf");
    files_[kFallbackBold] = FindFont(assetDir, "DejaVuSans-Bold.ttf");
    // available() and FontsFor require a primary face, so the fallback moves into that place when
    // the first choice is missing. Its old slots are cleared so the same file is not opened and
    // searched twice.
    if (files_[kPrimary].empty() && !files_[kFallback].empty()) {
        Log::Warning("NanumGothic.ttf not found (install fonts-nanum): Korean texts cannot be shown");
        files_[kPrimary] = files_[kFallback];
        files_[kPrimaryBold] = files_[kFallbackBold];
        files_[kFallback].clear();
        files_[kFallbackBold].clear();
    }
    if (files_[kPrimary].empty()) {
        Log::Warning(
            "no font found (NanumGothic.ttf or DejaVuSans.ttf, from fonts-nanum / fonts-dejavu): texts are not drawn");
        return;
    }
    fakedBold_ = files_[kPrimaryBold].empty();
}

TextRenderer::~TextRenderer() {
    blocks_.Clear();
    // Fonts must be closed before TTF_Quit shuts the library down; left to the member destructors,
    // they would be closed after it.
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

// Opens the faces for a size, weight and outline once and remembers them. The result points into a
// std::map, whose nodes stay put on insertion, so RenderStyledLine can hold one set while asking
// for another. A failed primary is stored too, so the attempt and its warning happen once per key.
TextRenderer::Fonts* TextRenderer::FontsFor(int size, bool bold, int outline) {
    if (!available()) return nullptr;
    size = std::clamp(size, 1, 512);
    outline = std::clamp(outline, 0, 32);
    auto key = std::make_tuple(size, bold, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.primary ? &it->second : nullptr;

    auto open = [&](Face regular, Face boldFace) -> FontPtr {
        const bool useBold = bold && !files_[boldFace].empty();
        const fs::path& file = useBold ? files_[boldFace] : files_[regular];
        if (file.empty()) return nullptr;
        FontPtr font(TTF_OpenFont(file.c_str(), size));
        if (!font) return nullptr;
        // Without a bold file SDL_ttf thickens the regular one. Each face decides for itself, so a
        // real bold can sit beside a synthesised one.
        if (bold && !useBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(font.get(), outline);
        return font;
    };
    Fonts fonts;
    fonts.primary = open(kPrimary, kPrimaryBold);
    fonts.fallback = open(kFallback, kFallbackBold);
    if (!fonts.primary) Log::Warning("cannot open the font " + files_[kPrimary].string() + ": " + TTF_GetError());
    auto& stored = fonts_.emplace(key, std::move(fonts)).first->second;
    return stored.primary ? &stored : nullptr;
}

std::vector<TextRenderer::Run> TextRenderer::SplitRuns(Fonts& fonts, std::string_view utf8) const {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        // Wrap splits at '\n' alone, so the '\r' of a CRLF text is still at the end of its line
        // and is dropped here.
        if (cp == U'\n' || cp == U'\r') continue;
        bool fallback = false;
        // The fallback is chosen only when the primary lacks the glyph and the fallback has it; a
        // glyph missing from both stays with the primary. Spaces stay there too, so two fallback
        // glyphs with a space between them make three runs.
        if (fonts.fallback && cp > 0x20 && !TTF_GlyphIsProvided32(fonts.primary.get(), cp))
            fallback = TTF_GlyphIsProvided32(fonts.fallback.get(), cp) != 0;
        if (runs.empty() || runs.back().fallback != fallback) runs.push_back({fallback, {}});
        AppendUtf8(runs.back().text, cp);
    }
    return runs;
}

// Adds up the runs' widths, since RenderLine sets them side by side. A run that cannot be sized
// leaves w at 0 and adds nothing.
int TextRenderer::LineWidth(Fonts& fonts, std::string_view utf8) {
    int total = 0;
    for (const Run& run : SplitRuns(fonts, utf8)) {
        int w = 0, h = 0;
        TTF_SizeUTF8(run.fallback ? fonts.fallback.get() : fonts.primary.get(), run.text.c_str(), &w, &h);
        total += w;
    }
    return total;
}

Vec2 TextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
    Fonts* fonts = FontsFor(style.pixelSize, style.bold, 0);
    if (!fonts || utf8.empty()) return {};
    const int pad = 2 * std::max(style.outline, 0);
    return {static_cast<float>(LineWidth(*fonts, utf8) + pad),
            static_cast<float>(TTF_FontHeight(fonts->primary.get()) + pad)};
}

Vec2 TextRenderer::MeasureBlock(std::string_view utf8, const TextStyle& style, int wrapWidth) {
    Fonts* fonts = FontsFor(style.pixelSize, style.bold, 0);
    if (!fonts || utf8.empty()) return {};
    // The same layout as Get: wrapped inside the outline's padding, lines a line skip apart.
    const int pad = 2 * std::clamp(style.outline, 0, 32);
    // The outline's padding comes off the limit before breaking and goes back on each line
    // afterwards: a width of 200 with outline 3 wraps at 194. The floor is 1 because Wrap takes 0
    // as no wrapping.
    std::vector<std::string> lines = Wrap(*fonts, utf8, wrapWidth > 0 ? std::max(wrapWidth - pad, 1) : 0);
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, LineWidth(*fonts, line) + pad);
    const int skip = TTF_FontLineSkip(fonts->primary.get()) + pad;
    // Lines are a skip apart, but the last one needs only its own height: three lines with skip
    // 30, font height 28 and no outline give 2 * 30 + 28 = 88. Wrap returns at least one line, so
    // the count less one is not negative.
    const int height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(fonts->primary.get()) + pad;
    return {static_cast<float>(width), static_cast<float>(height)};
}

std::u32string TextRenderer::MissingGlyphs(std::string_view utf8, bool bold) {
    std::u32string missing;
    Fonts* fonts = FontsFor(24, bold, 0);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp == U' ' || cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
        bool drawn = false;
        if (fonts) {
            // U+FFFD stands for a malformed byte: never a glyph of the text.
            drawn = cp != U'\uFFFD' && (TTF_GlyphIsProvided32(fonts->primary.get(), cp) ||
                                        (fonts->fallback && TTF_GlyphIsProvided32(fonts->fallback.get(), cp)));
        }
        // The result doubles as the list of code points already seen, which keeps each one once
        // and in order.
        if (!drawn && missing.find(cp) == std::u32string::npos) missing.push_back(cp);
    }
    return missing;
}

std::vector<std::string> TextRenderer::Wrap(Fonts& fonts, std::string_view utf8, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The bound includes the end of the text, so a trailing line break yields a final empty line
    // and an empty text yields one empty line.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view paragraph = utf8.substr(start, end - start);
        if (wrapWidth <= 0 || LineWidth(fonts, paragraph) <= wrapWidth) {
            lines.emplace_back(paragraph);
        } else {
            // Greedy by words; a word wider than the line is cut between characters.
            std::string current;
            std::size_t w = 0;
            while (w <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', w);
                if (space == std::string_view::npos) space = paragraph.size();
                std::string_view word = paragraph.substr(w, space - w);
                // With a limit of 10 and 2 per character, "ab cd ef" goes like this: "ab cd"
                // measures 10 and fits, "ab cd ef" measures 16 and does not, so "ab cd" becomes a
                // line and "ef" starts the next.
                std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
                if (LineWidth(fonts, candidate) <= wrapWidth) {
                    current = std::move(candidate);
                } else {
                    if (!current.empty()) lines.push_back(std::move(current));
                    current.clear();
                    // The word that overflowed is added character by character to a fresh line.
                    // One that fits there stays whole; the tail of a longer one remains in
                    // current, where the next words can join it.
                    for (std::size_t i = 0; i < word.size();) {
                        const std::size_t from = i;
                        NextCodePoint(word, i);
                        std::string longer = current + std::string(word.substr(from, i - from));
                        // A line takes its first character even when that alone is wider than the
                        // limit; otherwise an empty line would be pushed before it.
                        if (!current.empty() && LineWidth(fonts, longer) > wrapWidth) {
                            lines.push_back(std::move(current));
                            current = std::string(word.substr(from, i - from));
                        } else {
                            current = std::move(longer);
                        }
                    }
                }
                w = space + 1;
            }
            lines.push_back(std::move(current));
        }
        start = end + 1;
    }
    return lines;
}

SurfacePtr TextRenderer::RenderLine(Fonts& fonts, std::string_view utf8, SDL_Color color) {
    std::vector<Run> runs = SplitRuns(fonts, utf8);
    // An empty line has no runs and gives null; Get still leaves a line's height for it in the
    // block.
    if (runs.empty()) return nullptr;
    if (runs.size() == 1) {
        TTF_Font* font = runs[0].fallback ? fonts.fallback.get() : fonts.primary.get();
        return SurfacePtr(TTF_RenderUTF8_Blended(font, runs[0].text.c_str(), color));
    }
    // Several fonts: render each run and join them on the game font's baseline.
    TTF_Font* primary = fonts.primary.get();
    std::vector<std::pair<SurfacePtr, TTF_Font*>> parts;
    int width = 0;
    for (const Run& run : runs) {
        TTF_Font* font = run.fallback ? fonts.fallback.get() : primary;
        SurfacePtr part(TTF_RenderUTF8_Blended(font, run.text.c_str(), color));
        if (!part) continue;
        width += part->w;
        parts.emplace_back(std::move(part), font);
    }
    SurfacePtr line = NewSurface(width, TTF_FontHeight(primary));
    if (!line) return nullptr;
    int x = 0;
    for (auto& [part, font] : parts) {
        // The baselines meet when a part starts at the primary's ascent less its own: ascents of
        // 20 and 18 put it at y = 2.
        SDL_Rect at{x, TTF_FontAscent(primary) - TTF_FontAscent(font), part->w, part->h};
        // Runs sit side by side; copying (not blending) keeps their edges' colour intact.
        SDL_SetSurfaceBlendMode(part.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(part.get(), nullptr, line.get(), &at);
        x += part->w;
    }
    return line;
}

SurfacePtr TextRenderer::RenderStyledLine(std::string_view utf8, const TextStyle& style) {
    Fonts* fonts = FontsFor(style.pixelSize, style.bold, 0);
    if (!fonts) return nullptr;
    SurfacePtr fill = RenderLine(*fonts, utf8, ToSdl(style.color, false));
    if (!fill || style.outline <= 0) return fill;
    Fonts* outlined = FontsFor(style.pixelSize, style.bold, style.outline);
    if (!outlined) return fill;
    SurfacePtr out = RenderLine(*outlined, utf8, ToSdl(style.outlineColor, true));
    if (!out) return fill;
    // Outlined glyphs extend by the outline on each side, so the fill moves right and down by that
    // much to sit in the middle. The clamp matches the one in FontsFor, keeping the offset equal
    // to the outline actually opened. Blending lets the outline show through the fill's soft
    // edges.
    SDL_Rect at{std::clamp(style.outline, 0, 32), std::clamp(style.outline, 0, 32), fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill.get(), nullptr, out.get(), &at);
    return out;
}

const TextRenderer::Block* TextRenderer::Get(std::string_view utf8, const TextStyle& style, int wrapWidth, HAlign align) {
    return Get(utf8, style, wrapWidth, align, style);
}

const TextRenderer::Block* TextRenderer::Get(std::string_view utf8, const TextStyle& style, int wrapWidth, HAlign align,
                                             const TextStyle& drawn) {
    if (!renderer_ || utf8.empty()) return nullptr;
    const std::uint32_t rgb = (style.color.R8() << 16) | (style.color.G8() << 8) | style.color.B8();
    // The outline colour enters the key only when there is an outline, so styles that differ just
    // in an unused outline colour share a texture.
    const std::uint32_t outlineRgba = style.outline > 0 ? (static_cast<std::uint32_t>(style.outlineColor.R8()) << 24) |
                                                              (style.outlineColor.G8() << 16) |
                                                              (style.outlineColor.B8() << 8) | style.outlineColor.A8()
                                                        : 0u;
    Key key{std::string(utf8),
            style.pixelSize,
            std::max(style.outline, 0),
            std::max(wrapWidth, 0),
            static_cast<int>(align),
            drawn.pixelSize,
            std::max(drawn.outline, 0),
            rgb,
            outlineRgba,
            style.bold};
    if (Block* found = blocks_.Find(key)) {
        ++stats_.textHits;
        // A stored block without a texture records a failed build; answering null from it saves
        // rendering the text again on each call.
        return found->texture ? found : nullptr;
    }
    // The layout fonts decide where lines break, while the fonts at the drawn size set the line
    // skip, so a larger output keeps the same breaks.
    Fonts* layout = FontsFor(style.pixelSize, style.bold, 0);
    Fonts* fonts = FontsFor(drawn.pixelSize, drawn.bold, 0);
    if (!layout || !fonts) return nullptr;
    const int layoutPad = 2 * key.outline;
    std::vector<std::string> lines = Wrap(*layout, utf8, wrapWidth > 0 ? std::max(wrapWidth - layoutPad, 1) : 0);
    const int pad = 2 * key.drawnOutline;
    TextStyle lineStyle = drawn;
    lineStyle.color = style.color;
    lineStyle.outlineColor = style.outlineColor;
    lineStyle.bold = style.bold;
    std::vector<SurfacePtr> surfaces;
    int width = 0;
    for (const std::string& line : lines) {
        surfaces.push_back(RenderStyledLine(line, lineStyle));
        if (surfaces.back()) width = std::max(width, surfaces.back()->w);
    }
    const int skip = TTF_FontLineSkip(fonts->primary.get()) + pad;
    // A blank last line has no surface to measure, so its height comes from the font.
    const int lastHeight = surfaces.back() ? surfaces.back()->h : TTF_FontHeight(fonts->primary.get()) + pad;
    const int height = skip * static_cast<int>(lines.size() - 1) + lastHeight;

    Block block;
    SurfacePtr composed;
    SDL_Surface* source = nullptr;
    if (surfaces.size() == 1) {
        source = surfaces[0].get();
    } else {
        composed = NewSurface(width, height);
        for (std::size_t i = 0; composed && i < surfaces.size(); ++i) {
            if (!surfaces[i]) continue;
            const int w = surfaces[i]->w;
            const int x = align == HAlign::Left ? 0 : align == HAlign::Center ? (width - w) / 2 : width - w;
            SDL_Rect at{x, skip * static_cast<int>(i), w, surfaces[i]->h};
            SDL_SetSurfaceBlendMode(surfaces[i].get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(surfaces[i].get(), nullptr, composed.get(), &at);
        }
        source = composed.get();
    }
    if (source) {
        block.texture.reset(SDL_CreateTextureFromSurface(renderer_, source));
        if (block.texture) {
            SDL_SetTextureBlendMode(block.texture.get(), SDL_BLENDMODE_BLEND);
            block.width = source->w;
            block.height = source->h;
        }
    }
    ++stats_.textBuilds;
    // Four bytes per pixel; a failed block is charged as a single pixel.
    const std::size_t cost = static_cast<std::size_t>(std::max(block.width, 1)) * std::max(block.height, 1) * 4;
    Block& stored = blocks_.Insert(key, std::move(block), cost);
    return stored.texture ? &stored : nullptr;
}

}  // namespace engine
