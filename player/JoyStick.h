#pragma once
// The on-screen stick and the action buttons. A drag on the stick area (mouse or finger),
// the arrows/WASD, the gamepad's left stick and the automation's virtual stick all become
// the same drag operation; its angle gives the character's direction (`leftRight`) and the
// `up` flag of Player_Move. The attack, jump and teleport requests come from the HUD
// buttons, the keyboard (Z/J attack, Space/X jump, E/F teleport up/down) and the gamepad
// (West attack, South jump, right/left shoulder teleport up/down). Switched off while a map
// changes, by disabling the component; keys, gamepad and the automation's stick are ignored
// while an overlay catches every touch, as the touches are.
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Input;
}
namespace engine::ui {
class RectTransform;
}

namespace player {

class JoyStick : public engine::ComponentOf<JoyStick>,
                 public core::Singleton<JoyStick>,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IEndDragHandler {
public:
    /// Logical screen width, reference pixels.
    static constexpr float kScreenWidth = 1280.0f;
    /// Dead zone of the drag, reference pixels (times `screenSize`).
    static constexpr float kDeadZone = 60.0f;
    /// Drag length the keyboard and gamepad stand for, reference pixels.
    static constexpr float kKeyDrag = 100.0f;
    /// Seconds until the teleport buttons are ready again.
    static constexpr float kTeleportRearm = 0.5f;

    /// JSON: "stick" (path of the knob below this object; empty for none).
    void Load(const engine::ContentReader& reader) override;
    /// Finds the knob and remembers its rest position; `screenSize` and `Radius`.
    void Awake() override;
    /// Binds the HUD's AttackButton, JumpButton, TeleportUpButton and TeleportDownButton.
    void Start() override;
    /// Reads the keyboard, gamepad and virtual stick, then `Move` while `move`.
    void Update() override;

    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnEndDrag(const engine::ui::PointerEventData& data) override;

    /// The finger moved to `position` (reference pixels, y down) on the stick area.
    void Drag(engine::Vec2 position);
    /// A drag of `distance` reference pixels in unit direction `dir` (y up).
    void DragVector(engine::Vec2 dir, float distance);
    /// The finger left: knob back to rest, no direction, and the character's stick
    /// requests (`leftRight`, `upDown`, `up` of Player_Move) cleared.
    void DragEnd();
    /// Maps `angle` to `leftRight` and `up` of Player_Move.
    void Move();
    /// Direction and up flag for stick angle `a` (degrees, 0 up, 90 right); false when the
    /// angle leaves both unchanged.
    static bool DirectionOf(float a, int& leftRight, bool& up);

    void AttackButton();
    void JumpButton();
    void TeleportUpButton();
    void TeleportDownButton();

    /// The knob.
    engine::Ref<engine::ui::RectTransform> Stick;
    /// The knob's rest position, reference pixels.
    engine::Vec2 StickFirstPos{};
    /// Unit direction of the drag (y up).
    engine::Vec2 JoyVec{};
    /// Knob travel base, reference pixels.
    float Radius = 0.0f;
    /// y: stick angle in degrees.
    engine::Vec2 angle{};
    /// True while the stick is out of its dead zone.
    bool move = false;
    /// Screen scale (whole number, at least 1 on the 1280-wide logical screen).
    float screenSize = 1.0f;
    /// The teleport buttons are ready.
    bool teleportSw = true;

private:
    enum class Source { None, Pointer, Keys, Virtual };
    /// This frame's presses of the action keys and gamepad buttons.
    struct Presses {
        bool attack = false, jump = false, teleportUp = false, teleportDown = false;
        bool Any() const { return attack || jump || teleportUp || teleportDown; }
    };
    static Presses PressesOf(const engine::Input& input);
    void Teleport(bool upward);
    engine::Vec2 Centre() const;

    engine::Link<engine::ui::RectTransform> stick_;
    engine::Link<engine::ui::Button> attack_{"/AttackButton"}, jump_{"/JumpButton"}, up_{"/TeleportUpButton"},
        down_{"/TeleportDownButton"};
    Source source_ = Source::None;
};

}  // namespace player
