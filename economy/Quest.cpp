/*
 * Draws the daily quests from the character record and pays out a finished one. Awake collects the
 * parts of each row into parallel lists indexed by quest number and writes the fixed titles and
 * rewards, Start hooks the claim buttons, and Refresh redraws everything that changes. QuestReward
 * makes all its checks before it touches the record, then resets the quest and pays it in one
 * atomic group. Progress is kept in the record alone, so the board can be redrawn at any moment.
 */
#include "economy/Quest.h"

#include "core/DigitsOf.h"
#include "core/NumberFormat.h"
#include "core/PlayerLanguage.h"
#include "economy/BoardUi.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "persistence/Database.h"
#include "persistence/MaxCount.h"
#include "persistence/Prefs.h"
#include "run/CalendarRules.h"
#include "run/DailyCheck.h"
#include "run/ProgressCounter.h"
#include "ui/PanelManager.h"

namespace economy {
namespace {

// A reward pill: shown with its amount, hidden when the quest pays none of it.
void ShowAmount(engine::GameObject* pill, std::int32_t amount) {
    BoardUi::SetShown(pill, amount > 0);
    BoardUi::SetText(BoardUi::Child(pill, "Text"), core::NumberFormat::Grouped(amount));
}

}  // namespace

// These links are members of RewardBoard, which gives them no paths, so they are assigned here;
// Load runs LoadBoard on the same links afterwards.
Quest::Quest() {
    panel_ = engine::Link<>("questPanel");
    openButton_ = engine::Link<engine::ui::Button>("/QuestButton");
    red_ = engine::Link<>("/QuestButton/Red");
    closeButton_ = engine::Link<engine::ui::Button>("questPanel/Window/QuestCloseButton");
}

void Quest::Load(const engine::ContentReader& r) {
    LoadBoard(r);
    r.GetLink("rows", rows_);
    r.GetLink("status", statusLine_);
    titles_.clear();
    for (const engine::ContentReader& t : r.Array("titles"))
        titles_.push_back({t.GetString("korean"), t.GetString("english")});
    // Leaving the titles out is accepted, but a list that is given must cover every quest, because
    // Awake leaves rows past its end without a title.
    if (r.Has("titles") && titles_.size() != run::QuestTable::kCount)
        r.Error("titles: " + std::to_string(run::QuestTable::kCount) + " quests need " +
                std::to_string(run::QuestTable::kCount) + " titles");
}

void Quest::Awake() {
    for (int n = 0; n < run::QuestTable::kCount; ++n) quest[static_cast<std::size_t>(n)] = run::QuestTable::Target(n);
    questList.clear();
    questSlider.clear();
    questText.clear();
    button.clear();
    clearPanel.clear();
    const std::vector<engine::GameObject*> rows = BoardUi::Rows(rows_.Get(), "Row", "Quest", run::QuestTable::kCount);
    for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
        engine::GameObject* row = rows[static_cast<std::size_t>(n)];
        questList.emplace_back(row);
        questSlider.emplace_back(BoardUi::Child(row, "Slider"));
        questText.emplace_back(BoardUi::Child(row, "Slider/Text"));
        button.emplace_back(BoardUi::Child(row, "Button"));
        clearPanel.emplace_back(BoardUi::Child(row, "Clear"));
        const run::QuestDef& def = run::QuestTable::Get(n);
        if (static_cast<std::size_t>(n) < titles_.size())
            BoardUi::SetText(BoardUi::Child(row, "Title"),
                             BoardUi::WithValue(titles_[static_cast<std::size_t>(n)].Get(), def.target));
        ShowAmount(BoardUi::Child(row, "Coin"), def.coin);
        ShowAmount(BoardUi::Child(row, "Gem"), def.cash);
        ShowAmount(BoardUi::Child(row, "Dice"), def.dice);
    }
}

void Quest::Start() {
    for (const ObjectRef& row : questList) {
        engine::GameObject* object = row.Get();
        if (!object) continue;
        // The quest number is the digits of the row's name (the claim button's parent).
        const int n = core::DigitsOf(object->name());
        if (auto* b = BoardUi::ButtonOf(BoardUi::Child(object, "Button")))
            b->onClick.AddListener(*this, [this, n] { QuestReward(n); });
    }
    // The red mark has to be held before Refresh runs, since Refresh shows or hides it.
    questRed = StartBoard("questPanel");
    Refresh();
}

// Reads the record and the quest table, not the row lists, so it needs no board. Progress equal to
// the target already counts.
bool Quest::AnyClaimable() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return false;
    for (int n = 0; n < run::QuestTable::kCount; ++n)
        if (db->quest[static_cast<std::size_t>(n)] >= run::QuestTable::Target(n)) return true;
    return false;
}

std::string Quest::StatusText() {
    const bool ko = core::PlayerLanguage::IsKorean();
    if (!run::DailyCheck::DayStarted())
        return ko ? "시간 미확인: 시간 서버가 응답할 때까지 일일 초기화가 멈춥니다"
                  : "Time not verified: the daily reset waits for the time server";
    const core::DateTime now = run::DailyCheck::Now();
    const std::string wait = run::CalendarRules::WaitText(run::CalendarRules::NextDayStart(now).SecondsSince(now), ko);
    return ko ? "퀘스트 초기화까지 " + wait + " (UTC 0시)" : "New quests in " + wait + " (00:00 UTC)";
}

void Quest::Refresh() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    BoardUi::SetShown(questRed.Get(), AnyClaimable());
    // Both bounds are needed: there can be fewer rows than quests when the board lacks them, and
    // the arrays end at the table's count.
    for (std::size_t i = 0; i < questList.size() && i < quest.size(); ++i) {
        const std::int32_t progress = db->quest[i];
        const std::int32_t target = quest[i];
        // At or above 1 once complete; the bar shows it full.
        const float value = progress < 1 ? 0.0f : static_cast<float>(progress) / static_cast<float>(target);
        // With progress 120 and target 500 the bar gets 0.24 and the text reads "120/500";
        // progress below 1 gives an empty bar.
        BoardUi::SetFill(BoardUi::Child(questSlider[i].Get(), "Fill"), value);
        BoardUi::SetText(questText[i].Get(), std::to_string(progress) + "/" + std::to_string(target));
        BoardUi::SetClaimable(BoardUi::ButtonOf(button[i].Get()), progress >= target);
        BoardUi::SetShown(clearPanel[i].Get(), db->questClear[i] == 1);
    }
    // The red mark and the rows are kept current while the board is closed; only the status line
    // is left until it is shown.
    if (!IsShown()) return;
    BoardUi::SetText(statusLine_.Get(), StatusText());
    BoardUi::SetTextColor(statusLine_.Get(), run::DailyCheck::DayStarted() ? BoardUi::kPlainText : BoardUi::kWarningText);
}

void Quest::QuestReward(int n) {
    // Cleared first, so a call that returns without a notice does not leave the key of an earlier
    // claim behind.
    lastNotice_.clear();
    persistence::Database* db = persistence::Database::Instance();
    if (!db || n < 0 || n >= run::QuestTable::kCount) return;
    auto notice = [this](const char* key) {
        lastNotice_ = key;
        if (ui::PanelManager* notices = ui::PanelManager::Instance()) notices->Panel(key);
    };
    const auto i = static_cast<std::size_t>(n);
    if (db->quest[i] < quest[i]) return notice("questNotComplete");

    const run::QuestDef& def = run::QuestTable::Get(n);
    // Without a MaxCount component the ceilings of a default-made one apply.
    const persistence::MaxCount* caps = persistence::MaxCount::Instance();
    const persistence::MaxCount defaults;
    const persistence::MaxCount& max = caps ? *caps : defaults;
    // A currency the quest does not pay never refuses it; sums in 64 bits so a stored
    // amount near the limit cannot wrap below the ceiling.
    const bool gemsFit = def.cash == 0 || std::int64_t{db->Cash()} + def.cash < max.cashMax;
    // The sum must stay below the ceiling, not reach it: with a ceiling of 1000 and 900 coins
    // held, a reward of 99 fits and one of 100 is refused.
    const bool coinsFit = def.coin == 0 || std::int64_t{db->Coin()} + def.coin < max.coinMax;
    const bool diceFit = def.dice == 0 || std::int64_t{db->Dice()} + def.dice < max.diceMax;
    // One notice is shown per claim, so when several currencies are full the order gems, coins,
    // dice decides which one the player reads. Nothing has been changed up to here, and the quest
    // stays claimable.
    if (!gemsFit) return notice("gemFull");
    if (!coinsFit) return notice("coinFull");
    if (!diceFit) return notice("diceFull");

    // The reset and the payment are one change of the save. Split apart, a stop between them could
    // take the quest without paying it, or pay it and leave it claimable.
    persistence::Prefs::AtomicGroup atomic;
    // Progress at 0 makes the check above refuse another claim until the target is reached again;
    // `questClear` only drives the stamp.
    db->quest[i] = 0;
    db->questClear[i] = 1;
    db->DataSaveSlot("quest", n, 0);
    db->DataSaveSlot("questClear", n, 1);
    db->SetCash(db->Cash() + def.cash);
    db->DataSave("Cash", db->Cash());
    db->SetCoin(db->Coin() + def.coin);
    db->DataSave("Coin", db->Coin());
    db->SetDice(db->Dice() + def.dice);
    db->DataSave("Dice", db->Dice());
    run::ProgressCounter::RaiseAchievement(run::AchievementRules::kQuestsClaimed);
    db->DataSaving();
    notice("reward");
    Refresh();
}

}  // namespace economy
