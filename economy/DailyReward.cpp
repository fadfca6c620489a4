/*
 * Runs the daily reward board, where days are claimed in order and at most one while
 * dailyRewardCheck is set. Awake fills the day cells, Start connects their buttons, and Refresh
 * derives marks and texts from the database and the day clock. A press goes to Reward, which
 * checks the clock, the daily flag and the order, then lets Pay hand out the coins, gems, dice or
 * item. The day is marked claimed after Pay succeeds. Day numbers are zero-based in code and
 * storage and one-based in the texts.
 */
#include "economy/DailyReward.h"

#include <cstdint>

#include "core/DigitsOf.h"
#include "core/PlayerLanguage.h"
#include "economy/BoardUi.h"
#include "economy/DailyRewardTable.h"
#include "economy/Inventory.h"
#include "economy/InventoryPanel.h"
#include "economy/SlotCheck.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "items/panel/Option.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "persistence/Prefs.h"
#include "run/DailyCheck.h"
#include "run/ProgressCounter.h"
#include "ui/PanelManager.h"

namespace economy {
namespace {

// Cells of the item store's _data array: the stack count, and below it the item number. ItemPlus
// and AppendItem write through them.
constexpr std::size_t kCountPosition = 0;
constexpr std::size_t kItemNumPosition = 7;

// The weekday events in week order from Monday, with today's day of the week.
struct EventName {
    int dayOfWeek;
    const char* ko;
    const char* en;
};
constexpr EventName kEventNames[] = {
    {1, "월 강화 +5%", "Mon enchant +5%"},
    {3, "수 승급 x1.5", "Wed upgrade x1.5"},
    {6, "토 드롭 x2", "Sat drops x2"},
    {0, "일 경험치 x2", "Sun EXP x2"},
};

// The three limit helpers fall back to the defaults of a fresh MaxCount when no instance is live,
// so a ceiling applies in either case.
std::int32_t CoinMax() {
    const persistence::MaxCount* caps = persistence::MaxCount::Instance();
    return caps ? caps->coinMax : persistence::MaxCount{}.coinMax;
}
std::int32_t CashMax() {
    const persistence::MaxCount* caps = persistence::MaxCount::Instance();
    return caps ? caps->cashMax : persistence::MaxCount{}.cashMax;
}
std::int32_t DiceMax() {
    const persistence::MaxCount* caps = persistence::MaxCount::Instance();
    return caps ? caps->diceMax : persistence::MaxCount{}.diceMax;
}

// Free weight of the use tab now (counted afresh: a pickup this frame may have taken room).
std::int32_t FreeUseWeight() {
    if (SlotCheck* check = SlotCheck::Instance()) {
        check->Recount();
        return check->slot_3;
    }
    const persistence::Database* db = persistence::Database::Instance();
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    // No room is reported when the stores are missing, so an item reward of one or more is refused
    // as "slotFull".
    if (!db || !store) return 0;
    return SlotCheck::FreeRoom(store->itemList,
                               {db->SlotCount_0(), db->SlotCount_1(), db->SlotCount_2(), db->SlotCount_3()})[3];
}

// The bag shows the new stack at once when it is open.
void RefreshBag() {
    const InventoryPanel* bag = InventoryPanel::Instance();
    if (!bag || !bag->IsShown()) return;
    if (items::Option* option = items::Option::Instance()) {
        // Option redraws the bag when it is present; otherwise the Inventory tabs found are
        // redrawn one by one.
        option->ChangeInven();
        return;
    }
    for (Inventory* tab : engine::GameObject::FindObjectsOfType<Inventory>(true)) tab->Inventorys();
}

void Notice(const char* key) {
    if (ui::PanelManager* notices = ui::PanelManager::Instance()) notices->Panel(key);
}

}  // namespace

DailyReward::DailyReward() {
    panel_ = engine::Link<>("dailyPanel");
    openButton_ = engine::Link<engine::ui::Button>("/DailyRewardButton");
    red_ = engine::Link<>("/DailyRewardButton/Red");
    closeButton_ = engine::Link<engine::ui::Button>("dailyPanel/Window/DailyCloseButton");
}

void DailyReward::Load(const engine::ContentReader& r) {
    LoadBoard(r);
    r.GetLink("days", days_);
    r.GetLink("status", statusLine_);
    r.GetLink("events", eventsLine_);
}

void DailyReward::Awake() {
    // Template and prefix are both "Day", but the rows are named "Day_0", "Day_1" and so on, so
    // the template is not taken for a row.
    const std::vector<engine::GameObject*> days = BoardUi::Rows(days_.Get(), "Day", "Day", DailyRewardTable::kDays);
    dayList.clear();
    rewardPanel.clear();
    glow_.clear();
    for (int d = 0; d < static_cast<int>(days.size()); ++d) {
        engine::GameObject* day = days[static_cast<std::size_t>(d)];
        dayList.emplace_back(day);
        rewardPanel.emplace_back(BoardUi::Child(day, "Received"));
        glow_.emplace_back(BoardUi::Child(day, "Glow"));
        if (auto* icon = day ? BoardUi::Child(day, "Icon") : nullptr)
            if (auto* image = icon->GetComponent<engine::ui::Image>()) image->sprite = DailyRewardTable::Icon(d);
        BoardUi::SetText(BoardUi::Child(day, "Amount"), DailyRewardTable::AmountText(d));
        // The cell named "Day_0" is labelled day 1.
        const std::string n = std::to_string(d + 1);
        BoardUi::SetText(BoardUi::Child(day, "Label"), core::PlayerLanguage::IsKorean() ? n + "일차" : "Day " + n);
    }
}

void DailyReward::Start() {
    for (const engine::Ref<engine::GameObject>& day : dayList) {
        engine::GameObject* object = day.Get();
        if (auto* button = BoardUi::ButtonOf(object)) {
            // Taken from the object's name and passed on as the zero-based day, so "Day_2" claims
            // index 2.
            const int number = core::DigitsOf(object->name());
            button->onClick.AddListener(*this, [this, number] { Reward(number); });
        }
    }
    rewardRed = StartBoard("dailyPanel");
    Refresh();
}

// Index of the first unclaimed day, or -1 when none is left. Without a database it gives 0, so
// callers test the database separately.
int DailyReward::NextDay() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return 0;
    for (int d = 0; d < DailyRewardTable::kDays; ++d)
        if (db->dailyReward[static_cast<std::size_t>(d)] == 0) return d;
    return -1;
}

std::string DailyReward::StatusText() {
    const bool ko = core::PlayerLanguage::IsKorean();
    // The clock test comes first, because neither the daily flag nor a countdown means anything
    // before the day has started.
    if (!run::DailyCheck::DayStarted())
        return ko ? "시간 미확인: 시간 서버가 응답하면 보상을 받을 수 있습니다"
                  : "Time not verified: rewards wait for the time server to answer";
    const persistence::Database* db = persistence::Database::Instance();
    const int next = NextDay();
    if (db && db->dailyRewardCheck != 0) {
        const core::DateTime now = run::DailyCheck::Now();
        // The wait runs from now to the start of the next day, both on the DailyCheck clock: at
        // 22:00 it is 7200 seconds.
        const std::string wait =
            run::CalendarRules::WaitText(run::CalendarRules::NextDayStart(now).SecondsSince(now), ko);
        return ko ? "오늘의 보상을 받았습니다. 다음 보상까지 " + wait + " (UTC 0시)"
                  : "Today's reward is claimed. Next one in " + wait + " (00:00 UTC)";
    }
    if (next < 0) return ko ? "모든 보상을 받았습니다" : "Every reward is claimed";
    const std::string n = std::to_string(next + 1);
    return ko ? n + "일차 보상을 받을 수 있습니다" : "Day " + n + " is ready: tap it to claim";
}

std::string DailyReward::EventsText() {
    const bool ko = core::PlayerLanguage::IsKorean();
    const core::DateTime now = run::DailyCheck::Now();
    const bool trusted = run::CalendarRules::Trusted(now);
    std::string out = ko ? "요일 이벤트  " : "Weekday events  ";
    for (const EventName& e : kEventNames) {
        // An untrusted clock marks no event. On a trusted Wednesday the entry reads "[Wed upgrade
        // x1.5] ", while the others get spaces in place of the brackets, so the line keeps its
        // length.
        const bool today = trusted && now.DayOfWeek() == e.dayOfWeek;
        out += today ? "[" : " ";
        out += ko ? e.ko : e.en;
        out += today ? "] " : "  ";
    }
    return out;
}

void DailyReward::Refresh() {
    const persistence::Database* db = persistence::Database::Instance();
    const bool started = run::DailyCheck::DayStarted();
    const bool waiting = db && db->dailyRewardCheck == 0;
    BoardUi::SetShown(rewardRed.Get(), started && waiting && NextDay() >= 0);
    // No cell glows before the day has started or after today's claim, as -1 matches no index.
    const int next = started && waiting ? NextDay() : -1;
    for (std::size_t d = 0; d < dayList.size(); ++d) {
        const bool claimed = db && d < db->dailyReward.size() && db->dailyReward[d] != 0;
        // Unclaimed later days stay pressable; Reward turns them down by its order check.
        if (auto* button = BoardUi::ButtonOf(dayList[d].Get())) button->interactable = !claimed;
        BoardUi::SetShown(rewardPanel[d].Get(), claimed);
        BoardUi::SetShown(glow_[d].Get(), static_cast<int>(d) == next);
    }
    // The marks above are updated even while the panel is closed, since the red mark sits on the
    // menu button. The text lines are set only while the board is shown.
    if (!IsShown()) return;
    BoardUi::SetText(statusLine_.Get(), StatusText());
    BoardUi::SetTextColor(statusLine_.Get(), started ? BoardUi::kPlainText : BoardUi::kWarningText);
    BoardUi::SetText(eventsLine_.Get(), EventsText());
}

// Claims one day. The early returns leave lastNotice() empty, while a refusal by Pay or a success
// sets it to the key of the notice shown.
void DailyReward::Reward(int day) {
    lastNotice_.clear();
    persistence::Database* db = persistence::Database::Instance();
    // Days follow the trusted calendar: until the clock has started today, nothing is paid
    // (the status line says why).
    if (!db || !run::DailyCheck::DayStarted() || db->dailyRewardCheck != 0) return;
    if (day < 0 || day >= DailyRewardTable::kDays) return;
    const auto d = static_cast<std::size_t>(day);
    // In order: day 0 first, every later day after the one before it; a claimed day never again.
    const bool inOrder = day == 0 ? db->dailyReward[0] == 0 : db->dailyReward[d - 1] == 1 && db->dailyReward[d] == 0;
    if (!inOrder) return;

    persistence::Prefs::AtomicGroup atomic;
    // Pay comes before the day is marked, so a refusal such as "coinFull" leaves the day unclaimed
    // and it can be tried again once there is room.
    if (!Pay(day)) {
        db->DataSaving();
        return;
    }
    db->dailyReward[d] = 1;
    db->DataSaveSlot("dailyReward", day, 1);
    // Blocks a further claim through the test at the top of this method and switches StatusText to
    // the countdown.
    db->dailyRewardCheck = 1;
    db->DataSaveSlot("dailyRewardCheck", 1);
    run::ProgressCounter::RaiseAchievement(run::AchievementRules::kDailyRewards);
    lastNotice_ = "reward";
    Notice("reward");
    db->DataSaving();
    // Runs after both fields are set, so the cell shows as received and the glow and the red mark
    // go out.
    Refresh();
}

// Hands out the day's reward and returns true, or shows a notice and returns false with the
// balances untouched. Reward has already checked the range of day.
bool DailyReward::Pay(int day) {
    persistence::Database* db = persistence::Database::Instance();
    const DayReward& r = DailyRewardTable::Get(day);
    auto refuse = [this](const char* key) {
        lastNotice_ = key;
        Notice(key);
        return false;
    };
    // Sums in 64 bits: a stored amount near the limit must not wrap below the ceiling.
    switch (r.kind) {
        case DayReward::Kind::Coin:
            // Landing exactly on the limit is refused: with a limit of 1000, 900 plus 100 fails
            // and 900 plus 99 is paid. Gems and dice follow the same rule.
            if (std::int64_t{db->Coin()} + r.amount >= CoinMax()) return refuse("coinFull");
            db->SetCoin(db->Coin() + r.amount);
            db->DataSave("Coin", db->Coin());
            return true;
        case DayReward::Kind::Cash:
            if (std::int64_t{db->Cash()} + r.amount >= CashMax()) return refuse("gemFull");
            db->SetCash(db->Cash() + r.amount);
            db->DataSave("Cash", db->Cash());
            return true;
        case DayReward::Kind::Dice:
            if (std::int64_t{db->Dice()} + r.amount >= DiceMax()) return refuse("diceFull");
            db->SetDice(db->Dice() + r.amount);
            db->DataSave("Dice", db->Dice());
            return true;
        case DayReward::Kind::Item:
            // The amount is compared directly with the free weight, and an exact fit is accepted:
            // 5 items go into 5 free.
            if (FreeUseWeight() < r.amount) return refuse("slotFull");
            ItemPlus(r.amount, r.itemNum);
            RefreshBag();
            return true;
    }
    // Reached only by a kind outside the cases above; nothing is paid and no notice appears.
    return false;
}

// Adds to the first stack with this item number, or creates a stack when there is none. Entries
// with key 0 are skipped.
void DailyReward::ItemPlus(int val, int itemNum) {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return;
    for (const items::Items& item : store->itemList) {
        if (item.key == 0 || item.itemNum != itemNum) continue;
        const int key = item.key;
        store->DataReset(key);
        // Adding relies on DataReset(key) having put that stack's values into _data, so the reset
        // has to come first.
        store->_data[kCountPosition] += val;
        store->DatabaseSave(key);
        // Leaves the loop right after saving, so one stack is raised and the list is not walked
        // further after the store has been written.
        return;
    }
    AppendItem(val, itemNum);
}

void DailyReward::AppendItem(int val, int itemNum) {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return;
    // The calls without a key make a new entry, in contrast to ItemPlus. Cells not set here keep
    // what DataReset left in them.
    store->DataReset();
    store->_data[kCountPosition] = val;
    store->_data[kItemNumPosition] = itemNum;
    store->DatabaseSave();
}

}  // namespace economy
