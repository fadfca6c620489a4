#pragma once
// The action side of the game screen's controls: nine skill buttons in two pages of four
// around a middle one, the page switch, and the HP and MP potion buttons. A tap casts the
// skill sitting on the button when the character is free (alive, not swinging, dashing or
// casting): it pays the MP, spawns the skill and greys the button over with a cooldown that
// drains and counts down. The middle button swings the sword while no skill sits on it.
// Each potion button drinks the potion chosen for it in the bag and shows how many are left.
//
// Child layout of the buttons: a skill button's child 0 is its icon, child 1 the cooldown
// overlay (drawn by its fill amount), child 2 the countdown text; a potion button's child 0
// is its icon, child 1 its count.
#include <array>
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/content/Link.h"

namespace engine {
class GameObject;
}

namespace controls {

class Controller : public engine::ComponentOf<Controller>, public core::Singleton<Controller> {
public:
    static constexpr int kButtons = 9;
    /// The middle button: the sword when empty.
    static constexpr int kMiddle = 5;
    /// Pictures of an empty button and of the sword on the empty middle button.
    static constexpr const char* kDefaultNull = "UI/Icon/Empty";
    static constexpr const char* kDefaultSword = "UI/Icon/Sword";

    /// The countdown text for `text` seconds left: whole seconds from 1 up, one decimal
    /// below 1 ("0.4"), empty at 0 and below.
    static std::string CountdownText(float text);

    Controller();
    /// JSON: "skillButtons" (nine links, button 1 first; "skillButton1" ... below this object
    /// by default), "hpButton", "mpButton", "changeButton" (links), "nullImage", "swordImage"
    /// (picture names).
    void Load(const engine::ContentReader& reader) override;
    /// Binds the buttons' taps (the hidden page's too).
    void Awake() override;
    /// Empties the buttons whose skill needs a higher level, then draws the icons.
    void Start() override;
    /// The potion buttons' icons and counts.
    void Update() override;

    /// Tap on skill button `n` (1 to 9).
    void ButtonClick(int n);
    void ButtonClick_1() { ButtonClick(1); }
    void ButtonClick_2() { ButtonClick(2); }
    void ButtonClick_3() { ButtonClick(3); }
    void ButtonClick_4() { ButtonClick(4); }
    void ButtonClick_5() { ButtonClick(5); }
    void ButtonClick_6() { ButtonClick(6); }
    void ButtonClick_7() { ButtonClick(7); }
    void ButtonClick_8() { ButtonClick(8); }
    void ButtonClick_9() { ButtonClick(9); }

    /// Casts skill `num` (1 to 10) from button `buttonNum` (1 to 9): MP check and payment,
    /// the spawn, the button's cooldown and the character's cast pose.
    void SkillButtonSetting(int num, int buttonNum);
    /// Runs the cooldown display of button `n` for `waitTime` seconds.
    void CoolTime(int n, float waitTime);
    void CoolTime_1(float waitTime) { CoolTime(1, waitTime); }
    void CoolTime_2(float waitTime) { CoolTime(2, waitTime); }
    void CoolTime_3(float waitTime) { CoolTime(3, waitTime); }
    void CoolTime_4(float waitTime) { CoolTime(4, waitTime); }
    void CoolTime_5(float waitTime) { CoolTime(5, waitTime); }
    void CoolTime_6(float waitTime) { CoolTime(6, waitTime); }
    void CoolTime_7(float waitTime) { CoolTime(7, waitTime); }
    void CoolTime_8(float waitTime) { CoolTime(8, waitTime); }
    void CoolTime_9(float waitTime) { CoolTime(9, waitTime); }
    /// Redraws the nine skill icons from the record's `button`.
    void SkillButtonImage();
    /// The page switch: swaps buttons 1-4 and 6-9.
    void ChangeClick();
    /// Drinks one chosen HP / MP potion.
    void HpPotionUse();
    void MpPotionUse();

    /// Skill button `n` (1 to 9), or null.
    engine::GameObject* SkillButton(int n) const;
    /// True while skill button `n` takes taps (no cooldown running).
    bool Tappable(int n) const;

    std::array<engine::Link<>, kButtons> skillButton{};
    engine::Link<> hpButton{"hpButton"};
    engine::Link<> mpButton{"mpButton"};
    engine::Link<> changeButton{"ChangeButton"};
    std::string nullImage = kDefaultNull;
    std::string swordImage = kDefaultSword;
    /// The cooldown of the skill requested last, seconds (0 after a refusal for MP).
    float coolTime = 0.0f;

private:
    engine::Task CoolTimes(int n, float waitTime);
    void PotionUse(bool hp);
    void PotionDisplay(engine::GameObject* button, std::int32_t potion);
    void Bind(engine::GameObject* object, void (Controller::*action)());
    void BindSkill(int n);

    std::array<engine::CoroutineHandle, kButtons> cooling_{};
};

}  // namespace controls
