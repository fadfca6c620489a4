/*
 * Creates and animates floating damage numbers. Create picks a template, copies it, activates the
 * copy and calls Setup on the DamagePopup of its first child; from then on FixedUpdate moves,
 * slows and fades it until it destroys the copy. The popups share one drawing order counter, held
 * as an engine service, which puts a newer number above an older one.
 */
#include "world/DamagePopup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/WorldText.h"
#include "world/GameAssets.h"

namespace world {

namespace {

/// The engine service holding the drawing order of the newest popup.
struct PopupOrder {
    // Setup raises the counter before using it, so the first popup draws at 1001.
    int value = 1000;
};

// Multiplies channel by channel, alpha included, which is how the fading alpha of textColor
// reaches the drawn text.
engine::Color Tint(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

int& DamagePopup::sortingOrder() { return engine::Engine::Current().Service<PopupOrder>().value; }

DamagePopup* DamagePopup::Create(engine::Vec2 position, std::int64_t damageAmount, int kind) {
    GameAssets* assets = GameAssets::Instance();
    if (!assets) return nullptr;
    engine::GameObject* templ = nullptr;
    // The zero test comes before the kind, so a blocked hit shows the block template even when it
    // was rolled as critical or deadly. A nonzero amount with a kind outside 0 to 2 leaves templ
    // null.
    if (damageAmount == 0) templ = assets->pfDamagePopupBlock.Get();
    else if (kind == 0) templ = assets->pfDamagePopup.Get();
    else if (kind == 1) templ = assets->pfDamagePopupCrit.Get();
    else if (kind == 2) templ = assets->pfDamagePopupDeadly.Get();
    if (!templ) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*templ, position, 0.0f, &assets->gameObject());
    if (!copy || copy->childCount() == 0) return nullptr;
    // Activation comes before Setup because Setup tints with base_, which Awake takes from the
    // text. An Awake that ran after Setup would take the already tinted colour as its base.
    copy->SetActive(true);
    DamagePopup* popup = copy->GetChild(0)->GetComponent<DamagePopup>();
    if (popup) popup->Setup(damageAmount);
    return popup;
}

void DamagePopup::Awake() {
    if (auto* t = GetComponent<engine::WorldText>()) {
        base_ = t->color;
        text = t->text;
    }
}

void DamagePopup::Setup(std::int64_t damageAmount) {
    auto* t = GetComponent<engine::WorldText>();
    if (damageAmount != 0) {
        text = std::to_string(damageAmount);
        textColor = engine::Color::Bytes(255, 255, 255, 255);
    } else {
        textColor = kBlockColor;
    }
    disappearTimer = DISAPPEAR_TIMER_MAX;
    sortingOrder() += 1;
    if (t) {
        t->text = text;
        t->sortingOrder = sortingOrder();
    }
    moveVector = {0.0f, 3.0f};
    Apply();
}

void DamagePopup::Apply() {
    // The template's own colour (orange for a critical hit, red for a deadly one) is tinted
    // by textColor, so white keeps it and the block colour shows on a white template.
    if (auto* t = GetComponent<engine::WorldText>()) t->color = Tint(base_, textColor);
}

void DamagePopup::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform& tr = gameObject().transform();
    tr.SetPosition(tr.position() + moveVector * dt);
    // Takes away a share of the current speed, not a fixed amount: at a step of 0.02 s, 3 becomes
    // 2.52, then about 2.12. The whole rise therefore nears 3 / 8 = 0.375 units and never turns
    // downward at such steps.
    moveVector -= moveVector * 8.0f * dt;
    disappearTimer -= dt;
    if (disappearTimer < 0.0f) {
        // Alpha loses 3 per second, so a number that starts opaque is gone about a third of a
        // second after the timer runs out.
        textColor.a -= 3.0f * dt;
        Apply();
        if (textColor.a < 0.0f) {
            // This component sits on a child of the copy, so the parent has to go; destroying only
            // this object would leave an empty copy behind for every hit.
            engine::GameObject* root = gameObject().parent() ? gameObject().parent() : &gameObject();
            engine::GameObject::Destroy(root);
        }
    }
}

}  // namespace world
