// The slash a swing draws keeps step with the sword's hit window: its brightest frame is the
// one shown while the hit box is open, and it is gone between swings.
#include <gtest/gtest.h>

#include "art/player/SlashArt.h"
#include "player/SwordSlash.h"

TEST(SwordSlash, FramesFollowTheSwingAndTheFullArcCoversTheHitWindow) {
    struct Case {
        float t;
        int frame;
    };
    // The hit box is open for 0.4 <= t < 0.5: the second frame, the whole arc.
    const Case cases[] = {{-1.0f, -1}, {0.0f, -1}, {0.29f, -1}, {0.31f, 0}, {0.39f, 0},  {0.41f, 1}, {0.45f, 1},
                          {0.49f, 1},  {0.51f, 2}, {0.61f, 3},  {0.69f, 3}, {0.71f, -1}, {1.0f, -1}};
    for (const Case& c : cases) EXPECT_EQ(player::SwordSlash::FrameAt(c.t), c.frame) << "t " << c.t;
}

TEST(SwordSlash, EachFrameIsTheHitBoxsSizeAndTheCutFrameIsTheBrightest) {
    int brightest = -1;
    double most = -1.0;
    for (int f = 0; f < art::SlashArt::kFrames; ++f) {
        const engine::Image image = art::SlashArt::Frame(f);
        EXPECT_FLOAT_EQ(image.width / image.pixelsPerUnit, art::SlashArt::kWidth);
        EXPECT_FLOAT_EQ(image.height / image.pixelsPerUnit, art::SlashArt::kHeight);
        double light = 0.0;
        for (std::uint32_t px : image.pixels) light += px >> 24;
        if (light > most) {
            most = light;
            brightest = f;
        }
    }
    EXPECT_EQ(brightest, 1) << "the frame shown while the blade can hit";
}
