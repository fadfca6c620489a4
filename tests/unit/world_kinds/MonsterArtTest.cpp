// The procedural monster pictures: every kind's shape is drawn, every pose is a distinct
// picture of the agreed size, flinches flash, and the asset names reach the generators.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "art/monsters/MonsterArt.h"
#include "art/monsters/MonsterArtShapes.h"
#include "engine/assets/AssetRegistry.h"
#include "world/MonsterKinds.h"
#include "world/MonsterTemplates.h"

using world::MonsterKind;

namespace {

const world::MonsterKinds& Shipped() {
    static const world::MonsterKinds table = [] {
        const std::string path = std::string(QUORVALE_SOURCE_DIR) + "/content/monsters/kinds.json";
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return world::MonsterKinds::Parse(text.str(), path);
    }();
    return table;
}

std::vector<const MonsterKind*> Everyone() {
    std::vector<const MonsterKind*> all;
    for (const auto& k : Shipped().kinds()) all.push_back(&k);
    for (const auto& k : Shipped().bosses()) all.push_back(&k);
    for (const auto& k : Shipped().temple()) all.push_back(&k);
    all.push_back(&Shipped().rare());
    return all;
}

int Alpha(std::uint32_t px) { return static_cast<int>(px >> 24); }

/// Pixels at least half opaque.
int Solid(const engine::Image& im) {
    int n = 0;
    for (std::uint32_t px : im.pixels) n += Alpha(px) >= 128;
    return n;
}

/// Opaque, nearly white pixels: the flinch rim.
int White(const engine::Image& im) {
    int n = 0;
    for (std::uint32_t px : im.pixels)
        n += Alpha(px) >= 100 && ((px >> 16) & 0xff) > 235 && ((px >> 8) & 0xff) > 235 && (px & 0xff) > 235;
    return n;
}

bool Same(const engine::Image& a, const engine::Image& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

std::vector<std::pair<std::string, int>> Poses(const MonsterKind& k) {
    std::vector<std::pair<std::string, int>> p{{"idle", 0}, {"idle", 1}, {"walk", 0}, {"walk", 1}, {"damage", 0}};
    if (k.boss) p.insert(p.end(), {{"attack1", 0}, {"attack1", 1}, {"attack2", 0}, {"attack2", 1}});
    return p;
}

/// Pixels of column `x` that are more than faintly covered.
int SolidInColumn(const engine::Image& im, int x) {
    int n = 0;
    for (int y = 0; y < im.height; ++y) n += (im.At(x, y) >> 24) > 24;
    return n;
}

}  // namespace

TEST(MonsterArt, EveryShapeOfTheTableIsDrawnByName) {
    for (const MonsterKind* k : Everyone())
        EXPECT_TRUE(art::IsKnownMonsterShape(k->look.shape)) << k->name << ": " << k->look.shape;
    // The agreed shape names, whatever the table uses today.
    for (const char* shape :
         {"sprout",    "slime",  "mushroom", "snail",  "beetle",  "boar",     "cactus",  "scorpion", "wolf",
          "mummy",     "worm",   "golem",    "bunny",  "penguin", "yeti",     "frog",    "lizard",   "wraith",
          "crocodile", "snake",  "imp",      "turtle", "drake",   "bat",      "spider",  "troll",    "bird",
          "griffin",   "sprite", "skeleton", "ghost",  "knight",  "gargoyle", "vampire", "wisp",     "dragon"})
        EXPECT_TRUE(art::IsKnownMonsterShape(shape)) << shape;
}

TEST(MonsterArt, EveryPoseIsAPictureOfTheKindsSize) {
    for (const MonsterKind* k : Everyone()) {
        const engine::Vec2 size = art::MonsterPictureSize(k->look);
        for (const auto& [pose, n] : Poses(*k)) {
            const engine::Image im = art::PaintMonster(k->look, pose, n);
            SCOPED_TRACE(k->name + " " + pose + "_" + std::to_string(n));
            EXPECT_FLOAT_EQ(im.pixelsPerUnit, art::kMonsterPixelsPerUnit);
            EXPECT_NEAR(im.width, size.x * art::kMonsterPixelsPerUnit, 1.0);
            EXPECT_NEAR(im.height, size.y * art::kMonsterPixelsPerUnit, 1.0);
            // The ground line lies on the bottom of the template's collider.
            EXPECT_NEAR(im.pivotY * im.height / im.pixelsPerUnit, art::kMonsterFeetBelowOrigin * k->look.size, 0.01);
            // A creature, not a speck: at least a tenth of the picture is covered.
            EXPECT_GT(Solid(im), im.width * im.height / 10);
            // Nothing is cut off at the sides: squashed, leaning and lunging frames stay inside.
            EXPECT_EQ(SolidInColumn(im, 0), 0) << "cut at the left";
            EXPECT_EQ(SolidInColumn(im, im.width - 1), 0) << "cut at the right";
        }
    }
}

TEST(MonsterArt, FramesOfAnAnimationDiffer) {
    for (const MonsterKind* k : Everyone()) {
        SCOPED_TRACE(k->name);
        const engine::Image idle0 = art::PaintMonster(k->look, "idle", 0);
        EXPECT_FALSE(Same(idle0, art::PaintMonster(k->look, "idle", 1))) << "no breathing";
        EXPECT_FALSE(Same(art::PaintMonster(k->look, "walk", 0), art::PaintMonster(k->look, "walk", 1))) << "no step";
        if (k->boss) {
            EXPECT_FALSE(Same(art::PaintMonster(k->look, "attack1", 0), art::PaintMonster(k->look, "attack1", 1)));
            EXPECT_FALSE(Same(art::PaintMonster(k->look, "attack2", 0), art::PaintMonster(k->look, "attack2", 1)));
        }
    }
}

TEST(MonsterArt, FlinchFlashesWhite) {
    for (const MonsterKind* k : Everyone()) {
        const engine::Image idle = art::PaintMonster(k->look, "idle", 0);
        const engine::Image hurt = art::PaintMonster(k->look, "damage", 0);
        EXPECT_GT(White(hurt), White(idle) + idle.height) << k->name;
    }
}

TEST(MonsterArt, CreaturesStayInsideTheirPicture) {
    // Nothing of the resting creature touches the top or the sides (the feet may touch the
    // ground line at the bottom).
    for (const MonsterKind* k : Everyone()) {
        const engine::Image im = art::PaintMonster(k->look, "idle", 0);
        int edge = 0;
        for (int x = 0; x < im.width; ++x) edge += Alpha(im.At(x, 0)) > 40;
        for (int y = 0; y < im.height; ++y) edge += (Alpha(im.At(0, y)) > 40) + (Alpha(im.At(im.width - 1, y)) > 40);
        EXPECT_EQ(edge, 0) << k->name;
    }
}

TEST(MonsterArt, BossAttackObjectsGrowToTheirStrike) {
    for (const MonsterKind& b : Shipped().bosses()) {
        ASSERT_EQ(b.attacks.size(), 3u);
        for (std::size_t n = 0; n < 3; ++n) {
            SCOPED_TRACE(b.name + " attack " + std::to_string(n) + " (" + b.attacks[n].look + ")");
            std::vector<engine::Image> frames;
            for (int f = 0; f < 4; ++f) frames.push_back(art::PaintBossAttack(b.attacks[n], f));
            EXPECT_NEAR(frames[0].width, b.attacks[n].size.x * art::kMonsterPixelsPerUnit, 1.0);
            EXPECT_GT(Solid(frames[2]), 0) << "the strike frame is visible";
            EXPECT_GE(Solid(frames[2]), Solid(frames[3])) << "the last frame fades";
            for (int f = 1; f < 4; ++f) EXPECT_FALSE(Same(frames[f - 1], frames[f])) << "frame " << f;
        }
    }
}

TEST(MonsterArt, AssetNamesReachTheGenerators) {
    engine::AssetRegistry assets(std::filesystem::temp_directory_path() / "quorvale-no-assets");
    art::RegisterMonsterArt(assets, {});
    const engine::Image placeholder = engine::AssetRegistry::PlaceholderImage();
    // Without a running game the kinds table is empty, so every kind is drawn in the
    // stand-in look; the names still decide pose and frame.
    for (const char* name : {"Monster/Slime/idle_0", "Monster/Boss_3/attack2_1", "Monster/Whatever/damage_0",
                             "MonsterAttack/Boss_0/2_3", "MonsterAttack/Boss_9/0_0"}) {
        EXPECT_TRUE(assets.HasImage(name)) << name;
        EXPECT_FALSE(Same(assets.GetImage(name), placeholder)) << name;
    }
    EXPECT_FALSE(Same(assets.GetImage("Monster/Slime/idle_0"), assets.GetImage("Monster/Slime/damage_0")));
}

TEST(MonsterArt, UnknownShapesStillDrawACreature) {
    MonsterKind k;
    k.name = "Nobody";
    k.look.shape = "no-such-shape";
    k.look.body = engine::Color::Bytes(200, 80, 80);
    k.look.accent = engine::Color::Bytes(90, 30, 30);
    k.look.eye = engine::Color::Bytes(20, 20, 20);
    const engine::Image im = art::PaintMonster(k.look, "idle", 0);
    EXPECT_GT(Solid(im), im.width * im.height / 5);
    EXPECT_FALSE(art::IsKnownMonsterShape("no-such-shape"));
}

TEST(MonsterArt, BossAttacksReachTheCharacterBands) {
    // A boss on the arena's ground (top -3.18) makes its objects 1 unit above its middle
    // (12.62 for the high move) and scales them by bossSize: the ground moves must reach
    // down to its feet, the high move must cover characters on both upper floors (their
    // bodies 4.03-4.63 and 5.33-5.93).
    MonsterKind boss;
    boss.name = "Boss_Test";
    boss.boss = true;
    boss.bossSize = 2.5f;
    boss.look.size = 1.45f;
    art::BossAttackLook slash, wave, rock;
    slash.size = {1.5f, 1.1f};
    wave.size = {1.8f, 0.8f};
    rock.size = {1.3f, 1.3f};
    boss.attacks = {slash, wave, rock};
    const float s = boss.bossSize;
    const float middle = -3.18f + art::kMonsterFeetBelowOrigin * boss.look.size * s;
    for (int n = 0; n < 2; ++n) {
        const float centre = middle + 1.0f + world::BossAttackMiddle(boss, n) * s;
        EXPECT_NEAR(centre - boss.attacks[n].size.y * s * 0.5f, -3.18f, 0.01f) << "move " << n;
    }
    const float high = middle + 12.62f + world::BossAttackMiddle(boss, 2) * s;
    EXPECT_LE(high - rock.size.y * s * 0.5f, 4.03f);
    EXPECT_GE(high + rock.size.y * s * 0.5f, 5.93f);
    EXPECT_EQ(world::BossAttackMiddle(boss, 3), 0.0f);
}
