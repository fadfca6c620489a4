/*
 * Ties the live character to its saved record. Each frame Update first runs Stat, which may raise
 * the level and then rebuilds the derived values through Derive, WornTotals and
 * PlayerStats::Compute; the death check, regeneration and game-over countdown follow and rely on
 * that result. HP, MP, experience and level live in the Database, while maxima, bonuses and the
 * `life` flag live here. Changes are written with the DataSave calls and then committed with
 * DataSaving.
 */
#include "player/Player.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/WornItems.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "player/CastLock.h"
#include "player/LevelTable.h"
#include "player/Pet.h"
#include "player/Player_Move.h"
#include "player/ProgressLog.h"
#include "run/EventMaps.h"
#include "run/GameManager.h"
#include "run/ProgressCounter.h"
#include "ui/PanelManager.h"
#include "ui/Sfx.h"
#include "world/Boss_HP.h"
#include "world/GameAssets.h"

namespace player {

/// The engine service holding the registered character.
struct Player::Shared {
    // Kept as a service of the current engine instead of a static, so the registration belongs to
    // that engine.
    engine::Ref<Player> instance;
};

Player* Player::Instance() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().Service<Shared>().instance.Get();
}

void Player::Load(const engine::ContentReader& r) {
    r.GetLink("levelUp", levelUp);
    // The count is checked only when the key is present; without it the links stay as they are,
    // and PetSpawn returns null for a pet whose template is missing.
    if (r.Has("pet") && r.GetLinks("pet", pet) != kPets) r.Error("\"pet\" needs three templates, pet 1 first");
}

void Player::Awake() {
    Shared& shared = engine::Engine::Current().Service<Shared>();
    // The test against `this` keeps the registered character from removing itself should Awake run
    // on it again. The early return also keeps a copy from taking over the registration.
    if (Player* current = shared.instance.Get(); current && current != this) {
        // Hidden at once so that the copy never draws or touches anything.
        gameObject().SetActive(false);
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    shared.instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    PlayerImage();
}

void Player::Start() {
    // Must come before the first death check in Update: `life` starts true, so a record saved with
    // HP 0 would otherwise count as a fresh death and pay the penalty again.
    Recover();
    Pet();
}

void Player::Pet() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    // Only a flag of exactly 1 means owned. All owned pets start on the character's own position.
    for (int i = 0; i < kPets; ++i)
        if (db->pet[static_cast<std::size_t>(i)] == 1) PetSpawn(i, gameObject().transform().position());
}

engine::GameObject* Player::PetSpawn(int index, engine::Vec2 at) {
    if (index < 0 || index >= kPets) return nullptr;
    const engine::GameObject* original = pet[static_cast<std::size_t>(index)].Get();
    run::GameManager* game = run::GameManager::Instance();
    if (!original) return nullptr;
    // Under the game manager's object, which survives map changes: the pet goes along.
    engine::GameObject* copy = engine::GameObject::Instantiate(*original, at, 0.0f, game ? &game->gameObject() : nullptr);
    // A template may be kept inactive, and its copy would then start inactive as well.
    if (copy && !copy->activeSelf()) copy->SetActive(true);
    return copy;
}

engine::GameObject* Player::LivePet(int index) {
    if (index < 0 || index >= kPets) return nullptr;
    // Index 1 looks for "Pet_2(Clone)", so this depends on the templates being named Pet_1 to
    // Pet_3 and on the suffix that copies receive. Renaming a template would make its pet look
    // absent and allow a second one.
    const std::string name = "Pet_" + std::to_string(index + 1) + "(Clone)";
    for (player::Pet* p : engine::GameObject::FindObjectsOfType<player::Pet>())
        if (p->gameObject().name() == name && !p->gameObject().destroyPending()) return &p->gameObject();
    return nullptr;
}

void Player::Update() {
    // Runs before the death check, so a level-up in the same frame can refill HP that had reached
    // 0.
    Stat();
    persistence::Database* db = persistence::Database::Instance();
    if (db && life && db->Hp() <= 0) {
        // Cleared first so that this branch runs once per death, not on every frame that HP stays
        // at 0.
        life = false;
        // A last hit may take HP below zero; -15 is brought to 0 before it is saved.
        db->SetHp(0);
        db->DataSaveSlot("Hp", 0);
        db->DataSaving();
        Death();
    }
    const float dt = engine::Time::deltaTime();
    regenTimer_ += dt;
    if (regenTimer_ >= kRegenSeconds) {
        // Subtracting keeps the overshoot: at 10.02 s the next interval starts at 0.02, so ticks
        // do not drift with the frame rate.
        regenTimer_ -= kRegenSeconds;
        Regenerate();
    }
    // Death sets this to 2 s and the countdown starts in that same frame. Passing below zero opens
    // the panel once, because the negative value then closes the outer test.
    if (gameOverTimer_ >= 0.0f) {
        gameOverTimer_ -= dt;
        if (gameOverTimer_ < 0.0f) {
            if (ui::PanelManager* panels = ui::PanelManager::Instance()) panels->ClickPanel("gameOverPanel");
        }
    }
}

void Player::ExpSetting() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    const int lv = db->Lv();
    // Outside the table both fields keep their former values. `exp_Max` starts at 0, so at level 0
    // an experience of 0 would already reach it, which is why Stat checks the table separately.
    if (auto need = LevelTable::ExpMax(lv)) exp_Max = *need;
    if (auto balance = LevelTable::LvBalance(lv)) lvBalance = *balance;
}

void Player::Stat() {
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    // Needed first: the level-up test below reads `exp_Max`, and Derive reads `lvBalance`.
    ExpSetting();
    const persistence::MaxCount* limits = persistence::MaxCount::Instance();
    const std::int32_t levelExp = limits ? limits->levelExp : LevelTable::kLastLevel;
    // Only levels of the table level up: a record not loaded yet (level 0) must not.
    const bool inTable = LevelTable::ExpMax(db->Lv()).has_value();
    if (inTable && db->Exp() >= exp_Max && db->Lv() < levelExp) {
        // The refill uses the old level's maxima; make sure they exist on the first frame.
        if (hp_Max == 0) Derive(*db, limits);
        LevelUp();
    }
    // Repeated after a level-up so that the clamp below uses the new level's maxima, not the old
    // ones.
    Derive(*db, limits);
    // The clamp only lowers. With a maximum rising from 100 to 110, the refill of 200 ends as 110.
    if (db->Hp() > hp_Max) db->SetHp(hp_Max);
    if (db->Mp() > mp_Max) db->SetMp(mp_Max);
}

void Player::Derive(const persistence::Database& db, const persistence::MaxCount* limits) {
    // MagicStat only adds, so without this reset the sums would grow on every frame.
    magicAttack = magicDefense = magicHp = magicMp = magicSpeed = magicAvoid = 0;
    magicCrit = magicCritDamage = magicSkillDamage = magicExp = magicCoin = magicDrop = 0;
    StatInputs in;
    in.total = WornTotals();  // also adds the magic options
    in.lv = db.Lv();
    in.lvBalance = lvBalance;
    // Read after WornTotals has filled the sums. The order is that of the kinds in MagicStat, kind
    // 1 first, and the two lists must change together.
    in.magic = {magicAttack, magicDefense,    magicHp,          magicMp,  magicSpeed, magicAvoid,
                magicCrit,   magicCritDamage, magicSkillDamage, magicExp, magicCoin,  magicDrop};
    in.pet = db.pet;
    // Without a MaxCount object the default caps apply.
    ApplyStats(PlayerStats::Compute(in, limits ? StatCaps::From(*limits) : StatCaps{}));
}

std::array<std::int32_t, items::ItemType::kEquipmentSlots> Player::WornTotals() {
    std::array<std::int32_t, items::ItemType::kEquipmentSlots> total{};
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return total;
    for (int position = 0; position < items::ItemType::kEquipmentSlots; ++position) {
        const items::Items* item = items::WornItem(store->itemList, items::ItemType::OfEquipmentSlot(position));
        // An empty slot keeps its total of 0 and adds no magic options.
        if (!item) continue;
        total[static_cast<std::size_t>(position)] = item->TotalStat();
        MagicStat(item->magicType1, item->magicVal1);
        MagicStat(item->magicType2, item->magicVal2);
        MagicStat(item->magicType3, item->magicVal3);
    }
    return total;
}

void Player::MagicStat(std::int32_t var, std::int32_t val) {
    // The position in this table is the kind minus one: kind 7 reaches index 6, `magicCrit`.
    std::int32_t* sums[] = {&magicAttack, &magicDefense,    &magicHp,          &magicMp,  &magicSpeed, &magicAvoid,
                            &magicCrit,   &magicCritDamage, &magicSkillDamage, &magicExp, &magicCoin,  &magicDrop};
    if (var >= 1 && var <= 12) *sums[var - 1] += val;
}

void Player::ApplyStats(const PlayerStats& s) {
    attack = s.attack;
    defense = s.defense;
    hp_Max = s.hp_Max;
    mp_Max = s.mp_Max;
    speed = s.speed;
    avoid = s.avoid;
    crit = s.crit;
    critDamage = s.critDamage;
    deadly = s.deadly;
    skillDamage = s.skillDamage;
    exp = s.exp;
    coin = s.coin;
    drop = s.drop;
}

void Player::LevelUp() {
    // Used without a null check, so callers must have made sure that a record exists, as Stat
    // does.
    persistence::Database* db = persistence::Database::Instance();
    // Surplus experience is not carried over.
    db->SetExp(0);
    db->DataSaveSlot("Exp", std::string("0"));
    db->SetLv(db->Lv() + 1);
    db->DataSaveSlot("Lv", db->Lv());
    // Twice the old maxima; the clamp of this same frame brings both to the new maxima.
    db->SetHp(2 * hp_Max);
    db->SetMp(2 * mp_Max);
    // Saves the refill as it stands before Stat's clamp; a value above the maximum is lowered
    // again by Stat after loading.
    db->DataSaveSlot("Hp", db->Hp());
    db->DataSaveSlot("Mp", db->Mp());
    run::ProgressCounter::LevelGained();
    db->DataSaving();
    // The scene may name its own template; otherwise the hunting ground's combat assets hold it.
    if (!levelUp) {
        // The template found is kept in `levelUp`, so later level-ups skip this lookup.
        if (const world::GameAssets* assets = world::GameAssets::Instance()) levelUp = assets->levelUpEffect.Get();
    }
    if (const engine::GameObject* effect = levelUp.Get()) {
        // Made as a child of the character, so the effect moves along with it.
        engine::GameObject* copy =
            engine::GameObject::Instantiate(*effect, gameObject().transform().position(), 0.0f, &gameObject());
        if (copy) copy->SetActive(true);
        levelUpTemp = copy;
    }
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayLvUp();
    levelupSkill = true;
    // Neither call waits for an answer; both do nothing when the services are absent.
    ProgressLog::SendLevelUp(db->slot, db->Lv());
    if (db->Lv() >= ProgressLog::kFirstLoggedLevel && db->Lv() <= ProgressLog::kLastLoggedLevel) {
        // `attack` is still the value derived for the previous level here, since Stat calls Derive
        // only after this method returns.
        ProgressLog::Write(attack);
    }
    // Brings `exp_Max` and `lvBalance` to the new level before Stat derives the values again.
    ExpSetting();
}

void Player::Regenerate() {
    persistence::Database* db = persistence::Database::Instance();
    if (!db || !life) return;
    // A tick that falls into a cast, an attack or a dash is lost, not postponed: Update has
    // already taken the ten seconds off the timer.
    if (CastLock::Casting()) return;
    if (const Player_Move* mover = Player_Move::Instance(); mover && (mover->attack || mover->isDashing)) return;
    // At level 20 this adds 20 to each. The sum may pass the maximum, also in what is saved, until
    // Stat clamps it on the next frame.
    db->SetHp(db->Hp() + db->Lv());
    db->SetMp(db->Mp() + db->Lv());
    db->DataSaveSlot("Hp", db->Hp());
    db->DataSaveSlot("Mp", db->Mp());
    db->DataSaving();
}

world::HitterStats Player::Hitter() const {
    world::HitterStats hitter;
    hitter.attack = attack;
    hitter.deadly = deadly;
    hitter.crit = crit;
    hitter.critDamage = critDamage;
    hitter.exp = exp;
    hitter.coin = coin;
    hitter.drop = drop;
    const persistence::Database* db = persistence::Database::Instance();
    hitter.lv = db ? db->Lv() : 1;
    return hitter;
}

void Player::Death() {
    ++deaths;
    if (Player_Move* mover = Player_Move::Instance()) mover->Fallen();
    if (world::Boss_HP* bar = world::Boss_HP::Find()) bar->Show(false);
    persistence::Database* db = persistence::Database::Instance();
    const run::GameManager* game = run::GameManager::Instance();
    const std::int32_t eventMap = game ? game->eventMap : 0;
    // Reset on every death, so a shield paid earlier is not reported for this one.
    expShieldPaid = false;
    // A death in a special stage costs nothing.
    if (db && !run::EventMaps::IsSpecialStage(eventMap)) {
        // The shield must be switched on and affordable: with 29 gems the death costs experience
        // instead.
        if (db->expShield == 1 && db->Cash() >= kShieldCost) {
            db->SetCash(db->Cash() - kShieldCost);
            db->DataSave("Cash", db->Cash());
            expShieldPaid = true;
        } else {
            // A tenth of the requirement, in single precision, truncated.
            const auto loss = static_cast<std::int64_t>(static_cast<float>(exp_Max) / 100.0f * 10.0f);
            std::int64_t left = db->Exp() - loss;
            // The loss stops at zero experience and never takes a level.
            if (left < 0) left = 0;
            db->SetExp(left);
            db->DataSaveSlot("Exp", std::to_string(left));
        }
        db->DataSaving();
    }
    // Set for every death, including one in a special stage or without a record.
    gameOverTimer_ = kGameOverDelay;
}

void Player::Recover() {
    persistence::Database* db = persistence::Database::Instance();
    // Dead is `life` false as well as HP at 0: HP that came back some other way (a level-up's
    // refill) must not leave the character standing without life.
    if (!db || (life && db->Hp() > 0)) return;
    db->SetHp(kRecoverHp);
    db->DataSaveSlot("Hp", kRecoverHp);
    db->DataSaving();
    // Also arms the death check in Update again, which ignores a character without life.
    life = true;
}

void Player::PlayerImage() {
    const persistence::Database* db = persistence::Database::Instance();
    // Without a record the boy is shown.
    const bool boy = !db || db->playerImage == 0;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(boy ? kBoySprite : kGirlSprite);
    if (auto* anim = GetComponent<engine::Animator>()) {
        const char* controller = boy ? kBoyController : kGirlController;
        if (anim->controller() != controller) anim->SetController(controller);
    }
    const Player_Move* move = GetComponent<Player_Move>();
    // The trail shows afterimages of the character, so its picture has to change with the look.
    // Without a mover, an effect or a particle system this step is skipped.
    if (engine::GameObject* trail = move ? move->dashEffect.Get() : nullptr)
        if (auto* particles = trail->GetComponent<engine::ParticleSystem>())
            particles->sprite = boy ? kBoyDash : kGirlDash;
}

engine::Vec2 Player::CustomerPosition() const { return gameObject().transform().position(); }

void Player::PetBought(int index, engine::Vec2 at) {
    // The same creation as the owned pets' at start, so the pet bought walks along at once;
    // one already out (set up by the dev setter) is not doubled.
    if (!LivePet(index)) PetSpawn(index, at);
}

}  // namespace player
