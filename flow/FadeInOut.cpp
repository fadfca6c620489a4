/*
 * Drives the black overlay and moves the character while it covers the screen. FadeOutTo stores
 * the arrival and calls FadeOutPlay, which holds play and reaches Active through the FadeOut
 * coroutine or at once; Active then places the character and starts loading "Loading". FadeInPlay
 * releases play and runs FadeIn. Both fades share one coroutine handle, with running_ telling
 * which one holds it, and fadeAway changes here only when a fade completes.
 */
#include "flow/FadeInOut.h"

#include "economy/Tutorial.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "player/JoyStick.h"
#include "player/Player.h"
#include "player/Player_Body.h"
#include "player/Player_Move.h"
#include "run/EventMaps.h"
#include "run/GameManager.h"
#include "ui/Timer.h"

namespace flow {

void FadeInOut::Load(const engine::ContentReader& r) {
    x = r.GetFloat("x", x);
    y = r.GetFloat("y", y);
    direction = r.GetFloat("direction", direction);
}

void FadeInOut::Awake() { img_ = GetComponent<engine::ui::Image>(); }

engine::ui::Image* FadeInOut::img() const { return img_.Get(); }

void FadeInOut::SetAlpha(float alpha) {
    if (engine::ui::Image* overlay = img_.Get()) overlay->color.a = alpha;
}

void FadeInOut::HoldPlay(bool running) {
    // The drag is ended on release as well as on hold, so no stick input from before the change
    // carries over.
    if (player::JoyStick* stick = player::JoyStick::Instance()) {
        stick->DragEnd();
        stick->SetEnabled(running);
    }
    if (player::Player* character = player::Player::Instance())
        if (auto* body = character->GetComponent<engine::Rigidbody2D>()) body->SetSimulated(running);
}

void FadeInOut::FadeOutTo(const run::Arrival& arrival) {
    x = arrival.x;
    y = arrival.y;
    // An arrival without a facing keeps the one from the last change.
    if (arrival.direction) direction = *arrival.direction;
    FadeOutPlay();
}

void FadeInOut::FadeOutPlay() {
    HoldPlay(false);
    if (engine::ui::Image* overlay = img_.Get()) overlay->raycastTarget = true;
    // A second request while one fade-out runs changes nothing: one map change, one Active.
    if (running_ == Fade::Out && sequence_.Running()) return;
    // fadeAway stays true until a fade-out has finished, so false here means black already, or
    // part-way through a fade-in.
    if (!fadeAway) {
        // Not clear: straight to Active. A fade-in still under way is cut short and the
        // screen made fully black, so the change of map is always covered.
        StopCoroutine(sequence_);
        // The stopped coroutine never reaches its own reset of running_.
        running_ = Fade::None;
        SetAlpha(1.0f);
        Active();
        return;
    }
    running_ = Fade::Out;
    sequence_ = StartCoroutine(FadeOut());
}

engine::Task FadeInOut::FadeOut() {
    float alpha = 0.0f;
    SetAlpha(alpha);
    while (true) {
        alpha += engine::Time::deltaTime() * kFadeSpeed;
        // Tested before drawing, so no alpha above 1 is set: with frames of 0.125 s it goes 0.25,
        // 0.5, 0.75, 1.0, and 1.25 ends the loop.
        if (alpha > 1.0f) break;
        SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
    SetAlpha(1.0f);
    fadeAway = false;
    running_ = Fade::None;
    Active();
}

void FadeInOut::FadeInPlay() {
    // Play resumes as the fade begins, not when the picture is clear.
    HoldPlay(true);
    if (run::GameManager* game = run::GameManager::Instance(); game && game->eventMap == run::EventMaps::kGoldenTemple)
        if (ui::Timer* timer = ui::Timer::Instance()) timer->Show(true);
    if (engine::ui::Image* overlay = img_.Get()) overlay->raycastTarget = false;
    // Comes after the steps above, so they take effect even when there is nothing to fade.
    if (fadeAway) return;
    if (running_ == Fade::In && sequence_.Running()) return;
    running_ = Fade::In;
    sequence_ = StartCoroutine(FadeIn());
}

engine::Task FadeInOut::FadeIn() {
    float alpha = 1.0f;
    SetAlpha(alpha);
    while (true) {
        alpha -= engine::Time::deltaTime() * kFadeSpeed;
        if (alpha < 0.0f) break;
        SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
    SetAlpha(0.0f);
    fadeAway = true;
    running_ = Fade::None;
}

// Runs with the overlay fully black, so the jump is not seen. Each part of the character is
// optional and skipped when missing, but the scene load is requested regardless.
void FadeInOut::Active() {
    if (player::Player* character = player::Player::Instance()) {
        engine::GameObject& object = character->gameObject();
        if (auto* moveRequests = object.GetComponent<player::Player_Move>())
            if (engine::GameObject* weapon = moveRequests->weapon.Get()) weapon->SetActive(false);
        if (auto* body = object.GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
        if (auto* hurtBox = object.GetComponentInChildren<player::Player_Body>(true)) {
            hurtBox->gameObject().SetActive(true);
            hurtBox->damage = true;
        }
        if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) sprite->color = engine::Color::White();
        object.transform().SetPosition({x, y});
        // The facing is used as the horizontal scale, so 0 would flatten the character to no
        // width.
        if (direction == 0.0f) direction = 1.0f;
        object.transform().SetLocalScale({direction, 1.0f});
        character->Recover();
    }
    // The countdown belongs to the stage being left, however it is left (a death's return
    // included); the temple's fade-in shows it again.
    if (ui::Timer* timer = ui::Timer::Instance()) timer->Show(false);
    if (economy::Tutorial* tutorial = economy::Tutorial::Instance()) tutorial->Tutorial_Dialogue();
    engine::Engine::Current().scenes().LoadSceneAsync("Loading");
}

}  // namespace flow
