// The controls table: every action once, under a name of its own, and the readers that
// answer input through it (pressed, held, the walking axis).
#include <gtest/gtest.h>

#include <set>

#include "core/Bindings.h"
#include "engine/Engine.h"

namespace {

// Each test gets a new engine. Injected keys and buttons are read after a Frame, so the tests
// inject first, step, and then ask the table.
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
        // The second part of insert's result is false for a value already in the set, so a
        // repeated action or name fails on its own row and prints which.
        EXPECT_TRUE(actions.insert(static_cast<int>(b.action)).second) << b.name;
        EXPECT_TRUE(names.insert(b.name).second) << b.name;
        EXPECT_FALSE(b.keys.empty()) << b.name << " has a key";
        EXPECT_FALSE(b.what_K.empty() || b.what_E.empty()) << b.name;
    }
    // With no action repeated, this count shows that none is left out, as long as Fullscreen stays
    // the last value of an enum counted from 0. An action bound after it would make the count too
    // high.
    EXPECT_EQ(actions.size(), static_cast<std::size_t>(core::Action::Fullscreen) + 1);
    const core::Bindings& live = core::Bindings::Current();
    EXPECT_EQ(live.Named("attack"), core::Action::Attack);
    // An unknown name gives an empty result, not some default action.
    EXPECT_FALSE(live.Named("fly"));
    EXPECT_EQ(live.KeysText(core::Action::Attack), "Z / J");
}

TEST_F(BindingsTest, KeysAndButtonsOfTheTableDriveTheActionsAndTheWalk) {
    core::Bindings& live = core::Bindings::Current();
    input().InjectKey(engine::Key::J, true);
    Frame();
    EXPECT_TRUE(live.Pressed(core::Action::Attack, input()));
    // The key is still down in this second frame; only the change from up to down counts as
    // pressed.
    Frame();
    EXPECT_FALSE(live.Pressed(core::Action::Attack, input())) << "pressed is the frame it went down";
    input().InjectKey(engine::Key::J, false);
    input().InjectKey(engine::Key::A, true);
    input().InjectKey(engine::Key::W, true);
    Frame();
    // Left is negative x and up is positive y, and two keys held together give both parts at once.
    EXPECT_EQ(live.MoveAxis(input()), (engine::Vec2{-1, 1}));
    input().InjectKey(engine::Key::A, false);
    input().InjectKey(engine::Key::W, false);
    // The d-pad is bound to the skill buttons, not to walking, until a rebinding gives it.
    input().InjectGamepadButton(engine::GamepadButton::DpadRight, true);
    Frame();
    EXPECT_EQ(live.MoveAxis(input()), (engine::Vec2{0, 0}));
    // Rebind replaces both lists whole, so the keys that should go on working are named again
    // beside the new button.
    live.Rebind(core::Action::WalkRight, {engine::Key::Right, engine::Key::D}, {engine::GamepadButton::DpadRight});
    // No frame is stepped after the rebinding: the axis is worked out from the table as it stands,
    // and the button is already held.
    EXPECT_EQ(live.MoveAxis(input()), (engine::Vec2{1, 0})) << "the d-pad as bound";
    input().InjectGamepadButton(engine::GamepadButton::DpadRight, false);
    // Rebound: the new key walks, the old one no longer does.
    live.Rebind(core::Action::WalkRight, {engine::Key::L}, {});
    // D was in the list until the last Rebind and is now in none for walking right, so holding it
    // gives no movement.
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
    // The d-pad goes up before East goes down, so that its next press is a fresh one made with the
    // layer already held.
    input().InjectGamepadButton(engine::GamepadButton::DpadUp, false);
    input().InjectGamepadButton(engine::GamepadButton::East, true);
    Frame();
    input().InjectGamepadButton(engine::GamepadButton::DpadUp, true);
    Frame();
    EXPECT_TRUE(live.Pressed(core::Action::SkillPage, input()));
    EXPECT_FALSE(live.Pressed(core::Action::Skill2, input())) << "the held layer has the button";
    // Gives the button that was pressed, without East, although the text of a second-layer button
    // names both, as in "East + D-pad left".
    EXPECT_EQ(live.PressedButton(core::Action::SkillPage, input()), engine::GamepadButton::DpadUp);
    EXPECT_EQ(live.KeysText(core::Action::SkillPage), "G");
    EXPECT_EQ(live.ButtonsText(core::Action::HpPotion), "East + D-pad left");
    EXPECT_EQ(live.ButtonsText(core::Action::Skill5), "North");
}

// Rebinding as the Controls page does it: a key or button another action holds swaps with
// the one given up; the menus' keys and the play keys do not swap with each other.
TEST_F(BindingsTest, ABoundKeyOrButtonThatAnotherActionHeldIsSwapped) {
    using engine::GamepadButton;
    using engine::Key;
    using A = core::Action;
    // after holds the action's keys once the change is made, and otherAfter those of the action
    // that lost the key, looked at only when other is set. Rows that leave out refused expect the
    // change to go through.
    struct Case {
        const char* what;
        A action;
        std::size_t slot;
        Key key;
        std::vector<Key> after, otherAfter;
        std::optional<A> other;
        bool refused = false;
    };
    // The rows start from the default keys: Attack has Z and J, Skills K, Jump Space and X,
    // TeleportUp E alone, TeleportDown F alone. Putting K in Attack's slot 0 gives up Z, which
    // goes to Skills. TeleportUp's slot 1 is empty and has nothing to give, so TeleportDown is
    // left with no key.
    const Case cases[] = {
        {"a free key replaces the slot's", A::Attack, 0, Key::M, {Key::M, Key::J}, {}, std::nullopt},
        {"a held key swaps", A::Attack, 0, Key::K, {Key::K, Key::J}, {Key::Z}, A::Skills},
        {"the second slot swaps too", A::Jump, 1, Key::E, {Key::Space, Key::E}, {Key::X}, A::TeleportUp},
        {"into an empty slot the other loses it", A::TeleportUp, 1, Key::F, {Key::E, Key::F}, {}, A::TeleportDown},
        {"the action's own other key trades places", A::Attack, 0, Key::J, {Key::J, Key::Z}, {}, std::nullopt},
        {"a menu key is no play key's rival", A::Jump, 0, Key::Enter, {Key::Enter, Key::X}, {}, std::nullopt},
        {"F11 stays fullscreen", A::Jump, 0, Key::F11, {Key::Space, Key::X}, {}, std::nullopt, true},
        {"Escape stays the way out", A::Attack, 0, Key::Escape, {Key::Z, Key::J}, {}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // A new table for each row, so that no row sees the swap made by the one before.
        core::Bindings table;
        const core::Bindings::Change change = table.BindKey(c.action, c.slot, c.key);
        EXPECT_EQ(change.refused, c.refused) << c.what;
        // A refused change must leave the keys as they were, which the two refused rows check by
        // listing Jump's and Attack's defaults.
        EXPECT_EQ(table.Of(c.action).keys, c.after) << c.what;
        EXPECT_EQ(change.other, c.other) << c.what;
        if (c.other) {
            EXPECT_EQ(table.Of(*c.other).keys, c.otherAfter) << c.what;
        }
    }

    // From here one table takes all the changes in turn, until the defaults are restored at the
    // end.
    core::Bindings table;
    // The number grows with a change, so a reader can keep the last one it saw and compare.
    const std::uint64_t before = table.generation();
    // North was the middle skill button's; it takes the sword's West.
    core::Bindings::Change change = table.BindButton(A::Attack, GamepadButton::North);
    EXPECT_EQ(change.other, A::Skill5);
    EXPECT_EQ(change.button, GamepadButton::West);
    EXPECT_EQ(table.Of(A::Skill5).buttons, std::vector{GamepadButton::West});
    EXPECT_GT(table.generation(), before) << "readers see the change";
    // The d-pad's up is the second skill button's without East and the page switch's with
    // it: a layer swaps only within itself.
    change = table.BindButton(A::HpPotion, GamepadButton::DpadUp);
    EXPECT_EQ(change.other, A::SkillPage);
    EXPECT_EQ(table.Of(A::Skill2).buttons, std::vector{GamepadButton::DpadUp});
    EXPECT_TRUE(table.BindButton(A::Jump, GamepadButton::East).refused) << "East opens the second layer";
    // Clearing slot 0 of Z and J closes the gap, so J moves up to slot 0.
    table.ClearKey(A::Attack, 0);
    EXPECT_EQ(table.Of(A::Attack).keys, std::vector{Key::J});
    // Brings back West, which the swap with North had taken from Attack.
    table.RestoreDefaults();
    EXPECT_EQ(table.Of(A::Attack).buttons, std::vector{GamepadButton::West});
}
