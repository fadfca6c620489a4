#pragma once
// The boy/girl choice of a new character and the step that enters a slot. Each press of
// Boy or Girl opens the confirmation panel and adds one more action to its confirm
// control; the actions run in the order added, so the last choice stays. The confirm
// control first runs StartButton, which loads the slot, creates a new character and goes
// to "Loading".
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace flow {

class CharacterSelect : public engine::ComponentOf<CharacterSelect>, public core::Singleton<CharacterSelect> {
public:
    /// JSON: "askPanel" (the confirmation panel), "button" (its confirm control),
    /// "characterPanel" (the character-choice panel), "boy", "girl" (the two choice
    /// controls) and "cancel" (the confirmation panel's cancel control, optional), as
    /// object names or paths.
    void Load(const engine::ContentReader& reader) override;
    /// Finds its objects and listens to the controls; StartButton is the confirm
    /// control's first action.
    void Awake() override;
    void OnDestroy() override;

    /// The boy control was pressed.
    void Boy();
    /// The girl control was pressed.
    void Girl();
    /// Loads the selected slot and its items, creates the character if the slot is new
    /// (flag saved as "characterslot_<slot>", starting values written) and loads "Loading".
    void StartButton();

    engine::Ref<engine::GameObject> askPanel;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> characterPanel;

private:
    /// Opens the confirmation panel and stacks the action that stores look `image`.
    void Choose(int image);

    std::string askPanelName_, buttonName_, characterPanelName_, boyName_, girlName_, cancelName_;
    engine::Ref<engine::ui::Button> boy_, girl_, cancel_;
    int startListener_ = 0, boyListener_ = 0, girlListener_ = 0, cancelListener_ = 0;
};

}  // namespace flow
