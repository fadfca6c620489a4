#include "flow/FlowStateDump.h"

#include <limits>
#include <string>

#include "core/PlayerLanguage.h"
#include "core/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/automation/StateHash.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/CharacterSelect.h"
#include "flow/CharacterSlot.h"
#include "flow/FadeInOut.h"
#include "flow/Legal.h"
#include "flow/Loading.h"
#include "flow/StartButton.h"
#include "online/FireDatabase.h"
#include "persistence/Database.h"
#include "persistence/Prefs.h"
#include "run/GameManager.h"
#include "ui/TextPage.h"

namespace flow {
namespace {

using nlohmann::json;

json Shown(const engine::GameObject* object) { return object ? json(object->activeInHierarchy()) : json(nullptr); }

json TitleSection() {
    StartButton* start = engine::GameObject::FindObjectOfType<StartButton>();
    if (!start) return nullptr;
    json out = json::object();
    const engine::GameObject* ko = start->title[0].Get();
    const engine::GameObject* en = start->title[1].Get();
    out["titleShown"] = ko && ko->activeSelf() ? json("ko") : en && en->activeSelf() ? json("en") : json(nullptr);
    const auto* control = start->GetComponent<engine::ui::Button>();
    out["startEnabled"] = control && control->IsInteractable();
    out["startText"] = start->startText ? json(start->startText->text) : json(nullptr);
    const online::FireDatabase* gate = engine::GameObject::FindObjectOfType<online::FireDatabase>();
    out["gameStart"] = gate ? json(gate->gameStart) : json(nullptr);
    out["legalPanel"] = Shown(start->legalPanel.Get());
    if (const Legal* legal = engine::GameObject::FindObjectOfType<Legal>(true)) {
        json toggles = json::array();
        for (const auto& t : legal->toggle) toggles.push_back(t ? json(t->isOn()) : json(nullptr));
        out["toggles"] = toggles;
        out["agreeButton"] = legal->button ? Shown(&legal->button->gameObject()) : json(nullptr);
        // The page of a text (the terms, the privacy note): shown, its file and its heading.
        const engine::GameObject* page = legal->page.Get();
        out["legalPage"] = Shown(page);
        const auto* text = page ? page->GetComponentInChildren<ui::TextPage>(true) : nullptr;
        out["pageFile"] = text ? json(text->file()) : json(nullptr);
        const engine::GameObject* heading = page ? page->FindChild("Frame/PageTitle") : nullptr;
        const auto* headingText = heading ? heading->GetComponent<engine::ui::Text>() : nullptr;
        out["pageTitle"] = headingText ? json(headingText->text) : json(nullptr);
        const auto* body = text ? text->GetComponent<engine::ui::Text>() : nullptr;
        out["pageLength"] = body ? json(body->text.size()) : json(nullptr);
    }
    out["exitPanel"] = Shown(core::FindSceneObject("exitPanel"));
    if (const CharacterSelect* select = engine::GameObject::FindObjectOfType<CharacterSelect>(true)) {
        out["characterPanel"] = Shown(select->characterPanel.Get());
        out["askPanel"] = Shown(select->askPanel.Get());
        out["confirmActions"] = select->button ? select->button->onClick.listenerCount() - 1 : 0;
        const engine::GameObject* ask = select->askPanel.Get();
        const engine::GameObject* question = ask ? ask->FindChild("Frame/Question") : nullptr;
        const auto* questionText = question ? question->GetComponent<engine::ui::Text>() : nullptr;
        out["askQuestion"] = questionText ? json(questionText->text) : json(nullptr);
        const engine::GameObject* portrait = ask ? ask->FindChild("Frame/Portrait") : nullptr;
        const auto* picture = portrait ? portrait->GetComponent<engine::ui::Image>() : nullptr;
        out["askPortrait"] = picture ? json(picture->sprite) : json(nullptr);
    }
    if (const CharacterSlot* slots = engine::GameObject::FindObjectOfType<CharacterSlot>(true)) {
        out["sw"] = slots->sw;
        json labels = json::array();
        for (const auto& slot : slots->slotList) {
            const engine::GameObject* o = slot.Get();
            const auto* label = o && o->childCount() > 0 ? o->GetChild(0)->GetComponent<engine::ui::Text>() : nullptr;
            labels.push_back(label ? json(label->text) : json(nullptr));
        }
        out["slotLabels"] = labels;
        // What each slot shows besides: its caption ("Lv. 12" when occupied) and picture.
        json captions = json::array(), portraits = json::array();
        for (const auto& slot : slots->slotList) {
            const engine::GameObject* o = slot.Get();
            const engine::GameObject* caption = o ? o->FindChild("Caption") : nullptr;
            const auto* text = caption ? caption->GetComponent<engine::ui::Text>() : nullptr;
            captions.push_back(text ? json(text->text) : json(nullptr));
            const engine::GameObject* portrait = o ? o->FindChild("Portrait") : nullptr;
            const auto* picture =
                portrait && portrait->activeSelf() ? portrait->GetComponent<engine::ui::Image>() : nullptr;
            portraits.push_back(picture ? json(picture->sprite) : json(nullptr));
        }
        out["slotCaptions"] = captions;
        out["slotPortraits"] = portraits;
    }
    return out;
}

json LoadingSection() {
    const Loading* loading = engine::GameObject::FindObjectOfType<Loading>();
    if (!loading) return nullptr;
    json out = json::object();
    out["background"] = loading->backgroundShown();
    out["sprite"] = loading->backgroundPanel ? json(loading->backgroundPanel->sprite) : json(nullptr);
    out["bar"] = loading->slider ? json(loading->slider->value()) : json(nullptr);
    out["timer"] = loading->timer;
    out["text"] = loading->loading_Text ? json(loading->loading_Text->text) : json(nullptr);
    out["progress"] = loading->async ? json(loading->async->progress()) : json(nullptr);
    return out;
}

json FadeSection() {
    const FadeInOut* fade = FadeInOut::Instance();
    if (!fade) return nullptr;
    const engine::ui::Image* overlay = fade->img();
    const FadeInOut::Fade running = fade->fading();
    return {{"fadeAway", fade->fadeAway},
            {"alpha", overlay ? json(overlay->color.a) : json(nullptr)},
            {"blocksTouches", overlay ? json(overlay->raycastTarget) : json(nullptr)},
            {"fading", running == FadeInOut::Fade::Out  ? "out"
                       : running == FadeInOut::Fade::In ? "in"
                                                        : "none"},
            {"x", fade->x},
            {"y", fade->y},
            {"direction", fade->direction}};
}

json GameManagerSection() {
    const run::GameManager* m = run::GameManager::Instance();
    if (!m) return nullptr;
    return {{"huntName", m->huntName},     {"huntNum", m->huntNum},
            {"mapNumTemp", m->mapNumTemp}, {"eventMap", m->eventMap},
            {"npcEnchant", m->npcEnchant}, {"monster_0", m->monster_0 ? json(m->monster_0->name()) : json(nullptr)}};
}

// "store.<key>": one store value, committed. Whole numbers that fit are ints, other
// numbers floats, texts strings; the key is used as written (keys are lowercase).
bool SetStore(const std::string& path, const json& value, std::string& error) {
    const std::string key = path.substr(std::string("store.").size());
    if (key.empty()) {
        error = "store. needs a key";
        return false;
    }
    if (!persistence::Prefs::Store()) {
        error = "no save store is open";
        return false;
    }
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
            error = "value " + value.dump() + " does not fit a stored whole number";
            return false;
        }
        persistence::Prefs::SetInt(key, static_cast<std::int32_t>(wide));
    } else if (value.is_number()) {
        persistence::Prefs::SetFloat(key, value.get<float>());
    } else if (value.is_string()) {
        persistence::Prefs::SetString(key, value.get<std::string>());
    } else {
        error = "the store holds whole numbers, numbers and texts, not " + value.dump();
        return false;
    }
    persistence::Prefs::Save();
    return true;
}

// "eventMap": the special stage in progress.
bool SetEventMap(const std::string&, const json& value, std::string& error) {
    run::GameManager* manager = run::GameManager::Instance();
    if (!manager) {
        error = "there is no game manager";
        return false;
    }
    if (!value.is_number_integer()) {
        error = "eventMap takes a whole number";
        return false;
    }
    manager->eventMap = value.get<std::int32_t>();
    return true;
}

// "active.<name or path>": shows or hides one scene object.
bool SetActive(const std::string& path, const json& value, std::string& error) {
    const std::string name = path.substr(std::string("active.").size());
    if (!value.is_boolean()) {
        error = "active. takes true or false";
        return false;
    }
    engine::GameObject* object = core::FindSceneObject(name);
    if (!object) {
        error = "there is no object named \"" + name + "\"";
        return false;
    }
    object->SetActive(value.get<bool>());
    return true;
}

}  // namespace

void AddFlowSections(engine::StateDump& dump) {
    dump.AddSection("map", [] {
        const persistence::Database* db = persistence::Database::Instance();
        return db ? json(db->map) : json(nullptr);
    });
    dump.AddSection("eventMap", [] {
        const run::GameManager* m = run::GameManager::Instance();
        return m ? json(m->eventMap) : json(nullptr);
    });
    dump.AddSection("gameManager", GameManagerSection);
    dump.AddSection("title", TitleSection);
    dump.AddSection("loading", LoadingSection);
    dump.AddSection("fade", FadeSection);
    // The golden hash covers every section but what comes from the machine the run happens
    // on: the record's wall-clock stamps (and the daily check's copy of the day start), the
    // progress log's mark (set when the document store's worker has finished the write,
    // which follows the machine's load), the network clock, the save's health (its folder,
    // the times of its copies, the state of the disk), and the account with the start chain
    // (user ids and accounts are the services host's, different on every machine; so is the
    // record's copy of the user id, which a replay's own host gives anew). A run that
    // is hashed holds the trusted clock, so the calendar's other values follow the run. The
    // player's settings are the machine's too (the window's place, the keys of its keyboard).
    engine::StateHash::Install(
        dump, {"record.loginTime", "record.adTime", "record.cloudTime", "record.log", "record.uid", "daily.loginTime",
               "clock", "storeProblem", "saveWarning", "account", "chain", "settings", "touchControls", "controls"});
    dump.AddSetter("store.", SetStore);
    dump.AddSetter("active.", SetActive);
    dump.AddSetter("eventMap", SetEventMap);
}

}  // namespace flow
