/*
 * Turns a MonsterKind into an inactive tree of objects that can be copied into the world. Build by
 * name looks the kind up and passes it to the other Build, which registers the animation sets
 * first and then adds the picture, physics, body, shadow, HP bar, Monster values and movement,
 * with attack objects for a boss. Monster_Hp finds its parts by child position and Monster_Boss
 * finds its attack objects by name, so the order and names of the children are part of the
 * contract. Two things outlive a single build: the engine's record of registered set names and the
 * drop template kept in its container.
 */
#include "world/MonsterTemplates.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "art/monsters/MonsterArt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "world/Monster.h"
#include "world/MonsterKinds.h"
#include "world/Monster_Attack.h"
#include "world/Monster_Body.h"
#include "world/Monster_Boss.h"
#include "world/Monster_Hp.h"
#include "world/Monster_Level.h"
#include "world/Monster_Move.h"
#include "world/Spawn.h"
#include "world/WorldLayers.h"

namespace world {

namespace {

using nlohmann::json;

/// Mass of an ordinary monster's body, kilograms (a boss sets its own).
constexpr float kMonsterMass = 1.6f;

/// The engine service remembering which animation sets were already made.
struct BuiltAnimations {
    // Full set names, monster and attack sets alike, such as "Controller/Monster/Monster_0". The
    // record belongs to the engine service, so another engine starts with an empty one and
    // registers its sets again.
    std::set<std::string> names;
};

// Describes one animation state. Frame names are prefix, pose, underscore and index: prefix
// "Monster/Monster_0/", pose "walk" and 2 frames give "Monster/Monster_0/walk_0" and
// "Monster/Monster_0/walk_1".
json State(const std::string& name, float length, bool loop, const std::string& prefix, const std::string& pose,
           int frames) {
    json f = json::array();
    for (int i = 0; i < frames; ++i) f.push_back(prefix + pose + "_" + std::to_string(i));
    return {{"name", name}, {"length", length}, {"loop", loop}, {"frames", f}};
}

json Bool(const std::string& name) { return {{"name", name}, {"type", "bool"}}; }

json When(const std::string& parameter, bool is) { return {{"parameter", parameter}, {"is", is}}; }

// Needs a current engine, which EnsureAnimations checks before it gets here.
void AddSet(const json& doc) {
    engine::Engine::Current().animation().Add(doc, "code:" + doc.value("name", std::string()));
}

// Sets the layer outright, so a child made without a layer argument ends on layer 0 whatever layer
// its parent has.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent, int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(layer);
    return go;
}

/// The one field-drop template of a container, kept under an inactive holder so it never
/// runs itself; copies are made active.
engine::GameObject* DropTemplate(engine::GameObject* container) {
    engine::GameObject* holder = container ? container->FindChild("DropTemplates") : nullptr;
    if (!holder) {
        holder = engine::GameObject::Create("DropTemplates", container);
        holder->SetActive(false);
    }
    // The first child is the template, so later monsters of the same container reuse it. While the
    // holder is still empty the file is read again on the next call.
    if (holder->childCount() > 0) return holder->GetChild(0);
    engine::ContentErrors errors;
    const std::string file = "prefabs/item_drop.json";
    json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
    engine::GameObject* made = nullptr;
    // A null document skips the build and the function returns null, but the collected errors are
    // still reported below.
    if (!doc.is_null()) {
        engine::ContentReader reader(doc, file, "", errors);
        made = engine::SceneLoader::BuildObject(reader, holder, errors);
        reader.ReportUnused();
    }
    errors.Report();
    return made;
}

// Monster_Hp finds these parts by position: Panel is the bar's first child, and inside it Back,
// Fill and Level are children 0, 1 and 2. The sorting orders 40 to 42 fill one block of three, the
// step by which Monster_Hp::TakeLayer raises a whole bar.
void BuildHpBar(engine::GameObject* root, const MonsterKind& kind) {
    engine::GameObject* bar = Child("HpBar", root);
    // Above the picture, whose height follows the kind's size.
    bar->transform().SetLocalPosition({0.0f, 0.3f * kind.look.size + 0.05f});
    engine::GameObject* panel = Child("Panel", bar);
    auto* back = Child("Back", panel)->AddComponent<engine::SpriteRenderer>();
    back->SetSprite("Combat/HpBarBack");
    back->sortingOrder = 40;
    auto* fill = Child("Fill", panel)->AddComponent<engine::SpriteRenderer>();
    fill->SetSprite("Combat/HpBarFill");
    fill->sortingOrder = 41;
    engine::GameObject* levelObject = Child("Level", panel);
    levelObject->transform().SetLocalPosition({0.0f, 0.2f});
    auto* label = levelObject->AddComponent<engine::WorldText>();
    // Monster_Hp::Awake writes this text again from the Monster's own level, so a copy whose level
    // was changed before it wakes shows the right number.
    label->text = "Lv." + std::to_string(kind.lv);
    label->fontSize = 16;
    label->bold = true;
    label->color = engine::Color::Bytes(255, 236, 160);
    label->outline = 2;
    label->outlineColor = engine::Color::Bytes(20, 16, 30, 230);
    label->sortingOrder = 42;
    levelObject->AddComponent<Monster_Level>();
    bar->AddComponent<Monster_Hp>();
}

// Makes at most three attack objects, numbered like kind.attacks. Monster_Boss::Start looks for
// the names "MonsterAttack 0" to "MonsterAttack 2" when it has no links, and AttackSkill then
// copies the objects.
void BuildAttacks(engine::GameObject* root, const MonsterKind& kind) {
    for (int n = 0; n < static_cast<int>(kind.attacks.size()) && n < 3; ++n) {
        const art::BossAttackLook& look = kind.attacks[n];
        const std::string name = "MonsterAttack " + std::to_string(n);
        engine::GameObject* attack = Child(name, root, kLayerMonsterAttack);
        // Needs its own off switch besides the root's: otherwise it would wake together with the
        // boss, play its sound and destroy itself after one run of its animation.
        attack->SetActive(false);
        auto* sprite = attack->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("MonsterAttack/" + kind.name + "/" + std::to_string(n) + "_0");
        sprite->sortingOrder = 30;
        attack->AddComponent<engine::Animator>()->SetController("Controller/MonsterAttack/" + kind.name + "/" +
                                                                std::to_string(n));
        // A starting value; Monster_Boss::AttackSkill overwrites it on the copy with the boss's
        // attack at that moment.
        attack->AddComponent<Monster_Attack>()->attack = kind.attack;
        // The hit box carries the move's name, so the hit effect can tell "MonsterAttack 1".
        engine::GameObject* box = Child(name, attack, kLayerMonsterAttack);
        // The offset is in units before scaling, because AttackSkill multiplies the copy's scale
        // by bossSize.
        box->transform().SetLocalPosition({0.0f, BossAttackMiddle(kind, n)});
        auto* collider = box->AddComponent<engine::BoxCollider2D>();
        collider->SetSize(look.size);
        collider->SetIsTrigger(true);
    }
}

}  // namespace

// Works backwards from where the hit box should end up in the world: takes off the height at which
// the object is made, then divides by the boss's scale, which the copy gets later. The first test
// guards both the index into attacks and that division.
float BossAttackMiddle(const MonsterKind& boss, int n) {
    if (n < 0 || n >= static_cast<int>(boss.attacks.size()) || boss.bossSize <= 0.0f) return 0.0f;
    // World units: the top of every map's lowest floor (the arena's ground), the middle of
    // the character band the high move aims at (both upper floors' characters inside), and
    // the placement of the attack objects above the boss's middle.
    constexpr float kGroundTop = -3.18f;
    constexpr float kHighBandMiddle = 4.98f;
    constexpr float kAbove = 1.0f;
    constexpr float kHighAbove = 11.62f;
    const float s = boss.bossSize;
    const float feet = art::kMonsterFeetBelowOrigin * boss.look.size * s;  // below the boss's middle
    const float half = boss.attacks[static_cast<std::size_t>(n)].size.y * 0.5f;
    // Example with feet 1.8, scale 2 and a box 3 high: (-1.8 - 1) / 2 + 1.5 = 0.1. In the world
    // the middle is then 1 + 0.2 = 1.2 above the boss's middle, and the half height of 3 puts the
    // bottom at -1.8, level with the feet.
    if (n < 2) return (-feet - kAbove) / s + half;
    // World height of the high move's object when the boss stands on the ground. With feet 1.8 and
    // scale 2 it is 11.24, so the result is (4.98 - 11.24) / 2 = -3.13.
    const float made = kGroundTop + feet + kAbove + kHighAbove;
    return (kHighBandMiddle - made) / s;
}

// Registers a set the first time its name is seen; a later call with the same kind name changes
// nothing, even if the kind's values differ.
void MonsterTemplates::EnsureAnimations(const MonsterKind& kind) {
    if (!engine::Engine::HasCurrent()) return;
    auto& built = engine::Engine::Current().Service<BuiltAnimations>().names;
    const std::string setName = "Controller/Monster/" + kind.name;
    // The insert both tests and marks the name: second is true only when the name was not there
    // yet.
    if (built.insert(setName).second) {
        const std::string prefix = "Monster/" + kind.name + "/";
        json params = json::array({Bool("Damage"), Bool("Walk")});
        json states =
            json::array({State("Idle", 1.0f, true, prefix, "idle", 2), State("Walk", 0.5f, true, prefix, "walk", 2),
                         State("Damage", 0.5f, false, prefix, "damage", 1)});
        // Walk and Damage both return through Idle, so a monster hit while walking passes Idle
        // before it walks again. Damage is left when its flag falls, which Monster_Body::Stagger
        // brings about.
        json transitions = json::array({
            {{"from", "Any"}, {"to", "Damage"}, {"conditions", json::array({When("Damage", true)})}},
            {{"from", "Damage"}, {"to", "Idle"}, {"conditions", json::array({When("Damage", false)})}},
            {{"from", "Idle"}, {"to", "Walk"}, {"conditions", json::array({When("Walk", true)})}},
            {{"from", "Walk"}, {"to", "Idle"}, {"conditions", json::array({When("Walk", false)})}},
        });
        if (kind.boss) {
            for (const char* a : {"Attack_1", "Attack_2"}) {
                // Index 7 is the digit after the seven characters of "Attack_".
                const std::string pose = a[7] == '1' ? "attack1" : "attack2";
                params.push_back(Bool(a));
                states.push_back(State(a, 0.9f, false, prefix, pose, 2));
                // The second condition keeps an attack from starting while the Damage flag is up.
                transitions.push_back(
                    {{"from", "Any"}, {"to", a}, {"conditions", json::array({When(a, true), When("Damage", false)})}});
                // The way back to Idle waits for the flag, which Monster_Boss::Update clears once
                // the animation has played through.
                transitions.push_back({{"from", a}, {"to", "Idle"}, {"conditions", json::array({When(a, false)})}});
            }
        }
        AddSet({{"name", setName},
                {"parameters", params},
                {"states", states},
                {"transitions", transitions},
                {"default", "Idle"}});
    }
    // The same limit of three as in BuildAttacks, so an attack object's controller name has a set
    // behind it.
    for (int n = 0; kind.boss && n < static_cast<int>(kind.attacks.size()) && n < 3; ++n) {
        const std::string name = "Controller/MonsterAttack/" + kind.name + "/" + std::to_string(n);
        if (!built.insert(name).second) continue;
        const std::string prefix = "MonsterAttack/" + kind.name + "/";
        // One state that does not loop, so its normalized time can pass 1, the mark at which
        // Monster_Attack removes the object.
        AddSet({{"name", name},
                {"states", json::array({State("Play", kind.attacks[n].length, false, prefix, std::to_string(n), 4)})},
                {"default", "Play"}});
    }
}

engine::GameObject* MonsterTemplates::Build(const std::string& kind, engine::GameObject* parent) {
    const MonsterKind* k = MonsterKinds::Get().Find(kind);
    if (!k) {
        engine::Log::Warning("no monster kind named \"" + kind + "\"");
        return nullptr;
    }
    return Build(*k, parent);
}

// Sets are registered before the Animator is given a controller name.
engine::GameObject* MonsterTemplates::Build(const MonsterKind& kind, engine::GameObject* parent) {
    EnsureAnimations(kind);
    engine::GameObject* root = engine::GameObject::Create(kind.name, parent);
    // Switched off before the first component is added, so a half-built monster does not run.
    root->SetActive(false);
    root->SetLayer(kLayerMonsterRoot);
    const float size = kind.look.size;

    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("Monster/" + kind.name + "/idle_0");
    sprite->sortingOrder = 5;
    auto* rb = root->AddComponent<engine::Rigidbody2D>();
    rb->SetFreezeRotation(true);
    rb->SetGravityScale(1.5f);
    // Heavy enough that the sword's push (an impulse of 2) nudges it back a little and
    // leaves it within the blade's reach for the next swing; at a mass of 1 it slid a third
    // of a unit, past the reach, and the next swing cut the air.
    rb->SetMass(kMonsterMass);
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    // The solid box that stands on the ground, apart from the body's hit box. A size of 2 gives
    // 1.1 by 1.8.
    box->SetSize({0.55f * size, 0.9f * size});
    root->AddComponent<engine::Animator>()->SetController("Controller/Monster/" + kind.name);

    // The body the sword hits: the first child.
    engine::GameObject* bodyObject = Child("Body", root, kLayerMonsterBody);
    // Must stay the first child: Monster_Hp::Awake takes the Monster_Body from child 0.
    bodyObject->AddComponent<Monster_Body>();
    auto* hitBox = bodyObject->AddComponent<engine::BoxCollider2D>();
    hitBox->SetSize({0.6f * size, 0.8f * size});
    hitBox->SetIsTrigger(true);

    // A soft shadow under the feet: the second child.
    engine::GameObject* shadow = Child("Shadow", root);
    // Half the height of the root's box, so the shadow lies at its lower edge: 0.9 below the
    // middle for a size of 2.
    shadow->transform().SetLocalPosition({0.0f, -0.45f * size});
    auto* shadowSprite = shadow->AddComponent<engine::SpriteRenderer>();
    shadowSprite->SetSprite("Combat/Shadow");
    shadowSprite->sortingOrder = 4;

    // The HP bar: the third child.
    BuildHpBar(root, kind);

    auto* m = root->AddComponent<Monster>();
    m->lv = kind.lv;
    m->attack = kind.attack;
    m->hp_Max = kind.hp_Max;
    m->hp = kind.hp_Max;
    m->dropExp = kind.dropExp;
    m->dropCoin = kind.dropCoin;
    m->dropItemNum = kind.dropItemNum;
    m->dieSound = kind.dieSound;
    // Drops go beside the monster, never under it: it is deactivated when it fades.
    engine::GameObject* container = parent;
    // Under a Spawn the drops go one level higher, beside the spawn itself, so spawns with the
    // same parent share one drop template.
    if (parent && parent->GetComponent<Spawn>() && parent->parent()) container = parent->parent();
    m->itemParent = container;
    m->coin = DropTemplate(container);

    root->AddComponent<Monster_Move>()->move_speed = kind.move_speed;
    if (kind.boss) {
        // The scale is stored, not applied; Monster_Boss::Start enlarges the body.
        root->AddComponent<Monster_Boss>()->bossSize = kind.bossSize;
        BuildAttacks(root, kind);
    }
    return root;
}

}  // namespace world
