#pragma once
// What the four improvement panels (enchant, grade upgrade, power-up, magic) share: their
// parts and buttons, linked in content, hiding themselves (their back button, or when the
// item detail panel no longer shows an item), the per-frame refresh while shown, and drawing
// the item into the panel's item card: the parts "item" (the grade frame, an Image),
// "itemIcon" (Image), "itemEnchant" (Text), "itemPower" (the badge, its first child the
// number) and "itemName" (Text).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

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
    /// JSON: "parts", a link for each part by name (the item card's and the panel's own;
    /// every one is required), and "buttons", a list of { "button": link, "action": name }.
    void Load(const engine::ContentReader& reader) override;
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

    /// The text of the part `name` ("" when absent).
    std::string TextOf(const std::string& name) const;

protected:
    using Action = std::pair<std::string, std::function<void()>>;
    /// The operations the panel's buttons may run, by the name content gives them.
    virtual std::vector<Action> Actions() = 0;
    /// The names of the panel's own parts (beside the item card's).
    virtual std::vector<std::string> PartNames() const = 0;
    /// Refreshes the panel's texts for the shown item (every frame while shown).
    virtual void Refresh(const Items& item) = 0;

    /// Draws `item` into the item card and its name line.
    void DrawItem(const Items& item) const;
    /// The part `name`, or null.
    engine::GameObject* Part(const std::string& name) const;
    engine::ui::Text* TextPart(const std::string& name) const;
    engine::ui::Image* ImagePart(const std::string& name) const;
    /// Sets the text of the part `name` (nothing when absent).
    void SetText(const std::string& name, const std::string& text) const;
    /// Records the result of an attempt for the state dump.
    void Remember(bool attempted, bool success, const std::vector<std::string>& notices);

private:
    struct ButtonLink {
        engine::Link<engine::ui::Button> button;
        std::string action;
    };
    std::map<std::string, engine::Link<>, std::less<>> parts_;
    std::vector<ButtonLink> buttons_;
};

}  // namespace items
