#pragma once
// The consent step of a new device: the panel it sits on shows two consent toggles, and
// the agree control appears once both are on (it stays once shown). Agreeing hides the
// panel and opens the boy/girl choice. Each toggle has a control that opens its text (the
// terms of use, the privacy note) on a page of its own, and the back control returns to
// the title with the start control ready again.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace flow {

class Legal : public engine::ComponentOf<Legal> {
public:
    /// JSON links: "toggle" [the two consent toggles], "button" (the agree control),
    /// "characterPanel" (the character-choice panel), "back" (the back control), "read" [the
    /// two controls that open the texts] and "page" (the panel that shows a text, with a
    /// TextPage inside); "pages" [the two texts' content files, "legal/terms" and
    /// "legal/privacy"].
    void Load(const engine::ContentReader& reader) override;
    /// Hides the agree control and listens to it.
    void Awake() override;
    /// The consent watch: shows the agree control once both toggles are on.
    void Update() override;

    /// The agree control was pressed: consent panel hidden, character choice shown.
    void click();
    /// Back to the title: the consent panel hidden, the start control ready again.
    void Back();
    /// Opens text `index` (0 the terms of use, 1 the privacy note) on the page panel.
    void Read(int index);

    std::array<engine::Link<engine::ui::Toggle>, 2> toggle;
    engine::Link<engine::ui::Button> button;
    engine::Link<> characterPanel;
    /// The panel that shows the terms or the privacy note.
    engine::Link<> page;

private:
    engine::Link<engine::ui::Button> back_;
    std::array<engine::Link<engine::ui::Button>, 2> read_;
    std::array<std::string, 2> pageFiles_{"legal/terms", "legal/privacy"};
};

}  // namespace flow
