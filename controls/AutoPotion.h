#pragma once
// The auto potion: once a second it drinks the chosen HP (or MP) potion while HP (or MP) is
// below the threshold the player picked, 70 %, 50 % or 30 % of the maximum, or never. The
// HP side works for a character owning the first pet, the MP side for one owning the
// second; without the pet the side's switches are covered. The choice is kept per
// character. Its panel opens from the game screen's auto-potion button.
#include <array>
#include <cstdint>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/content/Link.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
namespace player {
class Player;
}

namespace controls {

class AutoPotion : public engine::ComponentOf<AutoPotion>, public core::Singleton<AutoPotion> {
public:
    /// Seconds between two checks of a side.
    static constexpr float kEvery = 1.0f;
    /// Name the panel is held under by the PanelManager.
    static constexpr const char* kPanelName = "autoPotionPanel";

    /// True when `current` is below the threshold of `setting` (1 70 %, 2 50 %, 3 30 %;
    /// 0 and others never) of `maximum`; each threshold is maximum / 100 x percent in
    /// single precision, truncated.
    static bool Below(std::int32_t setting, std::int32_t current, std::int32_t maximum);

    /// JSON, all links: "panel" (the window), "hpSw70" ... "mpSwOff" (the eight switches),
    /// "cover" (two: the HP side, the MP side), "openButton" (the game screen's button that
    /// opens the panel), "closeButton".
    void Load(const engine::ContentReader& reader) override;
    /// Binds the switches and the open and close buttons.
    void Awake() override;
    /// Takes the player.
    void Start() override;
    /// The pet gates, the checks' start and the switches' look.
    void Update() override;

    void HpSw70();
    void HpSw50();
    void HpSw30();
    void HpSwOff();
    void MpSw70();
    void MpSw50();
    void MpSw30();
    void MpSwOff();
    /// Greys the selected switch of four (off for 0, 70 % for 1, 50 % for 2, 30 % for 3).
    void Sw(std::int32_t autoPotion, engine::GameObject* sw70, engine::GameObject* sw50, engine::GameObject* sw30,
            engine::GameObject* swOff);
    /// The once-a-second checks.
    void HpAuto();
    void MpAuto();

    engine::Ref<player::Player> player;
    engine::Link<> hpSw70, hpSw50, hpSw30, hpSwOff, mpSw70, mpSw50, mpSw30, mpSwOff;
    /// Covers over the HP switches (0) and the MP switches (1).
    std::array<engine::Link<>, 2> panel{};
    bool swHp = false;
    bool swMp = false;
    /// The window shown and hidden.
    engine::Link<> window{"autoPotionPanel"};

private:
    void Choose(bool hp, std::int32_t value);
    engine::Link<engine::ui::Button> openButton{"/AutoPotionButton"};
    engine::Link<engine::ui::Button> closeButton;
};

}  // namespace controls
