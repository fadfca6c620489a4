// Keyboard and gamepad: shortcuts, focus order and direction, submit, and Escape to the
// topmost panel.
#include "UiFixture.h"

#include "engine/ui/FocusScope.h"

using engine::GameObject;
using engine::GamepadButton;
using engine::Key;
using namespace engine::ui;

namespace {

/// A panel that closes itself on Escape, counting how often it was asked.
class ClosingPanel : public engine::ComponentOf<ClosingPanel>, public ICancelHandler {
public:
    // Read by tests after the panel has closed, which works because OnCancel deactivates the
    // object rather than destroying it.
    int cancels = 0;
    void OnCancel() override {
        ++cancels;
        // Going inactive takes this panel out of the running, so the next Escape reaches whatever
        // handler lies below it.
        gameObject().SetActive(false);
    }
};

}  // namespace

TEST_F(UiTest, AShortcutKeyClicksItsButtonOnlyWhileActiveAndInteractable) {
    int clicks = 0;
    Button* bag = CountingButton("BagButton", {100, 100, 80, 80}, clicks);
    bag->shortcut = engine::Input::KeyFromName("i");
    PressKey(Key::I);
    EXPECT_EQ(clicks, 1);
    // PressKey has already run past the frame of the press, so the report is gone by the time it
    // returns.
    EXPECT_FALSE(events().KeyUsed(Key::I)) << "reported only in the frame of the press";

    // The key is injected by hand because KeyUsed has to be read while the frame of the press is
    // still current. This press also clicks the button, bringing clicks to 2.
    input().InjectKey(Key::I, true);
    Frames(1);
    EXPECT_TRUE(events().KeyUsed(Key::I)) << "gameplay learns that the interface took the key";
    input().InjectKey(Key::I, false);
    Frames(1);

    bag->interactable = false;
    PressKey(Key::I);
    // Made interactable again before the object is deactivated, so the next press is refused for
    // inactivity alone.
    bag->interactable = true;
    bag->gameObject().SetActive(false);
    PressKey(Key::I);
    // One click from the first PressKey and one from the injected press; the disabled and the
    // inactive press added none.
    EXPECT_EQ(clicks, 2);
}

// The two buttons do not overlap on screen (x 100 to 180 against 400 to 480), so topmost here
// means later in the hierarchy, not covering the other.
TEST_F(UiTest, OneKeyPressesOnlyTheTopmostButtonBoundToIt) {
    int hud = 0, panel = 0;
    CountingButton("Open", {100, 100, 80, 80}, hud)->shortcut = Key::I;
    CountingButton("Close", {400, 100, 80, 80}, panel)->shortcut = Key::I;
    PressKey(Key::I);
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(hud, 0);
}

TEST_F(UiTest, GamepadButtonsAndSouthOnTheFocusedButton) {
    int a = 0, b = 0;
    Button* first = CountingButton("First", {100, 100, 80, 80}, a);
    // North clicks this button while nothing has the focus; a bound gamepad button needs none.
    CountingButton("Second", {300, 100, 80, 80}, b)->gamepadButton = GamepadButton::North;
    Pad(GamepadButton::North);
    EXPECT_EQ(b, 1);

    events().SetFocus(first);
    // South has no binding on either button, so it can only act through the focus. Enter below
    // takes the same route and brings a from 1 to 2.
    Pad(GamepadButton::South);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(FocusedName(), "First") << "submitting keeps the focus";
    PressKey(Key::Enter);
    EXPECT_EQ(a, 2);
}

TEST_F(UiTest, EnterWithNothingFocusedFocusesTheFirstControlThenClicksIt) {
    int clicks = 0;
    CountingButton("StartButton", {540, 500, 200, 80}, clicks);
    // The first press is spent on placing the focus and showing its ring, so a player sees what
    // Enter will press before it presses anything.
    PressKey(Key::Enter);
    EXPECT_EQ(FocusedName(), "StartButton");
    EXPECT_TRUE(events().focusVisible());
    EXPECT_EQ(clicks, 0);
    PressKey(Key::Enter);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TabMovesFocusInHierarchyOrderSkippingControlsThatCannotTakeIt) {
    int n = 0;
    CountingButton("One", {100, 100, 80, 40}, n);
    // Two, Three and Five are each skipped for a different reason: not interactable, navigation
    // set to None, and an inactive parent.
    CountingButton("Two", {100, 200, 80, 40}, n)->interactable = false;
    CountingButton("Three", {100, 300, 80, 40}, n)->navigation = Selectable::Navigation::None;
    CountingButton("Four", {100, 400, 80, 40}, n);
    GameObject* hidden = Panel("Hidden", {0, 0, 10, 10});
    CountingButton("Five", {0, 0, 10, 10}, n, hidden);
    // Only the parent is switched off. Five keeps its own active flag, so the focus order has to
    // take ancestors into account.
    hidden->SetActive(false);
    CountingButton("Six", {100, 500, 80, 40}, n);

    std::vector<std::string> order;
    // Four presses for three reachable controls, so the last one shows the wrap from Six back to
    // One.
    for (int i = 0; i < 4; ++i) {
        PressKey(Key::Tab);
        order.push_back(FocusedName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"One", "Four", "Six", "One"}));
    // Shift is held down around the Tab press and released afterwards. The focus stands on One at
    // this point, so one step back has to wrap to Six.
    input().InjectKey(Key::LeftShift, true);
    PressKey(Key::Tab);
    EXPECT_EQ(FocusedName(), "Six") << "Shift+Tab goes back, wrapping";
    input().InjectKey(Key::LeftShift, false);
    Frames(1);
}

TEST_F(UiTest, ArrowsMoveFocusToTheNearestControlInThatDirection) {
    // An inventory grid of 3 x 2 slots inside a panel (panels keep the arrows).
    GameObject* bag = Panel("Bag", {200, 100, 600, 400});
    // The scope is what lets arrows place the focus here; with a lone button and no panel they
    // leave it alone, as ArrowsAloneDoNotTakeFocusOnTheGameScreen checks.
    bag->AddComponent<FocusScope>();
    int n = 0;
    // Slots are numbered row by row: row 1, column 1 gives 1 * 3 + 1 = Slot4, directly below
    // Slot1.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            CountingButton("Slot" + std::to_string(row * 3 + col), {20.0f + col * 110, 20.0f + row * 110, 100, 100}, n,
                           bag);
    PressKey(Key::Right);
    EXPECT_EQ(FocusedName(), "Slot0") << "the first arrow focuses the first slot";
    // Each step starts where the one before ended. Right from Slot5 and Up from Slot0 stay put,
    // because arrows stop at the edge of the grid where Tab would wrap.
    const std::pair<Key, const char*> path[] = {{Key::Right, "Slot1"}, {Key::Down, "Slot4"}, {Key::Right, "Slot5"},
                                                {Key::Right, "Slot5"}, {Key::Left, "Slot4"}, {Key::Up, "Slot1"},
                                                {Key::Left, "Slot0"},  {Key::Up, "Slot0"}};
    for (const auto& [key, expected] : path) {
        PressKey(key);
        EXPECT_EQ(FocusedName(), expected) << "after " << engine::Input::NameOf(key);
    }
    EXPECT_TRUE(events().directionsCaptured());
    // The path ended on Slot0, so one step down lands on Slot3, the start of the second row.
    Pad(GamepadButton::DpadDown);
    EXPECT_EQ(FocusedName(), "Slot3");
    // Mostly right with a slight vertical part: the larger axis decides, giving Slot3 to Slot4 and
    // no vertical step.
    input().InjectGamepadStick({0.9f, 0.1f});
    Frames(1);
    EXPECT_EQ(FocusedName(), "Slot4") << "the stick moves at once";
    Frames(6);  // 0.1 s: no repeat yet
    EXPECT_EQ(FocusedName(), "Slot4");
    // The stick has now been held for 30 frames, about 0.5 s, since its first step. Slot5 ends the
    // row, so further repeats could not move the focus on.
    Frames(24);  // past the repeat delay
    EXPECT_EQ(FocusedName(), "Slot5");
    input().InjectGamepadStick({0, 0});
    Frames(1);
}

// Measured between centres, Tab is about 336 from Left (278 across, 188 up) and Right is 558 away,
// yet Right shares Left's row and wins. Picking by plain distance would fail the first step.
TEST_F(UiTest, ArrowsPreferTheControlInLineOverANearerOneOffIt) {
    // Two wide cards side by side under a row of tabs: Right goes to the card beside, although
    // a tab above lies nearer; Up reaches the tabs.
    GameObject* shop = Panel("Shop", {0, 0, 1200, 600});
    shop->AddComponent<FocusScope>();
    int n = 0;
    CountingButton("Tab", {500, 20, 130, 46}, n, shop);
    Button* left = CountingButton("Left", {20, 200, 534, 62}, n, shop);
    CountingButton("Right", {578, 200, 534, 62}, n, shop);
    CountingButton("Below", {20, 270, 534, 62}, n, shop);
    events().SetFocus(left, true);
    PressKey(Key::Right);
    EXPECT_EQ(FocusedName(), "Right");
    PressKey(Key::Left);
    EXPECT_EQ(FocusedName(), "Left");
    PressKey(Key::Down);
    EXPECT_EQ(FocusedName(), "Below");
    PressKey(Key::Up);
    // Two presses, since Left lies between Below and the tab row. Tab spans x 500 to 630 and so
    // overlaps Left's right end at 554.
    PressKey(Key::Up);
    EXPECT_EQ(FocusedName(), "Tab");
}

TEST_F(UiTest, ArrowsAloneDoNotTakeFocusOnTheGameScreen) {
    int n = 0;
    CountingButton("Skill", {100, 100, 80, 80}, n);
    PressKey(Key::Right);
    EXPECT_EQ(FocusedName(), "") << "with no panel open the arrows move the character, not the focus";
    EXPECT_FALSE(events().KeyUsed(Key::Right));
}

TEST_F(UiTest, FocusStaysInsideTheTopmostPanel) {
    int n = 0;
    CountingButton("Menu", {10, 10, 80, 40}, n);
    GameObject* dialog = Panel("Dialog", {400, 200, 480, 320});
    // No FocusScope is added here: a panel with a cancel handler confines the focus as well, which
    // keeps Menu out of the Tab order below.
    dialog->AddComponent<ClosingPanel>();
    CountingButton("Yes", {40, 200, 160, 60}, n, dialog);
    CountingButton("No", {280, 200, 160, 60}, n, dialog);
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        PressKey(Key::Tab);
        order.push_back(FocusedName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Yes", "No", "Yes"}));
    PressKey(Key::Escape);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(FocusedName(), "") << "focus inside a closed panel is dropped";
    // With the dialog inactive the controls outside it are reachable again, and Tab starts afresh
    // at the first one.
    PressKey(Key::Tab);
    EXPECT_EQ(FocusedName(), "Menu");
}

TEST_F(UiTest, EscapeReachesTheTopmostCancelHandlerOnly) {
    GameObject* bag = Panel("BagPanel", {100, 100, 600, 500});
    auto* bagCancel = bag->AddComponent<ClosingPanel>();
    // Nested inside the bag, so closing the item panel leaves its parent active to take the next
    // cancel.
    GameObject* item = Panel("ItemPanel", {50, 50, 300, 300}, bag);
    auto* itemCancel = item->AddComponent<ClosingPanel>();

    PressKey(Key::Escape);
    EXPECT_EQ(itemCancel->cancels, 1);
    EXPECT_EQ(bagCancel->cancels, 0);
    // East on the gamepad counts as the same cancel request as Escape.
    Pad(GamepadButton::East);
    EXPECT_EQ(bagCancel->cancels, 1) << "the next one closes the panel below";

    // Injected by hand so that KeyUsed is read in the frame of the press. Both panels are inactive
    // by now, so the total below stays at one cancel each.
    input().InjectKey(Key::Escape, true);
    Frames(1);
    EXPECT_FALSE(events().KeyUsed(Key::Escape)) << "no panel open: Escape is the game's (the quit question)";
    input().InjectKey(Key::Escape, false);
    Frames(1);
    EXPECT_EQ(itemCancel->cancels + bagCancel->cancels, 2);
}

TEST_F(UiTest, ClickingAControlFocusesItWithoutARingAndClickingElsewhereClearsIt) {
    int n = 0;
    CountingButton("A", {100, 100, 80, 80}, n);
    Tap({140, 140});
    EXPECT_EQ(FocusedName(), "A");
    // Contrast with focus placed by Enter, where focusVisible is true: a pointer press moves the
    // focus without showing it.
    EXPECT_FALSE(events().focusVisible());
    Tap({700, 500});
    EXPECT_EQ(FocusedName(), "");
}

TEST_F(UiTest, AnOverlayThatCatchesEveryTouchHoldsEveryKeyAndButtonToo) {
    // The game screen below: a shortcut button, a gamepad button, a focused control and a
    // closable panel. Over them a full-screen overlay, and on it the one control it offers.
    int bag = 0, pad = 0, below = 0, back = 0;
    CountingButton("BagButton", {100, 100, 80, 80}, bag)->shortcut = Key::I;
    CountingButton("Skill", {200, 100, 80, 80}, pad)->gamepadButton = GamepadButton::North;
    Button* focused = CountingButton("Enchant", {300, 100, 80, 80}, below);
    GameObject* panel = Panel("EnchantPanel", {600, 100, 300, 300});
    auto* panelCancel = panel->AddComponent<ClosingPanel>();
    // Focused before the overlay exists, so the test can show that the overlay's arrival takes the
    // focus away.
    events().SetFocus(focused);
    GameObject* overlay = Panel("Overlay", {0, 0, 1280, 720});
    CountingButton("Back", {540, 500, 200, 80}, back, overlay)->shortcut = Key::Enter;
    // The blocked state is worked out during a frame, so one must run after the overlay is
    // created.
    Frames(1);
    EXPECT_TRUE(events().inputBlocked());

    input().InjectKey(Key::I, true);
    Frames(1);
    EXPECT_TRUE(events().KeyUsed(Key::I)) << "the world is told the key is not its";
    // Z is neither pressed nor bound to anything, and West likewise: while input is blocked, keys
    // and buttons count as used whatever their state.
    EXPECT_TRUE(events().KeyUsed(Key::Z));
    EXPECT_TRUE(events().GamepadButtonUsed(GamepadButton::West));
    input().InjectKey(Key::I, false);
    Frames(1);
    Pad(GamepadButton::North);
    PressKey(Key::Escape);
    PressKey(Key::Tab);
    EXPECT_EQ(bag + pad + below, 0) << "nothing under the overlay is pressed";
    EXPECT_EQ(panelCancel->cancels, 0) << "nor closed";
    // Tab may have moved the focus to Back on the overlay, so the check only rules out Enchant.
    EXPECT_NE(FocusedName(), "Enchant") << "the focus below was dropped";
    PressKey(Key::Enter);
    EXPECT_EQ(back, 1) << "what the overlay offers takes its keys";
    EXPECT_EQ(below, 0);

    // The same overlay letting touches through lets the keys through as well.
    overlay->GetComponent<Image>()->raycastTarget = false;
    Frames(1);
    EXPECT_FALSE(events().inputBlocked());
    // The overlay is still active and still covers the screen; raycastTarget alone decides whether
    // it holds the keys.
    PressKey(Key::I);
    Pad(GamepadButton::North);
    EXPECT_EQ(bag, 1);
    EXPECT_EQ(pad, 1);
}

TEST_F(UiTest, APanelThatLeavesPartOfTheScreenFreeHoldsNoKeys) {
    int bag = 0;
    CountingButton("BagButton", {100, 100, 80, 80}, bag)->shortcut = Key::I;
    // Covers x 300 to 1280 at full height and leaves a strip 300 wide on the left, which is enough
    // for keys to pass.
    Panel("Window", {300, 0, 980, 720});
    Frames(1);
    EXPECT_FALSE(events().inputBlocked());
    PressKey(Key::I);
    EXPECT_EQ(bag, 1);
}
