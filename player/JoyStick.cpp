/*
 * Brings pointer drags, keys, gamepad and the automation stick down to one direction and length,
 * and turns these into requests on Player_Move. DragVector stores the angle and whether the stick
 * is out of its dead zone, and Update then lets Move pass the direction on. Pointer events arrive
 * through their handlers, the other inputs are polled in Update. `source_` records which input
 * holds the stick, so that keys don't disturb a finger and a release is handled once.
 */
#include "player/JoyStick.h"

#include <cmath>
#include <numbers>

#include "core/Bindings.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "player/PlatformDetect.h"
#include "player/Player.h"
#include "player/Player_Move.h"

namespace player {
namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

void JoyStick::Load(const engine::ContentReader& r) {
    r.GetLink("stick", stick_);
    r.GetLink("attackButton", attack_);
    r.GetLink("jumpButton", jump_);
    r.GetLink("teleportUpButton", up_);
    r.GetLink("teleportDownButton", down_);
}

void JoyStick::Awake() {
    // The game draws on a 1280-wide logical screen, so the scale is always at least 1.
    screenSize = static_cast<float>(static_cast<int>(kScreenWidth) / 1280);
    // Without a screen rectangle Radius stays 0 and the knob doesn't move, though directions still
    // work.
    if (auto rect = engine::ui::RectTransform::ScreenRect(gameObject())) Radius = rect->h * 0.5f * screenSize;
    Stick = stick_.Get();
    if (Stick) StickFirstPos = Stick->anchoredPosition;
}

void JoyStick::Start() {
    auto bind = [this](const engine::Link<engine::ui::Button>& button, void (JoyStick::*action)()) {
        if (button) button->onClick.AddListener(*this, [this, action] { (this->*action)(); });
    };
    bind(attack_, &JoyStick::AttackButton);
    bind(jump_, &JoyStick::JumpButton);
    bind(up_, &JoyStick::TeleportUpButton);
    bind(down_, &JoyStick::TeleportDownButton);
}

void JoyStick::Update() {
    engine::Engine& engine = engine::Engine::Current();
    engine::Input& input = engine.input();
    const core::Bindings& bindings = core::Bindings::Current();
    const Presses pressed = PressesOf(input);
    // An overlay that catches every touch (a fade, an effect playing, a modal panel) holds
    // the keys, the gamepad and the automation's stick as well: the stick lets go.
    const bool steered = pressed.Any() || source_ == Source::Keys || source_ == Source::Virtual || input.virtualStick() ||
                         bindings.MoveAxis(input).x != 0.0f || bindings.MoveAxis(input).y != 0.0f;
    if (steered && engine.events().inputBlocked()) {
        // Only a stick held by keys or automation is released. A pointer drag keeps its source and
        // goes on through Move below. The early return also drops this frame's action presses and
        // leaves `upInput` as it was.
        if (source_ == Source::Keys || source_ == Source::Virtual) {
            source_ = Source::None;
            DragEnd();
        }
        if (move) Move();
        return;
    }
    if (auto drag = input.virtualStick()) {
        // The automation stick: 0 degrees right, 90 up.
        const float rad = drag->degrees / kDegrees;
        // Automation takes the stick over even from a pointer. Its 90 degrees become the vector
        // (0, 1), which DragVector stores as angle 0, because there 0 means up.
        source_ = Source::Virtual;
        DragVector({std::cos(rad), std::sin(rad)}, drag->pixels);
    } else if (source_ == Source::Virtual) {
        source_ = Source::None;
        DragEnd();
    }
    // Keys count only while neither a pointer nor the automation holds the stick.
    if (source_ == Source::None || source_ == Source::Keys) {
        const engine::Vec2 axis = bindings.MoveAxis(input);
        const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
        if (length > 0.0f) {
            source_ = Source::Keys;
            // The axis is scaled to length 1, so a slight tilt of the gamepad stick counts as much
            // as a full one. The fixed 100 pixels clear the 60-pixel dead zone at scale 1.
            DragVector({axis.x / length, axis.y / length}, kKeyDrag);
        } else if (source_ == Source::Keys) {
            // Released once, when the axis returns to zero. Calling DragEnd in every idle frame
            // would keep wiping the mover's requests, a jump from the HUD button among them.
            source_ = Source::None;
            DragEnd();
        }
    }
    // The actions come after the stick because DragEnd and a drag inside the dead zone set
    // `upDown` to 0, which would erase a jump pressed in the same frame.
    if (pressed.attack) AttackButton();
    if (pressed.jump) JumpButton();
    if (pressed.teleportUp) TeleportUpButton();
    if (pressed.teleportDown) TeleportDownButton();
    if (move) Move();
    // The up input itself, for the portals: a fade's end of drag clears `up` but not this,
    // so the up held through a journey is not taken for a new press.
    if (Player_Move* m = Player_Move::Instance()) {
        // Local copies, so this test doesn't touch the mover's own `leftRight` and `up`.
        int leftRight = 0;
        bool up = false;
        m->upInput = move && DirectionOf(angle.y, leftRight, up) && up;
    }
}

JoyStick::Presses JoyStick::PressesOf(const engine::Input& input) {
    // The keys and buttons are the controls table's, so a rebinding reaches them.
    const core::Bindings& bindings = core::Bindings::Current();
    Presses p;
    p.attack = bindings.Pressed(core::Action::Attack, input);
    p.jump = bindings.Pressed(core::Action::Jump, input);
    p.teleportUp = bindings.Pressed(core::Action::TeleportUp, input);
    p.teleportDown = bindings.Pressed(core::Action::TeleportDown, input);
    return p;
}

engine::Vec2 JoyStick::Centre() const {
    if (auto rect = engine::ui::RectTransform::ScreenRect(gameObject())) return rect->Center();
    return {};
}

void JoyStick::OnPointerDown(const engine::ui::PointerEventData& data) {
    source_ = Source::Pointer;
    Drag(data.position);
}
void JoyStick::OnDrag(const engine::ui::PointerEventData& data) {
    source_ = Source::Pointer;
    Drag(data.position);
}
void JoyStick::OnPointerUp(const engine::ui::PointerEventData&) {
    source_ = Source::None;
    DragEnd();
}
// If this follows OnPointerUp for the same drag, the second DragEnd only writes the rest values
// again.
void JoyStick::OnEndDrag(const engine::ui::PointerEventData&) {
    source_ = Source::None;
    DragEnd();
}

void JoyStick::Drag(engine::Vec2 position) {
    // Screen positions grow downward; the stick's direction is y up.
    const engine::Vec2 diff{position.x - Centre().x, Centre().y - position.y};
    const float d = std::sqrt(diff.x * diff.x + diff.y * diff.y);
    // A pointer exactly on the centre has no direction; the zero vector avoids dividing by zero
    // and falls inside the dead zone.
    DragVector(d > 0.0f ? engine::Vec2{diff.x / d, diff.y / d} : engine::Vec2{}, d);
}

void JoyStick::DragVector(engine::Vec2 dir, float d) {
    JoyVec = dir;
    // The knob stops at two thirds of Radius, 80 pixels for a Radius of 120, but the dead zone
    // below is tested against the full drag length.
    const float travel = d < 2.0f * Radius / 3.0f ? d : 2.0f * Radius / 3.0f;
    if (engine::ui::RectTransform* knob = Stick.Get())
        knob->anchoredPosition = {StickFirstPos.x + JoyVec.x * travel, StickFirstPos.y - JoyVec.y * travel};
    if (d > kDeadZone * screenSize) {
        // With x as the first argument the angle starts at up and grows clockwise: up is 0, right
        // 90, left -90.
        angle.y = std::atan2(JoyVec.x, JoyVec.y) * kDegrees;
        move = true;
    } else {
        // The angle keeps its old value here, so `move` has to be tested before using it. The
        // mover is cleared at once because Update no longer calls Move.
        move = false;
        if (Player_Move* m = Player_Move::Instance()) {
            m->leftRight = 0;
            m->upDown = 0;
            m->up = false;
        }
    }
}

// Leaves `source_` alone; each caller sets it first.
void JoyStick::DragEnd() {
    if (engine::ui::RectTransform* knob = Stick.Get()) knob->anchoredPosition = StickFirstPos;
    JoyVec = {};
    move = false;
    if (Player_Move* moveRequests = Player_Move::Instance()) {
        moveRequests->leftRight = 0;
        moveRequests->upDown = 0;
        moveRequests->up = false;
    }
}

// Up and down take 45 degrees each and the sides 135 each, so a diagonal counts as sideways: 45
// gives right without up. Just above -180, below -179.9, no branch matches and the outputs keep
// their values.
bool JoyStick::DirectionOf(float a, int& leftRight, bool& up) {
    if (a > -22.5f && a <= 22.5f) {
        leftRight = 0;
        up = true;
    } else if (a > 22.5f && a <= 157.5f) {
        leftRight = 1;
        up = false;
    } else if ((a > 157.5f && a <= 180.0f) || (a >= -179.9f && a <= -157.5f)) {
        leftRight = 0;
        up = false;
    } else if (a > -157.5f && a <= -22.5f) {
        leftRight = -1;
        up = false;
    } else {
        return false;
    }
    return true;
}

void JoyStick::Move() {
    Player_Move* m = Player_Move::Instance();
    if (!m) return;
    int leftRight = m->leftRight;
    bool up = m->up;
    // Down gives `leftRight` 0 and `up` false, the same requests as a stick at rest.
    if (DirectionOf(angle.y, leftRight, up)) {
        m->leftRight = leftRight;
        m->up = up;
    }
}

void JoyStick::AttackButton() {
    if (Player_Move* m = Player_Move::Instance()) m->attack = true;
}

void JoyStick::JumpButton() {
    // Asks for the jump only while jumps are left; the count itself is not changed here.
    if (Player_Move* m = Player_Move::Instance(); m && m->jumpCount > 0) m->upDown = 1;
}

void JoyStick::TeleportUpButton() { Teleport(true); }
void JoyStick::TeleportDownButton() { Teleport(false); }

void JoyStick::Teleport(bool upward) {
    const Player_Move* m = Player_Move::Instance();
    if ((m && m->isDashing) || !teleportSw) return;
    // A defeated character stays where it fell.
    if (const Player* character = Player::Instance(); character && !character->life) return;
    // Locked before the detector is called, and opened again after half a second whether or not
    // there was a detector to call.
    teleportSw = false;
    if (PlatformDetect* detector = PlatformDetect::Instance()) {
        if (upward) detector->TeleportUp();
        else detector->TeleportDown();
    }
    Invoke([this] { teleportSw = true; }, kTeleportRearm);
}

}  // namespace player
