/*
 * Turns the live state of the controls into JSON, one function per section. A section starts from
 * singletons such as Controller, SkillManager or Database, returns null if one it depends on is
 * missing, and reads the scene through small helpers that give null or false for an absent object
 * or component. Pictures, labels and covers are found by child position, so reordering the
 * children of a button or panel entry changes what is reported. The game state is read and not
 * written.
 */
#include "controls/ControlsStateDump.h"

#include "controls/AutoPotion.h"
#include "controls/ChildAt.h"
#include "controls/Controller.h"
#include "controls/Effect.h"
#include "controls/Skill.h"
#include "controls/SkillButtonManager.h"
#include "controls/SkillManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/automation/StateDump.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/Database.h"
#include "player/Player.h"

namespace controls {
namespace {

using nlohmann::json;

// A missing object or label gives null, which keeps it apart from a label whose text is empty.
json TextOf(const engine::GameObject* o) {
    const auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? json(t->text) : json(nullptr);
}
json PictureOf(const engine::GameObject* o) {
    const auto* i = o ? o->GetComponent<engine::ui::Image>() : nullptr;
    if (!i) return nullptr;
    // Pairs that start with a string make nlohmann/json build an object here; a list of bare
    // numbers, as for "scale" further down, becomes an array.
    return {{"sprite", i->sprite}, {"alpha", i->color.a}, {"fill", i->fillAmount}};
}
// Looks at the whole hierarchy: an object whose own flag is on still counts as not shown under an
// inactive parent.
bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

json PotionButton(const engine::GameObject* button, std::int32_t potion) {
    json out = PictureOf(ChildAt(button, 0));
    // Without a picture the entry still reports the chosen potion and the count, just without
    // sprite, alpha and fill.
    if (out.is_null()) out = json::object();
    out["potion"] = potion;
    out["count"] = TextOf(ChildAt(button, 1));
    return out;
}

json ControllerSection() {
    const Controller* c = Controller::Instance();
    const persistence::Database* db = persistence::Database::Instance();
    if (!c || !db) return nullptr;
    json buttons = json::array();
    // Button numbers run from 1 but the saved slots from 0, so button 1 reads db->button[0].
    for (int n = 1; n <= Controller::kButtons; ++n) {
        const engine::GameObject* b = c->SkillButton(n);
        // Icon and overlay can both be null, and looking up a key in a const null json throws, so
        // each is tested before its fields are read.
        const json icon = PictureOf(ChildAt(b, 0));
        const json overlay = PictureOf(ChildAt(b, 1));
        buttons.push_back({{"skill", db->button[static_cast<std::size_t>(n - 1)]},
                           {"icon", icon.is_null() ? json(nullptr) : icon["sprite"]},
                           {"iconAlpha", icon.is_null() ? json(nullptr) : icon["alpha"]},
                           {"fill", overlay.is_null() ? json(nullptr) : overlay["fill"]},
                           {"text", TextOf(ChildAt(b, 2))},
                           {"tappable", c->Tappable(n)},
                           {"shown", Shown(b)}});
    }
    // The page is inferred from button 1: it is 1 while that button is active in the scene,
    // otherwise 2.
    return {{"buttons", buttons},
            {"page", Shown(c->SkillButton(1)) ? 1 : 2},
            {"coolTime", c->coolTime},
            {"hp", PotionButton(c->hpButton.Get(), db->hpPotion)},
            {"mp", PotionButton(c->mpButton.Get(), db->mpPotion)}};
}

json SkillsSection() {
    const SkillManager* m = SkillManager::Instance();
    if (!m) return nullptr;
    // Unlike the manager, the record and the character may be missing here; the figures are then
    // worked out for level 1 with no skill damage.
    const persistence::Database* db = persistence::Database::Instance();
    const player::Player* character = player::Player::Instance();
    json templates = json::array();
    for (int num = 1; num <= SkillManager::kSkills; ++num) {
        const Skill* s = m->Template(num);
        if (!s) {
            // The null holds the place, so index num - 1 stays the entry of skill num.
            templates.push_back(nullptr);
            continue;
        }
        // Derived for the character as it is now, without writing the template.
        const SkillFigures f = Skill::Derive(s->getLv, s->maxLv, s->skillCount_Insert, s->useMp_Insert, s->damage_Insert,
                                             db ? db->Lv() : 1, character ? character->skillDamage : 0.0f);
        templates.push_back({{"name_E", s->skillName_E},
                             {"name_K", s->skillName_K},
                             {"getLv", s->getLv},
                             {"coolTime", s->coolTime},
                             {"maxLv", s->maxLv},
                             {"lv", f.lv},
                             {"useMp", f.useMp},
                             {"damage", f.damage},
                             {"skillCount", f.skillCount}});
    }
    json copies = json::array();
    if (const engine::GameObject* parent = m->skillParent.Get()) {
        for (const auto& child : parent->children()) {
            const Skill* s = child->GetComponent<Skill>();
            // Children without a Skill are left out, and so are those already marked for
            // destruction, which would otherwise show up as copies still in play.
            if (!s || child->destroyPending()) continue;
            const engine::Transform& t = child->transform();
            const auto* a = s->animator.Get();
            const auto* sprite = child->GetComponent<engine::SpriteRenderer>();
            const auto* trigger = child->GetComponent<engine::Collider2D>();
            // "touched" tells whether collisionCheck refers to a collider, and "runs" counts the
            // hit runs that have not ended, so together with "skillEnd" they show what a
            // played-through copy is waiting for.
            copies.push_back({{"name", child->name()},
                              {"x", t.position().x},
                              {"y", t.position().y},
                              {"scale", {t.localScale().x, t.localScale().y}},
                              {"rotation", t.rotation()},
                              {"time", a ? json(a->normalizedTime()) : json(nullptr)},
                              {"visible", sprite && sprite->enabled()},
                              {"trigger", trigger && trigger->enabled()},
                              {"touched", static_cast<bool>(s->collisionCheck)},
                              {"skillEnd", s->skillEnd},
                              {"runs", s->runningHits()}});
        }
    }
    json effects = json::array();
    for (const Effect* e : engine::GameObject::FindObjectsOfType<Effect>()) {
        // An effect asks for its own destruction after playing through; from then on it is no
        // longer reported.
        if (e->gameObject().destroyPending()) continue;
        const engine::Vec2 at = e->gameObject().transform().position();
        effects.push_back(
            {{"name", e->gameObject().name()}, {"x", at.x}, {"y", at.y}, {"i", e->i}, {"skillCount", e->skillCount}});
    }
    return {{"casting", m->skillAttack}, {"templates", templates}, {"copies", copies}, {"effects", effects}};
}

json SkillPanelSection() {
    const SkillButtonManager* p = SkillButtonManager::Instance();
    if (!p) return nullptr;
    json entries = json::array();
    // Children 1, 2 and 3 of an entry are the name text, the figures text and the cover. "locked"
    // needs the cover active in the hierarchy, so it is false for an entry under an inactive
    // parent.
    for (const auto& ref : p->skill) {
        const engine::GameObject* e = ref.Get();
        const auto* button = e ? e->GetComponent<engine::ui::Button>() : nullptr;
        entries.push_back({{"name", TextOf(ChildAt(e, 1))},
                           {"figures", TextOf(ChildAt(e, 2))},
                           {"tappable", button && button->interactable},
                           {"locked", Shown(ChildAt(e, 3))}});
    }
    json assign = json::array();
    for (const auto& ref : p->skillButton) {
        const engine::GameObject* b = ref.Get();
        const json icon = PictureOf(ChildAt(b, 0));
        assign.push_back({{"shown", Shown(b)}, {"icon", icon.is_null() ? json(nullptr) : icon["sprite"]}});
    }
    return {{"shown", p->shown()},   {"buttonId", p->buttonId},
            {"skillId", p->skillId}, {"changeSw", p->changeSw},
            {"sw", p->sw},           {"newSkillRed", Shown(p->newSkillRed.Get())},
            {"entries", entries},    {"assign", assign}};
}

json AutoPotionSection() {
    const AutoPotion* a = AutoPotion::Instance();
    const persistence::Database* db = persistence::Database::Instance();
    if (!a || !db) return nullptr;
    // Works out the chosen switch from its colour and not from the saved value, so what the window
    // displays can be compared with "hp" and "mp" in the same section.
    auto chosen = [](const engine::GameObject* sw70, const engine::GameObject* sw50, const engine::GameObject* sw30,
                     const engine::GameObject* swOff) -> json {
        // The switch tinted grey.
        const char* names[] = {"70", "50", "30", "off"};
        // Must keep the order of `names`, since one index serves both arrays.
        const engine::GameObject* all[] = {sw70, sw50, sw30, swOff};
        for (int i = 0; i < 4; ++i) {
            const auto* image = all[i] ? all[i]->GetComponent<engine::ui::Image>() : nullptr;
            // An untinted white switch has a red of 1.0 and is passed over, while one tinted to
            // 0.5 is below 0.9 and is reported. The first match ends the search.
            if (image && image->color.r < 0.9f) return names[i];
        }
        return nullptr;
    };
    // The two "Covered" values use activeSelf where "shown" uses the hierarchy, so they give the
    // panels' own flags even while the window is closed.
    return {{"shown", Shown(a->window.Get())},
            {"hp", db->autoPotionHp},
            {"mp", db->autoPotionMp},
            {"hpCovered", a->panel[0] && a->panel[0]->activeSelf()},
            {"mpCovered", a->panel[1] && a->panel[1]->activeSelf()},
            {"swHp", a->swHp},
            {"swMp", a->swMp},
            {"hpChosen", chosen(a->hpSw70.Get(), a->hpSw50.Get(), a->hpSw30.Get(), a->hpSwOff.Get())},
            {"mpChosen", chosen(a->mpSw70.Get(), a->mpSw50.Get(), a->mpSw30.Get(), a->mpSwOff.Get())}};
}

}  // namespace

// The sections are handed over as functions and not as finished JSON, so the state is read when
// they are called.
void AddControlsSections(engine::StateDump& dump) {
    dump.AddSection("controller", ControllerSection);
    dump.AddSection("skills", SkillsSection);
    dump.AddSection("skillPanel", SkillPanelSection);
    dump.AddSection("autoPotion", AutoPotionSection);
}

}  // namespace controls
