#pragma once
// A status label of the game screen. What it shows is chosen by the name of its object:
// "LevelText", "HuntName", "CoinText", "CashText", "DiceText", "AttackText", "ArmorText",
// the buff covers "EnchantBuff", "GoldBuff", "ExpBuff", "DropBuff", today's weekday event
// "EventText", the network clock's state "ClockText", the version "VersionText" and the
// diagnostics "Timetest_1", "Timetest_2". It refreshes every 0.1 s
// of real time while shown; any other name shows nothing and changes nothing.
#include <string>

#include "engine/Component.h"

namespace ui {

class StatInfo : public engine::ComponentOf<StatInfo> {
public:
    /// Seconds between refreshes.
    static constexpr float kRefreshSeconds = 0.1f;

    /// "VersionText" shows "V " and the game's version.
    void Awake() override;
    /// Starts the refresh (again after the label was hidden).
    void OnEnable() override;

    /// Shows the current value now.
    void Refresh();

private:
    engine::Task RefreshLoop();
    void SetText(std::string text);
    void ShowCover(bool shown);
};

}  // namespace ui
