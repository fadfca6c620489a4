// The player's bindings in the settings file: only what differs from the shipped table is
// written, it reads back whole, and what the game does not know is left out one by one.
#include <gtest/gtest.h>

#include "core/Bindings.h"
#include "engine/Engine.h"
#include "ui/BindingSettings.h"

// Rebinds actions, writes the table to JSON and loads it into a fresh one, then loads a
// hand-edited section holding mistakes. ToJson skips actions that match the defaults; FromJson
// fills the table passed to it and returns how many entries it refused, still applying the good
// ones beside them.
TEST(BindingSettings, OnlyChangesAreWrittenAndReadBackAndUnknownEntriesAreLeftOut) {
    engine::Engine e{engine::EngineOptions{}};
    core::Bindings table;
    EXPECT_EQ(ui::BindingSettings::ToJson(table), nlohmann::json::object()) << "the defaults need no lines";
    // Attack's slot 0 held Z and K belonged to skills, so this hands Z to skills, while J in the
    // next slot stays.
    table.BindKey(core::Action::Attack, 0, engine::Key::K);
    table.BindButton(core::Action::Jump, engine::GamepadButton::RightTrigger);
    const nlohmann::json section = ui::BindingSettings::ToJson(table);
    EXPECT_EQ(section["attack"]["keys"], nlohmann::json::parse(R"(["K", "J"])"));
    EXPECT_EQ(section["skills"]["keys"], nlohmann::json::parse(R"(["Z"])")) << "the swapped action too";
    EXPECT_EQ(section.size(), 3u);

    core::Bindings read;
    EXPECT_EQ(ui::BindingSettings::FromJson(section, read), 0);
    EXPECT_EQ(read.Of(core::Action::Attack).keys, table.Of(core::Action::Attack).keys);
    EXPECT_EQ(read.Of(core::Action::Jump).buttons, table.Of(core::Action::Jump).buttons);

    const nlohmann::json edited = nlohmann::json::parse(R"({
        "attack": {"keys": ["K", "NoSuchKey"], "buttons": ["West", 7]},
        "fly": {"keys": ["F"]},
        "fullscreen": {"keys": ["F2"]},
        "jump": "Space",
        "bag": {"buttons": ["Start"]}})");
    core::Bindings mixed;
    // The five are NoSuchKey, the number 7, the action fly, the F2 entry for fullscreen, and jump
    // given as a string.
    EXPECT_EQ(ui::BindingSettings::FromJson(edited, mixed), 5);
    EXPECT_EQ(mixed.Of(core::Action::Attack).keys, std::vector{engine::Key::K});
    EXPECT_EQ(mixed.Of(core::Action::Attack).buttons, std::vector{engine::GamepadButton::West});
    EXPECT_EQ(mixed.Of(core::Action::Fullscreen).keys, std::vector{engine::Key::F11}) << "F11 stays";
    EXPECT_EQ(mixed.Of(core::Action::Jump).keys, core::Bindings().Of(core::Action::Jump).keys);
    EXPECT_EQ(mixed.Of(core::Action::Bag).keys, std::vector{engine::Key::I}) << "keys not named stay";
    EXPECT_EQ(mixed.Of(core::Action::Bag).buttons, std::vector{engine::GamepadButton::Start});
    // A section that is no object counts as one refusal, and the K attack held from the load
    // before is dropped.
    EXPECT_EQ(ui::BindingSettings::FromJson("bindings", mixed), 1);
    EXPECT_EQ(mixed.Of(core::Action::Attack).keys, core::Bindings().Of(core::Action::Attack).keys)
        << "a bad section: the defaults";
}
