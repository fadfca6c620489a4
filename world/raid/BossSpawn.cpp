/*
 * Builds a template for each listed kind, then places a copy of the one BossRaid chose and puts
 * its name on the boss bar. The choice is read once, in Start, so spawnTarget must be set before
 * the arena starts.
 */
#include "world/raid/BossSpawn.h"

#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentNames.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Text.h"
#include "world/Boss_HP.h"
#include "world/MonsterTemplates.h"
#include "world/raid/BossRaid.h"

namespace world {

void BossSpawn::Load(const engine::ContentReader& r) {
    kinds_ = r.GetStrings("boss");
    if (kinds_.size() != kBosses) r.Error("boss needs " + std::to_string(kBosses) + " kinds");
    // Kind names can only be checked against a running engine; without one, only the count is.
    if (!engine::Engine::HasCurrent()) return;
    const engine::ContentNames& names = engine::Engine::Current().Service<engine::ContentNames>();
    for (const std::string& kind : kinds_)
        if (!names.Accepts("monster kind", kind)) r.KeyError("boss", "no monster kind \"" + kind + "\"");
}

void BossSpawn::Start() {
    boss.clear();
    // One slot per kind, in order, so that spawnTarget can serve directly as the index.
    for (const std::string& kind : kinds_) boss.emplace_back(MonsterTemplates::Build(kind, &gameObject()));
    const BossRaid* raid = BossRaid::Instance();
    // Without a raid object the arena falls back to boss 0.
    const int target = raid ? raid->spawnTarget : 0;
    if (target < 0 || target >= static_cast<int>(boss.size())) return;
    engine::GameObject* original = boss[static_cast<std::size_t>(target)].Get();
    if (!original) return;
    engine::GameObject* copy = engine::GameObject::Instantiate(*original, engine::Vec2{5.0f, 0.0f}, 0.0f, &gameObject());
    // The templates are inactive, so the copy has to be switched on.
    copy->SetActive(true);
    spawned = copy;
    // The screen's boss bar carries the boss's name instead of the plain "BOSS".
    const Boss_HP* bar = Boss_HP::Find();
    engine::GameObject* name = bar ? bar->gameObject().FindChild("BossName") : nullptr;
    if (auto* label = name ? name->GetComponent<engine::ui::Text>() : nullptr; label && raid) {
        const RaidBoss& look = raid->Boss(target);
        const std::string& shown = core::PlayerLanguage::Pick(look.name_K, look.name_E);
        // An empty name leaves the bar's own text in place.
        if (!shown.empty()) label->text = shown;
    }
}

}  // namespace world
