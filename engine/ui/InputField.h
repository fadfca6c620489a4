#pragma once
// A one-line text box: click it (or move focus to it) to edit, type, Backspace/Delete and
// the Left/Right arrows edit at the caret, Enter ends editing, Escape puts back the text it
// had when editing began. An integer field takes digits only, with one optional leading
// minus; `characterLimit` caps the length in characters (code points, so a Korean syllable
// counts once). Without a "Text" child it draws the theme's box and its own text.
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
    };

    /// Every change of the text (typing, deleting, SetText).
    UiEvent<const std::string&> onValueChanged;
    /// Editing ended (Enter, Escape, focus moved away, deactivated), with the final text.
    UiEvent<const std::string&> onEndEdit;

    ContentType contentType = ContentType::Standard;
    /// Most characters the field holds; 0 for no limit.
    int characterLimit = 0;
    /// Shown in muted colour while the field is empty (when there is no "Placeholder" child).
    std::string placeholder;
    /// Size of the text the field draws itself, in reference pixels.
    int fontSize = Theme::kFontSize;

    const std::string& text() const { return text_; }
    /// Replaces the text, keeping only what the content type and limit accept.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isEditing() const { return edit_.editing; }
    /// Caret position in characters from the start.
    std::size_t caretPosition() const { return edit_.caret; }

    // --- editing (the event system drives these; tests and scripts may too) --------------
    void BeginEdit();
    /// Ends editing and reports the text to onEndEdit.
    void EndEdit();
    /// Restores the text from when editing began, then ends editing.
    void CancelEdit();
    /// Applies this frame's typed text, Backspace, Delete and Left/Right while editing.
    void ApplyTyping(const Input& input);
    /// Inserts text at the caret, dropping what the content type or the limit refuses.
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

    /// JSON: the Selectable fields, plus "text", "contentType" ("standard", "integer"),
    /// "characterLimit", "placeholder", "fontSize" and "textComponent" (child path, "Text").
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
    Rect TextArea(const Rect& rect) const;

    std::string text_;
    Edit edit_;
    ChildRef<Text> textComponent_{"Text"};
    ChildRef<Graphic> placeholderGraphic_{"Placeholder"};
};

}  // namespace engine::ui
