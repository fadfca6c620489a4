#pragma once
// A real engine rendering offscreen (software renderer into memory), with helpers to make
// solid test pictures and to read the pixels of a screenshot back from its PNG file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace render_test {

/// An RGB triple read from a screenshot.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool Near(Rgb o, int tolerance = 2) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

/// A screenshot loaded back from its PNG file.
class Shot {
public:
    explicit Shot(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgb At(int x, int y) const {
        const auto* row =
            static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch;
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    /// Pixels in [x0, x1) x [y0, y1) that differ from `background` by more than the tolerance.
    int CountDifferent(int x0, int y0, int x1, int y1, Rgb background) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!At(x, y).Near(background, 8)) ++n;
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

inline engine::EngineOptions Offscreen() {
    engine::EngineOptions o;
    o.mode = engine::EngineMode::Offscreen;
    return o;
}

/// A w x h picture of one colour (0xAARRGGBB), or two colours split into left and right halves.
inline engine::Image Solid(int w, int h, std::uint32_t left, std::uint32_t right, float pivotX = 0.5f,
                           float pivotY = 0.5f) {
    engine::Image image;
    image.width = w;
    image.height = h;
    image.pivotX = pivotX;
    image.pivotY = pivotY;
    image.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.At(x, y) = x < w / 2 ? left : right;
    return image;
}

class RenderTest : public ::testing::Test {
protected:
    engine::Engine engine{Offscreen()};

    RenderTest() {
        // A black background makes blending easy to check.
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::Black();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("quorvale_render_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::create_directories(dir);
    }
    ~RenderTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// Registers a solid 0xAARRGGBB picture under `name`.
    void Picture(const std::string& name, int w, int h, std::uint32_t argb) { Picture(name, Solid(w, h, argb, argb)); }
    void Picture(const std::string& name, engine::Image image) {
        engine.assets().RegisterImage(name, [image](const std::string&) { return image; });
    }

    /// Runs one frame of the engine and returns its screenshot.
    std::unique_ptr<Shot> Frame() {
        engine.Step();
        return Capture();
    }
    std::unique_ptr<Shot> Capture() {
        const auto file = dir / ("frame" + std::to_string(++shots) + ".png");
        EXPECT_TRUE(engine.renderer().Screenshot(file));
        auto shot = std::make_unique<Shot>(file);
        EXPECT_TRUE(shot->ok()) << IMG_GetError();
        return shot;
    }

    engine::Camera* camera = nullptr;
    std::filesystem::path dir;
    int shots = 0;
};

}  // namespace render_test
