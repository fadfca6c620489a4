// One simulated headless frame of a busy hunting ground, and bare Box2D stepping the same
// bodies once. The ground is the game's real "Map" scene, registered as the game registers
// itself, over a real save in a temporary folder: a new character (past the tutorial, the
// screen faded in as after a change of map) on a map of region 2 with
// several floors, its spawners topped up with extra spawners of the map's own kinds so that
// 40 monsters are alive at a time (a fallen one is brought back as soon as it has faded, by
// its spawner's own refill run, so that skills that kill fast leave the ground as busy as
// the sword does), 20 field drops lying about (thrown again whenever
// one is collected or fades; the drops of kills count among them, and the oldest is picked
// up whenever more than 20 lie),
// and the character swinging its sword without pause, moved next to a live monster every
// two seconds. Hits, damage numbers, staggers, deaths, drop rolls, pickups, experience,
// store commits and respawns all run inside the measured frames. Every frame lasts exactly
// one fixed step of 0.02 s. The bare version rebuilds the engine's Box2D world body for
// body (shapes, sensors, mass, the layer matrix as a contact filter) and steps it, walking
// the monsters to and fro, copied at a moment with 40 monsters alive; the ratio of the two
// medians (each frame and each bare step timed on its own) is printed at the end (budget: 1.5),
// and again from a run that takes the two in turns, block by block, which holds up on a
// machine whose speed drifts under other work. A second case does the same with the
// character casting its skills whenever a cooldown allows (every skill in turn, swinging the
// sword in between) and its three pets out, which follow it and collect drops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BareWorld.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "flow/FadeInOut.h"
#include "flow/GameSetup.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"
#include "player/Player.h"
#include "player/Player_Move.h"
#include "player/Weapon_Collider.h"
#include "run/GameManager.h"
#include "world/HuntGround.h"
#include "world/HuntManager.h"
#include "world/Item_Drop.h"
#include "world/Item_Eat.h"
#include "world/Monster.h"
#include "world/Spawn.h"
#include "world/WorldLayers.h"
#include "controls/Controller.h"
#include "controls/Skill.h"
#include "controls/SkillManager.h"

namespace {

constexpr float kStep = 0.02f;
/// Region 2, eight floors, four spawners of three kinds.
constexpr int kMap = 204;
/// Monsters alive at a time. A fallen one fades for 1.5 s before its spawner can bring it
/// back, so the spawners' pools hold more than that.
constexpr int kMonsters = 40;
constexpr int kPool = 48;
constexpr int kDrops = 20;
/// Levels above the map's entry level: the sword then fells a monster in a few swings.
constexpr int kLevelsAbove = 20;
/// Frames between two moves of the character to a live monster.
constexpr int kRetarget = 100;
/// Spawners stand this high above the top of the floor they fill (as the map files do).
constexpr float kSpawnAbove = 0.735f;

/// A real save store in a fresh temporary folder, removed afterwards.
class TempSave {
public:
    TempSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        auto opened = platform::PreferenceStore::Open(dir_);
        if (opened.status != platform::StoreOpenStatus::Ok) {
            std::fprintf(stderr, "bench_hunt: cannot open a save in %s: %s\n", dir_.c_str(), opened.message.c_str());
            std::exit(1);
        }
        persistence::Prefs::Install(std::move(opened.store));
    }
    ~TempSave() {
        if (engine::Engine::HasCurrent()) persistence::Prefs::Install(nullptr);
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    TempSave(const TempSave&) = delete;
    TempSave& operator=(const TempSave&) = delete;

private:
    std::filesystem::path dir_;
};


/// The busy hunting ground, built once per case and kept running across the benchmark's
/// runs of that case (the other case's ground is let go first: one engine runs at a time).
class HuntBench {
public:
    static HuntBench& Get(bool skills = false) {
        static std::unique_ptr<HuntBench> ground;
        if (!ground || ground->skills_ != skills) {
            ground.reset();
            ground = std::make_unique<HuntBench>(skills);
        }
        return *ground;
    }

    explicit HuntBench(bool skills) : skills_(skills) {
        flow::RegisterGame(engine_);
        // The record, the music and the game manager come with the title scene.
        engine_.scenes().LoadSceneNow("Title");
        engine_.StepFor(kStep);
        NewCharacter();
        engine_.scenes().LoadSceneNow("Map");
        engine_.StepFor(kStep);
        // What "Loading" does once the map is in: the screen fades in and play resumes.
        if (flow::FadeInOut* fade = flow::FadeInOut::Instance()) fade->FadeInPlay();
        FillMonsters();
        if (skills_) Arm();
        // The monsters fade in and land; the drops' template exists once a monster does.
        for (int i = 0; i < 50; ++i) engine_.StepFor(kStep);
        FindDropTemplate();
        for (int i = 0; i < kDrops; ++i) Throw(i);
        for (int i = 0; i < 100; ++i) engine_.StepFor(kStep);
        // Fight for a while first, so that dead, fading and returning monsters and the
        // drops of kills are all part of the measured scene.
        for (int i = 0; i < 1500; ++i) Frame();
        // The bare version copies the world at a moment with 40 monsters alive.
        for (int i = 0; i < 1000 && Live() != kMonsters; ++i) Frame();
        copy_ = bench::CopyWorld(engine_.physics(), world::kLayerMonsterRoot);
        ResetTallies();
    }
    /// One frame of the hunt: the swing request and the housekeeping a player causes,
    /// then the engine's frame. Returns after the frame's destruction pass.
    void Frame() {
        ++frame_;
        player::Player_Move* mover = player::Player_Move::Instance();
        // A skill whenever one is ready and the character is free, else what the attack
        // button does, pressed again as soon as a swing has ended.
        if (skills_) Cast();
        TopUp();
        if (lying_ > kDrops) CollectKillDrop();
        if (mover && !mover->attack && !controls::SkillManager::Casting()) mover->attack = true;
        // A player walks over to the drops of kills too; every other move goes to one.
        if (frame_ % kRetarget == 0 && !((frame_ / kRetarget) % 2 == 0 && MoveToDrop())) MoveToMonster();
        // Kept alive: monsters hit back, and a game-over would stop the hunt.
        if (const player::Player* p = player::Player::Instance(); p && db_->Hp() < p->hp_Max / 2) db_->SetHp(p->hp_Max);
        if (const player::Player* p = player::Player::Instance(); p && skills_) db_->SetMp(p->mp_Max);
        // The drops of kills count among the 20: ours are thrown again only below that.
        for (int i = 0; i < kDrops && lying_ < kDrops; ++i) {
            world::Item_Eat* eat = drops_[static_cast<std::size_t>(i)].Get();
            if (!eat || !eat->sw || eat->gameObject().destroyPending()) {
                Throw(i);
                ++lying_;
            }
        }
        engine_.StepFor(kStep);
        // A blow's pause of a few frames stops the simulation; the frames measured here are
        // the ones that simulate, so the hunt goes on without it.
        engine_.timeStops().Release(player::Weapon_Collider::kPauseReason);
        Tally();
    }

    const bench::WorldCopy& copy() const { return copy_; }

    void ResetTallies() {
        frames_ = 0;
        liveSum_ = dropSum_ = hits_ = deaths_ = respawns_ = pickups_ = casts_ = 0;
    }
    void Report(benchmark::State& state, std::vector<double>& times) const {
        const double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
        state.counters["monsters"] = static_cast<double>(liveSum_) / n;
        state.counters["drops"] = static_cast<double>(dropSum_) / n;
        state.counters["pool"] = static_cast<double>(monsters_.size());
        state.counters["hits"] = static_cast<double>(hits_);
        state.counters["deaths"] = static_cast<double>(deaths_);
        state.counters["respawns"] = static_cast<double>(respawns_);
        state.counters["rethrows"] = static_cast<double>(pickups_);
        if (skills_) state.counters["casts"] = static_cast<double>(casts_);
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            state.counters["frame_p50_us"] = times[times.size() / 2];
            state.counters["frame_p99_us"] = times[times.size() * 99 / 100];
            state.counters["frame_max_us"] = times.back();
        }
    }

private:
    struct Watched {
        engine::Ref<world::Monster> monster;
        std::int64_t hp = 0;
        bool live = false;
    };

    // What the character choice and the start touch do for an empty slot, then the map.
    void NewCharacter() {
        db_ = persistence::Database::Instance();
        persistence::ItemDatabase* list = persistence::ItemDatabase::Instance();
        run::GameManager* game = run::GameManager::Instance();
        if (!db_ || !list || !game) {
            std::fprintf(stderr, "bench_hunt: the title scene made no record or game manager\n");
            std::exit(1);
        }
        db_->DataLoad(db_->slot);
        list->DatabaseLoad();
        db_->characterSlot[0] = 1;
        db_->DataSave("characterSlot", 0, 1);
        db_->DataSaving();
        // A player in the middle of a hunt has long finished the tutorial (whose dialogue
        // stops the game while it shows).
        db_->tutorial = 1;
        db_->DataSaveSlot("tutorial", 1);
        db_->review = 1;  // and answered the store review prompt, which would stop game time
        game->DataSetting();
        // Room for every piece of equipment the kills of a long measurement throw, so that
        // pickups go on succeeding (a full bag would leave the drops lying for 180 s).
        db_->SetSlotCount_0(300);
        db_->SetSlotCount_1(300);
        db_->SetSlotCount_2(300);
        db_->map = kMap;
        db_->DataSaveSlot("map", kMap);
        const int entry = world::HuntManager::EntryLevel(kMap);
        db_->SetLv(entry + kLevelsAbove);
        db_->DataSaveSlot("Lv", entry + kLevelsAbove);
        db_->DataSaving();
    }

    // Extra spawners of the map's kinds on its floors, until the pools hold kPool monsters.
    void FillMonsters() {
        world::HuntManager* manager = world::HuntManager::Instance();
        world::HuntGround* shown = manager ? manager->Ground(manager->huntNum) : nullptr;
        if (!shown || manager->huntNum != kMap) {
            std::fprintf(stderr, "bench_hunt: map %d is not shown\n", kMap);
            std::exit(1);
        }
        engine::GameObject& map = shown->gameObject();
        std::vector<world::Spawn*> spawners = map.GetComponentsInChildren<world::Spawn>();
        std::vector<std::string> kinds;
        int pooled = 0;
        for (world::Spawn* s : spawners) {
            pooled += s->maxCount;
            if (std::find(kinds.begin(), kinds.end(), s->kind) == kinds.end()) kinds.push_back(s->kind);
        }
        // Places: the top of every floor, and three more along the wide bottom ground.
        std::vector<engine::Vec2> places;
        for (int i = 0; i < map.childCount(); ++i) {
            engine::GameObject* child = map.GetChild(i);
            const std::string& name = child->name();
            if (name != "BottomGround" && name.rfind("Floor_", 0) != 0) continue;
            auto* box = child->GetComponent<engine::BoxCollider2D>();
            if (!box) continue;
            // The collider's own box: a floor's collider is raised above its object.
            const engine::Rect b = box->bounds();
            const float top = b.y + b.h + kSpawnAbove;
            if (name == "BottomGround") {
                for (float x : {-0.4f, -0.1f, 0.25f}) places.push_back({x * box->size().x, top});
            } else {
                places.push_back({b.x + b.w / 2.0f, top});
            }
        }
        for (int k = 0; pooled < kPool && !places.empty() && !kinds.empty(); ++k) {
            engine::GameObject* spawner = engine::GameObject::Create("Spawn", &map);
            spawner->transform().SetPosition(places[static_cast<std::size_t>(k) % places.size()]);
            auto* spawn = spawner->AddComponent<world::Spawn>();
            spawn->kind = kinds[static_cast<std::size_t>(k) % kinds.size()];
            spawn->maxCount = std::min(2, kPool - pooled);
            pooled += spawn->maxCount;
        }
        engine_.StepFor(kStep);  // the new spawners start and fill their pools
        for (world::Spawn* s : map.GetComponentsInChildren<world::Spawn>()) {
            spawners_.emplace_back(s);
            for (const auto& m : s->monsters)
                if (m) monsters_.push_back({m->GetComponent<world::Monster>(), 0, false});
        }
        map_ = &map;
    }

    void FindDropTemplate() {
        engine::GameObject* holder = map_->FindChild("DropTemplates");
        if (holder && holder->childCount() > 0) dropTemplate_ = holder->GetChild(0);
        if (!dropTemplate_) {
            std::fprintf(stderr, "bench_hunt: the monsters brought no drop template\n");
            std::exit(1);
        }
    }

    // Throws drop `i` again at its place: coins and potions in turn, as kills drop them.
    void Throw(int i) {
        auto* values = dropTemplate_->GetComponent<world::Item_Drop>();
        const bool coins = i % 2 == 0;
        values->itemNum = coins ? 0 : 200 + (i / 2) % 2;
        values->coin = coins ? 25 : 0;
        values->level = 0;
        const engine::Vec2 at{-25.0f + 2.6f * static_cast<float>(i), -2.6f};
        engine::GameObject* copy = engine::GameObject::Instantiate(*dropTemplate_, at, 0.0f, map_);
        if (copy && !copy->activeSelf()) copy->SetActive(true);
        if (drops_[static_cast<std::size_t>(i)] && frames_ > 0) ++pickups_;
        drops_[static_cast<std::size_t>(i)] = copy ? copy->GetComponent<world::Item_Eat>() : nullptr;
    }

    // Puts the character onto the oldest armed drop that a kill threw; false when none lies.
    bool MoveToDrop() {
        player::Player_Move* mover = player::Player_Move::Instance();
        for (const engine::Ref<world::Item_Eat>& ref : killDrops_) {
            world::Item_Eat* eat = ref.Get();
            if (!mover || !eat || !eat->sw || !eat->armed() || eat->gameObject().destroyPending()) continue;
            const engine::Vec2 at = eat->gameObject().transform().position();
            mover->gameObject().transform().SetPosition({at.x, at.y + 0.3f});
            return true;
        }
        return false;
    }

    // Picks up the oldest armed drop that a kill threw, as a touch of the character does, so
    // that about 20 drops lie about however fast the kills come.
    void CollectKillDrop() {
        for (const engine::Ref<world::Item_Eat>& ref : killDrops_) {
            world::Item_Eat* eat = ref.Get();
            if (!eat || !eat->sw || !eat->armed() || eat->gameObject().destroyPending()) continue;
            eat->Fade();
            if (!eat->sw) --lying_;
            return;
        }
    }

    // Puts the character just beside the next live monster, facing it.
    void MoveToMonster() {
        player::Player_Move* mover = player::Player_Move::Instance();
        if (!mover) return;
        for (std::size_t tries = 0; tries < monsters_.size(); ++tries) {
            target_ = (target_ + 1) % monsters_.size();
            world::Monster* m = monsters_[target_].monster.Get();
            if (!m || !m->gameObject().activeInHierarchy() || m->die) continue;
            const engine::Vec2 at = m->gameObject().transform().position();
            engine::Transform& t = mover->gameObject().transform();
            const float side = at.x > 0.0f ? 1.0f : -1.0f;  // stand on the map's inner side
            t.SetPosition({at.x - side * 0.5f, at.y + 0.2f});
            t.SetLocalScale({side * std::abs(t.localScale().x), t.localScale().y});
            return;
        }
    }

    // Every skill known (whatever its level), one on each button, skill 10 taking turns with
    // skill 9 on the last one, and the three pets bought.
    void Arm() {
        controls::SkillManager* skills = controls::SkillManager::Instance();
        player::Player* character = player::Player::Instance();
        if (!skills || !character || !controls::Controller::Instance()) {
            std::fprintf(stderr, "bench_hunt: the map has no skills, action buttons or character\n");
            std::exit(1);
        }
        for (int n = 1; n <= controls::SkillManager::kSkills; ++n)
            if (controls::Skill* s = skills->Template(n)) s->getLv = 1;
        for (int b = 0; b < 9; ++b) db_->button[static_cast<std::size_t>(b)] = b + 1;
        for (int i = 0; i < player::Player::kPets; ++i) {
            db_->pet[static_cast<std::size_t>(i)] = 1;
            character->PetSpawn(i, character->gameObject().transform().position());
        }
    }

    // The next button in turn that is ready, pressed as a tap would.
    void Cast() {
        controls::Controller* controller = controls::Controller::Instance();
        player::Player_Move* mover = player::Player_Move::Instance();
        if (!controller || !mover || mover->attack || mover->isDashing || controls::SkillManager::Casting()) return;
        for (int tries = 0; tries < controls::Controller::kButtons; ++tries) {
            next_ = next_ % controls::Controller::kButtons + 1;
            if (!controller->Tappable(next_)) continue;
            if (next_ == controls::Controller::kButtons) {
                std::int32_t& last = db_->button[8];
                last = last == 9 ? 10 : 9;
            }
            controller->ButtonClick(next_);
            if (controls::SkillManager::Casting()) ++casts_;
            return;
        }
    }

    // Brings faded monsters back, one refill run of a spawner each, until 40 are alive (as
    // counted at the end of the previous frame). The spawners' own schedules bring one
    // back every 10 s or so; skills kill faster than that.
    void TopUp() {
        int live = 0;
        for (const Watched& w : monsters_) live += w.live ? 1 : 0;
        for (std::size_t tries = 0; tries < spawners_.size() && live < kMonsters; ++tries) {
            refill_ = (refill_ + 1) % spawners_.size();
            world::Spawn* s = spawners_[refill_].Get();
            if (!s || s->count >= s->maxCount) continue;
            s->CreateEnemy1();
            ++live;
        }
    }

    int Live() const {
        int live = 0;
        for (const Watched& w : monsters_) {
            const world::Monster* m = w.monster.Get();
            live += m && m->gameObject().activeInHierarchy() && !m->die ? 1 : 0;
        }
        return live;
    }

    void Tally() {
        ++frames_;
        for (Watched& w : monsters_) {
            world::Monster* m = w.monster.Get();
            const bool live = m && m->gameObject().activeInHierarchy() && !m->die;
            if (m && live && !w.live && frames_ > 1) ++respawns_;
            if (m && w.live && m->die) ++deaths_;
            if (m && live && m->hp < w.hp) ++hits_;
            if (m && m->die && w.hp > 0) ++hits_;  // the killing blow
            w.live = live;
            w.hp = m ? (live ? m->hp : 0) : 0;
            liveSum_ += live ? 1 : 0;
        }
        // The drops lying about are counted on every tenth frame only: looking through the
        // map's objects would otherwise weigh on the frame it measures.
        if (frames_ % 10 == 1) {
            lying_ = 0;
            killDrops_.clear();
            for (int i = 0; i < map_->childCount(); ++i) {
                engine::GameObject* c = map_->GetChild(i);
                if (!c->activeSelf() || c->destroyPending()) continue;
                world::Item_Eat* eat = c->GetComponent<world::Item_Eat>();
                if (!eat || !eat->sw) continue;
                ++lying_;
                if (std::find(drops_.begin(), drops_.end(), eat) == drops_.end()) killDrops_.emplace_back(eat);
            }
        }
        dropSum_ += lying_;
    }

    engine::Engine engine_{engine::EngineOptions{}};
    TempSave save_;  // after the engine, which it needs when letting go of the store
    persistence::Database* db_ = nullptr;
    engine::GameObject* map_ = nullptr;
    engine::GameObject* dropTemplate_ = nullptr;
    std::vector<Watched> monsters_;
    std::vector<engine::Ref<world::Spawn>> spawners_;
    std::size_t refill_ = 0;  ///< the spawner that refilled last
    std::array<engine::Ref<world::Item_Eat>, kDrops> drops_{};
    std::size_t target_ = 0;
    long frame_ = 0;
    bench::WorldCopy copy_;
    int lying_ = 0;  ///< drops lying, collected ones aside (recounted every tenth frame)
    std::vector<engine::Ref<world::Item_Eat>> killDrops_;
    long frames_ = 0, liveSum_ = 0, dropSum_ = 0, hits_ = 0, deaths_ = 0, respawns_ = 0, pickups_ = 0, casts_ = 0;
    bool skills_ = false;
    int next_ = 0;  ///< the button tried last
};

void HuntFrame(benchmark::State& state, bool skills) {
    HuntBench& ground = HuntBench::Get(skills);
    ground.ResetTallies();
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ground.Frame();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ground.Report(state, times);
    state.SetLabel("map " + std::to_string(kMap) + ", one fixed step a frame" + (skills ? ", skills and pets" : ""));
}

void BareBox2DHunt(benchmark::State& state, bool skills) {
    const bench::WorldCopy& copy = HuntBench::Get(skills).copy();
    bench::BareWorld world(copy);
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    std::vector<double> times;
    times.reserve(1 << 18);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(kStep);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
        state.counters["step_p50_us"] = times[times.size() / 2];
    }
    state.counters["dynamic"] = copy.dynamicBodies;
    state.counters["static"] = copy.staticBodies;
    state.counters["sensors"] = copy.sensors;
    state.counters["fixtures"] = copy.fixtures;
    state.counters["contact events/step"] =
        static_cast<double>(world.contactEvents()) / static_cast<double>(world.steps());
}

// The two measured side by side: blocks of game frames and blocks of bare steps take
// turns, and the ratio is taken block by block, so that a machine slowing down or speeding
// up under other work changes both sides of each ratio alike.
void PairedRatio(benchmark::State& state, bool skills) {
    constexpr int kBlock = 40;
    HuntBench& ground = HuntBench::Get(skills);
    bench::BareWorld world(ground.copy());
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    std::vector<double> ratios, ours, bare;
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    for (auto _ : state) {
        const auto a = Clock::now();
        for (int i = 0; i < kBlock; ++i) ground.Frame();
        const auto b = Clock::now();
        for (int i = 0; i < kBlock; ++i) world.Step(kStep);
        const auto c = Clock::now();
        const double frame = micros(b - a) / kBlock, step = micros(c - b) / kBlock;
        ours.push_back(frame);
        bare.push_back(step);
        ratios.push_back(frame / step);
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["frame_us"] = median(ours);
    state.counters["bare_us"] = median(bare);
    state.counters["ratio"] = median(ratios);
    state.SetLabel("blocks of " + std::to_string(kBlock) + " frames and " + std::to_string(kBlock) + " bare steps");
}

void BM_HuntFrame(benchmark::State& state) { HuntFrame(state, false); }
void BM_BareBox2DHunt(benchmark::State& state) { BareBox2DHunt(state, false); }
void BM_PairedRatio(benchmark::State& state) { PairedRatio(state, false); }
void BM_HuntFrameSkills(benchmark::State& state) { HuntFrame(state, true); }
void BM_BareBox2DHuntSkills(benchmark::State& state) { BareBox2DHunt(state, true); }
void BM_PairedRatioSkills(benchmark::State& state) { PairedRatio(state, true); }

// Remembers each benchmark's median frame or step (the per-iteration medians the two
// benchmarks report as counters) so that the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that logs and files stay plain text.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool measured =
                r.run_type == Run::RT_Iteration || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median");
            if (!measured) continue;
            const std::string& name = r.run_name.function_name;
            if (name.rfind("BM_PairedRatio", 0) == 0 && r.counters.count("ratio"))
                paired[name] = r.counters.at("ratio").value;
            for (const char* counter : {"frame_p50_us", "step_p50_us"})
                if (r.counters.count(counter)) medians[name] = r.counters.at(counter).value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
    std::map<std::string, double> paired;
};

}  // namespace

BENCHMARK(BM_BareBox2DHunt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HuntFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedRatio)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_BareBox2DHuntSkills)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HuntFrameSkills)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedRatioSkills)->Unit(benchmark::kMillisecond)->Iterations(60);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* suffix : {"", "Skills"}) {
        const std::string what = *suffix ? " with skills and pets" : "";
        auto ours = reporter.medians.find(std::string("BM_HuntFrame") + suffix);
        auto bare = reporter.medians.find(std::string("BM_BareBox2DHunt") + suffix);
        if (ours != reporter.medians.end() && bare != reporter.medians.end() && bare->second > 0.0)
            std::printf(
                "hunting-ground frame%s / bare Box2D step, medians: %.1f us / %.1f us = %.2f "
                "(budget 1.50; frame budget 500 us)\n",
                what.c_str(), ours->second, bare->second, ours->second / bare->second);
        auto paired = reporter.paired.find(std::string("BM_PairedRatio") + suffix);
        if (paired != reporter.paired.end())
            std::printf("side by side%s, block by block: frame / bare step = %.2f (budget 1.50)\n", what.c_str(),
                        paired->second);
    }
    benchmark::Shutdown();
    return 0;
}
