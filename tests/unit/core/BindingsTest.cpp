// The controls table: every action once, under a name of its own, and the readers that
// answer input through it (pressed, held, the walking axis).
#include <gtest/gtest.h>

#include <set>

#include "core/Bindings.h"
#include "engine/Engine.h"

namespace {

class BindingsTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    engine::Input& input() { return engine.input(); }
    void Frame() { engine.Step(); }
};

}  // namespace

TEST_F(BindingsTest, EveryActionIsBoundOnceUnderItsOwnName) {
    const std::vector<core::Binding> table = core::Bindings::Defaults();
    std::set<int> actions;
    std::set<std::string> names;
    for (const core::Binding& b : table) {
        EXPECT_TRUE(actions.insert(static_cast<int>(b.action)).second) << b.name;
        EXPECT_TRUE(names.insert(b.name).second) << b.name;
        EXPECT_FALSE(b.keys.empty()) << b.name << " has a key";
        EXPECT_FALSE(b.what_K.empty() || b.what_E.empty()) << b.name;
    }
    EXPECT_EQ(actions.size(), static_cast<std::size_t>(core::Action::Fullscreen) + 1);
    const core::Bindings& live = core::Bindings::Current();
    EXPECT_EQ(live.Named("attack"), core::Action::Attack);
    EXPECT_FALSE(live.Named("fly"));
    EXPECT_EQ(live.KeysText(core::Action::Attack), "Z / J");
}

TEST_F(BindingsTest, KeysAndButtonsOfTheTableDriveTheActionsAndTheWalk) {
    core::Bindings& live = core::Bindings::Current();
    input().InjectKey(engine::Key::J, true);
    Frame();
    EXPECT_TRUE(live.Pressed(core::Action::Attack, input()));
    Frame();
    EXPECT_FALSE(live.Pressed(core::Action::Attack, input())) << "pressed is the frame it went down";
    input().InjectKey(engine::Key::J, false);
    input().InjectKey(engine::Key::A, true);
    input().InjectKey(engine::Key::W, true);
    Frame();
    EXPECT_EQ(live.MoveAxis(input()), (engine::Vec2{-1, 1}));
    input().InjectKey(engine::Key::A, false);
    input().InjectKey(engine::Key::W, false);
    // The d-pad is bound to the skill buttons, not to walking, until a rebinding gives it.
    input().InjectGamepadButton(engine::GamepadButton::DpadRight, true);
    Frame();
    EXPECT_EQ(live.MoveAxis(input()), (engine::Vec2{0, 0}));
    live.Rebind(core::Action::WalkRight, {engine::Key::Right, engine::Key::D}, {engine::GamepadButton::DpadRight});
    EXPECT_EQ(live.MoveAxis(input()), (engine::Vec2{1, 0})) << "the d-pad as bound";
    input().InjectGamepadButton(engine::GamepadButton::DpadRight, false);
    // Rebound: the new key walks, the old one no longer does.
    live.Rebind(core::Action::WalkRight, {engine::Key::L}, {});
    input().InjectKey(engine::Key::D, true);
    Frame();
    EXPECT_EQ(live.MoveAxis(input()), (engine::Vec2{0, 0}));
    input().InjectKey(engine::Key::D, false);
    input().InjectKey(engine::Key::L, true);
    Frame();
    EXPECT_EQ(live.MoveAxis(input()), (engine::Vec2{1, 0}));
}

TEST_F(BindingsTest, HoldingEastTurnsTheDpadFromTheSkillButtonsToThePageSwitchAndPotions) {
    const core::Bindings& live = core::Bindings::Current();
    input().InjectGamepadButton(engine::GamepadButton::DpadUp, true);
    Frame();
    EXPECT_TRUE(live.Pressed(core::Action::Skill2, input()));
    EXPECT_FALSE(live.Pressed(core::Action::SkillPage, input()));
    input().InjectGamepadButton(engine::GamepadButton::DpadUp, false);
    input().InjectGamepadButton(engine::GamepadButton::East, true);
    Frame();
    input().InjectGamepadButton(engine::GamepadButton::DpadUp, true);
    Frame();
    EXPECT_TRUE(live.Pressed(core::Action::SkillPage, input()));
    EXPECT_FALSE(live.Pressed(core::Action::Skill2, input())) << "the held layer has the button";
    EXPECT_EQ(live.PressedButton(core::Action::SkillPage, input()), engine::GamepadButton::DpadUp);
    EXPECT_EQ(live.KeysText(core::Action::SkillPage), "G");
    EXPECT_EQ(live.ButtonsText(core::Action::HpPotion), "East + D-pad left");
    EXPECT_EQ(live.ButtonsText(core::Action::Skill5), "North");
}
