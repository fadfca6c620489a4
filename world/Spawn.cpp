#include "world/Spawn.h"

#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "run/GameManager.h"
#include "world/Monster.h"
#include "world/MonsterTemplates.h"

namespace world {

void Spawn::Load(const engine::ContentReader& r) {
    kind = r.GetName("monster", "monster kind", kind);
    maxCount = r.GetInt("maxCount", maxCount);
    if (maxCount < 0) {
        r.Error("maxCount must not be negative");
        maxCount = 0;
    }
}

float Spawn::SpawnX() {
    return transform().position().x + static_cast<float>(core::Random::RangeInclusive(-kSpread, kSpread));
}

void Spawn::Start() {
    // The template lives under the spawner, inactive, so copies start from the kind's
    // values and the template itself never fights.
    if (!monster && !kind.empty()) monster = MonsterTemplates::Build(kind, &gameObject());
    engine::GameObject* original = monster.Get();
    if (!original) return;
    const float y = transform().position().y;
    monsters.clear();
    for (std::int32_t i = 0; i < maxCount; ++i) {
        engine::GameObject* copy =
            engine::GameObject::Instantiate(*original, engine::Vec2{SpawnX(), y}, 0.0f, &gameObject());
        copy->SetActive(true);
        monsters.emplace_back(copy);
        count += 1;
    }
}

void Spawn::Update() {
    if (!monster || !sw || count >= maxCount) return;
    // The spacing of later runs is drawn once, when the schedule is made.
    const float first = core::Random::Value(kFirstMin, kFirstMax);
    const float every = core::Random::Value(kEveryMin, kEveryMax);
    schedule_ = InvokeRepeating([this] { CreateEnemy1(); }, first, every);
    sw = false;
}

void Spawn::CreateEnemy1() {
    if (count >= maxCount) {
        StopCoroutine(schedule_);
        schedule_ = {};
        sw = true;
        return;
    }
    const float y = transform().position().y;
    // The rare monster: about 7 runs in 10,000. It is not pooled and does not raise the
    // count, but it lowers the count when it dies (its parent is this spawner).
    const float draw = core::Random::Value(kRareLow, kRareHigh);
    if (draw < kRareBelow) {
        const run::GameManager* game = run::GameManager::Instance();
        if (game && game->monster_0) {
            engine::GameObject* rare =
                engine::GameObject::Instantiate(*game->monster_0, engine::Vec2{SpawnX(), y}, 0.0f, &gameObject());
            rare->SetActive(true);
        }
    }
    for (const engine::Ref<engine::GameObject>& pooled : monsters) {
        engine::GameObject* m = pooled.Get();
        if (!m || m->activeSelf()) continue;
        m->transform().SetPosition({SpawnX(), y});
        m->SetActive(true);
        if (Monster* life = m->GetComponent<Monster>()) life->Reborn();
        count += 1;
        break;
    }
}

}  // namespace world
