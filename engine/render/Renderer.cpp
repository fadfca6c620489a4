/*
 * Turns registered drawables and overlay callbacks into SDL draw calls, one frame per Render.
 * Render fixes the camera view, lets the backend size the frame, draws the sorted world, runs the
 * overlays and hands the frame back to the backend. Callers work in reference pixels or world
 * units; the drawing methods convert to output pixels with the scale taken at the start of the
 * frame. Drawables and cameras are held as plain pointers and carry a pointer back, so they must
 * be removed before they are destroyed. Without an SDL renderer the drawing methods return early,
 * while measuring still works.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldDrawable.h"

namespace engine {
namespace {
// Half the height of the view in world units, used when there is no camera or its size is not
// positive: 360 / 3.6 gives 100 reference pixels per unit.
constexpr float kDefaultOrthographicSize = 3.6f;
constexpr float kHalfHeight = Renderer::kReferenceHeight * 0.5f;
constexpr float kHalfWidth = Renderer::kReferenceWidth * 0.5f;

/// Where the camera looks and how many reference pixels a world unit takes.
struct View {
    Vec2 center;
    float ppu = kHalfHeight / kDefaultOrthographicSize;
};

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(float v) { return static_cast<int>(std::lround(v)); }

// A rectangle of reference pixels in output pixels (`scale` of them a reference pixel),
// snapped to whole pixels by its edges, so neighbouring rectangles never overlap or leave gaps.
SDL_Rect Snap(Rect r, float scale) {
    // The size comes from the rounded edges, not from rounding the width. At scale 1, x 10.4 and w
    // 10.2 give edges 10 and 21, so the width is 11, and a neighbour starting at 20.6 begins at
    // pixel 21.
    const int x0 = Round(r.x * scale), y0 = Round(r.y * scale);
    return {x0, y0, Round((r.x + r.w) * scale) - x0, Round((r.y + r.h) * scale) - y0};
}

// The detail at which interface pictures are painted for an output `scale` times the
// reference: the next half step up, so a 1920x1080 window gets pictures at 1.5 and a
// 2560x1440 one at 2, never softer than the screen.
float DetailFor(float scale) { return scale <= 1.0f ? 1.0f : std::min(4.0f, std::ceil(scale * 2.0f - 0.01f) * 0.5f); }

// World y points up and screen y down, hence the minus. With the view at the origin and 100 pixels
// per unit, world (1, 1) lands at (740, 260).
Vec2 ToScreen(const View& v, Vec2 world) {
    return {kHalfWidth + (world.x - v.center.x) * v.ppu, kHalfHeight - (world.y - v.center.y) * v.ppu};
}

// SDL keeps these values on the texture, and textures are shared between draws, so each draw has
// to set its own tint before copying.
void Modulate(SDL_Texture* texture, Color tint) {
    SDL_SetTextureColorMod(texture, tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(texture, tint.A8());
}

SDL_RendererFlip FlipOf(bool x, bool y) {
    // Joining two enum values with | yields an int, so the result is cast back to the type SDL
    // takes.
    return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}

TextRenderer::HAlign Horizontal(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft: return TextRenderer::HAlign::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight: return TextRenderer::HAlign::Right;
        // The three centre columns end here.
        default: return TextRenderer::HAlign::Center;
    }
}

// 0 top, 1 middle, 2 bottom.
int Vertical(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight: return 0;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight: return 2;
        default: return 1;
    }
}
}  // namespace

// Holds the state behind Renderer. Members are built in the order they are declared: stats and
// backend must stay above textures and text, whose constructors are given them.
struct Renderer::Impl {
    explicit Impl(const EngineOptions& options)
        : backend(options), textures(backend.renderer(), backend.software(), stats), text(options.assetDir, stats) {
        text.SetRenderer(backend.renderer());
    }

    // Held through shared_ptr, so a slot taken off the list during a frame stays alive for the
    // copy that Render is walking; the removed flag then tells Render to skip it.
    struct OverlaySlot {
        int id;
        int order;
        Overlay draw;
        bool removed = false;
    };

    RenderStats stats;
    RenderBackend backend;
    TextureCache textures;
    TextRenderer text;

    // In no particular order: each drawable stores its index here in slot_, which lets
    // RemoveDrawable take it out without a search.
    std::vector<WorldDrawable*> drawables;
    // The drawing order of the current frame. Entries become null when their drawable is removed
    // during that frame.
    std::vector<WorldDrawable*> sorted;
    // Starts at 1 because a sequence_ of 0 marks a drawable that has not been numbered yet.
    std::uint64_t nextAppearance = 1;
    // In order of registration; the front one is the main camera.
    std::vector<Camera*> cameras;
    std::vector<std::shared_ptr<OverlaySlot>> overlays;
    bool overlaysSorted = true;
    int nextOverlayId = 1;
    // Clips in output pixels. Each is already cut down to the one below it, so the last entry
    // alone is the clip in force.
    std::vector<SDL_Rect> clips;
    bool inFrame = false;
    // The view taken when the frame began; valid while inFrame is set.
    View frameView;
    // Output pixels per reference pixel in the frame being drawn.
    float scale = 1.0f;

    SDL_Renderer* sdl() const { return backend.renderer(); }

    SDL_Rect Out(Rect r) const { return Snap(r, scale); }
    // A rectangle that only touches the frame's edge counts as outside: x -10 with width 10 ends
    // at 0 and is not drawn.
    bool OnScreen(const SDL_Rect& r) const {
        return r.x < backend.frameWidth() && r.y < backend.frameHeight() && r.x + r.w > 0 && r.y + r.h > 0;
    }
    // Gives the style for glyphs at output size: 24 pixels at scale 1.5 become 36. An outline that
    // was asked for keeps at least one pixel, so it does not vanish in a small window.
    TextStyle Scaled(const TextStyle& style) const {
        if (scale == 1.0f) return style;
        TextStyle s = style;
        s.pixelSize = std::max(1, Round(style.pixelSize * scale));
        s.outline = style.outline > 0 ? std::max(1, Round(style.outline * scale)) : 0;
        return s;
    }

    static AssetRegistry* Assets() { return Engine::HasCurrent() ? &Engine::Current().assets() : nullptr; }

    // During a frame this returns the stored view, so a camera that moves or leaves while things
    // are drawn cannot shift half of the picture. Outside a frame it is worked out afresh from the
    // front camera.
    View CurrentView() const {
        if (inFrame) return frameView;
        View v;
        if (!cameras.empty()) {
            const Camera& c = *cameras.front();
            v.center = c.transform().position() + c.viewOffset;
            v.ppu = kHalfHeight / (c.orthographicSize > 0.0f ? c.orthographicSize : kDefaultOrthographicSize);
        }
        return v;
    }

    // Null when there is no current engine or no SDL renderer, so callers must check before
    // drawing.
    const TextureCache::Picture* Picture(const std::string& name, float detail = 1.0f) {
        AssetRegistry* assets = Assets();
        return assets && sdl() ? textures.Get(*assets, name, detail) : nullptr;
    }

    void ApplyClip() {
        if (clips.empty()) SDL_RenderSetClipRect(sdl(), nullptr);
        else SDL_RenderSetClipRect(sdl(), &clips.back());
    }

    // Draws a laid-out text block with its top-left corner at (x, y).
    void Blit(const TextRenderer::Block& block, int x, int y, float alpha) {
        SDL_Rect dst{x, y, block.width, block.height};
        if (!this->OnScreen(dst)) return;
        // Fades the finished block as a whole, so fill and outline fade together.
        SDL_SetTextureAlphaMod(block.texture.get(), Color{1, 1, 1, alpha}.A8());
        SDL_RenderCopy(sdl(), block.texture.get(), nullptr, &dst);
    }
};

Renderer::Renderer(const EngineOptions& options) : impl_(std::make_unique<Impl>(options)) {}

// Drawables and cameras may outlive the renderer. Clearing their back pointers keeps them from
// reaching a destroyed object and lets another renderer accept them.
Renderer::~Renderer() {
    for (WorldDrawable* d : impl_->drawables) d->renderer_ = nullptr;
    for (Camera* c : impl_->cameras) c->renderer_ = nullptr;
}

bool Renderer::DisplayAvailable() { return RenderBackend::DisplayAvailable(); }

bool Renderer::drawing() const { return impl_->sdl() != nullptr; }

bool Renderer::software() const { return impl_->backend.software(); }

const RenderStats& Renderer::stats() const { return impl_->stats; }

// Overwrites the counters in place, so a reference obtained from stats() stays valid and reads the
// new values.
void Renderer::ResetStats() { impl_->stats = RenderStats{}; }

void Renderer::Render() {
    Impl& m = *impl_;
    SDL_Renderer* r = m.sdl();
    if (!r) return;
    if (m.backend.windowed() && fullscreenKey && Engine::HasCurrent() && Engine::Current().input().GetKeyDown(Key::F11))
        ToggleFullscreen();
    if (AssetRegistry* assets = Impl::Assets()) m.textures.Sync(*assets);

    // Must come before inFrame is set: after that, CurrentView would return the view of the
    // previous frame.
    m.frameView = m.CurrentView();
    m.inFrame = true;
    m.backend.BeginFrame();
    // Read only after BeginFrame, which sizes the frame for the output as it is now.
    m.scale = m.backend.scale();
    const Color bg = m.cameras.empty() ? Camera::DefaultBackground() : m.cameras.front()->backgroundColor;
    SDL_SetRenderDrawColor(r, bg.R8(), bg.G8(), bg.B8(), 255);
    SDL_RenderClear(r);
    m.stats.spritesDrawn = m.stats.spritesCulled = 0;

    // The world: by drawing order, then by order of first appearance.
    m.sorted.assign(m.drawables.begin(), m.drawables.end());
    // Equal drawing orders fall back to sequence_, because std::sort alone does not keep equal
    // elements in place and overlapping sprites could swap from frame to frame.
    std::sort(m.sorted.begin(), m.sorted.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        const int oa = a->drawOrder(), ob = b->drawOrder();
        return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    });
    // Walks the copy, so a drawable added meanwhile first appears in the next frame, and one
    // removed meanwhile has become null here.
    for (WorldDrawable* d : m.sorted)
        if (d) d->DrawWorld(*this);

    // The interface on top, by overlay order. Overlays may add or remove overlays while
    // they run: the list is walked as it was when the frame began.
    if (!m.overlaysSorted) {
        // The sort must be stable: new overlays are appended, so those of equal order run in the
        // order they were added.
        std::stable_sort(m.overlays.begin(), m.overlays.end(),
                         [](const auto& a, const auto& b) { return a->order < b->order; });
        m.overlaysSorted = true;
    }
    // Copies the shared pointers, not the slots. An overlay may therefore remove itself while its
    // own function runs, and one added now waits for the next frame.
    const auto overlays = m.overlays;
    for (const auto& slot : overlays)
        if (!slot->removed) slot->draw(*this);
    if (!m.clips.empty()) {
        Log::Warning("an interface overlay left a clip pushed (PushClip without PopClip)");
        m.clips.clear();
    }
    SDL_RenderSetClipRect(r, nullptr);

    m.backend.EndFrame();
    m.inFrame = false;
}

bool Renderer::Screenshot(const std::filesystem::path& file) { return impl_->backend.SaveFrame(file); }

int Renderer::AddOverlay(int order, Overlay overlay) {
    // Ids count up from 1 and are not handed out again after a removal.
    const int id = impl_->nextOverlayId++;
    impl_->overlays.push_back(std::make_shared<Impl::OverlaySlot>(Impl::OverlaySlot{id, order, std::move(overlay)}));
    // Sorting is left to the next Render, so adding many overlays costs one sort.
    impl_->overlaysSorted = false;
    return id;
}

// An unknown id changes nothing. Erasing keeps the order of the rest, so the list needs no new
// sort.
void Renderer::RemoveOverlay(int id) {
    auto& list = impl_->overlays;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;
            list.erase(it);
            return;
        }
    }
}

void Renderer::FillRect(Rect rect, Color color) {
    SDL_Renderer* r = impl_->sdl();
    if (!r || color.a <= 0.0f) return;
    const SDL_Rect px = impl_->Out(rect);
    // A thin rectangle can vanish in snapping: at scale 1, y 10 with height 0.4 has both edges at
    // 10 and draws nothing.
    if (px.w <= 0 || px.h <= 0) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderFillRect(r, &px);
}

void Renderer::DrawRectOutline(Rect rect, Color color, float thickness) {
    const float t = std::max(1.0f, std::round(thickness));
    // With no room left inside the border, the whole rectangle is filled instead.
    if (rect.w <= 2 * t || rect.h <= 2 * t) {
        FillRect(rect, color);
        return;
    }
    FillRect({rect.x, rect.y, rect.w, t}, color);
    FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
    // The side bars stop short of the top and bottom bars, so a translucent colour is not blended
    // twice in the corners. A 100x50 outline of thickness 2 has sides 46 high.
    FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void Renderer::DrawImage(const std::string& image, Rect rect, Color tint, float fill, bool horizontalFill) {
    Impl& m = *impl_;
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f || tint.a <= 0.0f) return;
    // Asks for a picture painted at the detail of this output, so that it is not blown up from
    // reference size.
    const auto* p = m.Picture(image, DetailFor(m.scale));
    if (!p) return;
    const SDL_Rect dst = m.Out(rect);
    if (dst.w <= 0 || dst.h <= 0 || !m.OnScreen(dst)) return;
    // In software the picture is first resized once (cached), so the blit is 1:1 and the
    // fill cut is exact; an accelerated renderer stretches the picture itself.
    SDL_Texture* texture = m.backend.software() ? m.textures.Sized(*p, dst.w, dst.h, false, false) : nullptr;
    int sw = dst.w, sh = dst.h;
    if (!texture) {
        texture = p->texture.get();
        sw = p->width;
        sh = p->height;
    }
    // Source and target are cut by the same fraction below, so a partly filled picture is cropped
    // rather than squeezed.
    SDL_Rect src{0, 0, sw, sh};
    SDL_Rect to = dst;
    if (fill < 1.0f) {
        if (horizontalFill) {
            src.w = Round(sw * fill);
            to.w = Round(dst.w * fill);
        } else {
            src.h = Round(sh * fill);
            // Keeps the bottom part: with a source 200 high and fill 0.25, rows 150 to 199 are
            // drawn at the foot of the target.
            src.y = sh - src.h;
            to.h = Round(dst.h * fill);
            to.y = dst.y + dst.h - to.h;
        }
        // A very small fill can round to no pixels at all.
        if (src.w <= 0 || src.h <= 0 || to.w <= 0 || to.h <= 0) return;
    }
    Modulate(texture, tint);
    SDL_RenderCopy(m.sdl(), texture, &src, &to);
}

void Renderer::DrawText(std::string_view utf8, Rect rect, int pixelSize, Color color, TextAlign align) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.color = color;
    DrawText(utf8, rect, style, align);
}

// Wrapping uses reference pixels while the returned block is measured in output pixels, so the
// rectangle is scaled before the block is aligned in it.
void Renderer::DrawText(std::string_view utf8, Rect rect, const TextStyle& style, TextAlign align) {
    Impl& m = *impl_;
    if (!m.sdl() || utf8.empty() || style.color.a <= 0.0f) return;
    const auto h = Horizontal(align);
    // Zero means no wrapping.
    const int wrap = rect.w > 0.0f ? Round(rect.w) : 0;
    // Laid out on the reference (lines break where they would at 1280x720), drawn with
    // glyphs made for the output's pixels.
    const TextRenderer::Block* block = m.text.Get(utf8, style, wrap, h, m.Scaled(style));
    if (!block) return;
    const Rect out{rect.x * m.scale, rect.y * m.scale, rect.w * m.scale, rect.h * m.scale};
    const float x = h == TextRenderer::HAlign::Left     ? out.x
                    : h == TextRenderer::HAlign::Center ? out.x + (out.w - block->width) * 0.5f
                                                        : out.x + out.w - block->width;
    const int v = Vertical(align);
    // Text taller than the rectangle is not cut: aligned to the middle, it sticks out equally
    // above and below.
    const float y = v == 0 ? out.y : v == 1 ? out.y + (out.h - block->height) * 0.5f : out.y + out.h - block->height;
    m.Blit(*block, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), style.color.a);
}

Vec2 Renderer::MeasureText(std::string_view utf8, int pixelSize) {
    TextStyle style;
    style.pixelSize = pixelSize;
    return impl_->text.Measure(utf8, style);
}

Vec2 Renderer::MeasureText(std::string_view utf8, const TextStyle& style) { return impl_->text.Measure(utf8, style); }

Vec2 Renderer::MeasureTextBlock(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    // Rounds the width as DrawText does, so both wrap at the same place.
    return impl_->text.MeasureBlock(utf8, style, wrapWidth > 0.0f ? Round(wrapWidth) : 0);
}

std::u32string Renderer::MissingGlyphs(std::string_view utf8, bool bold) {
    return impl_->text.MissingGlyphs(utf8, bold);
}

void Renderer::PushClip(Rect rect) {
    Impl& m = *impl_;
    if (!m.sdl()) return;
    SDL_Rect clip = m.Out(rect);
    // A rectangle of negative size becomes an empty clip.
    clip.w = std::max(clip.w, 0);
    clip.h = std::max(clip.h, 0);
    if (!m.clips.empty()) {
        SDL_Rect both{};
        // When the two do not meet, an empty clip is still pushed, so the matching PopClip removes
        // this entry and not the outer one.
        if (!SDL_IntersectRect(&m.clips.back(), &clip, &both)) both = SDL_Rect{0, 0, 0, 0};
        clip = both;
    }
    m.clips.push_back(clip);
    m.ApplyClip();
}

// Brings back the enclosing clip, or lifts clipping when none is left. A pop without a push is
// ignored.
void Renderer::PopClip() {
    Impl& m = *impl_;
    if (!m.sdl() || m.clips.empty()) return;
    m.clips.pop_back();
    m.ApplyClip();
}

bool Renderer::DrawSprite(const std::string& image, Vec2 position, Vec2 scale, float rotation, Color tint, bool flipX,
                          bool flipY, bool additive) {
    Impl& m = *impl_;
    if (!m.sdl() || tint.a <= 0.0f || scale.x == 0.0f || scale.y == 0.0f) return false;
    const auto* p = m.Picture(image);
    if (!p) return false;
    const View view = m.CurrentView();
    // Picture pixels to world units to output pixels: 200 pixels at 100 per unit, scale 1.5, a
    // view of 100 and an output scale of 2 give 600.
    const float wf = p->width / p->pixelsPerUnit * std::fabs(scale.x) * view.ppu * m.scale;
    const float hf = p->height / p->pixelsPerUnit * std::fabs(scale.y) * view.ppu * m.scale;
    const int w = Round(wf), h = Round(hf);
    if (w <= 0 || h <= 0) {
        ++m.stats.spritesCulled;
        return false;
    }
    // A flip and a negative scale on the same axis cancel out.
    const bool fx = flipX != (scale.x < 0.0f), fy = flipY != (scale.y < 0.0f);
    const Vec2 at = ToScreen(view, position) * m.scale;
    // Pivot measured from the top-left corner of the drawn (possibly mirrored) picture.
    const float pivotX = fx ? 1.0f - p->pivotX : p->pivotX;
    // The picture's pivot is measured from the bottom, so unmirrored it is turned over: a pivotY
    // of 0 puts the pivot at the lower edge.
    const float pivotY = fy ? p->pivotY : 1.0f - p->pivotY;
    // Full turns count as no rotation, so 360 or -720 can take the plain copy.
    const bool rotated = std::fmod(rotation, 360.0f) != 0.0f;

    SDL_Rect dst{Round(at.x - pivotX * w), Round(at.y - pivotY * h), w, h};
    SDL_Rect bounds = dst;
    if (rotated) {
        // The distance from the pivot to the farthest corner bounds the sprite at any angle. For
        // 100x100 with a centred pivot it is about 70.7, which gives a square of 142 pixels for
        // the culling test.
        const float reach = std::hypot(std::max(pivotX, 1.0f - pivotX) * w, std::max(pivotY, 1.0f - pivotY) * h);
        bounds = {Round(at.x - reach), Round(at.y - reach), Round(2 * reach) + 1, Round(2 * reach) + 1};
    }
    if (!m.OnScreen(bounds)) {
        ++m.stats.spritesCulled;
        return false;
    }
    ++m.stats.spritesDrawn;

    if (m.backend.software()) {
        // The copy comes at the drawn size and already mirrored, so no flip is passed to SDL
        // unless the original texture has to be used.
        SDL_Texture* texture = m.textures.Sized(*p, w, h, fx, fy);
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        if (!texture) {
            // Too large to keep a copy of: SDL scales this one while drawing.
            texture = p->texture.get();
            flip = FlipOf(fx, fy);
        }
        Modulate(texture, tint);
        // Textures are shared by every sprite of the picture: the blend goes back after.
        if (additive) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
        if (rotated || flip != SDL_FLIP_NONE) {
            const SDL_Point center{Round(pivotX * w), Round(pivotY * h)};
            // SDL turns clockwise for positive angles while rotation is counter-clockwise, hence
            // the minus.
            SDL_RenderCopyEx(m.sdl(), texture, nullptr, &dst, -rotation, &center, flip);
        } else {
            SDL_RenderCopy(m.sdl(), texture, nullptr, &dst);
        }
        if (additive) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_Texture* texture = p->texture.get();
        Modulate(texture, tint);
        if (additive) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
        // The accelerated path keeps the unrounded position and size, so slow movement does not
        // jump from pixel to pixel.
        const SDL_FRect to{at.x - pivotX * wf, at.y - pivotY * hf, wf, hf};
        const SDL_FPoint center{pivotX * wf, pivotY * hf};
        SDL_RenderCopyExF(m.sdl(), texture, nullptr, &to, -rotation, &center, FlipOf(fx, fy));
        if (additive) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return true;
}

void Renderer::DrawWorldShape(ParticleShape shape, Vec2 center, float size, Color color) {
    Impl& m = *impl_;
    if (!m.sdl() || color.a <= 0.0f) return;
    const View view = m.CurrentView();
    const float pixels = size * view.ppu * m.scale;
    if (pixels < 0.5f) return;
    // The diameter is a whole number of pixels, so a disk texture of that size is copied without
    // scaling.
    const int d = std::max(1, Round(pixels));
    const Vec2 at = ToScreen(view, center) * m.scale;
    const SDL_Rect dst{Round(at.x - d * 0.5f), Round(at.y - d * 0.5f), d, d};
    if (!m.OnScreen(dst)) return;
    if (shape == ParticleShape::Square) {
        SDL_SetRenderDrawBlendMode(m.sdl(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m.sdl(), color.R8(), color.G8(), color.B8(), color.A8());
        SDL_RenderFillRect(m.sdl(), &dst);
    } else if (SDL_Texture* disk = m.textures.Disk(d)) {
        Modulate(disk, color);
        SDL_RenderCopy(m.sdl(), disk, nullptr, &dst);
    }
}

void Renderer::DrawWorldText(std::string_view utf8, Vec2 position, const TextStyle& style) {
    Impl& m = *impl_;
    if (!m.sdl() || utf8.empty() || style.color.a <= 0.0f) return;
    // The text is scaled for the output but not by the camera: zooming moves it without changing
    // its size.
    const TextRenderer::Block* block = m.text.Get(utf8, style, 0, TextRenderer::HAlign::Center, m.Scaled(style));
    if (!block) return;
    const Vec2 at = ToScreen(m.CurrentView(), position) * m.scale;
    m.Blit(*block, Round(at.x - block->width * 0.5f), Round(at.y - block->height * 0.5f), style.color.a);
}

// Needs only the assets, so it also works headless; without a current engine the size is zero.
Vec2 Renderer::SpriteWorldSize(const std::string& image) {
    AssetRegistry* assets = Impl::Assets();
    if (!assets) return {};
    const Image& picture = assets->GetImage(image);
    // Falls back to 100 pixels per unit when the picture gives no positive value: 256 pixels are
    // then 2.56 units wide.
    const float ppu = picture.pixelsPerUnit > 0.0f ? picture.pixelsPerUnit : 100.0f;
    return {picture.width / ppu, picture.height / ppu};
}

Vec2 Renderer::WorldToScreen(Vec2 world) const { return ToScreen(impl_->CurrentView(), world); }

// The inverse of ToScreen: with the view at the origin and 100 pixels per unit, (740, 260) becomes
// (1, 1).
Vec2 Renderer::ScreenToWorld(Vec2 screen) const {
    const View v = impl_->CurrentView();
    return {v.center.x + (screen.x - kHalfWidth) / v.ppu, v.center.y - (screen.y - kHalfHeight) / v.ppu};
}

float Renderer::pixelsPerWorldUnit() const { return impl_->CurrentView().ppu; }

Camera* Renderer::mainCamera() const { return impl_->cameras.empty() ? nullptr : impl_->cameras.front(); }

void Renderer::ToggleFullscreen() { SetFullscreen(!fullscreen()); }
void Renderer::SetFullscreen(bool on) { impl_->backend.SetFullscreen(on); }
bool Renderer::fullscreen() const { return impl_->backend.fullscreen(); }
bool Renderer::SetVsync(bool on) { return impl_->backend.SetVsync(on); }
bool Renderer::vsync() const { return impl_->backend.vsync(); }
DisplayGeometry Renderer::windowGeometry() const { return impl_->backend.windowGeometry(); }
bool Renderer::windowed() const { return impl_->backend.windowed(); }
float Renderer::pixelScale() const { return impl_->backend.scale(); }
Vec2 Renderer::outputSize() const {
    return {static_cast<float>(impl_->backend.frameWidth()), static_cast<float>(impl_->backend.frameHeight())};
}

Vec2 Renderer::NormalizedToReference(Vec2 normalized) const { return impl_->backend.NormalizedToReference(normalized); }
Vec2 Renderer::WindowToReference(Vec2 point) const { return impl_->backend.WindowToReference(point); }

void Renderer::AddDrawable(WorldDrawable& drawable) {
    // A drawable belongs to one renderer at a time, and adding it again does nothing.
    if (drawable.renderer_) return;
    drawable.renderer_ = this;
    drawable.slot_ = impl_->drawables.size();
    // The number is kept when a drawable is removed and added again, so it returns to its old
    // place among those of equal drawing order.
    if (drawable.sequence_ == 0) drawable.sequence_ = impl_->nextAppearance++;
    impl_->drawables.push_back(&drawable);
}

void Renderer::RemoveDrawable(WorldDrawable& drawable) {
    if (drawable.renderer_ != this) return;
    auto& list = impl_->drawables;
    const std::size_t slot = drawable.slot_;
    // The last entry moves into the gap and learns its new index, which avoids shifting the list.
    // The changed order does no harm, because Render sorts a copy.
    list[slot] = list.back();
    list[slot]->slot_ = slot;
    list.pop_back();
    drawable.renderer_ = nullptr;
    // A drawable leaving while the world is drawn must not be drawn after it is gone.
    if (impl_->inFrame)
        std::replace(impl_->sorted.begin(), impl_->sorted.end(), &drawable, static_cast<WorldDrawable*>(nullptr));
}

void Renderer::AddCamera(Camera& camera) {
    if (camera.renderer_) return;
    camera.renderer_ = this;
    impl_->cameras.push_back(&camera);
}

void Renderer::RemoveCamera(Camera& camera) {
    if (camera.renderer_ != this) return;
    auto& list = impl_->cameras;
    // Keeps the order of the others, so when the main camera leaves, the next one registered takes
    // over.
    list.erase(std::remove(list.begin(), list.end(), &camera), list.end());
    camera.renderer_ = nullptr;
}

}  // namespace engine
