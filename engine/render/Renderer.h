#pragma once
// Draws a frame: the world through the camera (sprites by drawing order, world texts,
// particles), then the interface overlays on the 1280x720 reference. In window mode it
// owns the SDL window and an accelerated renderer when the machine has one; offscreen it
// draws into memory with the software renderer; headless it draws nothing but can still
// measure texts. In software, sprites are never scaled per frame: scaled copies of
// textures are kept and rebuilt only when a scale changes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct EngineOptions;
struct DisplayGeometry;
class SpriteRenderer;
class Camera;
class WorldDrawable;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How a text looks. Sizes are in reference pixels.
struct TextStyle {
    /// Height of the font's em square, in reference pixels.
    int pixelSize = 24;
    /// Fill colour; its alpha fades the whole text (outline included).
    Color color = Color::White();
    bool bold = false;
    /// Width of an outline around the glyphs in pixels (0: none).
    int outline = 0;
    Color outlineColor = Color::Black();
};

/// Counters of the caches, for tests and benchmarks. Totals since creation or ResetStats;
/// the sprite counts are of the last rendered frame.
struct RenderStats {
    /// Draws served by an existing scaled or mirrored copy of a texture (software only).
    std::uint64_t scaledCopyHits = 0;
    /// Scaled or mirrored copies made (software only).
    std::uint64_t scaledCopyBuilds = 0;
    /// Copies dropped by the least-recently-used bound.
    std::uint64_t scaledCopyEvictions = 0;
    /// Pictures turned into textures (again after the assets changed).
    std::uint64_t textureBuilds = 0;
    std::uint64_t textHits = 0;
    std::uint64_t textBuilds = 0;
    int spritesDrawn = 0;
    int spritesCulled = 0;
};

/// What a particle looks like when it has no picture.
enum class ParticleShape { Square, Circle };

class Renderer {
public:
    /// Logical size of the screen in reference pixels.
    static constexpr int kReferenceWidth = 1280;
    static constexpr int kReferenceHeight = 720;

    /// In window mode throws std::runtime_error (one line, starting "no display") when no
    /// window can be opened.
    explicit Renderer(const EngineOptions& options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// True when SDL can open a window here (a display exists). Safe to call before any
    /// engine is made; leaves SDL as it found it.
    static bool DisplayAvailable();

    /// Draws one frame (no-op headless).
    void Render();
    /// Writes the last rendered frame as a PNG; false (and a log line) when nothing is rendered.
    bool Screenshot(const std::filesystem::path& file);
    bool drawing() const;
    /// True when frames are drawn by SDL's software renderer (offscreen, or no GPU).
    bool software() const;

    // --- interface overlays: called in order of `order` after the world, every frame ---
    using Overlay = std::function<void(Renderer&)>;
    /// Returns an id for RemoveOverlay. Overlays of equal order run in the order added.
    int AddOverlay(int order, Overlay overlay);
    void RemoveOverlay(int id);

    // --- drawing primitives in reference pixels (origin top-left, y down) -------------
    void FillRect(Rect rect, Color color);
    void DrawRectOutline(Rect rect, Color color, float thickness = 1.0f);
    /// Draws a named picture stretched into `rect`; `fill` < 1 draws only that fraction
    /// (left to right when horizontal, bottom to top otherwise).
    void DrawImage(const std::string& image, Rect rect, Color tint = Color::White(), float fill = 1.0f,
                   bool horizontalFill = true);
    /// Draws text inside `rect` with the game font (Korean and Latin), wrapping at its width.
    void DrawText(std::string_view utf8, Rect rect, int pixelSize, Color color,
                  TextAlign align = TextAlign::MiddleCenter);
    /// Same with bold and outline; a rect of zero width does not wrap.
    void DrawText(std::string_view utf8, Rect rect, const TextStyle& style, TextAlign align = TextAlign::MiddleCenter);
    /// Size of a single line of text in reference pixels (works headless too).
    Vec2 MeasureText(std::string_view utf8, int pixelSize);
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style);
    /// Size of the block DrawText lays out in a rect `wrapWidth` reference pixels wide
    /// (0: no wrapping): the widest line, and every line's height (works headless too).
    Vec2 MeasureTextBlock(std::string_view utf8, const TextStyle& style, float wrapWidth);
    /// Code points of `utf8` that no font of the game can draw (spaces and line breaks
    /// aside), each once; empty when every glyph exists. Works headless too.
    std::u32string MissingGlyphs(std::string_view utf8, bool bold = false);
    /// Limits drawing to `rect` until PopClip (nested clips intersect).
    void PushClip(Rect rect);
    void PopClip();

    // --- world primitives (world units, y up), used by the world components -----------
    /// Draws a named picture as a sprite with its pivot at `position`: its size is its pixels
    /// divided by its pixels per unit, times `scale`; a negative scale or a flip mirrors it.
    /// `rotation` in degrees, counter-clockwise. Returns false when culled or not drawn.
    /// `additive` adds the picture's light to what lies under it instead of covering it
    /// (a flash of light over a sprite drawn just before).
    bool DrawSprite(const std::string& image, Vec2 position, Vec2 scale, float rotation, Color tint, bool flipX = false,
                    bool flipY = false, bool additive = false);
    /// Draws a square or disk `size` world units across, centred at `center`.
    void DrawWorldShape(ParticleShape shape, Vec2 center, float size, Color color);
    /// Draws one line of text centred on a world point; the text keeps its pixel size.
    void DrawWorldText(std::string_view utf8, Vec2 position, const TextStyle& style);
    /// Size of a named picture in world units at scale 1.
    Vec2 SpriteWorldSize(const std::string& image);

    // --- camera --------------------------------------------------------------------------
    /// Converts a world point to reference pixels through the current camera.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// Reference pixels per world unit through the current camera (100 at the default size).
    float pixelsPerWorldUnit() const;
    /// The camera the world is seen through: the first enabled one, else null (then the
    /// view is centred on the origin, 3.6 units half-height).
    Camera* mainCamera() const;

    // --- the display (window mode; elsewhere these do nothing) -------------------------
    /// Switches window mode between a resizable window and desktop fullscreen. F11 does it
    /// too while `fullscreenKey` is set.
    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    /// F11 toggles fullscreen (the game may take the key over and clear this).
    bool fullscreenKey = true;
    /// Waits for the display's refresh before showing a frame; false when it cannot change.
    bool SetVsync(bool on);
    bool vsync() const;
    /// The window's place and size while not fullscreen, and whether it is maximized.
    DisplayGeometry windowGeometry() const;
    /// True when frames go to a window.
    bool windowed() const;
    /// Output pixels per reference pixel: 2 in a 2560x1440 window or offscreen frame, 1 at
    /// 1280x720 and headless. Texts and interface pictures are drawn for it.
    float pixelScale() const;
    /// Size of the frame in output pixels.
    Vec2 outputSize() const;
    /// Maps a point given as fractions of the window (touch events) to reference pixels,
    /// through the letterbox; without a window the fractions apply to 1280x720.
    Vec2 NormalizedToReference(Vec2 normalized) const;
    /// Maps a point in window coordinates (the mouse) to reference pixels.
    Vec2 WindowToReference(Vec2 point) const;

    const RenderStats& stats() const;
    void ResetStats();

    // --- registration (called by the world components from OnEnable / OnDisable) --------
    void AddDrawable(WorldDrawable& drawable);
    void RemoveDrawable(WorldDrawable& drawable);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
