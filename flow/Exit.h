#pragma once
// The quit key and the quit control. On the desktop the back key is Escape (and the
// gamepad's Back button): pressing it, when no open panel took it, shows the quit panel;
// the quit panel's control ends the game.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace flow {

class Exit : public engine::ComponentOf<Exit> {
public:
    /// JSON: "panel" (the quit panel, "exitPanel" by default) and "button" (its quit
    /// control, optional), as object names or paths.
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// ExitKey, once per frame.
    void Update() override;
    void OnDestroy() override;

    /// Shows the quit panel when the back key was pressed this frame.
    void ExitKey();
    /// Ends the application.
    void ExitClick();

private:
    std::string panelName_ = "exitPanel", buttonName_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::Button> button_;
    int listener_ = 0;
};

}  // namespace flow
