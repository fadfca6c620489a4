// Notices: the notice panel's timings (alone, overlapping, with the enchant effect), the
// effect panel's own close, the confirmation sound of three keys, the level-gate text, and
// what the automation dump reports of panels and notices.
#include <set>

#include "NoticeFixture.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "run/GameManager.h"
#include "ui/NoticeTexts.h"
#include "ui/PanelManager.h"
#include "ui/Sfx.h"
#include "ui/StatusSources.h"

using notice_test::BuildPrefab;
using notice_test::FindAny;

// Raises notices by key on the real panels prefab and checks what is shown and for how long. The
// fixture builds the prefab first, because the manager it then asks for comes from it, and asserts
// both panel links before a first frame runs. Tests call Panel with a key, move the clock forward
// with Run in seconds, and read the result through IsShown and CurrentNotice. Later tests look at
// the same manager through the automation dump, the key input and the sound player.
class NoticePanel : public ScreenTest {
protected:
    ui::PanelManager* manager = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NE(BuildPrefab("prefabs/panels.json"), nullptr);
        manager = ui::PanelManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->messagePanel.Get(), nullptr);
        ASSERT_NE(manager->enchantEffectPanel.Get(), nullptr);
        Frames(1);
    }
    bool NoticeShown() { return manager->IsShown("messagePanel"); }
};

TEST_F(NoticePanel, ANoticeShowsItsTextAndHidesAfterPointEightSeconds) {
    EXPECT_FALSE(NoticeShown());
    manager->Panel("notEnoughCoin");
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(manager->CurrentNotice(), "Not Enough Coin");
    // The two runs bracket the 0.8 s limit: at 0.78 s the panel must still be up, at 0.82 s it
    // must be gone.
    Run(0.78);
    EXPECT_TRUE(NoticeShown());
    Run(0.04);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(manager->CurrentNotice(), "");
}

TEST_F(NoticePanel, ASecondNoticeReplacesTheTextAndTheFirstTimerHidesThePanel) {
    manager->Panel("notEnoughCoin");
    Run(0.5);
    manager->Panel("buySuccess");
    EXPECT_EQ(manager->CurrentNotice(), "Buy Completed") << "the text changes at once";
    // 0.5 + 0.28 puts the clock at 0.78 s after the first call. The next 0.04 s reaches 0.82 s,
    // when the second notice is only 0.32 s old, so only the first call's timer can have hidden
    // the panel.
    Run(0.28);
    EXPECT_TRUE(NoticeShown());
    Run(0.04);
    EXPECT_FALSE(NoticeShown()) << "hidden 0.8 s after the first call, 0.3 s after the second";
    // The second call's own timer ends later and hides an already hidden panel.
    Run(0.6);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(NoticePanel, WithTheEffectShowingANoticeStaysTwoPointTwoSeconds) {
    // The effect must be active before Panel is called, since that is what selects 2.2 s instead
    // of 0.8 s.
    manager->enchantEffectPanel->SetActive(true);
    manager->Panel("enchantFail");
    Run(0.1);
    // Raised right after the result while the effect still shows: it stays 2.2 s too.
    manager->Panel("prevent");
    EXPECT_EQ(manager->CurrentNotice(), "prevent count reduction");
    // This is 2.15 s after the first call, and the next run makes it 2.25 s. The second notice's
    // own 2.2 s would end only at 2.3 s, so the panel going away by 2.25 s is the first timer's
    // work.
    Run(2.05);
    EXPECT_TRUE(NoticeShown()) << "the effect may end meanwhile; the notice keeps its time";
    Run(0.1);
    EXPECT_FALSE(NoticeShown()) << "hidden 2.2 s after the first call";
}

TEST_F(NoticePanel, TheEffectPanelClosesItselfOnceItsAnimationHasPlayedThrough) {
    engine::GameObject* effect = manager->enchantEffectPanel.Get();
    // The second round shows that a closed effect panel can be opened again and plays its whole
    // animation anew.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        effect->SetActive(true);
        Frames(1);
        EXPECT_TRUE(manager->sw) << "the animation starts on the next frame";
        Run(1.3);
        EXPECT_TRUE(effect->activeSelf()) << "the animation (1.4 s) is still playing";
        Run(0.2);
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_FALSE(manager->sw);
    }
}

TEST_F(NoticePanel, AnUnknownKeyOpensAnEmptyNotice) {
    EXPECT_EQ(manager->Message("noSuchKey"), "");
    manager->Panel("noSuchKey");
    EXPECT_TRUE(NoticeShown());
    // The text is empty both for this open notice and when no notice is up, so only NoticeShown
    // tells the two apart.
    EXPECT_EQ(manager->CurrentNotice(), "");
    Run(0.82);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(NoticePanel, TheLevelGateNamesTheEntryLevelOfTheRefusedHuntingGround) {
    engine::GameObject* game = engine::GameObject::Create("GameManager");
    auto* gm = game->AddComponent<run::GameManager>();
    gm->mapNumTemp = 305;
    // Every map but 305 answers 7, so a 45 in the text proves that mapNumTemp was the map asked
    // about.
    ui::StatusSources::Current().entryLevel = [](int map) { return map == 305 ? 45 : 7; };
    EXPECT_EQ(manager->Message("notEnoughLevel"), "level requirement 45");
}

TEST_F(NoticePanel, OnlyBuySaleAndRewardNoticesPlayTheConfirmationSound) {
    engine.assets().RegisterSound("Test/Ok", [](const std::string&) {
        engine::Sound s;
        s.samples.assign(44100, 1000);
        return s;
    });
    engine::GameObject* player = engine::GameObject::Create("Sfx");
    auto* source = player->AddComponent<engine::AudioSource>();
    player->AddComponent<ui::Sfx>()->ok = "Test/Ok";
    Frames(1);
    // The views point at string literals, which live for the whole program, so the set can hold
    // them without copies.
    const std::set<std::string_view> confirming{"buySuccess", "reward", "sellSuccess"};
    for (const ui::NoticeEntry& e : ui::NoticeTexts::Entries()) {
        SCOPED_TRACE(std::string(e.key));
        // The source counts plays across all keys, so each key is judged by the difference it
        // makes.
        const int before = source->oneShotCount();
        manager->Panel(std::string(e.key));
        EXPECT_EQ(source->oneShotCount() - before, confirming.count(e.key) ? 1 : 0);
        source->Stop();
    }
}

TEST_F(NoticePanel, TheDumpListsPanelsTheNoticeAndAcceptsPanelsRegisteredByName) {
    manager->Panel("reward");
    nlohmann::json dump = Dump();
    EXPECT_EQ(dump["notice"], "Completed Receive Reward");
    EXPECT_EQ(dump["panels"]["messagePanel"], true);
    EXPECT_EQ(dump["panels"]["gameOverPanel"], false);
    EXPECT_EQ(dump["panels"]["exitPanel"], false);
    EXPECT_EQ(dump["panels"]["helpPanel"], false) << "listed in the manager's content";

    // A later subsystem's panel joins under its own name and opens through ClickPanel.
    engine::GameObject* quest = engine::GameObject::Create("questWindow");
    // Starts hidden, so that the active state checked below can only come from ClickPanel.
    quest->SetActive(false);
    manager->RegisterPanel("questPanel", quest);
    EXPECT_TRUE(manager->ClickPanel("questPanel"));
    EXPECT_TRUE(quest->activeSelf());
    EXPECT_EQ(Dump()["panels"]["questPanel"], true);
    EXPECT_FALSE(manager->ClickPanel("noSuchPanel"));
}

TEST_F(NoticePanel, EscapeClosesTheQuitAndHelpPanelsButNotTheGameOverPanel) {
    for (const char* name : {"exitPanel", "helpPanel", "gameOverPanel"}) {
        SCOPED_TRACE(name);
        engine::GameObject* panel = FindAny(name);
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        Frames(1);
        // Press and release each get a frame of their own, so every panel in the loop meets a
        // fresh key press.
        engine.input().InjectKey(engine::Key::Escape, true);
        Frames(1);
        engine.input().InjectKey(engine::Key::Escape, false);
        Frames(1);
        EXPECT_EQ(panel->activeSelf(), std::string(name) == "gameOverPanel");
        panel->SetActive(false);
    }
}
