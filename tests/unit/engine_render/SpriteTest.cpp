// Sprites in the world: where they land, mirroring, drawing order, blending, culling.
#include "RenderFixture.h"

#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;
using namespace render_test;

namespace {
// The position is set after the object is parented and before the picture is given. Sprites made
// here with equal sortingOrder overlap by order of creation, so the order of calls in a test is
// part of its setup. The component is returned so that a test can go on to change flip, tint,
// order or active state.
SpriteRenderer* MakeSprite(const std::string& picture, Vec2 position, int order = 0, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(picture + "_sprite", parent);
    o->transform().SetPosition(position);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(picture);
    s->sortingOrder = order;
    return s;
}
}  // namespace

// One camera and sprite setup with the screen rectangle it must fill. Half the screen height, 360
// px, shows orthographicSize world units, so 3.6 gives 360 / 3.6 = 100 px per unit and 1.8 gives
// 200. World y points up while screen y points down.
struct PlacementCase {
    const char* what;
    Vec2 position;
    Vec2 scale;
    Vec2 cameraPosition;
    float orthographicSize;
    // Expected screen rectangle [x0, x1) x [y0, y1).
    int x0, y0, x1, y1;
};

class SpritePlacement : public RenderTest, public ::testing::WithParamInterface<PlacementCase> {};

// Checks the rectangle from both sides: each pixel inside must be red, and one pixel beyond each
// edge must be black. A sprite that is one pixel too large, too small or shifted therefore fails.
TEST_P(SpritePlacement, LandsOnTheExpectedPixels) {
    const PlacementCase& c = GetParam();
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    camera->transform().SetPosition(c.cameraPosition);
    camera->orthographicSize = c.orthographicSize;
    SpriteRenderer* s = MakeSprite("Test/Red", c.position);
    s->transform().SetLocalScale(c.scale);

    auto shot = Frame();
    // Asserted rather than expected, because the coordinates in the cases are worked out for a
    // 1280 x 720 frame with its centre at (640, 360).
    ASSERT_EQ(shot->width(), 1280);
    ASSERT_EQ(shot->height(), 720);
    // Every pixel inside is the sprite's, the ones just outside are background.
    EXPECT_EQ(shot->CountDifferent(c.x0, c.y0, c.x1, c.y1, kRed), 0) << c.what;
    // x1 and y1 are exclusive, so x0 - 1 and x1 are the first columns outside, while x1 - 1 and y1
    // - 1 are still inside. Each probe leaves the rectangle along one axis only, so a failure
    // names the edge that is wrong.
    EXPECT_TRUE(shot->At(c.x0 - 1, c.y0).Near(kBlack)) << c.what << " left edge " << shot->At(c.x0 - 1, c.y0);
    EXPECT_TRUE(shot->At(c.x1, c.y1 - 1).Near(kBlack)) << c.what << " right edge";
    EXPECT_TRUE(shot->At(c.x0, c.y0 - 1).Near(kBlack)) << c.what << " top edge";
    EXPECT_TRUE(shot->At(c.x1 - 1, c.y1).Near(kBlack)) << c.what << " bottom edge";
}

// Worked example, "right and down": (2, -1) at 100 px per unit puts the centre at (640 + 200, 360
// + 100) = (840, 460), and 32 px to each side gives 808..872 by 428..492. In "camera moved" the
// camera goes right and up by (1, 0.5), so the sprite shifts left 100 and down 50 to centre (540,
// 410). "zoomed in" doubles the pixels per unit and so fills the same 128 px square as "scaled
// twice".
INSTANTIATE_TEST_SUITE_P(Cases, SpritePlacement,
                         ::testing::Values(
                             // 1 world unit is 100 px at the default size; a 64 px picture at 100 px per unit.
                             PlacementCase{"origin", {0, 0}, {1, 1}, {0, 0}, 3.6f, 608, 328, 672, 392},
                             PlacementCase{"right and down", {2, -1}, {1, 1}, {0, 0}, 3.6f, 808, 428, 872, 492},
                             PlacementCase{"camera moved", {0, 0}, {1, 1}, {1, 0.5f}, 3.6f, 508, 378, 572, 442},
                             PlacementCase{"scaled twice", {0, 0}, {2, 2}, {0, 0}, 3.6f, 576, 296, 704, 424},
                             PlacementCase{"zoomed in", {0, 0}, {1, 1}, {0, 0}, 1.8f, 576, 296, 704, 424}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so "right and down" becomes "right_and_down". Names must also
                             // stay unique within the suite.
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// The mirrored field is the exclusive or of the two causes: flipX, and a negative horizontal scale
// inherited from the parent. With both set they cancel out.
struct MirrorCase {
    const char* what;
    bool flipX;
    float parentScaleX;
    bool mirrored;
};

class SpriteMirroring : public RenderTest, public ::testing::WithParamInterface<MirrorCase> {};

// Uses a two-coloured picture so that a real mirror image can be told from a picture that was
// merely moved to the other side of its pivot.
TEST_P(SpriteMirroring, MirrorsByFlagOrNegativeScale) {
    const MirrorCase& c = GetParam();
    // Left half red, right half blue; pivot at the bottom-left corner, so mirroring must
    // also swing the picture to the other side of its position.
    Picture("Test/Halves", Solid(64, 64, 0xFFFF0000u, 0xFF0000FFu, 0.0f, 0.0f));
    // The negative scale sits on the parent, so the test covers the combined scale and not just
    // the sprite's own. The child stays at the origin, where scaling the parent leaves its pivot
    // at world (0, 0) in each case.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalScale({c.parentScaleX, 1});
    SpriteRenderer* s = MakeSprite("Test/Halves", {0, 0}, 0, parent);
    s->flipX = c.flipX;

    auto shot = Frame();
    // Screen position of world (0, 0) is (640, 360); the picture sits above it.
    if (c.mirrored) {
        // 48 px from the pivot lies in the picture's right half (source columns 32 to 63) and 16
        // px in its left half. Mirrored, the right half is the one farther out, so blue is
        // expected at x = 592 and red at x = 624.
        EXPECT_TRUE(shot->At(640 - 48, 340).Near(kBlue)) << c.what << ": outer (left) side shows the right half";
        EXPECT_TRUE(shot->At(640 - 16, 340).Near(kRed)) << c.what;
        EXPECT_TRUE(shot->At(640 + 16, 340).Near(kBlack)) << c.what << ": nothing right of the pivot";
    } else {
        EXPECT_TRUE(shot->At(640 + 16, 340).Near(kRed)) << c.what;
        EXPECT_TRUE(shot->At(640 + 48, 340).Near(kBlue)) << c.what;
        EXPECT_TRUE(shot->At(640 - 16, 340).Near(kBlack)) << c.what << ": nothing left of the pivot";
    }
    // The pivot is at the bottom, so the 64 rows cover y 296 to 359. y = 295 is the first row
    // above them and must be background on whichever side the picture lies.
    EXPECT_TRUE(shot->At(640 + (c.mirrored ? -32 : 32), 360 - 65).Near(kBlack)) << c.what << ": 64 px tall";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteMirroring,
                         ::testing::Values(MirrorCase{"plain", false, 1.0f, false}, MirrorCase{"flipX", true, 1.0f, true},
                                           MirrorCase{"parent_negative_scale", false, -1.0f, true},
                                           MirrorCase{"both_cancel", true, -1.0f, false}),
                         [](const auto& info) { return std::string(info.param.what); });

struct OrderCase {
    const char* what;
    int firstOrder;
    int secondOrder;
    Rgb onTop;
};

class SpriteOrdering : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

// Red covers x 608 to 671 and blue, centred at 672, covers 640 to 703. The probe at 660 is in the
// overlap and shows who won; 620 and 700 lie under a single sprite and prove that both were drawn
// at all.
TEST_P(SpriteOrdering, SortingOrderThenCreationDecidesOverlap) {
    const OrderCase& c = GetParam();
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    Picture("Test/Blue", 64, 64, 0xFF0000FFu);
    MakeSprite("Test/Red", {0, 0}, c.firstOrder);        // created first
    MakeSprite("Test/Blue", {0.32f, 0}, c.secondOrder);  // overlaps the right half of the red one
    auto shot = Frame();
    EXPECT_TRUE(shot->At(660, 360).Near(c.onTop)) << c.what << ": got " << shot->At(660, 360);
    EXPECT_TRUE(shot->At(620, 360).Near(kRed)) << c.what;
    EXPECT_TRUE(shot->At(700, 360).Near(kBlue)) << c.what;
}

// The first case lets the earlier sprite win by its order, against creation; the last has equal
// orders, where creation alone decides. The negative order in the second case must sort below 0.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteOrdering,
                         ::testing::Values(OrderCase{"higher_first_wins", 5, 1, kRed},
                                           OrderCase{"higher_second_wins", -1, 0, kBlue},
                                           OrderCase{"equal_later_created_on_top", 3, 3, kBlue}),
                         [](const auto& info) { return std::string(info.param.what); });

// Both sprites cover the same pixels with equal orders, so blue wins at first as the later one.
// Writing the public field is enough to bring red up: nothing else is called to tell the renderer,
// so a sorted list kept between frames has to notice the change.
TEST_F(RenderTest, ChangingSortingOrderReordersAtTheNextFrame) {
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    Picture("Test/Blue", 64, 64, 0xFF0000FFu);
    SpriteRenderer* red = MakeSprite("Test/Red", {0, 0}, 0);
    MakeSprite("Test/Blue", {0, 0}, 0);
    EXPECT_TRUE(Frame()->At(640, 360).Near(kBlue));
    red->sortingOrder = 1;
    EXPECT_TRUE(Frame()->At(640, 360).Near(kRed));
}

TEST_F(RenderTest, EqualOrdersKeepTheOrderOfFirstAppearanceAcrossReenabling) {
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    Picture("Test/Blue", 64, 64, 0xFF0000FFu);
    Picture("Test/White", 64, 64, 0xFFFFFFFFu);
    // Red is the first sprite to appear and blue the second, so blue is on top. White is centred
    // at x = 740, away from the probed pixel.
    SpriteRenderer* red = MakeSprite("Test/Red", {0, 0});
    MakeSprite("Test/Blue", {0, 0});
    MakeSprite("Test/White", {1, 0});
    // Hiding and showing the first sprite again must not lift it above the later one.
    red->gameObject().SetActive(false);
    // Runs a whole frame while red is hidden. Without it, red would be off and on again between
    // two frames and the renderer would never draw a frame without it.
    engine.Step();
    red->gameObject().SetActive(true);
    EXPECT_TRUE(Frame()->At(640, 360).Near(kBlue));
}

// The picture colour is 0xAARRGGBB, with alpha in the top byte; the tint uses floats from 0 to 1.
// The expected value is what the screen shows after blending over white.
struct BlendCase {
    const char* what;
    std::uint32_t picture;
    engine::Color tint;
    Rgb expected;
};

class SpriteBlending : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SpriteBlending, TintAndAlphaBlendOverWhatIsBelow) {
    const BlendCase& c = GetParam();
    Picture("Test/White", 64, 64, 0xFFFFFFFFu);
    Picture("Test/Top", 64, 64, c.picture);
    // White covers x 640 to 703 and the top sprite 608 to 671, so the probe at 660 lies on both.
    // The orders 0 and 1 keep the tested sprite above the white one.
    MakeSprite("Test/White", {0.32f, 0}, 0);  // right half of the top sprite lies over white
    MakeSprite("Test/Top", {0, 0}, 1)->color = c.tint;
    auto shot = Frame();
    EXPECT_TRUE(shot->At(660, 360).Near(c.expected, 3)) << c.what << ": over white got " << shot->At(660, 360);
}

// Alpha 0x80 is 128 / 255, about 0.502, so white shows through green and blue with 255 * 0.498 =
// 127. A tint alpha of 0.5 leaves about 128. The tolerance of 3 used by the test absorbs such
// rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBlending,
    ::testing::Values(BlendCase{"opaque", 0xFFFF0000u, engine::Color::White(), {255, 0, 0}},
                      BlendCase{"tint_alpha_half", 0xFFFF0000u, {1, 1, 1, 0.5f}, {255, 128, 128}},
                      BlendCase{"picture_alpha_half", 0x80FF0000u, engine::Color::White(), {255, 127, 127}},
                      BlendCase{"tint_colour", 0xFFFFFFFFu, {0, 1, 0, 1}, {0, 255, 0}},
                      BlendCase{"invisible", 0xFFFF0000u, {1, 1, 1, 0}, {255, 255, 255}}),
    [](const auto& info) { return std::string(info.param.what); });

// Both sprites share one picture, so a tint that stuck to the shared picture would leak from one
// sprite to the other. Their centres are at x = 540 and 740.
TEST_F(RenderTest, OnePictureDrawnWithTwoTintsKeepsEach) {
    Picture("Test/White", 64, 64, 0xFFFFFFFFu);
    MakeSprite("Test/White", {-1, 0})->color = {1, 0, 0, 1};
    MakeSprite("Test/White", {1, 0})->color = {0, 0, 1, 1};
    auto shot = Frame();
    EXPECT_TRUE(shot->At(540, 360).Near(kRed)) << shot->At(540, 360);
    EXPECT_TRUE(shot->At(740, 360).Near(kBlue)) << shot->At(740, 360);
}

// The view reaches 6.4 units to each side and 3.6 up and down, so x = 20 and y = -9 are well
// outside it. Of the four sprites one is drawn and two are culled; the deactivated one counts as
// neither, although its position is in view.
TEST_F(RenderTest, SpritesOutsideTheCameraAreCulledAndDisabledOnesVanish) {
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    MakeSprite("Test/Red", {0, 0});
    MakeSprite("Test/Red", {20, 0});  // far right
    MakeSprite("Test/Red", {0, -9});  // far below
    SpriteRenderer* hidden = MakeSprite("Test/Red", {-2, 0});
    hidden->gameObject().SetActive(false);
    auto shot = Frame();
    EXPECT_EQ(engine.renderer().stats().spritesDrawn, 1);
    EXPECT_EQ(engine.renderer().stats().spritesCulled, 2);
    EXPECT_TRUE(shot->At(440, 360).Near(kBlack)) << "a deactivated sprite is not drawn";
    hidden->gameObject().SetActive(true);
    EXPECT_TRUE(Frame()->At(440, 360).Near(kRed));
}

TEST_F(RenderTest, ClonedSpriteIsDrawnToo) {
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    SpriteRenderer* original = MakeSprite("Test/Red", {-1, 0});
    // The clone gets a position but no picture of its own, so red at x = 740 shows that the
    // picture was copied along with the component.
    GameObject::Instantiate(original->gameObject(), Vec2{1, 0});
    auto shot = Frame();
    EXPECT_TRUE(shot->At(540, 360).Near(kRed));
    EXPECT_TRUE(shot->At(740, 360).Near(kRed));
}

TEST_F(RenderTest, DestroyedSpriteLeavesTheWorld) {
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    SpriteRenderer* s = MakeSprite("Test/Red", {0, 0});
    GameObject::Destroy(&s->gameObject());
    // Lets a frame pass after Destroy before the picture is taken, so the test does not demand
    // that the sprite is gone at once. The pointer s must not be used after this.
    engine.Step();
    EXPECT_TRUE(Frame()->At(640, 360).Near(kBlack));
}

TEST_F(RenderTest, WorldAndScreenPointsConvertBothWays) {
    camera->transform().SetPosition({3, -2});
    camera->orthographicSize = 7.2f;  // 50 px per unit
    engine::Renderer& r = engine.renderer();
    EXPECT_FLOAT_EQ(r.pixelsPerWorldUnit(), 50.0f);
    // Relative to the camera the point is (4 - 3, -1 + 2) = (1, 1), which gives 640 + 50 = 690 and
    // 360 - 50 = 310. No Step is called after the camera was changed, so the conversion has to use
    // its current values.
    const Vec2 s = r.WorldToScreen({4, -1});
    EXPECT_FLOAT_EQ(s.x, 690.0f);
    EXPECT_FLOAT_EQ(s.y, 310.0f);
    const Vec2 w = r.ScreenToWorld(s);
    EXPECT_NEAR(w.x, 4.0f, 1e-4f);
    EXPECT_NEAR(w.y, -1.0f, 1e-4f);
    EXPECT_EQ(engine::Camera::main(), camera);
}
