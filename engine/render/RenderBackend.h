#pragma once
// Where frames go: a resizable window (accelerated renderer when the machine has one,
// else SDL's software renderer), a surface in memory for offscreen rendering, or nowhere
// when headless. The game lays out on the 1280x720 reference; the frame is that reference
// scaled to fit the output (the window's pixels, or the offscreen size) and drawn at the
// output's own resolution, so a 2560x1440 window shows every text and line twice as fine
// rather than a 1280x720 picture stretched. A window of another shape shows the frame
// letterboxed in its middle.
#include <filesystem>

#include "engine/Math.h"
#include "engine/render/SdlHandles.h"

namespace engine {

struct EngineOptions;
struct DisplayGeometry;

class RenderBackend {
public:
    /// Throws std::runtime_error ("no display: ...") when a window was asked for and none opens.
    explicit RenderBackend(const EngineOptions& options);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    /// True when SDL video starts and reports at least one display.
    static bool DisplayAvailable();

    /// Null when headless.
    SDL_Renderer* renderer() const { return renderer_.get(); }
    bool software() const { return software_; }
    bool windowed() const { return window_ != nullptr; }
    bool hasFrame() const { return hasFrame_; }

    /// Output pixels per reference pixel in the frame being drawn (1 headless).
    float scale() const { return scale_; }
    /// Size of the frame in output pixels.
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }

    /// Points drawing at the frame, sized for the output as it is now.
    void BeginFrame();
    /// Finishes the frame: shows it in the window, or completes it in memory.
    void EndFrame();
    /// Writes the last finished frame as a PNG file.
    bool SaveFrame(const std::filesystem::path& file);

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    /// Turns waiting for the display's refresh on or off; false when the renderer cannot.
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }
    /// The window's place and size when not fullscreen (the last seen while windowed),
    /// and whether it is maximized.
    DisplayGeometry windowGeometry();

    /// Fractions of the window (0..1 each) to reference pixels through the letterbox.
    Vec2 NormalizedToReference(Vec2 normalized) const;
    /// A point in window coordinates (mouse events) to reference pixels.
    Vec2 WindowToReference(Vec2 point) const;

private:
    void OpenWindow(const EngineOptions& options);
    /// Works out the frame's size and place for an output of w x h pixels.
    void Fit(int outputW, int outputH);
    void RememberWindow();

    WindowPtr window_;
    SurfacePtr surface_;
    SdlRendererPtr renderer_;
    // The frame in a window: drawn here at its output size, then copied into the window.
    TexturePtr frame_;
    bool software_ = false;
    bool hasFrame_ = false;
    bool videoStarted_ = false;
    bool vsync_ = false;
    float scale_ = 1.0f;
    int frameW_ = 1280, frameH_ = 720;
    // Where the frame sits in the output (the letterbox's corner).
    int frameX_ = 0, frameY_ = 0;
    // The window while not fullscreen or maximized: place and size.
    int windowX_ = 0, windowY_ = 0, windowW_ = 1280, windowH_ = 720;
    bool placeKnown_ = false;
};

}  // namespace engine
