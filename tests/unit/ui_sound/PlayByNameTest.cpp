// Operations reached by name: a dying monster's "PlayMonster_Die_" + number, a skill hit's
// "PlaySkillDamage_" + number, and the plain plays for buttons and animation events.
#include "SoundFixture.h"
#include "art/sound/SoundAssets.h"

namespace {

using art::SoundAssets;

// One row of the table: the name handed to PlayNamed and the clip that must sound for it. The name
// also becomes the test's suffix.
struct NamedCase {
    std::string operation;
    std::string clip;
};

class PlayByName : public SoundTest, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(PlayByName, RunsTheOperationOfThatName) {
    const NamedCase& c = GetParam();
    // Needed first: sfx() dereferences the player it looks up in the scene.
    Players();
    EXPECT_TRUE(VoicesOf(c.clip).empty());
    EXPECT_TRUE(sfx().PlayNamed(c.operation));
    // A play may start some frames after the call, so this polls for up to 90 frames and stops at
    // the first voice.
    for (int frame = 0; frame < 90 && VoicesOf(c.clip).empty(); ++frame) Frames(1);
    EXPECT_EQ(VoicesOf(c.clip).size(), 1u) << c.operation << " did not play " << c.clip;
}

std::vector<NamedCase> NamedCases() {
    std::vector<NamedCase> cases = {
        {"PlayLvUp", art::SoundAssets::Effect("lvUp")},
        {"PlayOK", art::SoundAssets::Effect("ok")},
        {"PlayPortal", art::SoundAssets::Effect("portal")},
        {"PlayBlock", art::SoundAssets::Effect("block")},
        {"PlayEat", art::SoundAssets::Effect("eat")},
        {"PlaySuccess", art::SoundAssets::Effect("enchantSuccess")},
        {"PlayTeleport", art::SoundAssets::Effect("teleport")},
    };
    // 1 and 10 are the ends of the accepted range (0 and 11 are refused further down); 5 stands
    // for the middle.
    for (int n : {1, 5, 10}) {
        cases.push_back({"PlayMonster_Die_" + std::to_string(n), art::SoundAssets::MonsterDie(n)});
        cases.push_back({"PlaySkillDamage_" + std::to_string(n), art::SoundAssets::SkillDamage(n)});
    }
    return cases;
}

// GoogleTest needs unique suffixes of letters, digits and underscores, so each operation name must
// keep to that.
INSTANTIATE_TEST_SUITE_P(Sfx, PlayByName, ::testing::ValuesIn(NamedCases()),
                         [](const auto& info) { return info.param.operation; });

TEST_F(SoundTest, ImmediatePlaysOverlapOnTheOneSource) {
    Players();
    sfx().PlayAttack();
    sfx().PlayAttack();
    sfx().PlayJump();
    // No frame has run since the calls, so both attack voices must exist at once, the second not
    // replacing the first.
    EXPECT_EQ(VoicesOf(art::SoundAssets::Effect("attack")).size(), 2u);
    EXPECT_EQ(VoicesOf(art::SoundAssets::Effect("jump")).size(), 1u);
}

TEST_F(SoundTest, NamesAndNumbersOutsideTheTablePlayNothing) {
    Players();
    // Covers numbers just past both ends, a missing and a negative number, wrong case, an empty
    // name, and a theme name that belongs to the music player.
    for (const char* name : {"PlayMonster_Die_0", "PlayMonster_Die_11", "PlaySkillDamage_", "PlaySkillDamage_-1",
                             "playlvup", "", "Mute_DB", "PlayThema_1"})
        EXPECT_FALSE(sfx().PlayNamed(name)) << name;
    sfx().PlayMonster_Die(0);
    sfx().PlaySkillDamage(11);
    Frames(60);
    EXPECT_EQ(sfx().smute, 0) << "no other operation ran";
    // A looping voice is accepted here, since the music player was built too; a one-shot voice
    // means that a refused call played.
    for (const auto& voice : engine.audio().Voices()) EXPECT_TRUE(voice.loop) << voice.clip << " played";
}

TEST_F(SoundTest, MusicByNameAndThemeChanges) {
    Players();
    EXPECT_TRUE(bgm().PlayNamed("StopAllSound"));
    EXPECT_EQ(bgm().Playing(), "");
    EXPECT_TRUE(bgm().PlayNamed("PlayThema_2"));
    EXPECT_EQ(bgm().Playing(), "Sound/Thema_2");
    EXPECT_FALSE(bgm().PlayNamed("PlayThema_11"));
    // Theme 2 is still current here; after the out-of-range call and the stop together, nothing
    // may be playing.
    bgm().PlayThema(0);
    bgm().StopThema_2();
    EXPECT_EQ(bgm().Playing(), "");
    bgm().PlayTitle();
    EXPECT_EQ(bgm().Playing(), "Sound/Title");
}

}  // namespace
