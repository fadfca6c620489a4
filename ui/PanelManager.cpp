/*
 * Keeps references to panels by name, shows timed notices and closes the effect panel when its
 * animation ends. Fixed names have a member each, reached through kFields; other names live in the
 * map extra_. Awake fills empty slots from the running scenes, and RegisterPanel sets them
 * directly. Panel turns a key into text through Message and leaves the display to the ShowNotice
 * coroutine, while Update drives EffectPanel, whose progress is kept in sw.
 */
#include "ui/PanelManager.h"

#include <array>

#include "core/Debug.h"
#include "core/PlayerLanguage.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Text.h"
#include "run/GameManager.h"
#include "ui/NoticeTexts.h"
#include "ui/Sfx.h"
#include "ui/StatusSources.h"

namespace ui {
namespace {

struct FieldName {
    std::string_view name;
    PanelManager::PanelRef PanelManager::*field;
};

// A new panel member needs a row here to be found by name. The size must equal the number of rows:
// a spare row would hold a null member pointer, which PanelStates would follow.
constexpr std::array<FieldName, 20> kFields{{
    {"messagePanel", &PanelManager::messagePanel},
    {"selectSkill", &PanelManager::selectSkill},
    {"enchantPanel", &PanelManager::enchantPanel},
    {"sellPanel", &PanelManager::sellPanel},
    {"sellCountPanel", &PanelManager::sellCountPanel},
    {"itemDestroyPanel", &PanelManager::itemDestroyPanel},
    {"itemDestroyCountPanel", &PanelManager::itemDestroyCountPanel},
    {"upgradePanel", &PanelManager::upgradePanel},
    {"powerUpPanel", &PanelManager::powerUpPanel},
    {"magicPanel", &PanelManager::magicPanel},
    {"enchantEffectPanel", &PanelManager::enchantEffectPanel},
    {"slotPanel", &PanelManager::slotPanel},
    {"sellAllPanel", &PanelManager::sellAllPanel},
    {"buyPanel", &PanelManager::buyPanel},
    {"buyCountPanel", &PanelManager::buyCountPanel},
    {"gameOverPanel", &PanelManager::gameOverPanel},
    {"exitPanel", &PanelManager::exitPanel},
    {"bossClearPanel", &PanelManager::bossClearPanel},
    {"bossPayEnter", &PanelManager::bossPayEnter},
    {"rankPanel", &PanelManager::rankPanel},
}};

bool Shown(const engine::GameObject* panel) { return panel && panel->activeInHierarchy(); }

// The confirmation sound of the notices that confirm a purchase, a sale or a reward.
void PlayConfirmationSound() {
    if (Sfx* sfx = Sfx::Instance()) sfx->PlayOK();
}

}  // namespace

void PanelManager::Load(const engine::ContentReader& r) { extraNames_ = r.GetStrings("panels"); }

void PanelManager::Awake() { BindByName(); }

void PanelManager::Update() { EffectPanel(); }

PanelManager::PanelRef* PanelManager::Field(std::string_view name) {
    for (const FieldName& f : kFields)
        if (f.name == name) return &(this->*f.field);
    return nullptr;
}

const PanelManager::PanelRef* PanelManager::Field(std::string_view name) const {
    return const_cast<PanelManager*>(this)->Field(name);
}

void PanelManager::BindByName() {
    // Creates empty slots for the content names, since the walk below fills only slots that exist.
    // Field names are left out because Field is asked first and would hide them, and try_emplace
    // leaves an earlier registration alone.
    for (const std::string& name : extraNames_)
        if (!Field(name)) extra_.try_emplace(name);
    // One walk over the running scenes; the first object of each name wins, and a panel
    // registered before the walk keeps its object.
    engine::GameObject::ForEachObject([this](engine::GameObject& o) {
        // An object about to be destroyed must not take the name from a living one later in the
        // walk.
        if (o.destroyPending()) return;
        PanelRef* slot = Field(o.name());
        if (!slot) {
            auto it = extra_.find(o.name());
            if (it == extra_.end()) return;
            slot = &it->second;
        }
        if (!*slot) *slot = &o;
    });
}

void PanelManager::RegisterPanel(const std::string& name, engine::GameObject* panel) {
    // Overwrites what the name held, unlike the walk in BindByName. A null empties a member's
    // slot, but removes an extra name from the map altogether.
    if (PanelRef* slot = Field(name)) {
        *slot = panel;
        return;
    }
    if (panel) extra_[name] = panel;
    else extra_.erase(name);
}

engine::GameObject* PanelManager::FindPanel(std::string_view name) const {
    if (const PanelRef* slot = Field(name)) return slot->Get();
    auto it = extra_.find(name);
    return it == extra_.end() ? nullptr : it->second.Get();
}

bool PanelManager::IsShown(std::string_view name) const { return Shown(FindPanel(name)); }

std::vector<std::pair<std::string, bool>> PanelManager::PanelStates() const {
    std::map<std::string, bool> states;
    for (const FieldName& f : kFields)
        if (const engine::GameObject* p = (this->*f.field).Get()) states.emplace(std::string(f.name), Shown(p));
    for (const auto& [name, ref] : extra_)
        if (const engine::GameObject* p = ref.Get()) states.emplace(name, Shown(p));
    return {states.begin(), states.end()};
}

std::string PanelManager::Message(const std::string& key) {
    const NoticeEntry* entry = NoticeTexts::Find(key);
    if (!entry) return {};
    // Plays on every call, even when Panel then finds no messagePanel to show the text in.
    if (entry->playsOk) PlayConfirmationSound();
    std::string text = entry->text.Get();
    // The level gate names the entry level of the hunting ground the portal refused, whose
    // number the portal left in the game manager.
    if (entry->key == NoticeTexts::kNotEnoughLevel) {
        const run::GameManager* game = run::GameManager::Instance();
        // The number follows the table text directly, so the text's trailing space matters: level
        // 30 gives "level requirement 30". Without a game manager, map 0 is looked up.
        text += std::to_string(StatusSources::Current().EntryLevel(game ? game->mapNumTemp : 0));
    }
    return text;
}

void PanelManager::Panel(const std::string& key) {
    const std::string text = Message(key);
    engine::GameObject* panel = messagePanel.Get();
    if (!panel) {
        core::Debug::Log("Nothing");
        return;
    }
    if (auto* label = panel->GetComponentInChildren<engine::ui::Text>(true)) label->text = text;
    shownKey_ = key;
    StartCoroutine(ShowNotice());
}

engine::Task PanelManager::ShowNotice() {
    if (engine::GameObject* panel = messagePanel.Get()) panel->SetActive(true);
    // Read once, before the wait: an effect that starts later does not lengthen this notice.
    // Timers overlap: with notices at 0 s and 0.5 s and no effect, the first timer hides the panel
    // at 0.8 s.
    const bool effect = Shown(enchantEffectPanel.Get());
    co_await engine::WaitForSeconds{effect ? kEffectNoticeSeconds : kNoticeSeconds};
    if (engine::GameObject* panel = messagePanel.Get()) panel->SetActive(false);
}

void PanelManager::ClickPanel(engine::GameObject* panel) {
    if (panel) panel->SetActive(true);
}

bool PanelManager::ClickPanel(std::string_view name) {
    engine::GameObject* panel = FindPanel(name);
    ClickPanel(panel);
    return panel != nullptr;
}

// shownKey_ is not cleared when the notice hides, so visibility decides the answer.
std::string PanelManager::CurrentNoticeKey() const { return Shown(messagePanel.Get()) ? shownKey_ : std::string(); }

std::string PanelManager::CurrentNotice() const {
    const engine::GameObject* panel = messagePanel.Get();
    if (!Shown(panel)) return {};
    const auto* label = panel->GetComponentInChildren<engine::ui::Text>(true);
    return label ? label->text : std::string();
}

engine::Animator* PanelManager::EffectAnimator() const {
    const engine::GameObject* panel = enchantEffectPanel.Get();
    return panel ? panel->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

void PanelManager::EffectPanel() {
    engine::GameObject* panel = enchantEffectPanel.Get();
    if (!Shown(panel)) return;
    engine::Animator* animation = EffectAnimator();
    if (!sw) {
        // The first frame only starts the effect. With sw set, later frames skip this block, which
        // would otherwise restart the animation each time.
        sw = true;
        if (animation) {
            animation->SetEnabled(true);
            // Time 0 starts the state from its beginning, so the end test below does not meet the
            // finished time of an earlier run.
            animation->Play(kEffectState, -1, 0.0f);
        }
        return;
    }
    // A panel without its animation has nothing to play through: it closes at once.
    if (!animation || animation->normalizedTime() > 1.0f) {
        // Normalized time counts passes: 0.5 is halfway and keeps the panel open, 1.02 is past the
        // end and closes it.
        panel->SetActive(false);
        if (animation) animation->SetEnabled(false);
        // Lets the next showing start the effect again.
        sw = false;
    }
}

}  // namespace ui
