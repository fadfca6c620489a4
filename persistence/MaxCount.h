#pragma once
// The caps of currencies, bag room, grades and player stats, set in code when created, and
// the coin watcher: once per frame, after the account-wide record is loaded, coins at or
// above the cap are brought back to it and saved.
#include <cstdint>

#include "core/Singleton.h"
#include "engine/Component.h"

namespace persistence {

class MaxCount : public engine::ComponentOf<MaxCount>, public core::Singleton<MaxCount> {
public:
    /// Coin watcher: with the record loaded and Coin at or above coinMax, sets Coin to
    /// coinMax, saves "Coin" and commits.
    void Update() override;

    /// The currencies' cap of a fresh record.
    static constexpr std::int32_t kCurrencyCap = 99'999'999;
    /// The caps in force for coins, gems and dice: the live instance's, or kCurrencyCap when
    /// there is none. A total may stay below its cap, never reach it.
    static std::int64_t CoinCeiling();
    static std::int64_t CashCeiling();
    static std::int64_t DiceCeiling();

    std::int32_t coinMax = kCurrencyCap;   ///< coins
    std::int32_t cashMax = kCurrencyCap;   ///< gems
    std::int32_t diceMax = kCurrencyCap;   ///< dice
    std::int32_t weightMax = 5'000;        ///< capacity limit of bag tab 3
    std::int32_t slotMax = 100;            ///< capacity limit of bag tabs 0 to 2
    std::int32_t levelMax = 6;             ///< highest equipment grade
    std::int32_t levelExp = 300;           ///< highest character level
    std::int32_t attackMax = 999'999'999;  ///< attack
    std::int32_t defenseMax = 99'999;      ///< defense
    std::int32_t hpMax = 99'999;           ///< maximum HP
    std::int32_t mpMax = 99'999;           ///< maximum MP
    std::int32_t speedMax = 50;            ///< speed bonus
    std::int32_t avoidMax = 50;            ///< avoid, percent
    std::int32_t critMax = 100;            ///< critical chance, percent
    std::int32_t critDamageMax = 100;      ///< critical damage, percent
    std::int32_t deadlyMax = 15;           ///< deadly-hit chance, percent
    std::int32_t skillDamageMax = 75;      ///< skill damage, percent
    std::int32_t exp = 100;                ///< bonus experience, percent
    std::int32_t drop = 100;               ///< bonus drop, percent
    std::int32_t coinDrop = 100;           ///< bonus coin amount
};

}  // namespace persistence
