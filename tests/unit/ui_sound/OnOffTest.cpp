// The options panel, built from its prefab: its buttons switch the stored flags, and the
// grey tint marks the active choice.
#include "SoundFixture.h"
#include "engine/ui/Button.h"
#include "ui/PanelButton.h"
#include "ui/PanelManager.h"

namespace {

using engine::ui::Image;
using ui::OnOff;

// Drives the options panel through its real buttons and checks the flags, the stored values and
// the button tints together. The fixture creates the database and the sound players before the
// panel, then runs one frame so that the panel's first refresh finds their states. Tests either
// click a button or change a flag directly, then compare the tints of each on and off pair. The
// last test builds its own panel, to have a panel manager in place beforehand.
class OptionsTest : public SoundTest {
protected:
    persistence::Database* db = nullptr;
    OnOff* options = nullptr;

    void SetUp() override {
        SoundTest::SetUp();
        db = engine::GameObject::Create("Database")->AddComponent<persistence::Database>();
        Players();
        options = Build("prefabs/options_panel.json")->GetComponent<OnOff>();
        ASSERT_NE(options, nullptr);
        Frames(1);
    }

    Image* Img(engine::Link<Image>& ref) { return ref.Get(); }
    // Grey and White compare with the panel's own constants, so a pair is checked on both sides:
    // one picture active, the other idle.
    bool Grey(engine::Link<Image>& ref) { return Img(ref)->color == OnOff::kActive; }
    bool White(engine::Link<Image>& ref) { return Img(ref)->color == OnOff::kIdle; }
    /// Clicks the button whose picture `ref` is, as the player does.
    bool Click(engine::Link<Image>& ref) { return Img(ref)->gameObject().GetComponent<engine::ui::Button>()->Click(); }
};

TEST_F(OptionsTest, TheFirstRefreshMarksTheCurrentStatesEvenWhileHidden) {
    // The panel has not been shown yet, so these tints come from the one refresh it makes while
    // hidden.
    EXPECT_FALSE(options->shown());
    EXPECT_TRUE(options->sw);
    EXPECT_TRUE(Grey(options->b_buttonON));
    EXPECT_TRUE(White(options->b_buttonOff));
    EXPECT_TRUE(Grey(options->s_buttonON));
    EXPECT_TRUE(White(options->s_buttonOff));
    EXPECT_TRUE(White(options->expShieldON));
    EXPECT_TRUE(Grey(options->expShieldOFF));
}

TEST_F(OptionsTest, MusicAndEffectButtonsSwitchTheStoredFlags) {
    options->Show();
    Frames(1);
    ASSERT_TRUE(Click(options->b_buttonOff));
    ASSERT_TRUE(Click(options->s_buttonOff));
    EXPECT_EQ(bgm().bmute, 1);
    EXPECT_EQ(sfx().smute, 1);
    // No frame has run since the clicks, so the click itself must update the tints rather than the
    // timed refresh.
    EXPECT_TRUE(Grey(options->b_buttonOff));
    EXPECT_TRUE(White(options->b_buttonON));
    EXPECT_TRUE(Grey(options->s_buttonOff));
    // Reopening shows what was really committed, and the default of -1 keeps a missing key from
    // passing as a stored 0.
    ReopenStore();
    EXPECT_EQ(store().GetInt("bmute", -1), 1);
    EXPECT_EQ(store().GetInt("smute", -1), 1);
    // The flag reaches the audio source on the next frame, so the volume is read only after one.
    Frames(1);
    EXPECT_EQ(VoicesOf("Sound/Title")[0].volume, 0.0f);

    ASSERT_TRUE(Click(options->b_buttonON));
    EXPECT_EQ(bgm().bmute, 0);
    EXPECT_TRUE(Grey(options->b_buttonON));
}

TEST_F(OptionsTest, ShieldButtonsSaveTheRecordFieldPerSlotAndCommit) {
    options->Show();
    Frames(1);
    ASSERT_TRUE(Click(options->expShieldON));
    EXPECT_EQ(db->expShield, 1);
    EXPECT_TRUE(Grey(options->expShieldON));
    ReopenStore();
    // Unlike bmute and smute, this key starts with the slot, 0 here, because the shield belongs to
    // a record.
    EXPECT_EQ(store().GetInt("0_expshield", -1), 1);
    ASSERT_TRUE(Click(options->expShieldOFF));
    ReopenStore();
    EXPECT_EQ(store().GetInt("0_expshield", -1), 0);
}

TEST_F(OptionsTest, WhileShownTheTintsFollowChangesMadeElsewhereWithinATenthOfASecond) {
    options->Show();
    Frames(1);
    // Both changes go round the buttons, so only the panel's own timed refresh can bring the tints
    // up to date.
    bgm().Mute_DB();
    db->expShield = 1;
    Frames(7);  // 0.1 s and a frame
    EXPECT_TRUE(Grey(options->b_buttonOff));
    EXPECT_TRUE(White(options->b_buttonON));
    EXPECT_TRUE(Grey(options->expShieldON));
}

TEST_F(OptionsTest, WhileHiddenTheTintsAreLeftAlone) {
    bgm().Mute_DB();
    // Half a second is five refresh intervals, enough for a running refresh to show itself.
    Frames(30);
    EXPECT_TRUE(Grey(options->b_buttonON)) << "hidden: no refresh after the first";
    options->Show();
    // Checked without a frame in between: Show itself refreshes the tints, so the panel does not
    // open with outdated ones.
    EXPECT_TRUE(Grey(options->b_buttonOff)) << "showing refreshes";
}

TEST_F(OptionsTest, TheCloseControlHidesThePanel) {
    options->Show();
    Frames(1);
    auto* close = options->gameObject().FindChild("optionsPanel/Window/OptionsCloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->GetComponent<engine::ui::Button>()->Click());
    EXPECT_FALSE(options->shown());
}

// Built on SoundTest because the manager has to exist before the panel. The test never calls
// RegisterPanel, so the panel must make itself known to the manager under the name optionsPanel.
TEST_F(SoundTest, TheMenuOpensThePanelThroughThePanelManagerByName) {
    engine::GameObject::Create("PanelManager")->AddComponent<ui::PanelManager>();
    Frames(1);
    OnOff* options = Build("prefabs/options_panel.json")->GetComponent<OnOff>();
    engine::GameObject* menu = engine::GameObject::Create("OptionsButton");
    menu->AddComponent<engine::ui::Button>();
    menu->AddComponent<ui::PanelButton>()->panel = "optionsPanel";
    // Gives the new components a frame to start before the click, with the panel's name already
    // set.
    Frames(1);
    ASSERT_TRUE(menu->GetComponent<engine::ui::Button>()->Click());
    EXPECT_TRUE(options->shown());
    EXPECT_TRUE(ui::PanelManager::Instance()->IsShown("optionsPanel"));
}

}  // namespace
