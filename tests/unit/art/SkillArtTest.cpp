// The skills' pictures: every frame the templates' animations name is painted (no
// placeholder), the copies turn them the right way, and the ten looks differ.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/skills/SkillArt.h"
#include "art/skills/SkillLooks.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetRegistry.h"

namespace {

/// Share of the picture's pixels that show something, and their mean colour.
struct Coverage {
    float shown = 0, r = 0, g = 0, b = 0;
};

Coverage Measure(const engine::Image& image) {
    Coverage c;
    double n = 0, r = 0, g = 0, b = 0;
    for (std::uint32_t px : image.pixels) {
        const double a = static_cast<double>(px >> 24) / 255.0;
        if (a < 0.2) continue;
        n += 1;
        r += ((px >> 16) & 0xff) / 255.0;
        g += ((px >> 8) & 0xff) / 255.0;
        b += (px & 0xff) / 255.0;
    }
    if (n == 0) return c;
    c.shown = static_cast<float>(n / static_cast<double>(image.pixels.size()));
    c.r = static_cast<float>(r / n), c.g = static_cast<float>(g / n), c.b = static_cast<float>(b / n);
    return c;
}

class SkillArtTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    void SetUp() override { art::SkillArt::Register(engine.assets()); }
};

TEST_F(SkillArtTest, EveryFrameAnEffectOrIconNamesIsPainted) {
    for (int n = 1; n <= 10; ++n) {
        for (const char* kind : {"Skill", "Effect"}) {
            const std::string name = std::string("Skill/") + kind + "_" + std::to_string(n);
            const engine::AnimationSet* set = engine.animation().Find(name);
            ASSERT_NE(set, nullptr) << name;
            ASSERT_EQ(set->states().size(), 1u) << name;
            const auto& frames = set->states()[0].frames;
            EXPECT_EQ(static_cast<int>(frames.size()),
                      std::string(kind) == "Skill" ? art::skills::SkillFrames(n) : art::skills::HitFrames(n))
                << name;
            // Each name within the painter's frames (painting them all is left to the game).
            for (std::size_t k = 0; k < frames.size(); ++k) {
                const std::string want = std::string(kind) == "Skill"
                                             ? art::SkillArt::FrameName(n, static_cast<int>(k))
                                             : art::SkillArt::EffectName(n, static_cast<int>(k));
                EXPECT_EQ(frames[k], want);
                EXPECT_TRUE(engine.assets().HasImage(frames[k])) << frames[k];
            }
            EXPECT_NE(engine.assets().GetImage(frames.back()).width, 32) << frames.back() << " is the placeholder";
            // The first frames land the blow: something shows from the start.
            EXPECT_GT(Measure(engine.assets().GetImage(frames[0])).shown, 0.002f) << name;
        }
        EXPECT_EQ(engine.assets().GetImage(art::SkillArt::IconName(n)).width, 64);
    }
    EXPECT_EQ(engine.assets().GetImage("Skill/Skill_1_99").width, 32) << "a frame beyond the last is a placeholder";
}

TEST_F(SkillArtTest, TheTenSkillsLookDifferent) {
    std::vector<Coverage> looks;
    for (int n = 1; n <= 10; ++n) looks.push_back(Measure(art::skills::SkillFrame(n, art::skills::SkillFrames(n) / 3)));
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) {
            const float colour = std::fabs(looks[a].r - looks[b].r) + std::fabs(looks[a].g - looks[b].g) +
                                 std::fabs(looks[a].b - looks[b].b);
            const float shape = std::fabs(looks[a].shown - looks[b].shown);
            EXPECT_GT(colour + shape, 0.08f) << "skills " << a + 1 << " and " << b + 1 << " look alike";
        }
}

TEST_F(SkillArtTest, PicturesAreStoredMirroredForTheCopiesThatTurnThem) {
    // Skill 1's copy stands mirrored and upside down: painted facing right, stored turned
    // both ways with its pivot (the character's place, a third from the left) turned too.
    const engine::Image slash = art::skills::SkillFrame(1, 2);
    EXPECT_NEAR(slash.pivotX, 0.7f, 1e-4f);
    EXPECT_NEAR(slash.pivotY, 0.5f, 1e-4f);
    // Skill 4 is painted pointing down from its top and turned a quarter by its copy.
    const engine::Image lance = art::skills::SkillFrame(4, 3);
    EXPECT_NEAR(lance.pivotY, 1.0f, 1e-4f);
    EXPECT_GT(lance.height, lance.width * 2);
}

}  // namespace
