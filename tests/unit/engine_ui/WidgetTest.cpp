// The controls' own rules: what an integer field accepts, limits, editing keys, slider
// values, toggles, and building them from content files.
#include "UiFixture.h"

#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/content/SceneLoader.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::GameObject;
using engine::Key;
using namespace engine::ui;

namespace {

// Puts one input field on the canvas at (400, 300), 300 by 60 pixels, and keeps the texts it
// reports when an edit ends, in order. The tests run with the real event system, so typed text
// reaches the field after a tap has started the edit, and a key or text takes effect once a frame
// has been stepped.
class FieldTest : public UiTest {
protected:
    // Owned by the engine's object tree, not by the fixture; valid from SetUp until the engine
    // shuts down.
    InputField* field = nullptr;
    // What onEndEdit reported, oldest first. The listener writes here through `this`, which is why
    // TearDown must unhook it before this vector is destroyed.
    std::vector<std::string> ends;

    void SetUp() override {
        UiTest::SetUp();
        field = Box("AmountField", {400, 300, 300, 60})->AddComponent<InputField>();
        field->onEndEdit.AddListener(*field, [this](const std::string& t) { ends.push_back(t); });
    }
    // The engine (in the base) outlives `ends`, and ends the edit when it shuts down.
    void TearDown() override { field->onEndEdit.RemoveAllListeners(); }
    /// Taps the field, types `text` in one frame (as a script's `type` does).
    void TypeInto(const std::string& text) {
        // The tap takes two frames (down, then up) and starts the edit; the text is injected after
        // it and goes in during a third frame. Injected together with the press, it would arrive
        // before the field was being edited.
        TapObject(field->gameObject());
        input().InjectText(text);
        Frames(1);
    }
};

}  // namespace

// Runs a table of typed texts against the two number types, then checks where the caret lets a
// minus or a digit go. A text goes in whole or not at all: "12a3" leaves the field empty rather
// than holding "12" or "123".
TEST_F(FieldTest, NumberFieldsTakeWhatFitsAndRefuseTheRestWholeAndVisibly) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;  // the whole text when it fits; else nothing goes in
    };
    using Type = InputField::ContentType;
    // The full-width "１２" and the Arabic "٣" are digits in Unicode but are refused: a number field
    // takes ASCII digits. Integer allows a minus in front, Digits does not, and neither limits the
    // size of the number or strips leading zeros.
    const Case cases[] = {
        {Type::Integer, "-45", "-45"},
        {Type::Integer, "123", "123"},
        {Type::Integer, "12a3", ""},
        {Type::Integer, "4-5", ""},
        {Type::Integer, "--3", ""},
        {Type::Integer, "3.5", ""},
        {Type::Integer, "1 000", ""},
        {Type::Integer, "１２", ""},
        {Type::Integer, "+7", ""},
        {Type::Digits, "2.5", ""},
        {Type::Digits, "1e1", ""},
        {Type::Digits, "-4", ""},
        {Type::Digits, "٣", ""},
        {Type::Digits, "0042", "0042"},
        {Type::Digits, "99999999999999999999", "99999999999999999999"},  // the game parses with a checked function
    };
    int refusedBy = 0;
    field->onRefused.AddListener(*field, [&](const std::string&) { ++refusedBy; });
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->SetText("");
        // The field's count runs on across the cases, so each case looks at the difference. It is
        // read after SetText, so that clearing the field cannot be counted as part of the typing.
        const int before = field->refusals();
        TypeInto(c.typed);
        EXPECT_EQ(field->text(), c.kept) << "typed \"" << c.typed << "\"";
        // An empty `kept` starts with the terminating zero and so means one refusal. It is one per
        // injected text, not one per bad character: "--3" adds 1.
        EXPECT_EQ(field->refusals() - before, *c.kept ? 0 : 1) << "typed \"" << c.typed << "\"";
        // Enter ends the edit, so the next case's tap begins a fresh one on a field that has just
        // been emptied and given its new type.
        PressKey(Key::Enter);
    }
    // Of the 15 cases 4 are kept ("-45", "123", "0042" and the twenty nines), which leaves 11
    // calls of the listener, in step with the field's own count.
    EXPECT_EQ(refusedBy, 11);
    EXPECT_GE(field->lastRefusal(), 0.0);
    field->contentType = Type::Integer;
    field->SetText("");
    TypeInto("5");
    // Moving by more than the text's length stops at its start. The caret now stands before the 5,
    // so the minus makes "-5".
    field->MoveCaret(-10);
    input().InjectText("-");
    Frames(1);
    EXPECT_EQ(field->text(), "-5") << "a minus typed at the start is accepted";
    // Back at the start, a 7 would make "7-5", which is no integer, so the text stays as it was.
    field->MoveCaret(-10);
    input().InjectText("7");
    Frames(1);
    EXPECT_EQ(field->text(), "-5") << "nothing goes in front of the minus";
    // One step right puts the caret between the minus and the 5, where the same 7 is accepted.
    field->MoveCaret(1);
    input().InjectText("7");
    Frames(1);
    EXPECT_EQ(field->text(), "-75") << "digits after the minus are fine";
    field->SetText("-123");
    EXPECT_EQ(field->text(), "-123");
    // SetText follows the all-or-nothing rule too: the letters are not filtered out to give
    // "-123", and the earlier "-123" does not stay either.
    field->SetText("x-12y3");
    EXPECT_EQ(field->text(), "") << "text set by code that does not fit is no number at all";
}

// The limit is tried first with one-byte digits, then with Hangul syllables, which take three
// bytes each in UTF-8, so a limit counted in bytes would fail the second half.
TEST_F(FieldTest, TheCharacterLimitCountsCharactersNotBytes) {
    field->characterLimit = 3;
    TypeInto("123");
    // The field is still being edited, so the text is injected without another tap, which keeps
    // the caret where typing left it.
    input().InjectText("4");
    Frames(1);
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(field->refusals(), 1) << "a character past the limit is refused, visibly";
    PressKey(Key::Enter);

    field->SetText("");
    // "가나다" is three characters in nine bytes and is refused whole, not cut down to "가나". "가나" is
    // six bytes, yet fits a limit of 2.
    field->characterLimit = 2;
    TypeInto("가나다");
    EXPECT_EQ(field->text(), "") << "three syllables do not fit two";
    input().InjectText("가나");
    Frames(1);
    EXPECT_EQ(field->text(), "가나");
    PressKey(Key::Backspace);
    EXPECT_EQ(field->text(), "가") << "Backspace removes a whole syllable";
    // Removing one syllable freed one place, and a one-byte letter fills it as a syllable would.
    input().InjectText("A");
    Frames(1);
    EXPECT_EQ(field->text(), "가A");
}

// Follows one field through two edits: the first is kept with Enter, the second is dropped with
// Escape, which goes back to the text the second edit began with, "105", not to the "10" set at
// the start.
TEST_F(FieldTest, EnterEndsEditingAndEscapePutsTheOldTextBack) {
    int changes = 0;
    field->onValueChanged.AddListener(*field, [&](const std::string&) { ++changes; });
    field->SetText("10");
    // The 5 lands behind the "10", so the text becomes "105".
    TypeInto("5");
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(events().textEditing());
    PressKey(Key::Enter);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(ends, (std::vector<std::string>{"105"}));

    PressKey(Key::Enter);  // Enter on the focused field edits again
    EXPECT_TRUE(field->isEditing());
    input().InjectText("9");
    Frames(1);
    PressKey(Key::Escape);
    EXPECT_EQ(field->text(), "105");
    EXPECT_EQ(ends.back(), "105");
    // Enter adds nothing to this count, since it ends or starts an edit without altering the text.
    // Escape does, because "1059" turns back into "105".
    EXPECT_EQ(changes, 4) << "set, typed 5, typed 9, restored";
}

TEST_F(FieldTest, TypingIntoAFieldDoesNotPressShortcutsOrClosePanels) {
    int bag = 0;
    CountingButton("BagButton", {10, 10, 80, 80}, bag)->shortcut = Key::I;
    // An empty text serves here just to tap the field and start the edit.
    TypeInto("");
    // A real key press brings both a key event and its text, so both go in before the same frame.
    // The field must take the text and also mark the key as used, or the button's shortcut would
    // fire on it.
    input().InjectKey(Key::I, true);
    input().InjectText("i");
    Frames(1);
    EXPECT_TRUE(events().KeyUsed(Key::I));
    input().InjectKey(Key::I, false);
    Frames(1);
    EXPECT_EQ(bag, 0);
    EXPECT_EQ(field->text(), "i");
}

TEST_F(FieldTest, TappingElsewhereEndsEditing) {
    TypeInto("42");
    // The point lies outside the field, which covers x 400 to 700 and y 300 to 360. Losing the
    // edit this way reports the text just as Enter does.
    Tap({50, 700});
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
}

// With whole numbers on, a value is rounded and kept within 0 to 10, and listeners hear of it when
// the held value really changes.
TEST_F(UiTest, SliderValuesAreClampedAndSnappedToWholeNumbers) {
    auto* slider = Box("Amount", {100, 100, 200, 30})->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    int heard = 0;
    slider->onValueChanged.AddListener(*slider, [&](float) { ++heard; });
    const std::pair<float, float> cases[] = {{3.4f, 3}, {3.6f, 4}, {4.4f, 4}, {-2, 0}, {12, 10}, {7.5f, 8}};
    for (auto [set, expected] : cases) {
        slider->SetValue(set);
        EXPECT_FLOAT_EQ(slider->value(), expected) << "set " << set;
    }
    // The held values run 3, 4, 4, 0, 10, 8, so the third of the six calls is silent. The last one
    // gives (8 - 0) / (10 - 0) = 0.8.
    EXPECT_EQ(heard, 5) << "4.4 rounds to the value already held: no change to report";
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);

    slider->wholeNumbers = false;
    slider->SetValue(2.25f);
    EXPECT_FLOAT_EQ(slider->value(), 2.25f);
    // Arrow keys go to the focused control, so the slider needs the focus first. The range is 10,
    // a tenth of it is 1, and 2.25 becomes 3.25 for one press.
    events().SetFocus(slider);
    PressKey(Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 3.25f) << "arrows move a focused slider by a tenth of its range";
}

TEST_F(UiTest, AButtonFindsAPictureGivenToItLater) {
    // A button without a picture draws its own face and asks again only after the scene
    // changes; the picture added afterwards must still become its target.
    GameObject* o = Box("Button", {100, 100, 120, 40});
    auto* button = o->AddComponent<Button>();
    // Lets the button look for a picture and find none, so that finding the later one takes a
    // second look.
    Frames(2);
    EXPECT_EQ(button->targetGraphic(), nullptr);
    auto* face = o->AddComponent<Image>();
    Frames(1);
    EXPECT_EQ(button->targetGraphic(), face);
}

TEST_F(UiTest, AToggleFlipsOnTapAndShowsItsCheckmark) {
    GameObject* o = Panel("Toggle_0", {100, 100, 40, 40});
    auto* toggle = o->AddComponent<Toggle>();
    // Nothing hands this picture to the toggle; it is found as the child named "Checkmark", even
    // though it is added after the toggle.
    auto* mark = Panel("Checkmark", {8, 8, 24, 24}, o)->GetComponent<Image>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener(*toggle, [&](bool on) { heard.push_back(on); });
    Frames(1);
    EXPECT_FALSE(mark->enabled()) << "off: checkmark hidden";
    TapObject(*o);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    // The checkmark now covers x and y from 108 to 132, and the tap lands on (120, 120), so a
    // press on the child's picture must still reach the toggle.
    TapObject(*o);
    // Turns it on silently, so the listener's list holds just the two taps.
    toggle->SetIsOnWithoutNotify(true);
    toggle->interactable = false;
    TapObject(*o);
    EXPECT_TRUE(toggle->isOn()) << "a disabled toggle does not flip";
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, ControlsAreBuiltFromContentWithTheirFields) {
    nlohmann::json doc = nlohmann::json::parse(R"({
      "name": "ShopPanel",
      "components": [ {"type": "RectTransform", "anchor": "Center", "size": [600, 400]},
                      {"type": "Image", "style": "panel"} ],
      "children": [
        {"name": "BuyButton", "components": [
           {"type": "RectTransform", "anchor": "BottomRight", "position": [-20, -20], "size": [160, 60]},
           {"type": "Image", "color": "#3060a0ff"},
           {"type": "Button", "shortcut": "Enter", "interactable": true}],
         "children": [ {"name": "Label", "components": [
           {"type": "RectTransform", "anchor": "Stretch"},
           {"type": "Text", "text": "구매", "fontSize": 28, "alignment": "MiddleCenter", "bold": true, "outline": "#000000ff"}]} ]},
        {"name": "Amount", "components": [
           {"type": "RectTransform", "anchor": "TopLeft", "position": [20, 20], "size": [200, 50]},
           {"type": "InputField", "contentType": "digits", "characterLimit": 4, "text": "12", "escapeClosesPanel": true}]},
        {"name": "Count", "components": [
           {"type": "RectTransform", "anchor": "TopLeft", "position": [20, 90], "size": [200, 30]},
           {"type": "Slider", "min": 1, "max": 20, "value": 5.6, "wholeNumbers": true}]},
        {"name": "Agree", "components": [
           {"type": "RectTransform", "anchor": "TopLeft", "position": [20, 140], "size": [200, 40]},
           {"type": "Toggle", "isOn": true}]},
        {"name": "List", "components": [
           {"type": "RectTransform", "anchor": "TopLeft", "position": [300, 20], "size": [260, 200]},
           {"type": "ScrollRect", "scrollSensitivity": 30}]}
      ]})");
    engine::ContentErrors errors;
    engine::ContentReader reader(doc, "shop.json", "", errors);
    GameObject* panel = engine::SceneLoader::BuildObject(reader, canvas, errors);
    // Reports every content error without stopping, so a broken build shows them all before the
    // null check ends the test.
    for (const std::string& line : errors.lines()) ADD_FAILURE() << line;
    ASSERT_NE(panel, nullptr);

    auto* buy = panel->FindChild("BuyButton")->GetComponent<Button>();
    EXPECT_EQ(buy->shortcut, Key::Enter);
    auto* label = panel->FindChild("BuyButton/Label")->GetComponent<Text>();
    EXPECT_EQ(label->text, "구매");
    EXPECT_TRUE(label->outline);
    EXPECT_EQ(panel->FindChild("Amount")->GetComponent<InputField>()->text(), "12");
    EXPECT_EQ(panel->FindChild("Amount")->GetComponent<InputField>()->contentType, InputField::ContentType::Digits);
    EXPECT_TRUE(panel->FindChild("Amount")->GetComponent<InputField>()->escapeClosesPanel);
    // 5.6 is rounded to 6 because the content's wholeNumbers applies to its starting value as
    // well.
    EXPECT_FLOAT_EQ(panel->FindChild("Count")->GetComponent<Slider>()->value(), 6.0f);
    EXPECT_TRUE(panel->FindChild("Agree")->GetComponent<Toggle>()->isOn());
    EXPECT_FLOAT_EQ(panel->FindChild("List")->GetComponent<ScrollRect>()->scrollSensitivity, 30.0f);
    std::optional<engine::Rect> r = events().ScreenRectOf(*panel->FindChild("BuyButton"));
    ASSERT_TRUE(r.has_value());
    // The screen is 1280 by 720, so the centred 600 by 400 panel starts at (340, 160). The
    // button's bottom right corner sits 20 pixels inside the panel's, which puts its top left
    // corner at (760, 480).
    EXPECT_FLOAT_EQ(r->x, 340 + 600 - 20 - 160);
    EXPECT_FLOAT_EQ(r->y, 160 + 400 - 20 - 60);

    int bought = 0;
    buy->onClick.AddListener(*buy, [&] { ++bought; });
    TapObject(*panel->FindChild("BuyButton/Label"));
    EXPECT_EQ(bought, 1) << "a tap on the label (a text, not a target) reaches the button";
}

// Gives each of the four components one mistake and expects one line for each, in component order:
// a bad value does not stop the reading of the rest.
TEST_F(UiTest, ContentMistakesAreReportedWithTheirPath) {
    nlohmann::json doc = nlohmann::json::parse(R"({"name": "Bad", "components": [
        {"type": "Button", "shortcut": "Enterr"},
        {"type": "Text", "alignment": "Middle"},
        {"type": "InputField", "contentType": "number"},
        {"type": "Toggle", "checkmark": "Chekmark"}],
      "children": [ {"name": "Checkmark", "components": [ {"type": "Image"} ]} ]})");
    engine::ContentErrors errors;
    engine::ContentReader reader(doc, "bad.json", "", errors);
    engine::SceneLoader::BuildObject(reader, canvas, errors);
    // Must hold before the lines are indexed below, hence the assertion that ends the test.
    ASSERT_EQ(errors.lines().size(), 4u);
    EXPECT_NE(errors.lines()[0].find("Enterr"), std::string::npos);
    EXPECT_NE(errors.lines()[0].find("bad.json"), std::string::npos);
    // The path counts components from 0, so the toggle, fourth in the list, is number 3.
    EXPECT_EQ(errors.lines()[3], "bad.json: /components/3/checkmark: no object \"Chekmark\" below \"Bad\"")
        << "a part the content names is checked; the conventional \"Checkmark\" is not looked for instead";
}
