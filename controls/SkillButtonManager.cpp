/*
 * Runs the skill panel, where a skill is picked for an action button. Start prepares the entries
 * locked and then lets Refresh repeat; Refresh fills in figures and unlocks entries once per
 * opening, and handles the new-skill marks and the selection prompt on each pass. The shared state
 * is buttonId, which is nonzero while an action button waits for a skill: SkillSelect uses it,
 * writes the choice to the Database, clears it and has the Controller update its pictures.
 */
#include "controls/SkillButtonManager.h"

#include "controls/ChildAt.h"
#include "controls/Controller.h"
#include "controls/Skill.h"
#include "controls/SkillManager.h"
#include "core/DigitsOf.h"
#include "core/NumberFormat.h"
#include "core/PlayerLanguage.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/Database.h"
#include "player/Player.h"
#include "ui/PanelManager.h"

namespace controls {
namespace {


void SetText(engine::GameObject* o, const std::string& text) {
    if (auto* label = o ? o->GetComponent<engine::ui::Text>() : nullptr) label->text = text;
}

const Skill* TemplateOf(int num) {
    const SkillManager* skills = SkillManager::Instance();
    return skills ? skills->Template(num) : nullptr;
}

}  // namespace

std::string SkillButtonManager::NameText(const Skill& s) {
    const bool korean = core::PlayerLanguage::IsKorean();
    const std::string lv = std::to_string(s.getLv);
    if (korean) return s.skillName_K + " 획득 Lv." + lv + "\n" + s.skillInfo_K;
    return s.skillName_E + " Get Lv." + lv + "\n" + s.skillInfo_E;
}

// Reads the derived fields, so Setting must have run on the skill first. In English, level 6 of 20
// with cost 10, damage 108 and 3 hits gives the lines "Lv.6", "Mp Use 10", "Skill Damage 108%" and
// "Attack Count 3".
std::string SkillButtonManager::FiguresText(const Skill& s, bool korean) {
    const bool max = s.lv == s.maxLv;
    std::string out = "Lv." + std::to_string(s.lv);
    if (korean) out += max ? " (최대)\nMP소모량 " : "\nMP소모량 ";
    else out += max ? " (MAX)\nMp Use " : "\nMp Use ";
    out += std::to_string(s.useMp);
    out += korean ? "\n스킬데미지 " : "\nSkill Damage ";
    out += std::to_string(s.damage);
    out += korean ? "%\n타격수 " : "%\nAttack Count ";
    out += std::to_string(s.skillCount);
    // A cooldown of 1 second or less is left out; 1.5 adds " CoolTime 1.5" to the last line.
    if (s.coolTime > 1.0f) out += (korean ? " 쿨타임 " : " CoolTime ") + core::NumberFormat::Shortest(s.coolTime);
    return out;
}

void SkillButtonManager::Load(const engine::ContentReader& r) {
    r.GetLink("panel", panel);
    const bool entries = r.Has("skill"), buttons = r.Has("skillButton");
    // A wrong number of links is an error just when the key is present, so content may leave the
    // list out.
    if (r.GetLinks("skill", skill) != kEntries && entries) r.Error("\"skill\" needs exactly ten entries");
    if (r.GetLinks("skillButton", skillButton) != kAssign && buttons)
        r.Error("\"skillButton\" needs exactly nine assignment buttons");
    r.GetLink("newSkillRed", newSkillRed);
    r.GetLink("changeButton", changeButton);
    r.GetLink("closeButton", closeButton);
    r.GetLink("openButton", openButton);
}

void SkillButtonManager::Awake() {
    if (engine::ui::Button* b = changeButton.Get()) b->onClick.AddListener(*this, [this] { ClickChange(); });
    if (engine::ui::Button* b = closeButton.Get()) b->onClick.AddListener(*this, [this] { Open(false); });
    if (engine::ui::Button* b = openButton.Get()) b->onClick.AddListener(*this, [this] { Open(!shown()); });
}

void SkillButtonManager::Start() {
    if (ui::PanelManager* panels = ui::PanelManager::Instance()) panels->RegisterPanel(kPanelName, panel.Get());
    if (engine::GameObject* red = newSkillRed.Get()) red->SetActive(false);
    // Has to come before the repeating Refresh: Entry switches the buttons off, and Refresh
    // switches on those the character's level allows.
    for (int k = 0; k < kEntries; ++k) Entry(k);
    InvokeRepeating([this] { Refresh(); }, 0.0f, kRefresh);
}

void SkillButtonManager::Entry(int k) {
    engine::GameObject* entry = skill[static_cast<std::size_t>(k)].Get();
    if (!entry) return;
    auto* button = entry->GetComponent<engine::ui::Button>();
    if (button) button->interactable = false;
    if (const Skill* s = TemplateOf(k + 1)) {
        if (auto* icon = ChildAt(ChildAt(entry, 0), 0))
            if (auto* image = icon->GetComponent<engine::ui::Image>()) image->sprite = s->icon;
        SetText(ChildAt(entry, 1), NameText(*s));
    }
    // The listener carries the entry's position from 0, not a skill number; SkillSelect turns it
    // into one.
    if (button) button->onClick.AddListener(*this, [this, k] { SkillSelect(k); });
}

bool SkillButtonManager::shown() const {
    const engine::GameObject* p = panel.Get();
    return p && p->activeInHierarchy();
}

void SkillButtonManager::Open(bool show) {
    if (engine::GameObject* p = panel.Get()) p->SetActive(show);
}

void SkillButtonManager::Refresh() {
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    // `sw` is set while the panel is seen closed and cleared here, so this block runs once per
    // opening. A level gained with the panel open reaches the figures and locks after it has been
    // closed and opened again.
    if (sw && shown()) {
        sw = false;
        buttonId = 0;
        if (engine::GameObject* red = newSkillRed.Get()) red->SetActive(false);
        const bool korean = core::PlayerLanguage::IsKorean();
        for (int k = 0; k < kEntries; ++k) {
            Skill* s = SkillManager::Instance() ? SkillManager::Instance()->Template(k + 1) : nullptr;
            if (!s) continue;
            // Brings the template's derived figures up to date before FiguresText reads them.
            s->Setting();
            SetText(ChildAt(skill[static_cast<std::size_t>(k)].Get(), 2), FiguresText(*s, korean));
        }
        for (const auto& ref : skill) {
            engine::GameObject* entry = ref.Get();
            // The skill is taken from the digits in the entry's name, as in SkillSelect, and not
            // from its place in the list, so the entry objects must carry their skill number.
            const Skill* s = entry ? TemplateOf(core::DigitsOf(entry->name())) : nullptr;
            // A skill with getLv 5 stays locked at level 4 and opens at level 5.
            if (!s || db->Lv() < s->getLv) continue;
            if (auto* button = entry->GetComponent<engine::ui::Button>()) button->interactable = true;
            if (engine::GameObject* cover = ChildAt(entry, 3)) cover->SetActive(false);
        }
    } else if (!shown()) {
        sw = true;
    }
    if (player::Player* character = player::Player::Instance(); character && character->levelupSkill) {
        for (int k = 0; k < kEntries; ++k) {
            const Skill* s = TemplateOf(k + 1);
            // Only a skill that becomes available at exactly the current level raises the marks
            // and clears levelupSkill.
            if (!s || s->getLv != db->Lv()) continue;
            character->levelupSkill = false;
            if (engine::GameObject* red = newSkillRed.Get()) red->SetActive(true);
            if (engine::GameObject* mark = ChildAt(character->levelUpTemp.Get(), 1)) mark->SetActive(true);
        }
    }
    if (ui::PanelManager* panels = ui::PanelManager::Instance())
        if (engine::GameObject* prompt = panels->selectSkill.Get()) {
            const bool want = buttonId != 0 && shown();
            // SetActive is called just when the state differs, as this runs on every refresh.
            if (prompt->activeSelf() != want) prompt->SetActive(want);
        }
}

void SkillButtonManager::SkillSelect(int entry) {
    // Without a waiting action button a tap on an entry changes nothing.
    if (buttonId == 0 || entry < 0 || entry >= kEntries) return;
    const engine::GameObject* tapped = skill[static_cast<std::size_t>(entry)].Get();
    persistence::Database* db = persistence::Database::Instance();
    if (!tapped || !db) return;
    skillId = core::DigitsOf(tapped->name());
    // The skill is first taken off the buttons that hold it, so it ends up on one button at most.
    // With skill 3 on button 1 and buttonId 2, slot 0 becomes 0 and then slot 1 becomes 3. The
    // other order would wipe the new assignment.
    for (int j = 0; j < Controller::kButtons; ++j) {
        if (db->button[static_cast<std::size_t>(j)] != skillId) continue;
        db->button[static_cast<std::size_t>(j)] = 0;
        db->DataSaveSlot("button", j, 0);
    }
    if (buttonId >= 1 && buttonId <= Controller::kButtons) {
        db->button[static_cast<std::size_t>(buttonId - 1)] = skillId;
        db->DataSaveSlot("button", buttonId - 1, skillId);
    }
    db->DataSaving();
    // Ends the selection, so a further tap does not reassign the same button and Refresh takes the
    // prompt away.
    buttonId = 0;
    if (Controller* controller = Controller::Instance()) controller->SkillButtonImage();
}

// Switches between two groups of assignment buttons: indexes 0 to 3 show while changeSw is false,
// 5 to 8 while it is true. Index 4 belongs to neither group and is left as it is.
void SkillButtonManager::ClickChange() {
    changeSw = !changeSw;
    for (int j = 0; j < kAssign; ++j) {
        engine::GameObject* b = skillButton[static_cast<std::size_t>(j)].Get();
        if (!b || j == 4) continue;
        b->SetActive(j < 4 ? !changeSw : changeSw);
    }
}

}  // namespace controls
