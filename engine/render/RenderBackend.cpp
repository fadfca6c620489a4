#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <cstdlib>
#include <string>
#include <system_error>

#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
constexpr int kW = Renderer::kReferenceWidth;
constexpr int kH = Renderer::kReferenceHeight;
}  // namespace

bool RenderBackend::DisplayAvailable() {
    // Without a desktop SDL falls back to drivers that show nothing; they count as no display.
    auto real = [] {
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string name = driver ? driver : "";
        return name != "offscreen" && name != "dummy" && SDL_GetNumVideoDisplays() > 0;
    };
    if (SDL_WasInit(SDL_INIT_VIDEO)) return real();
    // A desktop session names its display; without one, probing would only print noise.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool found = real();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return found;
}

namespace {

// True when a window of width `w` with its corner at (x, y) would show enough of its title
// bar on one of the displays to be moved.
bool OnSomeDisplay(int x, int y, int w) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        // At least a strip of the title bar must be reachable to move it back.
        constexpr int kGrip = 64;
        if (x + w >= bounds.x + kGrip && x <= bounds.x + bounds.w - kGrip && y >= bounds.y - kGrip / 2 &&
            y <= bounds.y + bounds.h - kGrip)
            return true;
    }
    return false;
}

}  // namespace

RenderBackend::RenderBackend(const EngineOptions& options) {
    if (options.mode == EngineMode::Headless) return;

    if (options.mode == EngineMode::Offscreen) {
        // Offscreen frames are drawn by the software renderer straight into memory; no
        // video driver is involved. The hint keeps SDL from putting a renderer between
        // any window surface and its pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Fit(std::clamp(options.offscreenWidth, 16, 7680), std::clamp(options.offscreenHeight, 9, 4320));
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!renderer_) {
            Log::Error(std::string("offscreen rendering is not available: ") + SDL_GetError());
            surface_.reset();
            return;
        }
        software_ = true;
        return;
    }
    OpenWindow(options);
}

void RenderBackend::OpenWindow(const EngineOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no display: cannot start video (") + SDL_GetError() + ")");
    videoStarted_ = true;
    {
        // SDL falls back to drivers that show nothing when there is no desktop; a window
        // there would be invisible, so that counts as no display unless asked for by name.
        const char* current = SDL_GetCurrentVideoDriver();
        const std::string driver = current ? current : "";
        const char* wanted = std::getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoStarted_ = false;
            throw std::runtime_error("no display: no desktop session to open a window in");
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.window.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    // A remembered place is used only while a display still shows it (a second screen may
    // be gone); a size never exceeds what a window may sensibly start at.
    const DisplayGeometry& g = options.window;
    windowW_ = std::clamp(g.width, 320, 7680);
    windowH_ = std::clamp(g.height, 180, 4320);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (g.x && g.y && OnSomeDisplay(*g.x, *g.y, windowW_)) {
        x = *g.x;
        y = *g.y;
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), x, y, windowW_, windowH_, flags));
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
        throw std::runtime_error(std::string("no display: cannot open a window (") + SDL_GetError() + ")");
    }
    SDL_SetWindowMinimumSize(window_.get(), 320, 180);
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rendererFlags));
    if (!renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        std::string error = SDL_GetError();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
        throw std::runtime_error("no display: cannot draw in a window (" + error + ")");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    RememberWindow();
    Log::Info(std::string("renderer: ") + (info.name ? info.name : "?") + (software_ ? " (software)" : ""));
}

RenderBackend::~RenderBackend() {
    frame_.reset();
    renderer_.reset();
    surface_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderBackend::Fit(int outputW, int outputH) {
    outputW = std::max(outputW, 1);
    outputH = std::max(outputH, 1);
    scale_ = std::min(static_cast<float>(outputW) / kW, static_cast<float>(outputH) / kH);
    frameW_ = std::clamp(static_cast<int>(std::lround(kW * scale_)), 1, outputW);
    frameH_ = std::clamp(static_cast<int>(std::lround(kH * scale_)), 1, outputH);
    frameX_ = (outputW - frameW_) / 2;
    frameY_ = (outputH - frameH_) / 2;
}

void RenderBackend::RememberWindow() {
    if (!window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window_.get(), &windowX_, &windowY_);
    SDL_GetWindowSize(window_.get(), &windowW_, &windowH_);
    placeKnown_ = true;
}

void RenderBackend::BeginFrame() {
    if (!window_) return;
    RememberWindow();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) SDL_GetWindowSize(window_.get(), &w, &h);
    Fit(w, h);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    if (info.flags & SDL_RENDERER_TARGETTEXTURE) {
        int fw = 0, fh = 0;
        if (frame_) SDL_QueryTexture(frame_.get(), nullptr, nullptr, &fw, &fh);
        if (!frame_ || fw != frameW_ || fh != frameH_)
            frame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frameW_,
                                           frameH_));
    }
    if (frame_) {
        SDL_SetRenderTarget(renderer_.get(), frame_.get());
    } else {
        // No texture to draw into: draw straight into the letterbox of the window.
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderSetViewport(renderer_.get(), nullptr);
        SDL_RenderClear(renderer_.get());
        const SDL_Rect area{frameX_, frameY_, frameW_, frameH_};
        SDL_RenderSetViewport(renderer_.get(), &area);
    }
}

void RenderBackend::EndFrame() {
    if (!renderer_) return;
    if (window_) {
        if (frame_) {
            SDL_SetRenderTarget(renderer_.get(), nullptr);
            SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer_.get());
            // Pixel for pixel: the frame was drawn at the size it is shown.
            const SDL_Rect to{frameX_, frameY_, frameW_, frameH_};
            SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, &to);
        }
        SDL_RenderPresent(renderer_.get());
    } else {
        SDL_RenderFlush(renderer_.get());
    }
    hasFrame_ = true;
}

bool RenderBackend::SaveFrame(const std::filesystem::path& file) {
    if (!renderer_ || !hasFrame_) {
        Log::Warning("screenshot " + file.string() + ": no frame has been rendered" +
                     (renderer_ ? "" : " (headless: use --offscreen)"));
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    SurfacePtr shot;
    SDL_Surface* source = surface_.get();
    if (!source) {
        // A window: read the frame back (from its texture when there is one, since the
        // window's own buffer is undefined after it was shown).
        shot.reset(SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!shot) return false;
        if (frame_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
        const int read =
            SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
        if (frame_) SDL_SetRenderTarget(renderer_.get(), nullptr);
        if (read != 0) {
            Log::Warning(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
            return false;
        }
        source = shot.get();
    }
    if (IMG_SavePNG(source, file.c_str()) != 0) {
        Log::Warning("screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void RenderBackend::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    RememberWindow();
    SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool RenderBackend::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool RenderBackend::SetVsync(bool on) {
    if (!window_ || !renderer_) return false;
    if (SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0) != 0) {
        Log::Info(std::string("vsync cannot be changed here: ") + SDL_GetError());
        return false;
    }
    vsync_ = on;
    return true;
}

DisplayGeometry RenderBackend::windowGeometry() {
    RememberWindow();
    DisplayGeometry g;
    g.width = windowW_;
    g.height = windowH_;
    if (placeKnown_) {
        g.x = windowX_;
        g.y = windowY_;
    }
    g.maximized = window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0;
    return g;
}

Vec2 RenderBackend::NormalizedToReference(Vec2 n) const {
    if (!window_) return {n.x * kW, n.y * kH};
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) SDL_GetWindowSize(window_.get(), &w, &h);
    return {(n.x * w - frameX_) / scale_, (n.y * h - frameY_) / scale_};
}

Vec2 RenderBackend::WindowToReference(Vec2 point) const {
    if (!window_) return point;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (w <= 0 || h <= 0) return point;
    return NormalizedToReference({point.x / w, point.y / h});
}

}  // namespace engine
