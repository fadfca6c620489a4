#pragma once
// The quit key and the quit control. On the desktop the back key is Escape (and the
// gamepad's Back button): pressing it, when no open panel took it, shows the quit panel;
// the quit panel's control ends the game.
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace flow {

class Exit : public engine::ComponentOf<Exit> {
public:
    /// JSON links: "panel" (the quit panel, "/exitPanel" by default) and "button" (its quit
    /// control, optional).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// ExitKey, once per frame.
    void Update() override;

    /// Shows the quit panel when the back key was pressed this frame.
    void ExitKey();
    /// Ends the application.
    void ExitClick();

private:
    engine::Link<> panel_{"/exitPanel"};
    engine::Link<engine::ui::Button> button_;
};

}  // namespace flow
