// Delayed effects: each request waits on its own, on game time, before its one-shot play.
#include <functional>

#include "SoundFixture.h"
#include "art/sound/SoundAssets.h"
#include "engine/Time.h"

namespace {

using art::SoundAssets;
using ui::Sfx;

// Measures the game time between asking for an effect and the frame in which its clip starts. Each
// test creates the players, notes Now, makes the request and lets FrameWhenStarts run the engine
// until the clip sounds. A start can only fall on a frame, so upper limits allow one frame,
// kFrame, beyond the delay itself. The later tests cover overlapping requests, muting, stopped
// time and removal of the player.
constexpr double kFrame = 1.0 / 60.0;

// A request and the window in which its clip must start. Equal limits mean a fixed delay, and a
// gap between them is the random part.
struct DelayCase {
    std::string name;
    std::function<void(Sfx&)> play;
    std::string clip;
    double earliest;  // seconds after the request
    double latest;
};

class Delays : public SoundTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(Delays, PlayStartsWithinItsWindow) {
    const DelayCase& c = GetParam();
    Players();
    for (int round = 0; round < 5; ++round) {  // several draws of the random part
        const double asked = Now();
        c.play(sfx());
        const double started = FrameWhenStarts(c.clip);
        // A negative result means the clip did not start, and must stop the test before it is used
        // as a time.
        ASSERT_GE(started, 0.0) << c.name << " never played (round " << round << ")";
        EXPECT_GE(started - asked, c.earliest - 1e-6) << c.name;
        EXPECT_LE(started - asked, c.latest + kFrame + 1e-6) << c.name;
    }
}

std::vector<DelayCase> Cases() {
    std::vector<DelayCase> cases = {
        {"Success", [](Sfx& s) { s.PlaySuccess(); }, art::SoundAssets::Effect("enchantSuccess"), 1.0, 1.0},
        {"Fail", [](Sfx& s) { s.PlayFail(); }, art::SoundAssets::Effect("enchantFail"), 1.0, 1.0},
        {"Eat", [](Sfx& s) { s.PlayEat(); }, art::SoundAssets::Effect("eat"), 0.0, 0.05},
        {"SkillDamage_4", [](Sfx& s) { s.PlaySkillDamage_4(); }, art::SoundAssets::SkillDamage(4), 0.0, 0.05},
        {"SkillDamage_10", [](Sfx& s) { s.PlaySkillDamage_10(); }, art::SoundAssets::SkillDamage(10), 0.0, 0.05},
    };
    // Indexed by n - 1: number 8 waits at least 0.2 s, so its window is 0.2 to 0.25 s, while
    // number 2 has no fixed part.
    const double base[] = {0.3, 0, 0, 0, 0, 0, 0, 0.2, 0.3, 0.3};
    // The lambda captures n by value because it is called long after this loop has ended.
    for (int n : {1, 2, 8, 9, 10})
        cases.push_back({"Monster_Die_" + std::to_string(n), [n](Sfx& s) { s.PlayMonster_Die(n); },
                         art::SoundAssets::MonsterDie(n), base[n - 1], base[n - 1] + 0.05});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sfx, Delays, ::testing::ValuesIn(Cases()), [](const auto& info) { return info.param.name; });

TEST_F(SoundTest, TwoSuccessesHalfASecondApartPlayOneSecondAfterEach) {
    Players();
    const std::string clip = art::SoundAssets::Effect("enchantSuccess");
    const double first = Now();
    sfx().PlaySuccess();
    // Thirty frames are half a second, so the second clip is due 1.5 s after the first request.
    Frames(30);
    const double second = Now();
    sfx().PlaySuccess();
    EXPECT_NEAR(FrameWhenStarts(clip) - first, 1.0, kFrame + 1e-6);
    // The call above has already run up to the first start, so this one finds the second.
    EXPECT_NEAR(FrameWhenStarts(clip) - second, 1.0, kFrame + 1e-6);
    EXPECT_EQ(VoicesOf(clip).size(), 2u) << "both play, overlapping";
}

TEST_F(SoundTest, MutedEffectsStillWaitAndPlaySilently) {
    Players();
    sfx().Mute_DB();
    Frames(1);
    const double asked = Now();
    sfx().PlayMonster_Die_9();
    const double started = FrameWhenStarts(art::SoundAssets::MonsterDie(9));
    ASSERT_GE(started, 0.0);
    EXPECT_GE(started - asked, 0.3 - 1e-6);
    auto voices = VoicesOf(art::SoundAssets::MonsterDie(9));
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].volume, 0.0f) << "played, not heard";
}

TEST_F(SoundTest, DelaysStandStillWhileGameTimeIsStopped) {
    Players();
    sfx().PlayFail();
    engine::Time::SetTimeScale(0.0f);
    // Two seconds' worth of frames, twice the delay, would be enough for the clip to start if the
    // wait ignored the time scale.
    Frames(120);
    EXPECT_TRUE(VoicesOf(art::SoundAssets::Effect("enchantFail")).empty());
    engine::Time::SetTimeScale(1.0f);
    EXPECT_GE(FrameWhenStarts(art::SoundAssets::Effect("enchantFail")), 0.0);
}

TEST_F(SoundTest, RemovingThePlayerDropsItsPendingPlays) {
    engine::GameObject* sound = Players();
    sfx().PlaySuccess();
    engine::GameObject::Destroy(sound);
    // 1.5 s, well past the 1 s delay. No voice at all may remain, so the title music must have
    // ended with the object too.
    Frames(90);
    EXPECT_TRUE(engine.audio().Voices().empty());
}

}  // namespace
