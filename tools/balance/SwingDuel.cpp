/*
 * Plays short fights between one character and one monster at a time on a real engine, and
 * averages how many swings each landed hit costs. Construction prepares everything once: a
 * temporary save, a character record made through the title scene, and the map with the shown
 * ground's own spawners removed. Measure then runs a Duel for each start in kStarts and averages
 * the ones that finished. The duels share one engine, one record and one character, so each begins
 * by resetting the character.
 */
#include "SwingDuel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "flow/GameSetup.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"
#include "player/Player.h"
#include "player/Player_Move.h"
#include "run/GameManager.h"
#include "world/HuntGround.h"
#include "world/HuntManager.h"
#include "world/Monster.h"
#include "world/Monster_Move.h"
#include "world/Spawn.h"

namespace balance {
namespace {

constexpr double kFrame = 1.0 / 60.0;
/// The beginners' field: a wide flat ground around the middle, where the duels take place.
constexpr int kMap = 108;
constexpr float kGroundY = -2.845f;
/// Start distances and sides of the duels against one kind.
constexpr struct {
    float distance;
    float side;
} kStarts[] = {{0.9f, 1.0f}, {1.3f, -1.0f}, {1.0f, -1.0f}, {1.5f, 1.0f}};

}  // namespace

struct SwingDuel::Impl {
    engine::Engine engine{engine::EngineOptions{}};
    std::filesystem::path dir;
    persistence::Database* db = nullptr;

    // The order matters. The store is installed before any scene runs, the title scene gets a
    // frame so that NewCharacter finds the database and game manager instances, and the map loads
    // only once the record holds its map number.
    Impl() {
        // mkdtemp writes the real name over the six X's in this very buffer, so the string must be
        // mutable. dir is set only when the folder was made.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-balance-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
        auto opened = platform::PreferenceStore::Open(dir);
        if (opened.status != platform::StoreOpenStatus::Ok) {
            std::fprintf(stderr, "quorvale-balance: cannot open a save in %s: %s\n", dir.c_str(), opened.message.c_str());
            std::exit(1);
        }
        persistence::Prefs::Install(std::move(opened.store));
        // A fixed seed starts core::Random from the same point in each run, which keeps results
        // comparable between runs.
        core::Random::Seed(1);
        flow::RegisterGame(engine);
        engine.scenes().LoadSceneNow("Title");
        engine.StepFor(kFrame);
        NewCharacter();
        engine.scenes().LoadSceneNow("Map");
        engine.StepFor(kFrame);
        // The field's own monsters would join in: its spawners go before they fill.
        if (world::HuntManager* manager = world::HuntManager::Instance())
            if (world::HuntGround* shown = manager->Ground(manager->huntNum))
                for (world::Spawn* s : shown->gameObject().GetComponentsInChildren<world::Spawn>(true))
                    engine::GameObject::Destroy(&s->gameObject());
        Run(1.0);
    }
    ~Impl() {
        // The store is taken out of Prefs before its folder is deleted. The error_code form of
        // remove_all keeps a failed deletion from throwing out of a destructor, which would end
        // the program.
        persistence::Prefs::Install(nullptr);
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }

    // Needs the title scene to have run a frame. The record is loaded first, so the slot flag and
    // the map number are set on top of what was read. It also sets db, which every later duel
    // uses.
    void NewCharacter() {
        db = persistence::Database::Instance();
        persistence::ItemDatabase* list = persistence::ItemDatabase::Instance();
        run::GameManager* game = run::GameManager::Instance();
        if (!db || !list || !game) {
            std::fprintf(stderr, "quorvale-balance: the title scene made no record or game manager\n");
            std::exit(1);
        }
        db->DataLoad(db->slot);
        list->DatabaseLoad();
        db->characterSlot[0] = 1;
        db->DataSave("characterSlot", 0, 1);
        game->DataSetting();
        db->map = kMap;
        db->DataSaving();
    }

    void Run(double seconds) {
        // The added 0.5 rounds to the nearest frame, so a quotient just under a whole number does
        // not lose one: 0.3 s gives 18 frames, 0.8 s gives 48.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.StepFor(kFrame);
    }

    // The character standing still at x 0, no swing under way, at full health.
    void ResetCharacter(int lv) {
        player::Player_Move* mover = player::Player_Move::Instance();
        db->SetLv(lv);
        mover->leftRight = 0;
        // Lets a swing left over from the last duel finish, for at most 120 frames (2 s), so that
        // a stuck flag cannot hang the tool.
        for (int i = 0; i < 120 && mover->attack; ++i) engine.StepFor(kFrame);
        mover->gameObject().transform().SetPosition({0.0f, kGroundY});
        if (engine::Rigidbody2D* body = mover->rigidbody2D.Get()) body->SetVelocity({});
        Run(0.3);
    }

    // Swings it takes to land kHits on a monster of `kind` starting `distance` away on `side`.
    std::optional<double> Duel(const world::MonsterKind& kind, float distance, float side) {
        ResetCharacter(kind.lv);
        world::HuntManager* manager = world::HuntManager::Instance();
        world::HuntGround* shown = manager ? manager->Ground(manager->huntNum) : nullptr;
        if (!shown) return std::nullopt;
        engine::GameObject* spawner = engine::GameObject::Create("Spawn", &shown->gameObject());
        spawner->transform().SetPosition({side * distance, kGroundY + 0.4f});
        auto* spawn = spawner->AddComponent<world::Spawn>();
        spawn->kind = kind.name;
        spawn->maxCount = 1;
        // The spawner fills during this frame, so its kind and its limit of one must be set before
        // it.
        engine.StepFor(kFrame);
        engine::GameObject* monsterObject = spawn->monsters.empty() ? nullptr : spawn->monsters.front().Get();
        world::Monster* monster = monsterObject ? monsterObject->GetComponent<world::Monster>() : nullptr;
        if (!monster) return std::nullopt;
        // Where the duel begins, whatever the spawner's spread; then it lands.
        monsterObject->transform().SetPosition({side * distance, kGroundY + 0.4f});
        Run(0.8);
        if (auto* move = monsterObject->GetComponent<world::Monster_Move>()) move->chase = true;

        player::Player_Move* mover = player::Player_Move::Instance();
        player::Player* character = player::Player::Instance();
        constexpr std::int64_t kEndless = 1'000'000'000;
        int swings = 0, hits = 0;
        for (double t = 0.0; t < kMaxSeconds && hits < kHits; t += kFrame) {
            // Health is refilled before each frame and compared after it, so any drop marks a hit:
            // a blow of 120 leaves 999,999,880, which counts, and the next frame starts full
            // again. Several blows within one frame count as one hit.
            monster->hp = kEndless;
            if (character) db->SetHp(character->hp_Max);
            // The character decides only between swings. While attack is set, its direction and
            // facing are left alone.
            if (!mover->attack) {
                engine::Transform& body = mover->gameObject().transform();
                const float dx = monsterObject->transform().position().x - body.position().x;
                const float facing = dx < 0.0f ? -1.0f : 1.0f;
                if (std::fabs(dx) > kSwingDistance) {
                    mover->leftRight = static_cast<int>(facing);
                } else {
                    mover->leftRight = 0;
                    // Facing is the sign of the x scale. Taking the absolute value first keeps the
                    // size and makes the result independent of the way it faced before.
                    body.SetLocalScale({facing * std::fabs(body.localScale().x), body.localScale().y});
                    mover->attack = true;
                    ++swings;
                }
            }
            engine.StepFor(kFrame);
            if (monster->hp < kEndless) ++hits;
        }
        engine::GameObject::Destroy(spawner);
        mover->leftRight = 0;
        engine.StepFor(kFrame);
        if (hits < kHits) return std::nullopt;
        // Eight swings for five hits give 1.6.
        return static_cast<double>(swings) / hits;
    }
};

SwingDuel::SwingDuel() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
SwingDuel::~SwingDuel() = default;

// Averages the ratios of the finished duels; lost ones are left out, not counted as zero. Results
// of 1.2, 1.6 and 1.4 with one duel lost give 4.2 / 3 = 1.4 and duels = 3. When all are lost
// swingsPerHit is 0, so read duels first.
SwingCount SwingDuel::Measure(const world::MonsterKind& kind) {
    SwingCount out;
    double sum = 0.0;
    for (const auto& start : kStarts) {
        if (std::optional<double> perHit = impl_->Duel(kind, start.distance, start.side)) {
            sum += *perHit;
            ++out.duels;
        }
    }
    out.swingsPerHit = out.duels > 0 ? sum / out.duels : 0.0;
    return out;
}

}  // namespace balance
