#pragma once
// A one-line text box: click it (or move focus to it) to edit, type, Backspace/Delete and
// the Left/Right arrows edit at the caret, Enter ends editing, Escape puts back the text it
// had when editing began. An integer field takes digits with one optional leading minus, a
// digits field digits only; `characterLimit` caps the length in characters (code points, so
// a Korean syllable counts once). What the field cannot take is refused whole and visibly
// (its frame flashes red and onRefused tells the panel), never dropped a character at a
// time: "2.5" typed into a digits field must not become 25. A password field takes any text
// and shows a dot for each character, never the text. Without a "Text" child it draws the
// theme's box and its own text.
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Input;
}

namespace engine::ui {

class InputField : public ComponentOf<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,  ///< any single-line text
        Integer,   ///< whole-number digits with an optional leading minus
        Digits,    ///< digits only (amounts)
        Password,  ///< any single-line text, drawn as one dot per character
    };
    /// Seconds the frame shows red after a refusal.
    static constexpr double kRefusalSeconds = 0.6;

    /// Every change of the text (typing, deleting, SetText).
    UiEvent<const std::string&> onValueChanged;
    /// Editing ended (Enter, Escape, focus moved away, deactivated), with the final text.
    UiEvent<const std::string&> onEndEdit;
    /// Enter ended the editing: the panel's answer to the field (its confirm) goes here.
    UiEvent<const std::string&> onEnter;
    /// Typed or pasted text was refused (a character the field does not take, or past the
    /// limit), with the refused text.
    UiEvent<const std::string&> onRefused;
    /// Escape while editing also cancels the panel around the field (an amount question
    /// closes at the first Escape instead of first leaving its only field).
    bool escapeClosesPanel = false;

    ContentType contentType = ContentType::Standard;
    /// Most characters the field holds; 0 for no limit.
    int characterLimit = 0;
    /// Shown in muted colour while the field is empty (when there is no "Placeholder" child).
    std::string placeholder;
    /// Size of the text the field draws itself, in reference pixels.
    int fontSize = Theme::kFontSize;

    const std::string& text() const { return text_; }
    /// Replaces the text. A number field takes it only when all of it fits (else it becomes
    /// empty, never a number made of the rest); a text field keeps what fits.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isEditing() const { return edit_.editing; }
    /// Refusals since the field was made; the real time of the last one (negative: none).
    int refusals() const { return refusals_; }
    double lastRefusal() const { return lastRefusal_; }
    /// Caret position in characters from the start.
    std::size_t caretPosition() const { return edit_.caret; }

    // --- editing (the event system drives these; tests and scripts may too) --------------
    void BeginEdit();
    /// Ends editing and reports the text to onEndEdit.
    void EndEdit();
    /// Restores the text from when editing began, then ends editing.
    void CancelEdit();
    /// Ends editing from Enter: onEndEdit, then onEnter.
    void SubmitEdit();
    /// Applies this frame's typed text, Backspace, Delete and Left/Right while editing.
    void ApplyTyping(const Input& input);
    /// Inserts text at the caret; when the content type or the limit refuses any of it,
    /// nothing goes in and the refusal shows.
    void Insert(std::string_view utf8);
    void Backspace();
    void DeleteForward();
    void MoveCaret(int characters);

    Text* textComponent() const { return textComponent_.Get(gameObject()); }

    void OnFocus() override;
    void OnBlur() override;
    void OnSubmit() override;
    void OnPointerClick(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;
    void DrawUi(Renderer& renderer, const Rect& rect, const DrawContext& context) override;
    bool drawsAfterChildren() const override { return true; }
    void DrawUiAfterChildren(Renderer& renderer, const Rect& rect, const DrawContext& context) override;

    /// JSON: the Selectable fields, plus "text", "contentType" ("standard", "integer",
    /// "digits", "password"), "characterLimit", "placeholder", "fontSize", "escapeClosesPanel" and
    /// "textComponent" (child path, "Text").
    void Load(const ContentReader& reader) override;

private:
    // Editing state belongs to this instance: a copy starts not editing.
    struct Edit {
        bool editing = false;
        std::string original;
        std::size_t caret = 0;
        double lastChange = 0.0;
        Edit() = default;
        Edit(const Edit&) {}
        Edit& operator=(const Edit&) { return *this; }
    };

    /// True when code point `cp` may go in at `caret` of `current`.
    bool Accepts(std::string_view cp, const std::string& current, std::size_t caret) const;
    std::string Sanitize(std::string_view text) const;
    std::string DisplayText() const;
    void Changed();
    void Refuse(std::string_view text);
    Rect TextArea(const Rect& rect) const;

    std::string text_;
    Edit edit_;
    int refusals_ = 0;
    double lastRefusal_ = -1.0;
    ChildRef<Text> textComponent_{"Text"};
    ChildRef<Graphic> placeholderGraphic_{"Placeholder"};
};

}  // namespace engine::ui
