// The software renderer never scales per frame: scaled and mirrored copies are made once
// and reused until the size needed changes.
#include "RenderFixture.h"

#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::SpriteRenderer;
using namespace render_test;

namespace {
SpriteRenderer* Sprite(const std::string& picture) {
    auto* s = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    s->SetSprite(picture);
    return s;
}
}  // namespace

TEST_F(RenderTest, OffscreenFramesUseTheSoftwareRenderer) {
    EXPECT_TRUE(engine.renderer().drawing());
    EXPECT_TRUE(engine.renderer().software());
}

TEST_F(RenderTest, ScaledCopyIsMadeOnceAndReusedWhileTheScaleHolds) {
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    SpriteRenderer* s = Sprite("Test/Red");
    engine::Renderer& r = engine.renderer();

    s->transform().SetLocalScale({1.5f, 1.5f});
    r.ResetStats();
    for (int i = 0; i < 3; ++i) engine.Step();
    EXPECT_EQ(r.stats().scaledCopyBuilds, 1u);
    EXPECT_EQ(r.stats().scaledCopyHits, 2u);

    // A new size needs a new copy; going back finds the earlier one still kept.
    s->transform().SetLocalScale({2.0f, 2.0f});
    engine.Step();
    EXPECT_EQ(r.stats().scaledCopyBuilds, 2u);
    s->transform().SetLocalScale({1.5f, 1.5f});
    engine.Step();
    EXPECT_EQ(r.stats().scaledCopyBuilds, 2u);
    EXPECT_EQ(r.stats().scaledCopyHits, 3u);

    // Facing left is a mirrored copy, made once as well.
    s->transform().SetLocalScale({-1.5f, 1.5f});
    engine.Step();
    engine.Step();
    EXPECT_EQ(r.stats().scaledCopyBuilds, 3u);
    EXPECT_EQ(r.stats().scaledCopyHits, 4u);
}

TEST_F(RenderTest, UnscaledSpritesNeedNoCopy) {
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    for (int i = 0; i < 5; ++i) Sprite("Test/Red")->transform().SetPosition({i * 0.5f - 1.0f, 0});
    engine.renderer().ResetStats();
    engine.Step();
    engine.Step();
    EXPECT_EQ(engine.renderer().stats().scaledCopyBuilds, 0u);
    EXPECT_EQ(engine.renderer().stats().scaledCopyHits, 0u);
    EXPECT_EQ(engine.renderer().stats().spritesDrawn, 5);
}

TEST_F(RenderTest, ScaledCopyKeepsColoursAndEdges) {
    // A red picture with a transparent border: shrinking must not darken the red, and the
    // border must stay see-through.
    engine::Image image = Solid(64, 64, 0x00000000u, 0x00000000u);
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x) image.At(x, y) = 0xFFFF0000u;
    Picture("Test/Framed", image);
    Sprite("Test/Framed")->transform().SetLocalScale({0.5f, 0.5f});
    auto shot = Frame();
    // The 32 px copy covers [624, 656) x [344, 376); its red core is [628, 652).
    EXPECT_TRUE(shot->At(640, 360).Near(kRed)) << shot->At(640, 360);
    EXPECT_TRUE(shot->At(625, 360).Near(kBlack)) << shot->At(625, 360);
    // Edge pixels mix red and nothing: less red, but never tinted toward another colour.
    const Rgb edge = shot->At(628, 360);
    EXPECT_GT(edge.r, 60);
    EXPECT_LE(edge.g, 2);
    EXPECT_LE(edge.b, 2);
}

TEST_F(RenderTest, ChangedPictureIsRebuiltAtTheNextFrame) {
    Picture("Test/Swap", 64, 64, 0xFFFF0000u);
    Sprite("Test/Swap");
    EXPECT_TRUE(Frame()->At(640, 360).Near(kRed));
    // Registering a better generator re-makes the cached picture (its generation rises).
    Picture("Test/Swap", 64, 64, 0xFF0000FFu);
    EXPECT_TRUE(Frame()->At(640, 360).Near(kBlue));
}
