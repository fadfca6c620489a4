#pragma once
// Where frames go: a resizable window (accelerated renderer when the machine has one,
// else SDL's software renderer), a 1280x720 surface in memory for offscreen rendering, or
// nowhere when headless. Frames are drawn at the 1280x720 reference size; a window shows
// them letterboxed at any size.
#include <filesystem>

#include "engine/Math.h"
#include "engine/render/SdlHandles.h"

namespace engine {

struct EngineOptions;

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

    /// Points drawing at the 1280x720 frame.
    void BeginFrame();
    /// Finishes the frame: shows it in the window, or completes it in memory.
    void EndFrame();
    /// Writes the last finished frame as a PNG file.
    bool SaveFrame(const std::filesystem::path& file);

    void ToggleFullscreen();
    /// Fractions of the window (0..1 each) to reference pixels through the letterbox.
    Vec2 NormalizedToReference(Vec2 normalized) const;

private:
    WindowPtr window_;
    SurfacePtr surface_;
    SdlRendererPtr renderer_;
    // The frame in a window: drawn here at reference size, then scaled once into the window.
    TexturePtr frame_;
    bool software_ = false;
    bool hasFrame_ = false;
    bool videoStarted_ = false;
};

}  // namespace engine
