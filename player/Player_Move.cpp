/*
 * Drives walking, jumping, dashing and attacking from the input members, such as `leftRight`,
 * `upDown`, `attack` and `dashButton`. Update derives the speed; the work is done in FixedUpdate,
 * where Move picks the actions and Jumping and AttackHitBox carry them on. The flags `stand`,
 * `isDashing`, `jumpCount` and `attackSw` tie the steps together, and `landing` resets the
 * airborne ones. Delayed calls end a dash and allow the next jump or dash.
 */
#include "player/Player_Move.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "player/CastLock.h"
#include "player/Player.h"
#include "ui/Sfx.h"

namespace player {
namespace {
constexpr float kJumpSide = 1.3f;
constexpr float kDashPush = 20.0f;
constexpr float kDashLift = 2.0f;
constexpr float kDashAfterPush = 8.0f;
constexpr float kDashSeconds = 0.2f;
// Counted from the end of a dash, so two dashes start at least 0.2 + 0.5 = 0.7 s apart.
constexpr float kDashCooldown = 0.5f;
constexpr float kJumpRearm = 0.2f;
}  // namespace

void Player_Move::Load(const engine::ContentReader& r) {
    r.GetLink("weapon", weapon);
    r.GetLink("foot", foot);
    r.GetLink("dashEffect", dashEffect);
    jumpPower = r.GetFloat("jumpPower", jumpPower);
}

void Player_Move::Awake() {
    anim = GetComponent<engine::Animator>();
    rigidbody2D = GetComponent<engine::Rigidbody2D>();
    move_speed_Temp = kBaseSpeed;
    // Heights are compared in whole hundredths of a unit: 1.234 becomes 123, so smaller changes do
    // not count as rising.
    fall = static_cast<std::int32_t>(gameObject().transform().position().y * 100.0f);
}

bool Player_Move::Able() const {
    // Movement waits while the character is dead or a skill is being cast.
    const Player* character = GetComponent<Player>();
    // An object without a Player component counts as alive.
    return (!character || character->life) && !CastLock::Casting();
}

float Player_Move::Facing() const { return gameObject().transform().localScale().x < 0.0f ? -1.0f : 1.0f; }

void Player_Move::SetFoot(bool active) {
    if (engine::GameObject* f = foot.Get(); f && f->activeSelf() != active) f->SetActive(active);
}

void Player_Move::Update() {
    const Player* character = GetComponent<Player>();
    const float speedBonus = character ? static_cast<float>(character->speed) : 0.0f;
    // The speed stat is a percentage on top of the base: 50 makes the character 1.5 times as fast.
    move_speed = move_speed_Temp + move_speed_Temp * speedBonus / 100.0f;
    // A press during the dash or its cooldown is dropped, not kept for later.
    if (!dash) dashButton = false;
    if (!upInput) portalHeld = false;
    const engine::Vec2 p = gameObject().transform().position();
    // Below the limit the character is put back at height 0 with the same x. Clearing the velocity
    // first keeps the fall speed from carrying on.
    if (p.y < kFallOutY) {
        if (engine::Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity({});
        gameObject().transform().SetPosition({p.x, 0.0f});
    }
}

void Player_Move::FixedUpdate() {
    // Move runs before Jumping because Jump only raises `isJumping`; this order applies the
    // impulse in the same step.
    Fallilng();
    Move();
    Jumping();
    AttackHitBox();
}

void Player_Move::Fallilng() {
    const auto height = static_cast<std::int32_t>(gameObject().transform().position().y * 100.0f);
    // `fall` is the highest point since the last landing. The foot is off only while that point is
    // being exceeded; standing still or coming down turns it on, ready to land.
    if (height > fall) {
        fall = height;
        SetFoot(false);  // rising: pass up through floors
    } else {
        SetFoot(true);
    }
}

void Player_Move::Move() {
    const bool able = Able();
    if (stand || isDashing) {
        // Cleared only on the ground or in a dash. In the air the last walking velocity stays, so
        // a running jump keeps drifting.
        moveVelocity = {};
        if (stand && leftRight == 0 && able) Idle();
    }
    // An attack replaces walking, and further down it also blocks the start of jumps and dashes.
    if (attack) {
        if (!isDashing && able) Attack();
    } else if (!isDashing && able) {
        Moves();
    }
    // With both presses used up only a dash is possible, which is how the air dash requested by
    // Jumping gets started.
    if (jumpCount <= 0) {
        if (!attack && able) Dash();
    } else if (!attack) {
        if (isDashing) {
            if (able) Dash();
        } else {
            if (able) Jump();
            if (!attack && able) Dash();
        }
    }
    // Walking moves the transform directly, apart from the body's velocity, which jumps and dashes
    // use.
    const engine::Vec2 step = moveVelocity * (move_speed * engine::Time::fixedDeltaTime());
    if (step.x != 0.0f || step.y != 0.0f) {
        engine::Transform& t = gameObject().transform();
        t.SetPosition(t.position() + step);
    }
}

void Player_Move::Idle() {
    if (isDashing) return;
    if (engine::Animator* a = anim.Get()) {
        a->SetFloat("DirectionX", 0.0f);
        a->SetFloat("DirectionY", 0.0f);
    }
}

void Player_Move::Moves() {
    // Half units feed the animator; doubled, they give the direction -1 or 1 for the velocity and
    // the mirroring.
    const float a = leftRight == 1 ? 0.5f : leftRight == -1 ? -0.5f : 0.0f;
    engine::Animator* animator = anim.Get();
    if (animator && animator->GetFloat("DirectionY") == -1.0f) animator->SetFloat("DirectionY", 0.0f);
    // The product is 0.5 for either direction and 0 without input, so only a held direction gets
    // past here.
    if (a * static_cast<float>(leftRight) <= 0.0f) return;
    // A DirectionY of 1 is the jump or dash pose, which steering in the air must not overwrite.
    if (animator && animator->GetFloat("DirectionY") != 1.0f) {
        animator->SetFloat("DirectionX", a);
        animator->SetFloat("DirectionY", 0.0f);
    }
    if (stand) moveVelocity = {2.0f * a, 0.0f};
    engine::Transform& t = gameObject().transform();
    // Only the sign of the x scale changes, so the character turns around and keeps its size.
    t.SetLocalScale({2.0f * a * std::abs(t.localScale().x), t.localScale().y});
}

void Player_Move::Attack() {
    // `attackSw` stays false for the whole swing, so a held attack cannot restart it; AttackHitBox
    // sets it again at the end.
    if (!attack || !attackSw) return;
    attackSw = false;
    swingTime_ = 0.0f;
    ++swings;
    if (engine::Animator* a = anim.Get()) a->SetBool("Attack1", true);
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayWeapon();
}

float Player_Move::SwingTime() const {
    const engine::Animator* a = anim.Get();
    if (a && a->IsName("Attack_1")) return a->normalizedTime();
    // Without the animation this is the fixed-step progress, or -1 when no swing is running.
    return attackSw ? -1.0f : swingTime_;
}

void Player_Move::AttackHitBox() {
    engine::Animator* a = anim.Get();
    float t = 0.0f;
    if (a && a->IsName("Attack_1")) {
        t = a->normalizedTime();
    } else if (!attackSw) {
        // No swing animation to follow: time the swing on the fixed step instead, so that
        // an attack always ends.
        swingTime_ += engine::Time::fixedDeltaTime() / kSwingSeconds;
        t = swingTime_;
    } else {
        return;
    }
    engine::GameObject* w = weapon.Get();
    // The weapon object can hit only from 0.4 to 0.5 of the swing.
    if (t >= 0.4f && t < 0.5f) {
        if (w) w->SetActive(true);
    } else if (t >= 0.5f && t < 0.6f) {
        if (w) w->SetActive(false);
    } else if (t > 1.0f) {
        // Switched off once more in case a long step jumped over the 0.5 to 0.6 window. Clearing
        // `attack` and setting `attackSw` then allows the next swing.
        if (w) w->SetActive(false);
        attack = false;
        if (a) a->SetBool("Attack1", false);
        attackSw = true;
        swingTime_ = 0.0f;
    }
}

void Player_Move::Jump() {
    // Only records the request and sets the pose; Jumping applies the force. Consuming `upDown`
    // and blocking `jump` for 0.2 s keeps one press from using up both jumps.
    if (upDown != 1 || !jump) return;
    if (engine::Animator* a = anim.Get()) {
        a->SetFloat("DirectionY", 1.0f);
        if (a->GetFloat("DirectionX") != 0.0f) a->SetFloat("DirectionX", 0.0f);
        a->Play("Move", -1, 0.0f);
    }
    isJumping = true;
    SetFoot(false);
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayJump();
    upDown = 0;
    jump = false;
    Invoke([this] { jump = true; }, kJumpRearm);
}

void Player_Move::Jumping() {
    if (!isJumping) return;
    engine::Rigidbody2D* body = rigidbody2D.Get();
    // 2 means no press used since landing, 1 means one used. The first press jumps, with 1 more
    // lift when going straight up; the second asks for a dash.
    if (jumpCount == 2) {
        if (body) {
            // Zeroed first, so each jump gets the same push whatever the speed before it.
            body->SetVelocity({});
            const engine::Vec2 impulse = leftRight == 1    ? engine::Vec2{kJumpSide, jumpPower}
                                         : leftRight == -1 ? engine::Vec2{-kJumpSide, jumpPower}
                                                           : engine::Vec2{0.0f, jumpPower + 1.0f};
            body->AddForce(impulse, engine::ForceMode2D::Impulse);
        }
    } else if (jumpCount == 1) {
        // Move has already run in this step, so the dash starts in a later one, when `jumpCount`
        // is 0.
        dashButton = true;  // the second press is an air dash
    }
    stand = false;
    isJumping = false;
    if (engine::Animator* a = anim.Get()) a->SetBool("Jump", true);
    --jumpCount;
}

void Player_Move::Dash() {
    if (!dashButton || !dash) return;
    const float facing = Facing();
    if (engine::Rigidbody2D* body = rigidbody2D.Get()) {
        // Old motion is dropped, so a dash out of a fall goes as far as one from standing.
        body->SetVelocity({});
        body->AddForce({facing * kDashPush, kDashLift}, engine::ForceMode2D::Impulse);
    }
    if (engine::Animator* a = anim.Get()) {
        a->SetFloat("DirectionX", -1.0f);
        a->SetFloat("DirectionY", 1.0f);
    }
    if (engine::GameObject* effect = dashEffect.Get()) {
        engine::Transform& t = effect->transform();
        // Multiplying the absolute scale by the facing mirrors the trail without flipping it back
        // on the next dash.
        t.SetLocalScale({facing * std::abs(t.localScale().x), t.localScale().y});
        // A dash makes the trail's afterimages show and fade.
        if (auto* trail = effect->GetComponent<engine::ParticleSystem>()) {
            trail->startColor = kTrailShown;
            trail->endColor = {kTrailShown.r, kTrailShown.g, kTrailShown.b, 0.0f};
            trail->Play();
        }
    }
    isDashing = true;
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayDash();
    dashButton = false;
    // Stays false through the dash and the cooldown; EndDash schedules its return.
    dash = false;
    Invoke([this] { EndDash(); }, kDashSeconds);
}

void Player_Move::EndDash() {
    const bool alive = Able();
    if (engine::Animator* a = anim.Get(); a && alive) {
        // The "Jump" flag tells whether the character is still in the air: on the ground the pose
        // returns to idle, otherwise the jump pose resumes at 0.4 of its length.
        if (!a->GetBool("Jump")) {
            a->SetFloat("DirectionX", 0.0f);
            a->SetFloat("DirectionY", 0.0f);
        } else {
            a->SetFloat("DirectionX", 0.0f);
            a->SetFloat("DirectionY", 1.0f);
            a->Play("Move", -1, 0.4f);
        }
    }
    if (engine::GameObject* effect = dashEffect.Get())
        if (auto* trail = effect->GetComponent<engine::ParticleSystem>()) {
            // Out of sight at once; nothing more is emitted until the next dash.
            trail->startColor = trail->endColor = kTrailHidden;
            trail->Stop();
        }
    if (engine::Rigidbody2D* body = rigidbody2D.Get()) {
        // Replaces the dash speed with a weaker push, 8 instead of 20, so the dash ends in a short
        // glide.
        body->SetVelocity({});
        body->AddForce({Facing() * kDashAfterPush, 0.0f}, engine::ForceMode2D::Impulse);
    }
    isDashing = false;
    Invoke([this] { dash = true; }, kDashCooldown);
}

void Player_Move::LeftPortal() {
    // A fade switches the character's body off, which also ends the contact: that is not
    // walking out.
    const engine::Rigidbody2D* body = rigidbody2D.Get();
    if (body && !body->simulated()) return;
    portalHeld = false;
}

void Player_Move::landing() {
    // Restarts the height record at this floor. With an old, higher peak left in place, the next
    // jump would not switch the foot off until it passed that peak.
    fall = static_cast<std::int32_t>(gameObject().transform().position().y * 100.0f);
    if (engine::Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity({});
    engine::Animator* a = anim.Get();
    // During a dash the pose is left to EndDash. The "Jump" flag below is cleared regardless, so
    // EndDash then picks the ground pose.
    if (a && !isDashing && Able()) {
        a->SetFloat("DirectionX", 0.0f);
        a->SetFloat("DirectionY", 0.0f);
    }
    if (a) a->SetBool("Jump", false);
    // Gives back both presses, a jump and an air dash.
    jumpCount = 2;
    SetFoot(true);
    stand = true;
}

void Player_Move::Fallen() {
    if (engine::Animator* a = anim.Get()) {
        // Both values at 1 select a pose of its own: idle uses 0 and 0, the jump 0 and 1, the dash
        // -1 and 1. It plays from the start, without asking Able.
        a->SetFloat("DirectionX", 1.0f);
        a->SetFloat("DirectionY", 1.0f);
        a->Play("Move", -1, 0.0f);
    }
    if (engine::Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity({});
}

}  // namespace player
