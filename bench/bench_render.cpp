// One rendered 1280x720 frame in SDL's software renderer (offscreen): 300 blended 64x64
// sprites drawn through the engine (SpriteRenderer components + Renderer::Render) against
// a bare SDL loop drawing the same sprites with SDL_RenderCopy. The scaled case draws every
// sprite at 1.5x: bare SDL scales each one every frame, the engine blits cached copies.
// "prescaled" is bare SDL blitting textures made at 1.5x beforehand: the same pixel work
// as the engine's copies. The mirrored case faces every sprite left. The ratios are
// printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/render/ImageScaler.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kSprites = 300;
constexpr int kSize = 64;
constexpr int kPictures = 4;
constexpr int kW = engine::Renderer::kReferenceWidth;
constexpr int kH = engine::Renderer::kReferenceHeight;

// A soft-edged disk with a coloured ring: every sprite needs real per-pixel blending.
engine::Image SpritePicture(int index) {
    engine::Image image;
    image.width = image.height = kSize;
    image.pixels.resize(kSize * kSize);
    const std::uint32_t colours[kPictures] = {0xE04030u, 0x30A0E0u, 0x60D040u, 0xE0C020u};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::fmin(std::fmax(kSize / 2.0f - d, 0.0f) / 6.0f, 1.0f);
            image.At(x, y) = (static_cast<std::uint32_t>(a * 255.0f) << 24) | colours[index % kPictures];
        }
    return image;
}

// Sprite centres in reference pixels, the same for both loops.
std::vector<SDL_Point> Centres() {
    std::vector<SDL_Point> out;
    std::uint32_t s = 12345;
    for (int i = 0; i < kSprites; ++i) {
        s = s * 1664525u + 1013904223u;
        const int x = 60 + static_cast<int>((s >> 8) % (kW - 120));
        s = s * 1664525u + 1013904223u;
        const int y = 60 + static_cast<int>((s >> 8) % (kH - 120));
        out.push_back({x, y});
    }
    return out;
}

// Prescaled: bare SDL with textures made at 1.5x beforehand, blitted 1:1 (the same pixel
// work as the engine's cached copies).
enum class Kind { Unscaled, Scaled, Prescaled, Mirrored };
constexpr float kScale = 1.5f;

void BareSdl(benchmark::State& state, Kind kind) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    std::vector<SDL_Texture*> textures;
    const int size =
        kind == Kind::Scaled || kind == Kind::Prescaled ? static_cast<int>(std::lround(kSize * kScale)) : kSize;
    for (int i = 0; i < kPictures; ++i) {
        engine::Image picture = SpritePicture(i);
        if (kind == Kind::Prescaled) picture = engine::ImageScaler::Scale(picture, size, size, false, false);
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
        SDL_UpdateTexture(t, nullptr, picture.pixels.data(), picture.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    const auto centres = Centres();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 28, 30, 38, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kSprites; ++i) {
            const SDL_Rect dst{centres[i].x - size / 2, centres[i].y - size / 2, size, size};
            if (kind == Kind::Mirrored)
                SDL_RenderCopyEx(r, textures[i % kPictures], nullptr, &dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
            else SDL_RenderCopy(r, textures[i % kPictures], nullptr, &dst);
        }
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(target->pixels);
    }
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

void Engine(benchmark::State& state, Kind kind) {
    engine::EngineOptions options;
    options.mode = engine::EngineMode::Offscreen;
    engine::Engine e(options);
    for (int i = 0; i < kPictures; ++i) {
        engine::Image picture = SpritePicture(i);
        e.assets().RegisterImage("Bench/Sprite_" + std::to_string(i), [picture](const std::string&) { return picture; });
    }
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    const auto centres = Centres();
    engine::Renderer& renderer = e.renderer();
    for (int i = 0; i < kSprites; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Sprite");
        o->transform().SetPosition(
            renderer.ScreenToWorld({static_cast<float>(centres[i].x), static_cast<float>(centres[i].y)}));
        if (kind == Kind::Scaled) o->transform().SetLocalScale({kScale, kScale});
        if (kind == Kind::Mirrored) o->transform().SetLocalScale({-1, 1});
        o->AddComponent<engine::SpriteRenderer>()->SetSprite("Bench/Sprite_" + std::to_string(i % kPictures));
    }
    renderer.Render();  // textures and scaled copies are made once, before timing
    renderer.ResetStats();
    for (auto _ : state) renderer.Render();
    const engine::RenderStats& stats = renderer.stats();
    state.counters["drawn"] = stats.spritesDrawn;
    state.counters["copies_built"] = static_cast<double>(stats.scaledCopyBuilds);
}

// Remembers each benchmark's time so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median stands for the benchmark; otherwise its one run.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !medians.count(name)) {
                times[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

}  // namespace

BENCHMARK_CAPTURE(BareSdl, unscaled, Kind::Unscaled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Engine, unscaled, Kind::Unscaled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareSdl, scaled, Kind::Scaled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareSdl, prescaled, Kind::Prescaled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Engine, scaled, Kind::Scaled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareSdl, mirrored, Kind::Mirrored)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Engine, mirrored, Kind::Mirrored)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* bare) {
        auto a = reporter.times.find(ours), b = reporter.times.find(bare);
        if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
        std::printf("%-20s / %-21s = %.2fx\n", ours, bare, a->second / b->second);
    };
    std::printf("\nengine / bare SDL (budget: <= 1.30x)\n");
    ratio("Engine/unscaled", "BareSdl/unscaled");
    ratio("Engine/scaled", "BareSdl/scaled");
    ratio("Engine/scaled", "BareSdl/prescaled");
    ratio("Engine/mirrored", "BareSdl/mirrored");
    ratio("Engine/mirrored", "BareSdl/unscaled");
    benchmark::Shutdown();
    return 0;
}
