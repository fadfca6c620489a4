// The frame's input state: edges per frame, injection timing, key and button names,
// the stick's dead zone and the movement axis.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

using engine::GamepadButton;
using engine::Input;
using engine::Key;
using engine::PointerEvent;
using engine::Vec2;

// Walks one key through its whole life. Injected events wait until BeginFrame, which also ends the
// down and up edges of the frame before, while the held state stays until a release arrives.
TEST(InputKeys, PressesAndReleasesShowForExactlyOneFrame) {
    Input in(false);
    in.InjectKey(Key::Space, true);
    EXPECT_FALSE(in.GetKeyDown(Key::Space)) << "injected input waits for the next frame";
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space)) << "still held";
    // A keyboard that repeats sends further downs without an up between them. They must show as
    // repeats, or holding a key would trigger press actions again and again.
    in.InjectKey(Key::Space, true);  // a second down while held is not a new press
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKeyRepeated(Key::Space));
    in.InjectKey(Key::Space, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::Space));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp(Key::Space));
}

// Down and up arrive before the same BeginFrame. Looking only at the final state would lose the
// tap, so both edges are reported while GetKey is already false.
TEST(InputKeys, ATapWithinOneFrameStillCountsAsAPress) {
    Input in(false);
    in.InjectKey(Key::Enter, true);
    in.InjectKey(Key::Enter, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Enter));
    EXPECT_TRUE(in.GetKeyUp(Key::Enter));
    EXPECT_FALSE(in.GetKey(Key::Enter));
}

TEST(InputKeys, NamesAreCaseInsensitiveWithTheUsualAliases) {
    // clang-format off
    const std::pair<const char*, Key> cases[] = {
        {"A", Key::A},           {"z", Key::Z},         {"0", Key::Num0},        {"9", Key::Num9},
        {"Left", Key::Left},     {"down", Key::Down},   {"Space", Key::Space},   {"Enter", Key::Enter},
        {"return", Key::Enter},  {"ESC", Key::Escape},  {"Escape", Key::Escape}, {"Tab", Key::Tab},
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"LeftShift", Key::LeftShift},
        {"rightctrl", Key::RightCtrl}, {"F1", Key::F1}, {"f12", Key::F12},       {"F13", Key::Unknown},
        {"", Key::Unknown},      {"Enterr", Key::Unknown}, {"AB", Key::Unknown},
    };
    // clang-format on
    for (const auto& [name, key] : cases) EXPECT_EQ(Input::KeyFromName(name), key) << "\"" << name << "\"";
    // Walks the values from 1 up to Count, so a key added to the enum fails here until NameOf
    // gives it a name of its own that KeyFromName can read back.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        Key key = static_cast<Key>(k);
        EXPECT_EQ(Input::KeyFromName(Input::NameOf(key)), key) << "round trip of " << Input::NameOf(key);
    }
    // Buttons can be named by place ("south") or by letter ("B" is East). An unknown button name
    // gives an empty optional, whereas an unknown key name gives Key::Unknown.
    EXPECT_EQ(Input::GamepadButtonFromName("south"), GamepadButton::South);
    EXPECT_EQ(Input::GamepadButtonFromName("B"), GamepadButton::East);
    EXPECT_FALSE(Input::GamepadButtonFromName("Trigger").has_value());
}

TEST(InputGamepad, ButtonsHaveEdgesAndTheStickHasADeadZone) {
    Input in(false);
    in.InjectGamepadButton(GamepadButton::South, true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetGamepadButtonDown(GamepadButton::South));
    in.InjectGamepadButton(GamepadButton::South, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetGamepadButtonUp(GamepadButton::South));
    EXPECT_FALSE(in.GetGamepadButton(GamepadButton::South));

    // The second row fixes the dead zone: (0.6 - d) / (1 - d) = 0.5 gives d = 0.2. The drift (0.1,
    // 0.1) has length 0.14 and falls inside it, so it reads as zero. The diagonal (1, 1) has
    // length 1.41 and is cut back to length 1, which is 0.7071 on each axis.
    const std::pair<Vec2, Vec2> sticks[] = {
        {{0.1f, 0.1f}, {0, 0}},                      // resting drift
        {{0.6f, 0.0f}, {0.5f, 0}},                   // rescaled from the dead zone's edge
        {{0.0f, -1.0f}, {0, -1}},                    // full down
        {{1.0f, 1.0f}, {0.70710677f, 0.70710677f}},  // diagonals never exceed full deflection
    };
    for (const auto& [raw, expected] : sticks) {
        in.InjectGamepadStick(raw);
        in.BeginFrame();
        EXPECT_NEAR(in.GamepadStick().x, expected.x, 1e-5f);
        EXPECT_NEAR(in.GamepadStick().y, expected.y, 1e-5f);
    }
}

// Sources replace each other and are not added: with A held and the stick pushed up the axis is
// (-1, 0), not a diagonal.
TEST(InputAxis, KeysWinOverTheStickAndTheDpadComesLast) {
    Input in(false);
    in.InjectGamepadStick({0.0f, 1.0f});
    in.InjectKey(Key::A, true);
    in.BeginFrame();
    EXPECT_EQ(in.MoveAxis(), (Vec2{-1, 0}));
    in.InjectKey(Key::A, false);
    in.BeginFrame();
    EXPECT_EQ(in.MoveAxis(), (Vec2{0, 1}));
    // The stick keeps its last injected value, as the frame before showed, so it must be centred
    // by hand before the d-pad can be seen.
    in.InjectGamepadStick({0, 0});
    in.InjectGamepadButton(GamepadButton::DpadRight, true);
    in.BeginFrame();
    EXPECT_EQ(in.MoveAxis(), (Vec2{1, 0}));
}

TEST(InputPointers, EventsKeepTheirOrderAndTheMouseItsPosition) {
    Input in(false);
    // Pointer id 0 is the mouse and other ids are fingers. The finger's event is put between the
    // two mouse events to check that order is kept across pointers.
    in.InjectPointer({PointerEvent::Kind::Down, 0, {10, 20}});
    in.InjectPointer({PointerEvent::Kind::Down, 1, {500, 400}});
    in.InjectPointer({PointerEvent::Kind::Move, 0, {30, 40}});
    in.InjectText("가");
    in.InjectText("a");
    in.InjectScroll(1.0f);
    in.BeginFrame();
    ASSERT_EQ(in.pointerEvents().size(), 3u);
    EXPECT_EQ(in.pointerEvents()[1].id, 1);
    EXPECT_EQ(in.mousePosition(), (Vec2{30, 40})) << "fingers do not move the mouse";
    EXPECT_EQ(in.textInput(), "가a");
    EXPECT_FLOAT_EQ(in.scrollDelta(), 1.0f);
    // Events, text and scroll belong to one frame and are gone after the next BeginFrame; the
    // mouse position is a state and stays.
    in.BeginFrame();
    EXPECT_TRUE(in.pointerEvents().empty());
    EXPECT_TRUE(in.textInput().empty());
    EXPECT_FLOAT_EQ(in.scrollDelta(), 0.0f);
    EXPECT_EQ(in.mousePosition(), (Vec2{30, 40}));
}

// Covers the link between the two classes: Step has to begin the input frame itself, so code using
// the engine never calls BeginFrame.
TEST(InputEngine, TheEngineAppliesInjectedInputAtTheStartOfTheNextFrame) {
    engine::Engine e{engine::EngineOptions{}};
    e.input().InjectKey(Key::F1, true);
    e.Step();
    EXPECT_TRUE(e.input().GetKeyDown(Key::F1));
    e.Step();
    EXPECT_FALSE(e.input().GetKeyDown(Key::F1));
}

TEST(InputDevices, TheDeviceUsedLastFollowsEveryKindOfInput) {
    Input in(false);
    EXPECT_EQ(in.lastDevice(), engine::InputDevice::Keyboard) << "a desktop starts on the keyboard";
    // One action and the device expected after the frame that applies it. The steps share one
    // Input, so each starts from the state left by those before it, and reordering them changes
    // what they prove.
    struct Step {
        std::function<void()> inject;
        engine::InputDevice device;
    };
    // clang-format off
    const Step steps[] = {
        {[&] { in.InjectGamepadButton(GamepadButton::South, true); }, engine::InputDevice::Gamepad},
        {[&] { in.InjectGamepadButton(GamepadButton::South, false); }, engine::InputDevice::Gamepad},  // a release is no new use
        {[&] { in.InjectPointer({PointerEvent::Kind::Down, 1, {10, 10}}); }, engine::InputDevice::Touch},
        {[&] { in.InjectPointer({PointerEvent::Kind::Up, 1, {10, 10}}); }, engine::InputDevice::Touch},
        {[&] { in.InjectKey(Key::Z, true); }, engine::InputDevice::Keyboard},
        {[&] { in.InjectPointer({PointerEvent::Kind::Move, 0, {30, 30}}); }, engine::InputDevice::Keyboard},  // a passing mouse
        {[&] { in.InjectPointer({PointerEvent::Kind::Down, 0, {30, 30}}); }, engine::InputDevice::Mouse},
        {[&] { in.InjectGamepadStick({0.9f, 0.0f}); }, engine::InputDevice::Gamepad},
        {[&] { in.SetVirtualStick(engine::StickDrag{90, 80}); }, engine::InputDevice::Touch},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // A mouse that only moves leaves the keyboard as the last device, while its button press
        // takes over. In the final step the pad's stick is still held at 0.9, yet the virtual
        // stick makes it Touch: a stick that merely stays deflected does not win over newer input.
        steps[i].inject();
        in.BeginFrame();
        EXPECT_EQ(in.lastDevice(), steps[i].device) << "step " << i;
    }
}

TEST(InputDevices, APadsLayoutNamesItsButtonsAndKeysHaveShortLabels) {
    Input in(false);
    // Before any pad is connected the layout already has to give usable labels, so prompts never
    // lack a name. South is then "A".
    EXPECT_EQ(Input::GamepadLabel(GamepadButton::South, in.gamepadLayout()), "A");
    in.InjectGamepadConnected(engine::GamepadLayout::Shapes, "Test pad");
    in.BeginFrame();
    EXPECT_EQ(in.gamepadName(), "Test pad");
    EXPECT_EQ(in.gamepadLayout(), engine::GamepadLayout::Shapes);
    // The same physical button has a different label on each layout. Letters and SwappedLetters
    // exchange A and B between South and East, so code must go by position and take the label just
    // for display.
    const std::tuple<GamepadButton, engine::GamepadLayout, const char*> labels[] = {
        {GamepadButton::South, engine::GamepadLayout::Letters, "A"},
        {GamepadButton::South, engine::GamepadLayout::Shapes, "✕"},
        {GamepadButton::South, engine::GamepadLayout::SwappedLetters, "B"},
        {GamepadButton::East, engine::GamepadLayout::SwappedLetters, "A"},
        {GamepadButton::North, engine::GamepadLayout::Shapes, "△"},
        {GamepadButton::RightTrigger, engine::GamepadLayout::Letters, "RT"},
        {GamepadButton::LeftShoulder, engine::GamepadLayout::Shapes, "L1"},
        {GamepadButton::LeftTrigger, engine::GamepadLayout::SwappedLetters, "ZL"},
    };
    for (const auto& [button, layout, label] : labels) EXPECT_EQ(Input::GamepadLabel(button, layout), label);
    EXPECT_EQ(Input::KeyLabel(Key::Left), "←");
    // Keypad digits carry a prefix, so that their label differs from that of the digit row.
    EXPECT_EQ(Input::KeyLabel(Key::Keypad5), "Num 5");
    EXPECT_EQ(Input::KeyLabel(Key::Comma), ",");
    EXPECT_EQ(Input::KeyLabel(Key::Z), "Z");
    EXPECT_EQ(Input::KeyLabel(Key::Space), "Space");
    EXPECT_EQ(Input::GamepadButtonFromName("RightTrigger"), GamepadButton::RightTrigger);
}

TEST(InputDevices, LosingTheWindowsFocusLetsGoOfEverythingHeld) {
    Input in(false);
    EXPECT_TRUE(in.windowFocused());
    in.InjectKey(Key::D, true);
    in.BeginFrame();
    // A window without focus may never be told that a key was let go, so no release of D is
    // injected here. The loss of focus must itself end the hold, and with a normal up edge, so
    // that code waiting for GetKeyUp still gets it.
    in.InjectFocus(false);
    in.BeginFrame();
    EXPECT_FALSE(in.windowFocused());
    EXPECT_FALSE(in.GetKey(Key::D));
    EXPECT_TRUE(in.GetKeyUp(Key::D));
    in.InjectFocus(true);
    in.BeginFrame();
    EXPECT_TRUE(in.windowFocused());
}

// Gathers the label of each button in each of the three layouts and of each key, then asks the
// renderer for characters its fonts lack. A new label with a symbol such as △ or ← fails here if
// no font has it. Drawing is not needed, so a headless engine will do.
TEST(InputDevices, EveryLabelCanBeDrawnWithTheGamesFonts) {
    engine::Engine e{engine::EngineOptions{}};
    std::string all;
    for (engine::GamepadLayout layout :
         {engine::GamepadLayout::Letters, engine::GamepadLayout::Shapes, engine::GamepadLayout::SwappedLetters})
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
            all += std::string(Input::GamepadLabel(static_cast<GamepadButton>(b), layout)) + " ";
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) all += Input::KeyLabel(static_cast<Key>(k)) + " ";
    EXPECT_TRUE(e.renderer().MissingGlyphs(all).empty());
}
