// The two mute flags: kept in the store, read when the players are created, and enforced
// on every source every frame.
#include "SoundFixture.h"
#include "engine/audio/AudioSource.h"
#include "persistence/CloudSaveState.h"

namespace {

TEST_F(SoundTest, WithoutAStoredFlagTheTitlePlaysAloud) {
    Players();
    EXPECT_EQ(bgm().bmute, 0);
    EXPECT_EQ(sfx().smute, 0);
    EXPECT_EQ(bgm().Playing(), "Sound/Title");
    auto title = VoicesOf("Sound/Title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_GT(title[0].volume, 0.0f);
    EXPECT_TRUE(title[0].loop);
}

TEST_F(SoundTest, StoredMusicMuteStartsTheTitleSilentUntilMusicIsSwitchedOn) {
    store().SetInt("bmute", 1);
    store().Save();
    Players();
    EXPECT_EQ(bgm().bmute, 1);
    ASSERT_EQ(VoicesOf("Sound/Title").size(), 1u) << "the title runs, silently";
    EXPECT_EQ(VoicesOf("Sound/Title")[0].volume, 0.0f);
    Frames(120);
    EXPECT_EQ(VoicesOf("Sound/Title")[0].volume, 0.0f) << "stays muted";
    const float at = VoicesOf("Sound/Title")[0].time;

    bgm().UnMute_DB();
    Frames(1);
    auto title = VoicesOf("Sound/Title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_GT(title[0].volume, 0.0f);
    EXPECT_GT(title[0].time, at) << "unmuting keeps the playback position";
}

// Both players write their flag, commit it, and a player created later reads it back.
struct FlagCase {
    const char* key;
    bool music;
};

class FlagRoundTrip : public SoundTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagRoundTrip, MuteAndUnMuteAreCommittedAndReadByTheNextPlayer) {
    const FlagCase c = GetParam();
    engine::GameObject* sound = Players();
    auto flag = [&] { return c.music ? bgm().bmute : sfx().smute; };
    if (c.music) bgm().Mute_DB();
    else sfx().Mute_DB();
    EXPECT_EQ(flag(), 1);
    ReopenStore();
    EXPECT_EQ(store().GetInt(c.key, -1), 1) << "committed, not just pending";

    // A player created later (the next start of the game) reads the stored flag.
    engine::GameObject::Destroy(sound);
    Frames(1);
    Players();
    EXPECT_EQ(flag(), 1);

    if (c.music) bgm().UnMute_DB();
    else sfx().UnMute_DB();
    EXPECT_EQ(flag(), 0);
    ReopenStore();
    EXPECT_EQ(store().GetInt(c.key, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Players, FlagRoundTrip, ::testing::Values(FlagCase{"bmute", true}, FlagCase{"smute", false}),
                         [](const auto& info) { return std::string(info.param.music ? "Music" : "Effects"); });

TEST_F(SoundTest, EveryFrameEveryMusicSourceFollowsTheFlag) {
    Players();
    bgm().Mute_DB();
    // A theme started later, and a source someone unmuted by hand, are muted again.
    bgm().StopAllSound();
    bgm().PlayThema_3();
    bgm().thema[6]->mute = false;
    Frames(1);
    EXPECT_TRUE(bgm().title->mute);
    for (const auto& source : bgm().thema) EXPECT_TRUE(source->mute);
    ASSERT_EQ(VoicesOf("Sound/Thema_3").size(), 1u);
    EXPECT_EQ(VoicesOf("Sound/Thema_3")[0].volume, 0.0f);

    // A value other than 0 and 1 leaves the sources as they are.
    bgm().bmute = 2;
    bgm().thema[2]->mute = false;
    Frames(3);
    EXPECT_FALSE(bgm().thema[2]->mute);
    EXPECT_TRUE(bgm().thema[0]->mute);
}

TEST_F(SoundTest, EffectsFlagIsEnforcedOnTheEffectsSource) {
    Players();
    sfx().Mute_DB();
    Frames(1);
    EXPECT_TRUE(sfx().myAudio->mute);
    sfx().myAudio->mute = false;
    Frames(1);
    EXPECT_TRUE(sfx().myAudio->mute) << "put back on the next frame";
    sfx().UnMute_DB();
    Frames(1);
    EXPECT_FALSE(sfx().myAudio->mute);
}

TEST_F(SoundTest, AfterACloudSaveTheChoiceHoldsButNothingIsWritten) {
    Players();
    persistence::CloudSaveState::Current().dontSave = true;
    bgm().Mute_DB();
    sfx().Mute_DB();
    EXPECT_EQ(bgm().bmute, 1);
    Frames(1);
    EXPECT_EQ(VoicesOf("Sound/Title")[0].volume, 0.0f);
    EXPECT_FALSE(store().HasKey("bmute"));
    EXPECT_FALSE(store().HasKey("smute"));
}

TEST_F(SoundTest, ACopyOfTheSoundObjectFromAReloadedSceneStartsNoSecondTitle) {
    // The survivor lives among the objects kept across loads; lookups visit the new scene first.
    engine::GameObject::DontDestroyOnLoad(Players());
    ui::Bgm* first = &bgm();
    ui::Sfx* firstEffects = &sfx();
    Build("prefabs/sound.json");  // what a scene loaded again brings along
    EXPECT_EQ(ui::Bgm::Instance(), first) << "callers reach the surviving player, not the copy";
    EXPECT_EQ(ui::Sfx::Instance(), firstEffects);
    Frames(2);
    EXPECT_EQ(VoicesOf("Sound/Title").size(), 1u);
}

}  // namespace
