#pragma once
// What the options panel's settings pages share: the page is the child object linked as
// "panel", shown by the button linked as "openButton" (in the options panel) and hidden by
// the one linked as "closeButton" (which the page's own pop-up clicks on Escape).
// A page writes its choices as they are made; `Refresh` marks the current ones.
//
// Helpers: `Bind` ties a button under the page, by child path, to a handler; `Mark` shows
// a choice as chosen (a bright face) or not.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/content/Link.h"

namespace engine {
class GameObject;
}

namespace ui {

class SettingsPage : public engine::Component {
public:
    /// The faces of a chosen and a not chosen choice.
    static constexpr engine::Color kChosen = engine::Color::Bytes(214, 150, 40, 255);
    static constexpr engine::Color kIdle = engine::Color::Bytes(44, 59, 88, 255);

    /// JSON: "panel", "openButton", "closeButton" (child paths; the buttons optional).
    void Load(const engine::ContentReader& reader) override;
    /// Binds the open and close buttons and the page's own (BindControls).
    void Awake() override;

    void Show();
    void Hide();
    bool shown() const;
    /// The page object, or null.
    engine::GameObject* page() const { return panel_.object(); }

protected:
    /// Binds the page's controls (called once, in Awake).
    virtual void BindControls() = 0;
    /// Marks the current choices (when shown, and after each choice).
    virtual void Refresh() = 0;
    /// Called after the page was hidden.
    virtual void OnHidden() {}

    /// The object at `path` under the page (hidden ones included), or null.
    engine::GameObject* Child(std::string_view path) const;
    /// Ties the button at `path` under the page to `handler` (refreshing after it).
    void Bind(std::string_view path, std::function<void()> handler);
    /// Shows the button at `path` as chosen or not.
    void Mark(std::string_view path, bool chosen) const;
    /// Sets the text of the Text at `path` (its "Label" child when the object has none).
    void SetText(std::string_view path, const std::string& text) const;

private:
    engine::Link<> panel_, open_, close_;
};

}  // namespace ui
