// What an offscreen frame shows: canvases by sort order, children over parents, lists
// clipped to their window, groups faded. Read back from the screenshot.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using engine::Color;
using engine::GameObject;
using engine::Rect;
using namespace engine::ui;

namespace {

// Each test gets its own engine and its own screenshot file. Helpers build the objects, and Pixels
// then runs a frame and reads colours back from the saved picture.
class DrawingTest : public ::testing::Test {
protected:
    // The lambda is called on the spot, because the member needs finished options at construction
    // and the mode has to be set before the engine exists.
    engine::Engine engine{[] {
        engine::EngineOptions o;
        o.mode = engine::EngineMode::Offscreen;
        return o;
    }()};
    // The test's name is part of the file name, so tests of this suite do not overwrite each
    // other's screenshots when run side by side.
    std::filesystem::path shot =
        std::filesystem::temp_directory_path() /
        (std::string("ui_drawing_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");

    // Also fine when no screenshot was written: removing a path that does not exist just returns
    // false.
    void TearDown() override { std::filesystem::remove(shot); }

    GameObject* CanvasWithOrder(const char* name, int order) {
        GameObject* c = GameObject::Create(name);
        c->AddComponent<Canvas>()->sortOrder = order;
        return c;
    }
    // With the anchor at (0, 0), x and y count right and down from the parent's top-left corner,
    // so nested positions add up: a child at (10, 10) in a panel at (100, 100) starts at (110,
    // 110).
    GameObject* Flat(const char* name, Rect r, Color colour, GameObject* parent) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchorPoint({0, 0});
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.w, r.h};
        o->AddComponent<Image>()->color = colour;
        return o;
    }
    /// Renders one frame and returns the colour at (x, y) as 0xRRGGBB.
    std::vector<std::uint32_t> Pixels(std::initializer_list<std::pair<int, int>> points) {
        // The frame runs once for all points, so the colours returned belong together. They come
        // back in the order of the points.
        engine.Step();
        EXPECT_TRUE(engine.renderer().Screenshot(shot));
        SDL_Surface* loaded = IMG_Load(shot.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        std::vector<std::uint32_t> out;
        // EXPECT_NE does not stop the function, so a failed load has to leave here before the null
        // surface is used. The caller gets an empty list, which is why the tests assert the size
        // before indexing.
        if (!loaded) return out;
        // SDL's RGB888 takes four bytes per pixel with the top one unused. That is why rows are
        // read as 32-bit values and masked with 0xFFFFFF.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        for (auto [x, y] : points) {
            // pitch is the row length in bytes and may include padding, so the row is found with a
            // byte pointer and only then read as whole pixels.
            auto* row = static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
            out.push_back(reinterpret_cast<std::uint32_t*>(row)[x] & 0xFFFFFF);
        }
        SDL_FreeSurface(rgb);
        return out;
    }
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

}  // namespace

TEST_F(DrawingTest, CanvasesDrawBySortOrderAndChildrenOverTheirParents) {
    GameObject* top = CanvasWithOrder("Top", 2);
    GameObject* panel = Flat("Panel", {100, 100, 300, 200}, kRed, top);
    Flat("Badge", {10, 10, 50, 50}, kBlue, panel);
    GameObject* bottom = CanvasWithOrder("Bottom", 1);  // made later, but sorted below
    Flat("Under", {100, 100, 600, 200}, kGreen, bottom);
    // Panel covers x 100 to 399 and Under x 100 to 699 in the same rows. So (300, 200) lies on
    // both, (130, 130) in the badge at 110 to 159, and (600, 200) on Under alone.
    std::vector<std::uint32_t> px = Pixels({{300, 200}, {130, 130}, {600, 200}});
    ASSERT_EQ(px.size(), 3u);
    EXPECT_EQ(px[0], 0xFF0000u) << "the higher canvas covers the lower";
    EXPECT_EQ(px[1], 0x0000FFu) << "a child draws over its parent";
    EXPECT_EQ(px[2], 0x00FF00u) << "the lower canvas shows where nothing covers it";
}

TEST_F(DrawingTest, AListClipsItsContentAndAGroupFadesItsObjects) {
    GameObject* canvas = CanvasWithOrder("Canvas", 0);
    GameObject* list = GameObject::Create("List", canvas);
    auto* rt = list->AddComponent<RectTransform>();
    rt->SetAnchorPoint({0, 0});
    rt->anchoredPosition = {100, 100};
    rt->sizeDelta = {200, 100};
    list->AddComponent<ScrollRect>()->showScrollbar = false;
    // The content is 400 tall in a window of 100, so unclipped it would reach y = 500. The probe
    // at (150, 250) is inside the content but below the window, which ends at y = 200.
    Flat("Content", {0, 0, 200, 400}, kBlue, list);
    // Created before Faded at the same place, so it lies beneath it. Black makes the result easy
    // to predict: red at alpha 0.5 gives about 128, with no green or blue.
    Flat("Backdrop", {500, 100, 100, 100}, Color::Black(), canvas);
    GameObject* faded = Flat("Faded", {500, 100, 100, 100}, kRed, canvas);
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    std::vector<std::uint32_t> px = Pixels({{150, 150}, {150, 250}, {550, 150}});
    ASSERT_EQ(px.size(), 3u);
    EXPECT_EQ(px[0], 0x0000FFu) << "inside the window";
    EXPECT_NE(px[1], 0x0000FFu) << "content below the window is clipped";
    // Half-transparent red over black.
    EXPECT_NEAR(static_cast<int>(px[2] >> 16), 128, 4) << "a group's alpha fades what is in it";
    EXPECT_EQ(px[2] & 0xFFFFu, 0u);
}
