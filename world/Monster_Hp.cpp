/*
 * Shows a monster's HP and level above it. Awake finds the panel, the fill and the body by child
 * position, Start cancels the monster's scale and picks a drawing layer, and the Refresh coroutine
 * then shows or hides the panel at the end of each frame, following the body's hpVisible. Update
 * keeps a visible bar from being mirrored when the monster turns.
 */
#include "world/Monster_Hp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "world/Monster.h"
#include "world/Monster_Body.h"

namespace world {

namespace {

const Monster* MonsterOf(const engine::GameObject& bar) {
    const engine::GameObject* m = bar.parent();
    return m ? m->GetComponent<Monster>() : nullptr;
}

}  // namespace

void Monster_Hp::Awake() {
    engine::GameObject& self = gameObject();
    // References that are already set are kept; the child positions serve as a fallback and match
    // the order in which MonsterTemplates builds the bar.
    if (!monsterHpBarPanel && self.childCount() > 0) monsterHpBarPanel = self.GetChild(0);
    engine::GameObject* panel = monsterHpBarPanel.Get();
    if (!monsterHp && panel && panel->childCount() > 1) monsterHp = panel->GetChild(1);
    if (!monster_Body && self.parent() && self.parent()->childCount() > 0)
        monster_Body = self.parent()->GetChild(0)->GetComponent<Monster_Body>();
    // The level label is the third child of the panel.
    if (panel && panel->childCount() > 2) {
        if (auto* label = panel->GetChild(2)->GetComponent<engine::WorldText>()) {
            if (const Monster* m = MonsterOf(self)) label->text = "Lv." + std::to_string(m->lv);
        }
    }
}

void Monster_Hp::Start() {
    const engine::GameObject* m = gameObject().parent();
    localScale = m ? m->transform().localScale().x : 1.0f;
    // Zero would break the divisions here and in Scale.
    if (localScale == 0.0f) localScale = 1.0f;
    // The size alone is kept, since Scale works out the facing from the parent's current sign. A
    // monster of scale 2 gets a bar of scale 0.5, so the bar keeps its normal size.
    localScale = std::fabs(localScale);
    gameObject().transform().SetLocalScale({1.0f / localScale, 1.0f / localScale});
    TakeLayer();
    if (engine::GameObject* panel = monsterHpBarPanel.Get()) panel->SetActive(false);
    Reborn();
}

namespace {
// The next bar layer to hand out; one count per engine, so every run deals them alike.
struct BarLayers {
    int next = 0;
};
}  // namespace

// Gives the bar its own block of three sorting orders, so overlapping bars do not mix their parts.
// With next at 2 the orders 40, 41 and 42 become 46, 47 and 48. It adds to the present order, so
// calling it twice would raise the bar twice; that is why it sits in Start and not in Reborn.
void Monster_Hp::TakeLayer() {
    engine::GameObject* panel = monsterHpBarPanel.Get();
    if (!panel) return;
    int& next = engine::Engine::Current().Service<BarLayers>().next;
    const int raise = 3 * next;
    // After kBarLayers bars the blocks are dealt out again from the first.
    next = (next + 1) % kBarLayers;
    for (const auto& part : panel->children()) {
        if (auto* picture = part->GetComponent<engine::SpriteRenderer>()) picture->sortingOrder += raise;
        if (auto* label = part->GetComponent<engine::WorldText>()) label->sortingOrder += raise;
    }
}

// Hides the bar and restarts the refresh; the old coroutine is stopped first so that two loops
// never run side by side.
void Monster_Hp::Reborn() {
    if (engine::GameObject* panel = monsterHpBarPanel.Get()) panel->SetActive(false);
    StopCoroutine(refresh_);
    refresh_ = StartCoroutine(Refresh());
}

engine::Task Monster_Hp::Refresh() {
    for (;;) {
        // Waiting for the end of the frame lets the bar take in hits dealt during that frame's
        // updates.
        co_await engine::WaitForEndOfFrame{};
        const Monster_Body* body = monster_Body.Get();
        const bool shown = body && body->hpVisible;
        // A hidden bar is not kept up to date: it is filled on the frame it shows again.
        const Monster* m = shown ? MonsterOf(gameObject()) : nullptr;
        if (m) HpBar(static_cast<double>(m->hp), static_cast<double>(m->hp_Max));
        if (engine::GameObject* panel = monsterHpBarPanel.Get(); panel && panel->activeSelf() != shown)
            panel->SetActive(shown);
    }
}

// Draws value as a share of maxValue, held between 0 and 1, with an empty bar when the maximum is
// not above zero. 30 of 120 gives 0.25: the fill's middle moves left by 0.375 of the width, so its
// left edge stays at half the width from the centre.
void Monster_Hp::HpBar(double value, double maxValue) {
    engine::GameObject* fill = monsterHp.Get();
    if (!fill) return;
    const float share = maxValue > 0.0 ? static_cast<float>(std::clamp(value / maxValue, 0.0, 1.0)) : 0.0f;
    // The fill picture is as wide as the bar; it shrinks toward the bar's left end.
    fill->transform().SetLocalScale({share, 1.0f});
    fill->transform().SetLocalPosition({-kWidth * 0.5f * (1.0f - share), 0.0f});
}

void Monster_Hp::Update() {
    engine::GameObject* panel = monsterHpBarPanel.Get();
    if (panel && panel->activeSelf()) Scale();
}

void Monster_Hp::Scale() {
    const engine::GameObject* m = gameObject().parent();
    const bool left = m && m->transform().localScale().x < 0.0f;
    // A negative sign cancels the parent's mirroring, so the level text stays readable: a parent
    // at -2 and a bar at -0.5 give 1.
    gameObject().transform().SetLocalScale({(left ? -1.0f : 1.0f) / localScale, 1.0f / localScale});
}

}  // namespace world
