#pragma once
// Turns the joystick's requests into motion on the character's physics body: walking, a
// jump followed by an air dash, the sword swing with its timed hit box, the foot that lets
// the character rise through floors and land on them, and the rescue after a fall out of
// the map. Physics work runs in the fixed step; speed and the rescue once per frame.
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "world/Portal.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace player {

class Player_Move : public engine::ComponentOf<Player_Move>,
                    public core::Singleton<Player_Move>,
                    public world::PortalTraveller {
public:
    /// Base walking speed, units per second.
    static constexpr float kBaseSpeed = 6.0f;
    /// Below this height the character has fallen out of the map.
    static constexpr float kFallOutY = -10.0f;
    /// Length of a swing when no "Attack_1" animation times it, seconds.
    static constexpr float kSwingSeconds = 0.5f;
    /// The dash trail's particle colour during a dash (white at 40 %), and otherwise.
    static constexpr engine::Color kTrailShown{1.0f, 1.0f, 1.0f, 0.4f};
    static constexpr engine::Color kTrailHidden{1.0f, 1.0f, 1.0f, 0.0f};

    /// JSON: "weapon" (hit box path, "Weapon" by default), "foot" ("Foot"), "dashEffect"
    /// ("DashEffect"), "jumpPower" (7).
    void Load(const engine::ContentReader& reader) override;
    /// Takes the animator and body, finds the weapon and foot, base speed 6, `fall` = y x 100.
    void Awake() override;
    /// Speed from the speed bonus, dash-request clearing, fall-out rescue.
    void Update() override;
    /// Fallilng, Move, Jumping, then the attack hit-box timing.
    void FixedUpdate() override;

    /// The foot touched ground (called by Player_Foot).
    void landing();
    /// The character fell: fallen pose, velocity zero.
    void Fallen();
    /// The stick is held up while standing, and not still from the last journey.
    bool WantsToTravel() const override { return up && stand && !portalHeld; }
    /// A journey has started: `portalHeld` until the up input is released.
    void Travelling() override { portalHeld = true; }
    /// The body walked out of a portal (not a fade switching it off): the up may travel again.
    void LeftPortal() override;
    /// How far the swing under way has got (its normalised time, 0 to 1), or -1 when none is.
    float SwingTime() const;

    engine::Link<> foot{"Foot"};
    engine::Link<> dashEffect{"DashEffect"};
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    float move_speed = kBaseSpeed;       ///< current walking speed, units per second
    float move_speed_Temp = kBaseSpeed;  ///< base walking speed
    float jumpPower = 7.0f;              ///< vertical jump impulse
    engine::Vec2 moveVelocity{};         ///< walk velocity factor, times move_speed
    std::int32_t leftRight = 0;          ///< stick direction: -1 left, 0 none, 1 right
    std::int32_t upDown = 0;             ///< 1 = a jump has been requested
    bool dashButton = false;             ///< a dash has been requested
    bool up = false;                     ///< the stick is held upward
    bool attack = false;                 ///< an attack has been requested or is in progress
    bool attackSw = true;                ///< a new swing may start
    /// The sword's hit box, active only in the hit window.
    engine::Link<> weapon{"Weapon"};
    std::int32_t fall = 0;       ///< last recorded height, y x 100 truncated
    bool stand = false;          ///< standing on ground
    bool isJumping = false;      ///< a jump impulse is pending for the next physics step
    bool jump = true;            ///< a jump may be requested
    std::int32_t jumpCount = 2;  ///< jumps left; 2 on the ground
    bool dash = true;            ///< the dash is ready
    bool isDashing = false;      ///< a dash is in progress
    /// The player is holding the up input (key, stick or drag) as the joystick last read it;
    /// unlike `up`, a fade's end of drag does not clear it.
    bool upInput = false;
    /// Swings started and sword hits landed since the game started (not saved; the state
    /// dump reports them, so a run can tell how many swings found their mark).
    std::int32_t swings = 0, hits = 0;
    /// Set by a journey through a portal and kept until the up input is released or the
    /// character leaves a portal's area: the character arrives standing in the destination
    /// portal, and the up still held from the journey must not send it straight back.
    bool portalHeld = false;

private:
    bool Able() const;
    void Fallilng();
    void Move();
    void Moves();
    void Idle();
    void Attack();
    void AttackHitBox();
    void Jump();
    void Jumping();
    void Dash();
    void EndDash();
    void SetFoot(bool active);
    float Facing() const;

    float swingTime_ = 0.0f;  ///< normalised time of an untimed swing
};

}  // namespace player
