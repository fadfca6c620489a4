/*
 * Carries a tap on a skill button through to a cast and its cooldown. Awake binds the buttons, and
 * Start clears unusable slots before the icons are drawn. ButtonClick decides between a cast and
 * the sword, SkillButtonSetting takes the MP and spawns the skill, and CoolTime runs a coroutine
 * per button. That coroutine switches off the button image's raycastTarget, the same flag Tappable
 * reads, so the image itself holds the cooldown state.
 */
#include "controls/Controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/ChildAt.h"
#include "controls/Skill.h"
#include "controls/SkillManager.h"
#include "core/NumberFormat.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/Database.h"
#include "player/JoyStick.h"
#include "player/Player.h"
#include "player/Player_Move.h"
#include "ui/InfoText.h"

namespace controls {
namespace {

engine::ui::Image* ImageOf(const engine::GameObject* o) { return o ? o->GetComponent<engine::ui::Image>() : nullptr; }


// Also resets the tint to white. An alpha of 0 hides the icon while its object stays active.
void ShowPicture(engine::GameObject* o, const std::string& sprite, float alpha) {
    if (engine::ui::Image* image = ImageOf(o)) {
        image->sprite = sprite;
        image->color = {1.0f, 1.0f, 1.0f, alpha};
    }
}

}  // namespace

// Whole seconds are truncated, not rounded: 3.9 gives "3".
std::string Controller::CountdownText(float text) {
    if (text >= 1.0f) return std::to_string(static_cast<int>(text));
    if (text > 0.0f) return core::NumberFormat::GroupedFixed(text, 1);
    return "";
}

Controller::Controller() {
    // Button numbers start at 1 and array indexes at 0, hence the n - 1 here and throughout.
    for (int n = 1; n <= kButtons; ++n)
        skillButton[static_cast<std::size_t>(n - 1)] = engine::Link<>("skillButton" + std::to_string(n));
}

void Controller::Load(const engine::ContentReader& r) {
    const bool listed = r.Has("skillButtons");
    // Only a list that is present with the wrong count is reported; without one, the names set in
    // the constructor are meant to serve.
    if (r.GetLinks("skillButtons", skillButton) != kButtons && listed)
        r.Error("\"skillButtons\" needs exactly nine links");
    r.GetLink("hpButton", hpButton);
    r.GetLink("mpButton", mpButton);
    r.GetLink("changeButton", changeButton);
    // The current value is passed as the fallback, so the default picture stays when the key is
    // absent.
    nullImage = r.GetString("nullImage", nullImage);
    swordImage = r.GetString("swordImage", swordImage);
}

void Controller::Awake() {
    for (int n = 1; n <= kButtons; ++n) BindSkill(n);
    Bind(hpButton.Get(), &Controller::HpPotionUse);
    Bind(mpButton.Get(), &Controller::MpPotionUse);
    Bind(changeButton.Get(), &Controller::ChangeClick);
}

void Controller::Bind(engine::GameObject* object, void (Controller::*action)()) {
    if (auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr)
        button->onClick.AddListener(*this, [this, action] { (this->*action)(); });
}

// The listener captures n by value, so one handler serves all nine buttons.
void Controller::BindSkill(int n) {
    engine::GameObject* object = SkillButton(n);
    if (auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr)
        button->onClick.AddListener(*this, [this, n] { ButtonClick(n); });
}

void Controller::Start() {
    persistence::Database* db = persistence::Database::Instance();
    const SkillManager* skills = SkillManager::Instance();
    // Both are needed: without the SkillManager no skill can be looked up, and slots must not be
    // emptied for that reason.
    if (db && skills) {
        bool changed = false;
        for (int i = 0; i < kButtons; ++i) {
            std::int32_t& slot = db->button[static_cast<std::size_t>(i)];
            const Skill* s = slot != 0 ? skills->Template(slot) : nullptr;
            // A skill the character cannot use yet (or one that does not exist) leaves.
            if (slot != 0 && (!s || db->Lv() < s->getLv)) {
                // `slot` is a reference into the record, so this changes the live data as well as
                // the saved slot below. For example, a skill with getLv 20 is dropped for a
                // character at level 15.
                slot = 0;
                db->DataSaveSlot("button", i, 0);
                changed = true;
            }
        }
        // One save after the loop covers all emptied slots, and none is made when nothing changed.
        if (changed) db->DataSaving();
    }
    SkillButtonImage();
}

engine::GameObject* Controller::SkillButton(int n) const {
    return n >= 1 && n <= kButtons ? skillButton[static_cast<std::size_t>(n - 1)].Get() : nullptr;
}

bool Controller::Tappable(int n) const {
    const engine::GameObject* button = SkillButton(n);
    const engine::ui::Image* target = ImageOf(button);
    // A button without an Image has no flag to block it and counts as tappable.
    return button && (!target || target->raycastTarget);
}

void Controller::ButtonClick(int n) {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db || n < 1 || n > kButtons) return;
    // A key reaches the button like a tap, so it too waits out the cooldown.
    if (!Tappable(n)) return;
    const std::int32_t num = db->button[static_cast<std::size_t>(n - 1)];
    const player::Player* character = player::Player::Instance();
    const player::Player_Move* mover = player::Player_Move::Instance();
    const bool free =
        character && character->life && !SkillManager::Casting() && mover && !mover->attack && !mover->isDashing;
    // A skill on the middle button that cannot be cast now does nothing; it does not fall back to
    // the sword. That branch needs an empty slot, and leaves the `free` test out.
    if (num != 0 && free) {
        SkillButtonSetting(num, n);
    } else if (n == kMiddle && num == 0) {
        if (player::JoyStick* stick = player::JoyStick::Instance()) stick->AttackButton();
    }
}

void Controller::SkillButtonSetting(int num, int buttonNum) {
    SkillManager* skills = SkillManager::Instance();
    persistence::Database* db = persistence::Database::Instance();
    Skill* s = skills ? skills->Template(num) : nullptr;
    if (!s || !db) return;
    // Runs before coolTime and useMp are read from the template, so keep this order.
    s->Setting();
    coolTime = s->coolTime;
    // MP equal to the cost is enough: 30 MP pays for a cost of 30 and leaves 0. A refusal returns
    // before payment, spawn and cooldown.
    if (db->Mp() < s->useMp) {
        if (ui::InfoText* info = ui::InfoText::Instance()) info->Info("notEnoughMp");
        coolTime = 0.0f;
        return;
    }
    db->SetMp(db->Mp() - s->useMp);
    db->DataSaveSlot("Mp", db->Mp());
    db->DataSaving();
    skills->Spawn(num);
    CoolTime(buttonNum, coolTime);
    if (player::Player_Move* mover = player::Player_Move::Instance()) {
        if (engine::Animator* a = mover->anim.Get()) {
            // The cast pose of the character's animation set.
            a->SetFloat("DirectionX", 0.3f);
            a->SetFloat("DirectionY", -0.3f);
            a->Play("Move", -1, 0.0f);
        }
    }
}

void Controller::CoolTime(int n, float waitTime) {
    if (n < 1 || n > kButtons) return;
    engine::CoroutineHandle& running = cooling_[static_cast<std::size_t>(n - 1)];
    // Stops an earlier run on the same button, so that two loops never write to one overlay and
    // label.
    StopCoroutine(running);
    running = StartCoroutine(CoolTimes(n, waitTime));
}

engine::Task Controller::CoolTimes(int n, float waitTime) {
    engine::GameObject* button = SkillButton(n);
    engine::ui::Image* target = ImageOf(button);
    engine::ui::Image* overlay = ImageOf(ChildAt(button, 1));
    engine::GameObject* countdown = ChildAt(button, 2);
    auto* label = countdown ? countdown->GetComponent<engine::ui::Text>() : nullptr;
    if (target) target->raycastTarget = false;
    // `time` is the elapsed fraction of the cooldown, while `text` is the seconds left. With a
    // wait of 5 s and a frame of 0.1 s, `time` grows by 0.02, the fill drops to 0.98 and the label
    // shows "4".
    float time = 0.0f;
    float text = waitTime;
    float mount = 1.0f;
    while (mount > 0.0f) {
        const float dt = engine::Time::deltaTime();
        // A cooldown of 0 drains at once: the fraction becomes infinite on the first frame.
        time = waitTime > 0.0f ? time + dt / waitTime : std::numeric_limits<float>::infinity();
        text -= dt;
        // The clamp makes the fill end at exactly 0 even when a long frame overshoots, which also
        // ends the loop.
        mount = 1.0f - std::clamp(time, 0.0f, 1.0f);
        if (overlay) overlay->SetFillAmount(mount);
        if (label) label->text = CountdownText(text);
        co_await engine::NextFrame{};
    }
    // Reached one frame after the fill hits 0, so the overlay is already empty. The label is
    // cleared because rounding can leave a tiny remainder in `text`.
    if (target) target->raycastTarget = true;
    if (label) label->text.clear();
}

void Controller::SkillButtonImage() {
    const persistence::Database* db = persistence::Database::Instance();
    const SkillManager* skills = SkillManager::Instance();
    for (int n = 1; n <= kButtons; ++n) {
        engine::GameObject* icon = ChildAt(SkillButton(n), 0);
        // Without a database every slot reads as empty, giving the sword in the middle and
        // transparent icons elsewhere.
        const std::int32_t num = db ? db->button[static_cast<std::size_t>(n - 1)] : 0;
        const Skill* s = skills && num != 0 ? skills->Template(num) : nullptr;
        // The middle button also shows the sword when its skill number has no template.
        if (n == kMiddle) ShowPicture(icon, num != 0 && s ? s->icon : swordImage, 1.0f);
        else if (num != 0 && s) ShowPicture(icon, s->icon, 1.0f);
        else ShowPicture(icon, nullImage, 0.0f);
    }
}

void Controller::ChangeClick() {
    engine::GameObject* first = SkillButton(1);
    // Button 1 alone decides which page counts as shown, and both groups are then set from it, so
    // they end up opposite even if they were out of step. A missing button 1 counts as hidden.
    // Button 5 is left alone.
    const bool shown = first && first->activeSelf();
    for (int n = 1; n <= 4; ++n)
        if (engine::GameObject* b = SkillButton(n)) b->SetActive(!shown);
    for (int n = 6; n <= 9; ++n)
        if (engine::GameObject* b = SkillButton(n)) b->SetActive(shown);
}

}  // namespace controls
