/*
 * Registers the field drops with an engine and lets the state dump list and create them.
 * RegisterDrops is the way in and passes the engine's registries and dump to three helpers.
 * DropsSection reads the drops in the scene, while SpawnDrop checks its input, builds a template
 * from the content file under an inactive holder, writes the values into it and copies it into the
 * scene. The holder lives only for the length of one SpawnDrop call.
 */
#include "world/WorldSetup.h"

#include <nlohmann/json.hpp>
#include <string>

#include "art/world/DropArt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "world/Item_Drop.h"
#include "world/Item_Eat.h"

namespace world {

namespace {

using nlohmann::json;

constexpr const char* kTemplateFile = "prefabs/item_drop.json";

json DropsSection() {
    json out = json::array();
    // Live drops on the ground; inactive templates are not drops.
    for (const Item_Drop* drop : engine::GameObject::FindObjectsOfType<Item_Drop>()) {
        const engine::GameObject& go = drop->gameObject();
        // A drop already marked for destruction can still be found by the search, so it is left
        // out of the list.
        if (go.destroyPending()) continue;
        const Item_Eat* eat = go.GetComponent<Item_Eat>();
        const engine::Vec2 p = go.transform().position();
        // A drop without an Item_Eat is still listed, with armed false.
        out.push_back({{"itemNum", drop->itemNum},
                       {"coin", drop->coin},
                       {"level", drop->level},
                       {"armed", eat && eat->armed()},
                       {"x", p.x},
                       {"y", p.y}});
    }
    return out;
}

// A whole number of `value`'s key, or `fallback` when absent; false for a wrong type.
bool IntField(const json& value, const char* key, int& out) {
    // An absent key counts as success and leaves out untouched, so the caller's starting value
    // serves as the default.
    if (!value.contains(key)) return true;
    // Fractions and strings are refused: 2 passes, 2.5 and "2" do not.
    if (!value[key].is_number_integer()) return false;
    out = value[key].get<int>();
    return true;
}

// "drops.spawn" (development mode): throws one drop from above the character, as a dying
// monster would. The value is a catalogue number, or {"itemNum", "coin", "level", "x", "y"}.
bool SpawnDrop(const std::string& path, const json& value, std::string& error) {
    if (path != "drops.spawn") {
        error = "drops. takes only drops.spawn";
        return false;
    }
    int itemNum = 0, coin = 0, level = 0;
    const engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    // Half a unit above the character, or the origin when no object has the Player tag.
    engine::Vec2 at = player ? player->transform().position() + engine::Vec2{0.0f, 0.5f} : engine::Vec2{};
    if (value.is_number_integer()) {
        itemNum = value.get<int>();
    } else if (value.is_object()) {
        if (!IntField(value, "itemNum", itemNum) || !IntField(value, "coin", coin) || !IntField(value, "level", level)) {
            error = "itemNum, coin and level are whole numbers";
            return false;
        }
        // Unlike the whole-number fields, an x or y of another type raises no error: the default
        // coordinate stays.
        if (value.contains("x")) at.x = value["x"].is_number() ? value["x"].get<float>() : at.x;
        if (value.contains("y")) at.y = value["y"].is_number() ? value["y"].get<float>() : at.y;
    } else {
        error = "drops.spawn takes a catalogue number or {\"itemNum\", \"coin\", \"level\", \"x\", \"y\"}";
        return false;
    }
    // Checked after both input forms have been read. A bare catalogue number leaves coin and level
    // at 0 and so passes.
    if (coin < 0 || level < 0 || level > 3) {
        error = "coin must not be negative and level lies in 0..3";
        return false;
    }
    // The template is built under an inactive holder, as a monster keeps it, and let go after.
    engine::GameObject* holder = engine::GameObject::Create("DropSpawn");
    // Switched off before the template is built beneath it, so the template does not become a live
    // drop while it is being filled in.
    holder->SetActive(false);
    engine::ContentErrors errors;
    const json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(kTemplateFile), errors);
    engine::GameObject* made = nullptr;
    // A null document means there is nothing to build from; made then stays null and the failure
    // is handled together with the others below.
    if (!doc.is_null()) {
        engine::ContentReader reader(doc, kTemplateFile, "", errors);
        made = engine::SceneLoader::BuildObject(reader, holder, errors);
    }
    Item_Drop* values = made ? made->GetComponent<Item_Drop>() : nullptr;
    // An unread file, a failed build and a template without Item_Drop all end here. The holder is
    // destroyed before returning so that a failed call leaves nothing in the scene, and the first
    // content error, if there is one, becomes the message.
    if (!values) {
        engine::GameObject::Destroy(holder);
        error = errors.empty() ? std::string("the drop template has no Item_Drop") : errors.lines().front();
        return false;
    }
    // Written into the template before it is copied, so the copy already carries its number, coins
    // and level when it is switched on.
    values->itemNum = itemNum;
    values->coin = coin;
    values->level = level;
    engine::GameObject* copy = engine::GameObject::Instantiate(*made, at, 0.0f, nullptr);
    // The copy may carry over the template's own inactive flag; left like that it would not count
    // as a live drop.
    if (copy && !copy->activeSelf()) copy->SetActive(true);
    // Only after the copy is made, because the template it is made from hangs under this holder.
    engine::GameObject::Destroy(holder);
    return true;
}

void RegisterDropComponents(engine::ComponentRegistry& registry) {
    registry.Register<Item_Drop>("Item_Drop");
    registry.Register<Item_Eat>("Item_Eat");
}

void RegisterDropAssets(engine::AssetRegistry& assets) {
    art::DropArt::Register(assets);
    // The coin animation goes to the animation system of a running engine, so without one only the
    // pictures are registered.
    if (engine::Engine::HasCurrent()) art::DropArt::AddCoinAnimation(engine::Engine::Current().animation());
}

void AddDropSections(engine::StateDump& dump) {
    dump.AddSection("drops", DropsSection);
    dump.AddSetter("drops.", SpawnDrop);
}

}  // namespace

void RegisterDrops(engine::Engine& e) {
    RegisterDropComponents(e.components());
    RegisterDropAssets(e.assets());
    AddDropSections(e.Service<engine::StateDump>());
}

}  // namespace world
