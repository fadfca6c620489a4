// Pointers (mouse and fingers) reach the topmost control under them, and only controls
// that are active and interactable act on them.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;
using namespace engine::ui;

namespace {

/// Stands in for the on-screen joystick: records down, drag and up of its pointer.
class StickProbe : public engine::ComponentOf<StickProbe>,
                   public IPointerDownHandler,
                   public IDragHandler,
                   public IPointerUpHandler {
public:
    int downs = 0, drags = 0, ups = 0;
    // Position of the latest drag only; down and up leave it untouched.
    Vec2 last;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnDrag(const PointerEventData& d) override {
        ++drags;
        last = d.position;
    }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
};

}  // namespace

TEST_F(UiTest, ATapReachesOnlyTheTopmostButton) {
    int below = 0, above = 0;
    CountingButton("Below", {100, 100, 200, 100}, below);
    CountingButton("Above", {200, 120, 200, 100}, above);  // later sibling: drawn on top
    // This point lies in the overlap of the two buttons (x 200 to 300, y 120 to 200), while the
    // later tap at x = 150 is on Below alone.
    Tap({250, 150});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0) << "the button underneath must not see a tap that the top one took";
    Tap({150, 150});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(UiTest, HigherCanvasSortOrderIsOnTopWhateverTheCreationOrder) {
    // The fixture's canvas is older than the second one, so by creation order it would be
    // underneath. Both buttons have the same rectangle, which leaves sortOrder to decide.
    canvas->GetComponent<Canvas>()->sortOrder = 5;
    int front = 0, back = 0;
    CountingButton("Front", {100, 100, 200, 100}, front);
    GameObject* lower = GameObject::Create("LowerCanvas");
    lower->AddComponent<Canvas>()->sortOrder = 1;
    CountingButton("Back", {100, 100, 200, 100}, back, lower);
    Tap({150, 150});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(UiTest, LabelsAndIconsOnAButtonPassTheClickToTheButton) {
    int clicks = 0;
    Button* b = CountingButton("Buy", {100, 100, 200, 80}, clicks);
    GameObject* label = Box("Label", {0, 0, 200, 80}, &b->gameObject());
    label->AddComponent<Text>()->text = "구매";
    GameObject* icon = Box("Icon", {10, 10, 40, 40}, &b->gameObject());
    icon->AddComponent<Image>();  // catches pointers, and hands the click up to the button
    // On the label and clear of the icon, which spans 110 to 150 both ways.
    Tap({200, 140});
    Tap({130, 130});  // on the icon
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, AClickNeedsDownAndUpOnTheSameButton) {
    int a = 0, b = 0;
    CountingButton("A", {100, 100, 100, 100}, a);
    CountingButton("B", {300, 100, 100, 100}, b);
    // The same pointer goes down over A and comes up over B, with a frame between so that the
    // press is handled first.
    input().InjectPointer({PointerEvent::Kind::Down, 0, {150, 150}});
    Frames(1);
    input().InjectPointer({PointerEvent::Kind::Up, 0, {350, 150}});
    Frames(1);
    EXPECT_EQ(a, 0) << "released elsewhere";
    EXPECT_EQ(b, 0) << "never pressed";
}

TEST_F(UiTest, ListenersAreAddedAndRemovedById) {
    int clicks = 0;
    Button* button = CountingButton("B", {100, 100, 100, 100}, clicks);
    std::vector<std::string> calls;
    // Listeners run in the order they were added, after the one CountingButton added to do the
    // counting.
    int first = button->onClick.AddListener(*button, [&] { calls.push_back("first"); });
    int second = button->onClick.AddListener(*button, [&] { calls.push_back("second"); });
    // A listener that removes itself after its first call.
    int once = 0;
    // The id is known only once AddListener returns, so once is declared beforehand and captured
    // by reference. Removing a listener from inside its own call must not upset the round in
    // progress.
    once = button->onClick.AddListener(*button, [&] {
        calls.push_back("once");
        button->onClick.RemoveListener(once);
    });
    Tap({150, 150});
    button->onClick.RemoveListener(second);
    Tap({150, 150});
    // The first tap runs all three; by the second, once has removed itself and second has been
    // removed, leaving first.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "once", "first"}));
    EXPECT_EQ(clicks, 2);
    button->onClick.RemoveListener(first);
    button->onClick.RemoveListener(12345);  // unknown ids are ignored
    // Takes the counting listener with it, so the last tap leaves clicks at 2.
    button->onClick.RemoveAllListeners();
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

namespace {
// Gives the listener something to read through its owner, so the test's callback really depends on
// the component being alive.
struct Owner : engine::ComponentOf<Owner> {
    std::string id = "r";
};
}  // namespace

TEST_F(UiTest, AListenerGoesWithTheComponentThatAddedIt) {
    int clicks = 0;
    Button* button = CountingButton("B", {100, 100, 100, 100}, clicks);
    GameObject* listener = GameObject::Create("Listener");
    auto* owner = listener->AddComponent<Owner>();
    std::vector<std::string> heard;
    // The callback holds a plain pointer to its owner. It relies on the event dropping the
    // listener when the owner goes, or the second tap would read a destroyed component.
    button->onClick.AddListener(*owner, [&heard, owner] { heard.push_back(owner->id); });
    Tap({150, 150});
    GameObject::Destroy(listener);
    // A frame runs after Destroy so that the removal has taken effect before the next tap.
    Frames(1);
    Tap({150, 150});
    EXPECT_EQ(heard, std::vector<std::string>{"r"}) << "never called once its owner is gone";
    EXPECT_EQ(clicks, 2);
    // The remaining one is the counting listener, which belongs to the button and not to the
    // destroyed object.
    EXPECT_EQ(button->onClick.listenerCount(), 1);
}

TEST_F(UiTest, ACopiedButtonStartsWithoutTheOriginalsListeners) {
    int clicks = 0;
    Button* original = CountingButton("Slot", {100, 100, 100, 100}, clicks);
    GameObject* copy = GameObject::Instantiate(original->gameObject(), std::nullopt, 0.0f, canvas);
    auto* copied = copy->GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    // Copied listeners would still count into the original's clicks, so a tap on the copy would
    // look like one on the original.
    EXPECT_EQ(copied->onClick.listenerCount(), 0);
    // Moves the copy to x 300 to 400, clear of the original at 100 to 200, so the tap can reach
    // only the copy.
    copy->GetComponent<RectTransform>()->anchoredPosition = {300, 100};
    Tap({350, 150});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ADisabledButtonIgnoresTapsButStillCoversWhatIsBelow) {
    int below = 0, disabled = 0;
    CountingButton("Below", {100, 100, 200, 100}, below);
    Button* top = CountingButton("Disabled", {100, 100, 200, 100}, disabled);
    top->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(disabled, 0);
    // The two rectangles are identical, so a tap that passed through the disabled button would
    // show up here.
    EXPECT_EQ(below, 0);
    EXPECT_EQ(top->state(), Selectable::State::Disabled);
    EXPECT_FALSE(top->Click()) << "code clicks obey interactable too";

    // The button's own flag is restored first, so the group, which sits on the button's own
    // object, is the only thing left to disable it.
    top->interactable = true;
    top->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(disabled, 0) << "a non-interactable group disables the controls in it";
}

TEST_F(UiTest, ADeactivatedPanelGetsNoEventsAndHidesNothing) {
    int hud = 0, inPanel = 0;
    CountingButton("Hud", {100, 100, 200, 100}, hud);
    // Covers the whole screen, and its Close button has the same rectangle as Hud, so a single tap
    // point tells which of the two is on top.
    GameObject* panel = Panel("Panel", {0, 0, 1280, 720});
    Button* b = CountingButton("Close", {100, 100, 200, 100}, inPanel, panel);
    b->shortcut = engine::Key::C;
    panel->SetActive(false);
    Tap({150, 150});
    PressKey(engine::Key::C);
    EXPECT_EQ(inPanel, 0);
    EXPECT_EQ(hud, 1) << "an inactive panel does not cover the button under it";
    panel->SetActive(true);
    // The same tap now goes to Close, and hud stays at the 1 it reached while the panel was
    // inactive.
    Tap({150, 150});
    EXPECT_EQ(inPanel, 1);
    EXPECT_EQ(hud, 1);
}

TEST_F(UiTest, APointerPressedOnTheInterfaceIsReportedSoTheWorldIgnoresIt) {
    int clicks = 0;
    CountingButton("B", {100, 100, 100, 100}, clicks);
    input().InjectPointer({PointerEvent::Kind::Down, 0, {150, 150}});
    Frames(1);
    EXPECT_TRUE(events().pointerOverUi());
    EXPECT_TRUE(events().IsPointerOverUi(0));
    input().InjectPointer({PointerEvent::Kind::Up, 0, {150, 150}});
    // The report ends with the release, although the pointer's last position is still over the
    // button.
    Frames(1);
    EXPECT_FALSE(events().pointerOverUi());

    input().InjectPointer({PointerEvent::Kind::Down, 2, {900, 600}});  // a finger on the world
    Frames(1);
    EXPECT_FALSE(events().pointerOverUi());
    // IsOverUi asks about a point rather than a pointer: (150, 150) is reported over the interface
    // with nothing pressed there.
    EXPECT_FALSE(events().IsOverUi({900, 600}));
    EXPECT_TRUE(events().IsOverUi({150, 150}));
}

TEST_F(UiTest, OneFingerHoldsTheStickWhileAnotherTapsAButton) {
    GameObject* stick = Box("Joystick", {40, 460, 220, 220});
    // The image gives the object something that catches pointers, so the probe beside it receives
    // them.
    stick->AddComponent<Image>();
    auto* probe = stick->AddComponent<StickProbe>();
    int attacks = 0;
    CountingButton("Attack", {1080, 520, 160, 160}, attacks);

    input().InjectPointer({PointerEvent::Kind::Down, 1, {150, 570}});
    Frames(1);
    input().InjectPointer({PointerEvent::Kind::Move, 1, {210, 560}});
    Frames(1);
    // Pointer 2 taps while pointer 1 is still down on the stick; neither may end or redirect the
    // other.
    Tap({1160, 600}, 2);
    // Move and release arrive in one frame and both must be delivered, the move first, or drags
    // would stop at 1 and last at the earlier position.
    input().InjectPointer({PointerEvent::Kind::Move, 1, {230, 555}});
    input().InjectPointer({PointerEvent::Kind::Up, 1, {230, 555}});
    Frames(1);

    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->drags, 2);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->last, (Vec2{230, 555}));
}

TEST_F(UiTest, ASliderFollowsThePointerAndSnapsToWholeNumbers) {
    GameObject* o = Box("Volume", {100, 100, 200, 30});
    auto* slider = o->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> heard;
    // The slider owns its own listener, so the two go together.
    slider->onValueChanged.AddListener(*slider, [&](float v) { heard.push_back(v); });
    // (168 - 100) / 200 = 0.34, which is 3.4 on the range 0 to 10 and snaps to 3. Pressing alone
    // sets the value, without a drag.
    input().InjectPointer({PointerEvent::Kind::Down, 0, {168, 115}});  // 34% along
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    input().InjectPointer({PointerEvent::Kind::Move, 0, {260, 115}});  // 80%
    Frames(1);
    input().InjectPointer({PointerEvent::Kind::Move, 0, {900, 115}});  // far past the end
    input().InjectPointer({PointerEvent::Kind::Up, 0, {900, 115}});
    Frames(1);
    // One call for each change: 3 from the press, 8 from the move to 80%, and 10 from the move
    // past the end, clamped to maxValue. The release at the same spot adds none.
    EXPECT_EQ(heard, (std::vector<float>{3, 8, 10}));
}
