#pragma once
// The rules of enchanting with scrolls, as pure functions: given the item, the chosen
// scrolls, what the player owns, the coins and a source of random draws, they say what an
// attempt comes to (refusal notice, or the changed record, the scrolls and coins it takes
// and the quests it counts). The enchant panel applies the outcome to the store.
#include <cstdint>
#include <functional>
#include <string>

#include "items/EnchantOutcome.h"

namespace items {

class Items;

/// Enchanting: the three enchant scrolls (90, 60, 30 %), the dark scroll and the plus and
/// steel add-ons.
class EnchantRules {
public:
    static constexpr std::int32_t kScroll90 = 110;
    static constexpr std::int32_t kScroll60 = 111;
    static constexpr std::int32_t kScroll30 = 112;
    static constexpr std::int32_t kDarkScroll = 113;
    static constexpr std::int32_t kSteelScroll = 114;
    static constexpr std::int32_t kPlusScroll = 115;
    /// Enchant chances of every piece of equipment.
    static constexpr std::int32_t kEnchantSlots = 10;
    /// Chance of the dark scroll, percent.
    static constexpr int kDarkChance = 50;
    /// Added to every chance by the plus scroll, percent.
    static constexpr int kPlusBonus = 10;
    /// Added to every chance during the weekday enchant event, percent.
    static constexpr int kEventBonus = 5;
    /// Quests counted: enchant attempts with an enchant scroll, attempts using a plus scroll.
    static constexpr int kQuestEnchant = 4;
    static constexpr int kQuestPlus = 8;

    /// A real draw in [1, 1,000,000.1] (percentage draw).
    using Draw = std::function<float()>;

    /// Everything one attempt depends on.
    struct Request {
        const Items* item = nullptr;     ///< E, the item shown in the detail panel
        std::int32_t enchantScroll = 0;  ///< chosen main scroll, 110..113, 0 for none
        bool plus = false;               ///< the plus scroll is chosen
        bool prevent = false;            ///< the steel scroll is chosen
        const Items* scroll = nullptr;   ///< S, the first owned item numbered enchantScroll
        bool plusOwned = true;           ///< the list holds a plus scroll
        bool steelOwned = true;          ///< the list holds a steel scroll
        bool locks = false;              ///< the detail panel's lock state
        std::int32_t coin = 0;           ///< the account's coins
        std::int32_t priceEnchant = 0;   ///< coins one attempt costs
        int enchantEvent = 0;            ///< 1 during the weekday enchant event
    };

    /// One attempt (the confirm button). Draws once, only when the attempt happens.
    static EnchantOutcome Enchant(const Request& request, const Draw& draw);

    /// Stat gained by a successful enchant scroll: its item number - 109.
    static std::int32_t StatGain(std::int32_t scrollNum) { return scrollNum - 109; }
    /// The weekday bonus, percent: 5 while `enchantEvent` is 1, else 0.
    static int EventBonus(int enchantEvent) { return enchantEvent == 1 ? kEventBonus : 0; }
    /// A rate line of the enchant panel: chance (plus the event bonus) then "%(+gain)",
    /// e.g. "30%(+3)", "35%(+3)" during the event.
    static std::string RateText(int chance, int gain, int enchantEvent);
    /// A real number with up to seven significant digits and no trailing zeros
    /// (0.5, 7.5, 22.5, 96.56, 60).
    static std::string RealText(float value);
};

}  // namespace items
