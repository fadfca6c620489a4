#pragma once
// The daily reward board: 28 days, one claimed each calendar day of the trusted clock, in
// order; after the last the board starts over at the next day change. Each day shows its
// reward (icon and amount); a claimed day shows its received mark, the next day to claim
// its glow. A claim the bag or a currency ceiling refuses shows its notice and stays
// claimable. While the clock has not answered, the board says so and pays nothing.
//
// The component sits on the board's always-active root, so the red mark on the menu
// button follows the day while the board is closed.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "economy/RewardBoard.h"
#include "engine/Object.h"

namespace economy {

class DailyReward : public engine::ComponentOf<DailyReward, RewardBoard>, public core::Singleton<DailyReward> {
public:
    DailyReward();

    /// The red mark shown while today's reward waits (on the menu button).
    engine::Ref<engine::GameObject> rewardRed;
    /// The 28 day buttons in day order.
    std::vector<engine::Ref<engine::GameObject>> dayList;
    /// Each day's received mark (the day button's third child).
    std::vector<engine::Ref<engine::GameObject>> rewardPanel;

    /// JSON: the board's links (RewardBoard), "days" (the day buttons' holder; days "Day_0"
    /// ... are copied from its child "Day" when missing), "status" (the status line) and
    /// "events" (the weekday line).
    void Load(const engine::ContentReader& reader) override;
    /// Builds the day buttons and their pictures.
    void Awake() override;
    /// Hooks the buttons and holds the panel as "dailyPanel".
    void Start() override;

    /// The day buttons' action: claims day `day` (the digits of the pressed button's name).
    void Reward(int day);
    /// Adds `val` pieces of item `itemNum` to the character's list: onto the first stack of
    /// that number, or as a new item.
    static void ItemPlus(int val, int itemNum);
    /// Appends a new stack of `val` pieces of item `itemNum`, even when one exists.
    static void AppendItem(int val, int itemNum);

    void Refresh() override;
    /// The day that can be claimed next in order (-1 once the last is claimed).
    static int NextDay();
    /// The status line in the player's language.
    static std::string StatusText();
    /// The weekday events line, today's event marked.
    static std::string EventsText();
    /// The notice key of the last claim attempt ("" when nothing happened).
    const std::string& lastNotice() const { return lastNotice_; }

private:
    /// Pays `day`'s reward; false with the refusal's notice when it does not fit.
    bool Pay(int day);

    engine::Link<> days_{"dailyPanel/Window/Days"}, statusLine_{"dailyPanel/Window/Status"},
        eventsLine_{"dailyPanel/Window/Events"};
    std::vector<engine::Ref<engine::GameObject>> glow_;
    std::string lastNotice_;
};

}  // namespace economy
