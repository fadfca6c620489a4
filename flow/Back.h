#pragma once
// The back control of the game-over panel: tells which loss the death cost (experience,
// or gems through the experience shield; nothing in a special stage) and takes the
// character back to the first map of its region.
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

class Back : public engine::ComponentOf<Back> {
public:
    /// JSON: "expText_1", "expText_2" (the two notices), "panel" (the game-over panel,
    /// "gameOverPanel" by default) and "button" (its back control, "BackButton" by
    /// default), as object names or paths.
    void Load(const engine::ContentReader& reader) override;
    /// Finds its objects and listens to the back control.
    void Awake() override;
    /// Shows the notice that fits the death.
    void Update() override;
    void OnDestroy() override;

    /// Hides the panel, ends any special stage, saves the region's first map as "map" and
    /// changes map to it, arriving at (0, -2.845) facing left.
    void BackClick();

    /// Experience was lost.
    engine::Ref<engine::GameObject> expText_1;
    /// The experience shield paid instead.
    engine::Ref<engine::GameObject> expText_2;

private:
    std::string text1Name_, text2Name_, panelName_ = "gameOverPanel", buttonName_ = "BackButton";
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::Button> button_;
    int listener_ = 0;
};

}  // namespace flow
