// The SDL side of input, fed through SDL's own event queue (no window needed): scancodes
// to keys, the left mouse button only, touch-made mouse events ignored, fingers numbered
// from 1 with ids reused, text.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

using engine::Input;
using engine::Key;
using engine::PointerEvent;
using engine::Vec2;

namespace {

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 5;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

TEST(SdlInput, QueueEventsBecomeKeysPointersAndText) {
    Input in(true);
    in.BeginFrame();  // drains whatever start-up left in the queue
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_0));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 300));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 400, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "한", sizeof(text.text.text));
    Push(text);
    in.BeginFrame();

    EXPECT_TRUE(in.GetKeyDown(Key::A));
    EXPECT_TRUE(in.GetKeyDown(Key::Num0));
    EXPECT_TRUE(in.GetKeyDown(Key::Enter)) << "the keypad's Enter is Enter";
    ASSERT_EQ(in.pointerEvents().size(), 3u) << "right button and touch-made mouse events are left out";
    EXPECT_EQ(in.pointerEvents()[0].id, 0);
    EXPECT_EQ(in.pointerEvents()[0].position, (Vec2{100, 200}));
    EXPECT_EQ(in.pointerEvents()[1].id, 1);
    EXPECT_EQ(in.pointerEvents()[1].position, (Vec2{640, 180})) << "fractions of the screen to reference pixels";
    EXPECT_EQ(in.pointerEvents()[2].id, 2);
    EXPECT_EQ(in.textInput(), "한");

    Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f));  // a finger never seen going down
    Push(Finger(SDL_FINGERDOWN, 79, 0.9f, 0.9f));
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A));
    in.BeginFrame();
    ASSERT_EQ(in.pointerEvents().size(), 2u);
    EXPECT_EQ(in.pointerEvents()[0].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(in.pointerEvents()[0].id, 1);
    EXPECT_EQ(in.pointerEvents()[1].id, 1) << "a new finger takes the lowest free id";
    EXPECT_TRUE(in.GetKeyUp(Key::A));
    EXPECT_TRUE(in.GetKey(Key::Num0));
}

TEST(SdlInput, LosingWindowFocusReleasesWhatWasHeld) {
    Input in(true);
    in.BeginFrame();
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    in.BeginFrame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(lost);
    in.BeginFrame();
    EXPECT_FALSE(in.GetKey(Key::Right)) << "no key stays stuck after switching windows";
    EXPECT_TRUE(in.GetKeyUp(Key::Right));
    ASSERT_EQ(in.pointerEvents().size(), 1u);
    EXPECT_EQ(in.pointerEvents()[0].kind, PointerEvent::Kind::Up);
}

TEST(SdlInput, ARecorderSeesWhatAFrameTookInAndAReplaySuppliesIt) {
    // What the window gave and what a script injected, in order, with the stick and the
    // virtual stick: a tap sees it all before the frame applies it. The injected stick,
    // pushed past half way, first makes the pad the device in use.
    Input played(true);
    played.BeginFrame();
    std::vector<engine::FrameInput> seen;
    played.SetTap([&](const engine::FrameInput& in) { seen.push_back(in); });
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z));
    played.InjectPointer({PointerEvent::Kind::Down, 0, {5, 6}});
    played.InjectGamepadStick({0.5f, -0.5f});
    played.SetVirtualStick(engine::StickDrag{90.0f, 40.0f});
    played.BeginFrame();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].events.size(), 3u);
    EXPECT_EQ(seen[0].events[0].type, engine::InputEvent::Type::PadMoved);
    EXPECT_EQ(seen[0].events[1].key, Key::Z) << "the window's events come next";
    EXPECT_EQ(seen[0].events[2].type, engine::InputEvent::Type::Pointer);
    EXPECT_EQ(seen[0].stick, (Vec2{0.5f, -0.5f})) << "the stick before its dead zone";
    ASSERT_TRUE(seen[0].virtualStick);
    EXPECT_EQ(seen[0].virtualStick->pixels, 40.0f);

    // Fed, the same input makes the same frame, and the window's own events count for
    // nothing but its closing.
    Input replayed(true);
    replayed.BeginFrame();
    replayed.SetFeed([&]() -> const engine::FrameInput& { return seen[0]; });
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_X));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    replayed.InjectKey(Key::Q, true);
    replayed.BeginFrame();
    EXPECT_TRUE(replayed.GetKeyDown(Key::Z));
    EXPECT_FALSE(replayed.GetKeyDown(Key::X)) << "the replay's own keyboard plays no part";
    EXPECT_FALSE(replayed.GetKeyDown(Key::Q)) << "nor does injection";
    EXPECT_EQ(replayed.pointerEvents().size(), 1u);
    EXPECT_EQ(replayed.GamepadStick(), played.GamepadStick());
    EXPECT_EQ(replayed.virtualStick()->degrees, 90.0f);
    EXPECT_EQ(replayed.lastDevice(), played.lastDevice());
    EXPECT_EQ(replayed.usedThisFrame(engine::InputDevice::Touch), played.usedThisFrame(engine::InputDevice::Touch))
        << "the virtual stick taking hold counts as in the play";
    EXPECT_TRUE(replayed.windowClosed());
    EXPECT_FALSE(replayed.quitRequested()) << "closing the replay's window is not the play's quit";
}
