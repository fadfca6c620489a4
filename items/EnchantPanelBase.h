#pragma once
// What the four improvement panels (enchant, grade upgrade, power-up, magic) share: their
// buttons, hiding themselves (their back button, or when the item detail panel no longer
// shows an item), the per-frame refresh while shown, and drawing the item into the panel's
// item card. Each panel is a full-screen overlay whose parts sit under "Window":
// "Window/Item" (the grade frame, an Image) with children "Icon" (Image), "Enchant" (Text)
// and "Power" (the badge, its first child the number), and "Window/ItemName" (Text).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace items {

class Items;

/// Base of the four improvement panel components; lives on the panel object itself.
class EnchantPanelBase : public engine::Component {
public:
    /// Hooks the panel's buttons.
    void Start() override;
    /// While shown: hides the panel when the detail panel shows no item, else refreshes it.
    void Update() override;

    /// The back button: hides the panel.
    virtual void Back();
    /// Hides the panel object.
    void Hide();
    /// True while the panel is shown.
    bool IsShown() const;

    /// Notice keys shown by the last attempt or refusal, in order (for the state dump).
    std::vector<std::string> lastNotices;
    /// "success", "fail" or "" (refused) for the last attempt of this panel.
    std::string lastResult;

    /// The text of part `path` under the panel ("" when absent).
    std::string TextOf(const std::string& path) const;

protected:
    /// Buttons under the panel with the action each runs (a missing one is skipped).
    virtual std::vector<std::pair<std::string, std::function<void()>>> Buttons() = 0;
    /// Refreshes the panel's texts for the shown item (every frame while shown).
    virtual void Refresh(const Items& item) = 0;

    /// Draws `item` into the item card and its name line.
    void DrawItem(const Items& item) const;
    /// Part `path` under the panel, or null.
    engine::GameObject* Part(const std::string& path) const;
    engine::ui::Text* TextPart(const std::string& path) const;
    engine::ui::Image* ImagePart(const std::string& path) const;
    /// Sets the text of part `path` (nothing when absent).
    void SetText(const std::string& path, const std::string& text) const;
    /// Records the result of an attempt for the state dump.
    void Remember(bool attempted, bool success, const std::vector<std::string>& notices);

private:
};

}  // namespace items
