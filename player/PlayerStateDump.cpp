/*
 * Reports the character and its pets as JSON for the engine's state dump and lets a pet's
 * ownership be set from outside. PlayerSection and PetsSection only read live objects, each time
 * they are called. SetPet writes to the record and may bring the pet out through Player::PetSpawn.
 * AddPlayerSections hands all three functions to the dump, which calls them later.
 */
#include "player/PlayerStateDump.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "persistence/Database.h"
#include "player/JoyStick.h"
#include "player/Pet.h"
#include "player/Player.h"
#include "player/Player_Body.h"
#include "player/Player_Move.h"

namespace player {
namespace {

using nlohmann::json;

json PlayerSection() {
    const Player* character = Player::Instance();
    // Becomes a JSON null, so a missing character differs from one with empty values.
    if (!character) return nullptr;
    const engine::GameObject& object = character->gameObject();
    json out = json::object();
    const engine::Vec2 p = object.transform().position();
    out["x"] = p.x;
    out["y"] = p.y;
    // Facing is the sign of the horizontal scale; a scale of 0 counts as right.
    out["facing"] = object.transform().localScale().x < 0.0f ? -1 : 1;
    out["scale"] = {object.transform().localScale().x, object.transform().localScale().y};
    out["life"] = character->life;
    out["deaths"] = character->deaths;
    // Keys of a missing component are left out entirely, here and in the blocks below, so a reader
    // must not expect them in every dump.
    if (const auto* body = object.GetComponent<engine::Rigidbody2D>()) {
        out["vx"] = body->velocity().x;
        out["vy"] = body->velocity().y;
        out["simulated"] = body->simulated();
    }
    if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        out["sprite"] = sprite->sprite();
        out["alpha"] = sprite->color.a;
    }
    if (const auto* hurtBox = object.GetComponentInChildren<Player_Body>(true)) {
        out["bodyActive"] = hurtBox->gameObject().activeInHierarchy();
        out["damage"] = hurtBox->damage;
    }
    if (const auto* moveRequests = object.GetComponent<Player_Move>()) {
        const engine::GameObject* weapon = moveRequests->weapon.Get();
        // Here the key stays and turns null when the mover has no weapon object.
        out["weaponActive"] = weapon ? json(weapon->activeInHierarchy()) : json(nullptr);
        out["leftRight"] = moveRequests->leftRight;
        out["up"] = moveRequests->up;
        out["stand"] = moveRequests->stand;
        out["attack"] = moveRequests->attack;
        out["jumpCount"] = moveRequests->jumpCount;
        out["isDashing"] = moveRequests->isDashing;
        out["dash"] = moveRequests->dash;
        out["moveSpeed"] = moveRequests->move_speed;
        out["swings"] = moveRequests->swings;
        out["hits"] = moveRequests->hits;
        out["portalHeld"] = moveRequests->portalHeld;
    }
    // Derived stats, recomputed every frame.
    out["attackStat"] = character->attack;
    out["defense"] = character->defense;
    out["hpMax"] = character->hp_Max;
    out["mpMax"] = character->mp_Max;
    out["expMax"] = character->exp_Max;
    out["speed"] = character->speed;
    out["avoid"] = character->avoid;
    out["crit"] = character->crit;
    out["critDamage"] = character->critDamage;
    out["deadly"] = character->deadly;
    out["skillDamage"] = character->skillDamage;
    out["expBonus"] = character->exp;
    out["coinBonus"] = character->coin;
    out["dropBonus"] = character->drop;
    out["lvBalance"] = character->lvBalance;
    // The joystick is searched among all objects, not under the character. Without one, its three
    // keys are null.
    const JoyStick* stick = engine::GameObject::FindObjectOfType<JoyStick>();
    out["joystickEnabled"] = stick ? json(stick->enabled()) : json(nullptr);
    out["joystickMove"] = stick ? json(stick->move) : json(nullptr);
    out["stickAngle"] = stick ? json(stick->angle.y) : json(nullptr);
    return out;
}

// Every pet walking with the character, by name.
json PetsSection() {
    std::vector<const Pet*> pets;
    // A pet already marked for destruction is left out, as in Player::LivePet.
    for (const Pet* p : engine::GameObject::FindObjectsOfType<Pet>())
        if (!p->gameObject().destroyPending()) pets.push_back(p);
    // Sorting by name makes dumps comparable, whatever order the search returns: "Pet_1(Clone)"
    // comes before "Pet_2(Clone)".
    std::sort(pets.begin(), pets.end(),
              [](const Pet* a, const Pet* b) { return a->gameObject().name() < b->gameObject().name(); });
    json out = json::array();
    for (const Pet* p : pets) {
        const engine::Transform& t = p->gameObject().transform();
        out.push_back({{"name", p->gameObject().name()},
                       {"petNum", p->petNum},
                       {"x", t.position().x},
                       {"y", t.position().y},
                       {"facing", t.localScale().x < 0.0f ? -1 : 1},
                       {"state", p->state},
                       {"move", p->moving()},
                       {"distanceX", p->distanceX},
                       {"speed", p->move_speed}});
    }
    return out;
}

// "record.pet[i]" as the shop will do it: the flag, and the pet at once beside the character.
bool SetPet(const std::string& path, const json& value, std::string& error) {
    persistence::Database* db = persistence::Database::Instance();
    Player* character = Player::Instance();
    // For "record.pet[1]" this leaves "1]". The path must begin with the prefix, as substr throws
    // when the path is shorter than that.
    const std::string digits = path.substr(std::string("record.pet[").size());
    int index = -1;
    // Exactly one digit and the bracket are accepted, so "10]" is refused. The upper digit has to
    // follow `kPets` if the number of pets changes.
    if (digits.size() == 2 && digits[1] == ']' && digits[0] >= '0' && digits[0] <= '2') index = digits[0] - '0';
    // The type is tested before the conversion below: 1.0 and true are both refused, since neither
    // is a JSON integer.
    if (index < 0 || !value.is_number_integer()) {
        error = "set record.pet[0..2] takes a whole number, not " + path + " " + value.dump();
        return false;
    }
    if (!db) {
        error = "there is no character record";
        return false;
    }
    const int owned = value.get<int>();
    // Changes the record in memory; no save call is made here.
    db->pet[static_cast<std::size_t>(index)] = owned;
    // Setting 1 twice does not double the pet. Without a character only the flag is set, and
    // Player::Pet brings the pet out when a character starts.
    if (owned == 1 && character && !Player::LivePet(index))
        character->PetSpawn(index, character->gameObject().transform().position());
    return true;
}

}  // namespace

void AddPlayerSections(engine::StateDump& dump) {
    dump.AddSection("player", PlayerSection);
    dump.AddSection("pets", PetsSection);
    // The prefix ends at the open bracket, leaving the index for SetPet to read and check.
    dump.AddSetter("record.pet[", SetPet);
}

}  // namespace player
