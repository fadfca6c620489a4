#include "engine/render/RenderBackend.h"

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

RenderBackend::RenderBackend(const EngineOptions& options) {
    if (options.mode == EngineMode::Headless) return;

    if (options.mode == EngineMode::Offscreen) {
        // Offscreen frames are drawn by the software renderer straight into memory; no
        // video driver is involved. The hint keeps SDL from putting a renderer between
        // any window surface and its pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!renderer_) {
            Log::Error(std::string("offscreen rendering is not available: ") + SDL_GetError());
            surface_.reset();
            return;
        }
        software_ = true;
        return;
    }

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
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH, flags));
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
        throw std::runtime_error(std::string("no display: cannot open a window (") + SDL_GetError() + ")");
    }
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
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
    SDL_RenderSetLogicalSize(renderer_.get(), kW, kH);
    if (info.flags & SDL_RENDERER_TARGETTEXTURE)
        frame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH));
    Log::Info(std::string("renderer: ") + (info.name ? info.name : "?") + (software_ ? " (software)" : ""));
}

RenderBackend::~RenderBackend() {
    frame_.reset();
    renderer_.reset();
    surface_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderBackend::BeginFrame() {
    if (frame_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
}

void RenderBackend::EndFrame() {
    if (!renderer_) return;
    if (window_) {
        if (frame_) {
            SDL_SetRenderTarget(renderer_.get(), nullptr);
            SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer_.get());
            SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, nullptr);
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
        shot.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!shot) return false;
        if (frame_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
        const int read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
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

void RenderBackend::ToggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Vec2 RenderBackend::NormalizedToReference(Vec2 n) const {
    if (!window_) return {n.x * kW, n.y * kH};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_.get(), static_cast<int>(n.x * w), static_cast<int>(n.y * h), &lx, &ly);
    return {lx, ly};
}

}  // namespace engine
