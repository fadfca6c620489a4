/*
 * Plugs the boss raid, the golden temple and the stage countdown into an engine, and lets scripts
 * read and change their state. After RegisterRaid the work is done by callbacks: section functions
 * build JSON for the state dump, setters write one value back, and the timeUp hook leaves the
 * stage. Each callback looks up its objects when it is called and keeps no pointer between calls.
 * A section whose main object is not found reads null, and a setter in that case returns false
 * with a message.
 */
#include "world/raid/RaidSetup.h"

#include <nlohmann/json.hpp>

#include "art/world/StageArt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/PanelManager.h"
#include "ui/Timer.h"
#include "world/HuntGround.h"
#include "world/HuntManager.h"
#include "world/Monster.h"
#include "world/raid/BossRaid.h"
#include "world/raid/BossReward.h"
#include "world/raid/BossSpawn.h"
#include "world/raid/GoldenTemple.h"
#include "world/raid/GoldenTempleManager.h"
#include "world/raid/StageCard.h"

namespace world {
namespace {

using nlohmann::json;

// Needs the object and all its parents active, so a child of a hidden panel counts as not shown;
// null gives false.
bool IsShownNow(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

// An overlay is up or down whether or not its panel shows.
bool IsUp(const engine::GameObject* o) { return o && o->activeSelf(); }

// "bossRaid": the raid panel's entries, the fight chosen, and its reward.
json RaidSection() {
    const BossRaid* raid = engine::GameObject::FindObjectOfType<BossRaid>();
    if (!raid) return nullptr;
    json entries = json::array();
    // The position in bossList also indexes lockPanel and clearPanel, so both must be at least as
    // long as bossList.
    for (std::size_t i = 0; i < raid->bossList.size(); ++i) {
        const engine::GameObject* entry = raid->bossList[i].Get();
        entries.push_back({{"name", entry ? json(entry->name()) : json(nullptr)},
                           {"kind", raid->Boss(static_cast<int>(i)).kind},
                           {"unlockLevel", BossRaid::UnlockLevel(static_cast<int>(i))},
                           {"locked", IsUp(raid->lockPanel[i].Get())},
                           {"cleared", IsUp(raid->clearPanel[i].Get())}});
    }
    const ui::PanelManager* panels = engine::GameObject::FindObjectOfType<ui::PanelManager>();
    json out = {{"shown", raid->shown()},
                {"payPanel", IsShownNow(raid->payPanel.Get())},
                {"clearPanel", panels && panels->IsShown("bossClearPanel")},
                {"spawnTarget", raid->spawnTarget},
                {"payEnter", raid->payEnter},
                {"entries", entries}};
    // The reward keys are left out when no BossReward is found; a null text under a present key
    // means that just the label is missing.
    if (const BossReward* reward = engine::GameObject::FindObjectOfType<BossReward>()) {
        out["reward_1"] = reward->reward_1;
        out["reward_2"] = reward->reward_2;
        out["rewardText_1"] = reward->rewardText_1 ? json(reward->rewardText_1->text) : json(nullptr);
        out["rewardText_2"] = reward->rewardText_2 ? json(reward->rewardText_2->text) : json(nullptr);
    }
    if (const BossSpawn* arena = engine::GameObject::FindObjectOfType<BossSpawn>()) {
        // An arena with nothing spawned gives null for both boss keys, while no arena at all
        // leaves the keys out.
        const Monster* boss = arena->spawned ? arena->spawned->GetComponent<Monster>() : nullptr;
        out["boss"] = boss ? json(boss->gameObject().name()) : json(nullptr);
        out["bossHp"] = boss ? json(boss->hp) : json(nullptr);
    }
    return out;
}

// "temple": the temple panel's stages and, on the temple map, which spawner groups work.
json TempleSection() {
    const GoldenTemple* temple = engine::GameObject::FindObjectOfType<GoldenTemple>();
    if (!temple) return nullptr;
    json entries = json::array();
    for (std::size_t i = 0; i < temple->goldenTempleList.size(); ++i) {
        // The list position is the stage number; a stage past the end of kSeconds reports 0
        // seconds.
        const int stage = static_cast<int>(i);
        entries.push_back({{"unlockLevel", GoldenTemple::UnlockLevel(stage)},
                           {"seconds", i < GoldenTemple::kSeconds.size() ? GoldenTemple::kSeconds[i] : 0.0f},
                           {"entered", temple->Entries(stage)},
                           {"locked", IsUp(temple->lockPanel[i].Get())},
                           {"cleared", IsUp(temple->clearPanel[i].Get())}});
    }
    // Stays an empty array when no GoldenTempleManager is found. On a shown temple map woken at
    // stage 1 it starts as true, true, false.
    json spawners = json::array();
    if (const GoldenTempleManager* map = engine::GameObject::FindObjectOfType<GoldenTempleManager>())
        for (const auto& group : map->spawner) spawners.push_back(IsShownNow(group.Get()));
    return {{"shown", temple->shown()}, {"stageLevel", temple->stageLevel}, {"entries", entries}, {"spawners", spawners}};
}

// "timer": the stage countdown.
json TimerSection() {
    const ui::Timer* timer = engine::GameObject::FindObjectOfType<ui::Timer>();
    if (!timer) return nullptr;
    return {{"shown", timer->shown()},
            {"time", timer->time},
            {"min", timer->min},
            {"sec", timer->sec},
            {"text", timer->Text()}};
}

// "bossRaid.bossHp N": the HP of the boss fighting now, so a script can bring a fight to its
// last blow without a long duel.
bool SetBossHp(const std::string& path, const json& value, std::string& error) {
    if (path != "bossRaid.bossHp") {
        error = "the boss raid takes bossRaid.bossHp";
        return false;
    }
    // Finds the boss the same way as RaidSection, so the value written here is the one the dump
    // reports as bossHp.
    const BossSpawn* arena = engine::GameObject::FindObjectOfType<BossSpawn>();
    Monster* boss = arena && arena->spawned ? arena->spawned->GetComponent<Monster>() : nullptr;
    if (!boss) {
        error = "no boss is fighting";
        return false;
    }
    // The type test comes first because get would throw on a string. With a maximum of 500, both 0
    // and 500 pass, while 501, -1 and 12.0 are refused, the last because JSON holds it as a float.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > boss->hp_Max) {
        error = "bossRaid.bossHp takes a whole number from 0 to the boss's maximum HP";
        return false;
    }
    boss->hp = value.get<std::int64_t>();
    return true;
}

// "timer.time S": the seconds left on the countdown, so a script need not wait out a stage.
bool SetTimer(const std::string& path, const json& value, std::string& error) {
    // Looked up before the path is tested so that the message can tell the two failures apart;
    // without a timer, even a wrong path reports the missing timer.
    ui::Timer* timer = engine::GameObject::FindObjectOfType<ui::Timer>();
    if (path != "timer.time" || !timer) {
        error = timer ? "the timer takes timer.time" : "there is no stage timer";
        return false;
    }
    // Fractions are accepted here, unlike for the boss's HP, and both ends of the range are
    // allowed.
    if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 3600.0) {
        error = "timer.time takes seconds from 0 to 3600";
        return false;
    }
    timer->time = value.get<float>();
    return true;
}

void RegisterRaidComponents(engine::ComponentRegistry& registry) {
    registry.Register<BossRaid>("BossRaid");
    registry.Register<BossReward>("BossReward");
    registry.Register<BossSpawn>("BossSpawn");
    registry.Register<GoldenTemple>("GoldenTemple");
    registry.Register<GoldenTempleManager>("GoldenTempleManager");
    registry.Register<StageCard>("StageCard");
}

// When the countdown runs out, the stage shown is left the way its portals leave it.
void ConnectTimer() {
    // The hook is set through the Timer class, so no timer has to exist yet. It captures nothing
    // and asks for the current ground when time runs out; without a manager or a ground it does
    // nothing.
    ui::Timer::hooks().timeUp = [] {
        HuntManager* manager = HuntManager::Instance();
        if (HuntGround* ground = manager ? manager->Ground(manager->huntNum) : nullptr) ground->ReCall();
    };
}

void AddRaidSections(engine::StateDump& dump) {
    dump.AddSection("bossRaid", RaidSection);
    dump.AddSection("temple", TempleSection);
    dump.AddSection("timer", TimerSection);
    // The setters compare the whole path, prefix included, so the dump has to pass it on uncut.
    dump.AddSetter("bossRaid.", SetBossHp);
    dump.AddSetter("timer.", SetTimer);
}

}  // namespace

void RegisterRaid(engine::Engine& e) {
    RegisterRaidComponents(e.components());
    ConnectTimer();
    art::StageArt::Register(e.assets());
    AddRaidSections(e.Service<engine::StateDump>());
}

}  // namespace world
