#pragma once
// The options panel's Touch controls page and the layout editor it opens. The page: when
// the on-screen controls show ("TouchShowAuto", "TouchShowAlways", "TouchShowNever"), the
// left-handed mirror ("TouchMirrorOn/Off"), "TouchEditButton" and "TouchResetButton" (every
// control back to its place, size and opacity; the show and mirror choices stay).
//
// The editor (the object linked as "editor": a clear sheet over the game screen that takes
// every touch, with a bar) hides the options panel and shows every control at its own
// opacity: a control pressed is chosen and follows the pointer while it is dragged (never
// off the screen or over the menu bar: TouchControls::Fit), the bar's "TouchSizeDown/Up" and
// "TouchOpacityDown/Up" change the chosen one, and "TouchEditDone" (or Escape) writes the
// layout and goes back to the page. Game time stands while it is open.
#include <string>

#include "engine/content/Link.h"
#include "engine/Math.h"
#include "ui/SettingsPage.h"
#include "ui/TouchLayout.h"

namespace ui {

class TouchControls;

class TouchPage : public engine::ComponentOf<TouchPage, SettingsPage> {
public:
    /// How much one press of the bar's buttons changes the size or the opacity.
    static constexpr float kStep = 0.1f;

    /// JSON: SettingsPage's links and "editor".
    void Load(const engine::ContentReader& reader) override;
    /// Follows the pointer while the editor is open.
    void Update() override;

    void OpenEditor();
    void CloseEditor();
    bool editing() const;
    /// The control chosen in the editor ("" for none).
    const std::string& selected() const { return selected_; }

protected:
    void BindControls() override;
    void Refresh() override;

private:
    /// Changes the layout with `edit` and writes it.
    void Change(void (*edit)(TouchLayout&));
    /// Changes the chosen control's placement by `size` and `opacity` steps.
    void Nudge(float size, float opacity);
    void RefreshBar();
    engine::GameObject* editor() const { return editor_.object(); }

    engine::Link<> editor_;
    std::string selected_;
    bool dragging_ = false;
    engine::Vec2 grab_{};
};

}  // namespace ui
