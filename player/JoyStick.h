#pragma once
// The on-screen stick's state: the drag direction and whether the stick is out of its dead
// zone. For now it answers what the scene transition asks (end any drag; switched off
// while a map changes, by disabling the component); reading fingers comes with the
// movement stage.
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace player {

class JoyStick : public engine::ComponentOf<JoyStick>, public core::Singleton<JoyStick> {
public:
    /// JSON: "stick" (path of the knob below this object; empty for none).
    void Load(const engine::ContentReader& reader) override;
    /// Finds the knob and remembers its rest position.
    void Awake() override;

    /// The finger left: knob back to rest, no direction, and the character's stick
    /// requests (`leftRight`, `upDown`, `up` of Player_Move) cleared.
    void DragEnd();

    /// The knob.
    engine::Ref<engine::ui::RectTransform> Stick;
    /// The knob's rest position, reference pixels.
    engine::Vec2 StickFirstPos{};
    /// Unit direction of the drag.
    engine::Vec2 JoyVec{};
    /// True while the stick is out of its dead zone.
    bool move = false;
    /// The teleport buttons are ready.
    bool teleportSw = true;

private:
    std::string stickPath_;
};

}  // namespace player
