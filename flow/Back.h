#pragma once
// The back control of the game-over panel: tells which loss the death cost (experience,
// or gems when the experience shield really paid; nothing in a special stage) and takes
// the character back to the first map of its region.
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

class Back : public engine::ComponentOf<Back> {
public:
    /// JSON links: "expText_1", "expText_2" (the two notices), "panel" (the game-over panel,
    /// "/gameOverPanel" by default) and "button" (its back control, "/BackButton" by default).
    void Load(const engine::ContentReader& reader) override;
    /// Listens to the back control.
    void Awake() override;
    /// Shows the notice that fits the death.
    void Update() override;

    /// Hides the panel, ends any special stage, saves the region's first map as "map" and
    /// changes map to it, arriving at (0, -2.845) facing left.
    void BackClick();

    /// Experience was lost.
    engine::Link<> expText_1;
    /// The experience shield paid instead (shown only when its 30 gems were taken).
    engine::Link<> expText_2;

private:
    engine::Link<> panel_{"/gameOverPanel"};
    engine::Link<engine::ui::Button> button_{"/BackButton"};
};

}  // namespace flow
