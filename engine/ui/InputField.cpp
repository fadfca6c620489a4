/*
 * Holds one line of UTF-8 text, edits it at a caret and draws it with its caret and refusal flash.
 * Focus, submit and click lead to BeginEdit, which saves the text for a later cancel; ApplyTyping
 * then turns a frame's input into inserts, deletions and caret moves, and EndEdit closes the
 * session. Typed text passes Accepts through Insert, which takes all or nothing, while text set
 * from code or data passes it through Sanitize. The caret counts code points, so Utf8::Offset
 * converts it to a byte position before the string is touched.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

// Stamps taken here are subtracted from context.time when drawing, so both must share one time
// base.
double CaretClock() { return Engine::Current().clock().unscaledTime; }

constexpr float kPadding = 12.0f;

}  // namespace

// The length limit is tested first and binds all content types. The caret matters to Integer
// alone: a minus goes in only at position 0 and only once.
bool InputField::Accepts(std::string_view cp, const std::string& current, std::size_t caret) const {
    if (characterLimit > 0 && Utf8::Length(current) >= static_cast<std::size_t>(characterLimit)) return false;
    if (contentType == ContentType::Standard || contentType == ContentType::Password) return true;
    if (contentType == ContentType::Digits) return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
    bool negative = !current.empty() && current[0] == '-';
    if (cp == "-") return caret == 0 && !negative;
    if (cp.size() != 1 || cp[0] < '0' || cp[0] > '9') return false;
    // Nothing goes in front of the minus sign.
    return !(negative && caret == 0);
}

// Checks each code point against the output built so far. With a limit of 3, "abcd" becomes "abc"
// in a Standard field, but "1234" becomes empty in a Digits field.
std::string InputField::Sanitize(std::string_view text) const {
    std::string out;
    std::size_t caret = 0;
    // The cleaned text must outlive the views into it.
    const std::string clean = Utf8::Clean(text);
    for (std::string_view cp : Utf8::CodePoints(clean)) {
        if (!Accepts(cp, out, caret)) {
            // A number made of what is left of the text would be another number.
            if (contentType == ContentType::Integer || contentType == ContentType::Digits) return {};
            continue;
        }
        out.append(cp);
        ++caret;
    }
    return out;
}

// Setting the text it already has does nothing: no event, and the caret stays where it is.
void InputField::SetText(std::string_view text) {
    std::string next = Sanitize(text);
    if (next == text_) return;
    text_ = std::move(next);
    edit_.caret = Utf8::Length(text_);
    Changed();
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = Sanitize(text);
    edit_.caret = Utf8::Length(text_);
}

// Call this after the text and caret are updated, since listeners receive the new text at once.
// The stamp also restarts the steady phase of the caret.
void InputField::Changed() {
    edit_.lastChange = CaretClock();
    onValueChanged.Invoke(text_);
}

void InputField::BeginEdit() {
    // Focus, submit and click can each arrive during an edit; returning here keeps `original` from
    // being overwritten with half-typed text.
    if (edit_.editing || !IsInteractable()) return;
    edit_.editing = true;
    edit_.original = text_;
    edit_.caret = Utf8::Length(text_);
    edit_.lastChange = CaretClock();
    Engine::Current().input().SetTextInputActive(true);
}

void InputField::EndEdit() {
    if (!edit_.editing) return;
    // Cleared before the event goes out, so a listener that causes another EndEdit, for example by
    // moving focus, gets no second report.
    edit_.editing = false;
    Engine::Current().input().SetTextInputActive(false);
    onEndEdit.Invoke(text_);
}

// Restores the text before ending, so onValueChanged comes first and onEndEdit reports the
// restored text.
void InputField::CancelEdit() {
    if (!edit_.editing) return;
    if (text_ != edit_.original) {
        text_ = edit_.original;
        edit_.caret = Utf8::Length(text_);
        Changed();
    }
    EndEdit();
}

void InputField::Insert(std::string_view utf8) {
    const std::string clean = Utf8::Clean(utf8);
    if (clean.empty()) return;
    // Tried on a copy first: the text changes only when every character fits.
    std::string next = text_;
    std::size_t caret = edit_.caret;
    for (std::string_view cp : Utf8::CodePoints(clean)) {
        // With a limit of 5 and "123" in the field, inserting "456" passes 4 and 5 and fails at 6,
        // so the field still holds "123".
        if (!Accepts(cp, next, caret)) {
            Refuse(clean);
            return;
        }
        next.insert(Utf8::Offset(next, caret), cp);
        ++caret;
    }
    text_ = std::move(next);
    edit_.caret = caret;
    Changed();
}

void InputField::Refuse(std::string_view text) {
    ++refusals_;
    lastRefusal_ = CaretClock();
    onRefused.Invoke(std::string(text));
}

void InputField::SubmitEdit() {
    if (!edit_.editing) return;
    EndEdit();
    // Passes the text as it stands after the onEndEdit listeners ran, including a change they
    // made.
    onEnter.Invoke(text_);
}

void InputField::Backspace() {
    if (edit_.caret == 0) return;
    // Erases the bytes between two character offsets, so a multi-byte character goes as a whole:
    // in "aé" with the caret at 2, bytes 1 to 3 are removed.
    std::size_t from = Utf8::Offset(text_, edit_.caret - 1);
    text_.erase(from, Utf8::Offset(text_, edit_.caret) - from);
    --edit_.caret;
    Changed();
}

void InputField::DeleteForward() {
    if (edit_.caret >= Utf8::Length(text_)) return;
    std::size_t from = Utf8::Offset(text_, edit_.caret);
    text_.erase(from, Utf8::Offset(text_, edit_.caret + 1) - from);
    Changed();
}

void InputField::MoveCaret(int characters) {
    // Signed arithmetic lets a step left from 0 give -1, which is clamped to 0 instead of wrapping
    // round to a huge position.
    long long next = static_cast<long long>(edit_.caret) + characters;
    long long length = static_cast<long long>(Utf8::Length(text_));
    edit_.caret = static_cast<std::size_t>(next < 0 ? 0 : next > length ? length : next);
    edit_.lastChange = CaretClock();
}

void InputField::ApplyTyping(const Input& input) {
    if (!edit_.editing) return;
    // Text goes in before the editing keys, so a Backspace in the same frame removes the last
    // character just typed.
    if (!input.textInput().empty()) Insert(input.textInput());
    if (input.GetKeyRepeated(Key::Backspace)) Backspace();
    if (input.GetKeyRepeated(Key::Delete)) DeleteForward();
    if (input.GetKeyRepeated(Key::Left)) MoveCaret(-1);
    if (input.GetKeyRepeated(Key::Right)) MoveCaret(1);
}

void InputField::OnFocus() { BeginEdit(); }
void InputField::OnBlur() { EndEdit(); }
void InputField::OnSubmit() { BeginEdit(); }
void InputField::OnPointerClick(const PointerEventData&) {
    // Enter ends editing without moving focus here, so a click on the still focused field has to
    // start it again.
    if (hasFocus()) BeginEdit();
}

void InputField::OnDisable() {
    // Ending the edit first turns text input off and reports the final text before the base class
    // handles the disabling.
    EndEdit();
    Selectable::OnDisable();
}

// Text still being composed is merged into a copy at the caret, so `text_` and its events do not
// see it until it arrives as typed input.
std::string InputField::DisplayText() const {
    if (contentType == ContentType::Password) {
        std::string dots;
        for (std::size_t i = Utf8::Length(text_); i > 0; --i) dots += "\u2022";
        return dots;
    }
    const std::string& composing = Engine::Current().input().composition();
    if (!edit_.editing || composing.empty() || contentType != ContentType::Standard) return text_;
    std::string shown = text_;
    shown.insert(Utf8::Offset(shown, edit_.caret), composing);
    return shown;
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    std::string shown = DisplayText();
    if (Text* t = textComponent()) t->text = shown;
    // Tests the displayed text rather than `text_`, so the placeholder also hides during
    // composition in an empty field.
    if (Graphic* p = placeholderGraphic_.Get(gameObject())) p->SetEnabled(shown.empty());
}

Rect InputField::TextArea(const Rect& rect) const { return {rect.x + kPadding, rect.y, rect.w - 2 * kPadding, rect.h}; }

void InputField::DrawUi(Renderer& out, const Rect& rect, const DrawContext& context) {
    // The themed box stands in for a missing target graphic. Its border colour follows the first
    // match, so editing wins over the other states.
    if (!targetGraphic()) {
        State s = state();
        Color border = edit_.editing                                     ? Theme::kAccent
                       : s == State::Disabled                            ? Theme::kTextDisabled
                       : s == State::Highlighted || s == State::Selected ? Theme::kButtonBorder
                                                                         : Theme::kFieldBorder;
        Theme::FrameRounded(out, rect, Theme::kRadius, Theme::Multiply(Theme::kField, context.multiplier),
                            Theme::Multiply(border, context.multiplier), 2.0f);
    }
    // A Text child draws the string itself; leaving before PushClip keeps the clip calls paired.
    if (textComponent()) return;
    Rect area = TextArea(rect);
    std::string shown = DisplayText();
    out.PushClip(area);
    if (!shown.empty())
        out.DrawText(shown, area, fontSize, Theme::Multiply(Theme::kText, context.multiplier), TextAlign::MiddleLeft);
    else if (!placeholder.empty() && !placeholderGraphic_.Get(gameObject()))
        out.DrawText(placeholder, area, fontSize, Theme::Multiply(Theme::kTextMuted, context.multiplier),
                     TextAlign::MiddleLeft);
    out.PopClip();
}

void InputField::DrawUiAfterChildren(Renderer& out, const Rect& rect, const DrawContext& context) {
    // A refusal flashes the frame red, fading over its time.
    if (lastRefusal_ >= 0.0 && context.time - lastRefusal_ < kRefusalSeconds) {
        // Runs from 1 down to 0: 0.3 seconds after a refusal, half of the 0.6 is left and the
        // fill's alpha is 0.09.
        const float left = static_cast<float>(1.0 - (context.time - lastRefusal_) / kRefusalSeconds);
        Color red = Theme::kDanger;
        red.a *= left;
        Theme::FrameRounded(out, rect, Theme::kRadius, Color{red.r, red.g, red.b, 0.18f * left},
                            Theme::Multiply(red, context.multiplier), 3.0f);
    }
    if (!edit_.editing) return;
    // The caret shows steadily right after a change and blinks once a half second otherwise.
    double since = context.time - edit_.lastChange;
    // The caret shows up to 0.5 seconds after a change, hides until 1.0, shows again until 1.5,
    // and so on.
    if (since > 0.5 && std::fmod(since, 1.0) >= 0.5) return;
    Rect area = TextArea(rect);
    TextStyle style;
    style.pixelSize = fontSize;
    TextAlign align = TextAlign::MiddleLeft;
    if (const Text* t = textComponent()) {
        // With a Text child the caret takes that child's rectangle, style and alignment, to line
        // up with the text drawn there.
        area = RectTransform::ScreenRect(t->gameObject()).value_or(area);
        style = t->Style(t->color);
        align = t->alignment;
    }
    std::string shown = DisplayText();
    std::size_t caretChars = edit_.caret;
    // A differing size means composing text was merged in, so the caret moves past it. Passwords
    // are left out because their dots differ in byte size from the real text anyway.
    if (contentType != ContentType::Password && shown.size() != text_.size())
        caretChars += Utf8::Length(Engine::Current().input().composition());
    std::string_view head = std::string_view(shown).substr(0, Utf8::Offset(shown, caretChars));
    float before = head.empty() ? 0.0f : out.MeasureText(head, style).x;
    float whole = shown.empty() ? 0.0f : out.MeasureText(shown, style).x;
    // Relies on TextAlign listing its values in rows of three: the remainder gives the column and
    // the quotient below gives the row.
    int column = static_cast<int>(align) % 3;  // left, centre, right
    // Alignment places the whole string, and the caret is then offset by the part before it:
    // centred text 80 wide in an area of 200 starts 60 in.
    float start = column == 0 ? area.x : column == 1 ? area.x + (area.w - whole) * 0.5f : area.x + area.w - whole;
    float height = static_cast<float>(style.pixelSize) * 1.15f;
    int row = static_cast<int>(align) / 3;  // upper, middle, lower
    float top = row == 0 ? area.y : row == 1 ? area.y + (area.h - height) * 0.5f : area.y + area.h - height;
    out.FillRect({start + before, top, 2.0f, height}, Theme::Multiply(Theme::kAccent, context.multiplier));
}

void InputField::Load(const ContentReader& r) {
    LoadSelectable(r);
    if (r.Has("contentType")) {
        std::string type = r.GetString("contentType");
        if (type == "integer") contentType = ContentType::Integer;
        else if (type == "digits") contentType = ContentType::Digits;
        else if (type == "standard") contentType = ContentType::Standard;
        else if (type == "password") contentType = ContentType::Password;
        else r.Error("contentType is \"standard\", \"integer\", \"digits\" or \"password\"");
    }
    characterLimit = r.GetInt("characterLimit", characterLimit);
    if (characterLimit < 0) {
        r.Error("characterLimit must not be negative");
        characterLimit = 0;
    }
    placeholder = r.GetString("placeholder", placeholder);
    fontSize = r.GetInt("fontSize", fontSize);
    escapeClosesPanel = r.GetBool("escapeClosesPanel", escapeClosesPanel);
    textComponent_.Read(r, "textComponent");
    // Read last because Sanitize depends on the content type and limit set above; loading also
    // raises no onValueChanged.
    SetTextWithoutNotify(r.GetString("text", text_));
}

}  // namespace engine::ui
