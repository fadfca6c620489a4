#pragma once
// The boy/girl choice of a new character and the step that enters a slot. Each press of
// Boy or Girl opens the confirmation panel and adds one more action to its confirm
// control; the actions run in the order added, so the last choice stays. The confirm
// control first runs StartButton, which loads the slot, creates a new character and goes
// to "Loading". The confirmation names the hero chosen and shows its picture; the choice
// has a back control to the consent step.
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace flow {

class CharacterSelect : public engine::ComponentOf<CharacterSelect>, public core::Singleton<CharacterSelect> {
public:
    /// JSON: "askPanel" (the confirmation panel), "button" (its confirm control),
    /// "characterPanel" (the character-choice panel), "boy", "girl" (the two choice
    /// controls), "cancel" (the confirmation panel's cancel control, optional), "question"
    /// and "portrait" (the confirmation's text and picture), "back" (the choice's back
    /// control) and "legalPanel" (where back leads), as links.
    void Load(const engine::ContentReader& reader) override;
    /// Listens to the controls; StartButton is the confirm control's first action.
    void Awake() override;

    /// The boy control was pressed.
    void Boy();
    /// The girl control was pressed.
    void Girl();
    /// Back from the choice to the consent step (or to the title when there is none).
    void Back();
    /// The confirmation's question for look `image` (0 boy, 1 girl), in the player's language.
    static std::string Question(int image);
    /// Loads the selected slot and its items, creates the character if the slot is new
    /// (flag saved as "characterslot_<slot>", starting values written) and loads "Loading".
    void StartButton();

    engine::Link<> askPanel;
    engine::Link<engine::ui::Button> button;
    engine::Link<> characterPanel;

private:
    /// Opens the confirmation panel and stacks the action that stores look `image`.
    void Choose(int image);

    engine::Link<engine::ui::Button> boy_, girl_, cancel_, back_;
    engine::Link<engine::ui::Text> question_;
    engine::Link<engine::ui::Image> portrait_;
    engine::Link<> legalPanel_;
};

}  // namespace flow
