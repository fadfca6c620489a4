/*
 * Fills a status label, or shows and hides a buff cover, according to the name of the object it
 * sits on. Enabling the component starts a loop that calls Refresh, which matches the name, reads
 * the value from StatusSources, the game manager or the database, and passes it to SetText or
 * ShowCover. Those two do nothing when the object lacks the text or image they need.
 */
#include "ui/StatInfo.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/NumberFormat.h"
#include "core/PlayerLanguage.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/Database.h"
#include "run/GameManager.h"
#include "ui/StatusSources.h"

namespace ui {
namespace {

// Currencies leave room for their icon with four spaces, and a zero still shows.
std::string Currency(std::int32_t value) { return value == 0 ? "    0" : "    " + core::NumberFormat::Grouped(value); }

// Takes 64 bits because attack and defense are read as such; zero needs no case of its own here.
std::string Stat(std::int64_t value) { return " " + core::NumberFormat::Grouped(value); }

struct BuffName {
    std::string_view name;
    WeekdayEvent kind;
};

// Failed clock reads from which the clock line turns red (the server in use changes).
constexpr int kClockAlarmFailures = 3;

// Refresh walks this table before its other names, so a further buff cover needs only a row here
// and its event kind.
constexpr BuffName kBuffs[] = {
    {"EnchantBuff", WeekdayEvent::Enchant},
    {"GoldBuff", WeekdayEvent::Gold},
    {"ExpBuff", WeekdayEvent::Exp},
    {"DropBuff", WeekdayEvent::Drop},
};

// The clock on the status line: the time read, or that there is none yet, and how many
// reads in a row have failed.
std::string ClockLine(const ClockStatus& clock) {
    const bool ko = core::PlayerLanguage::IsKorean();
    std::string line;
    if (clock.verified) {
        char hhmm[8];
        std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", clock.time.Hour(), clock.time.Minute());
        line = ko ? std::string("서버 시간 ") + hhmm + " (UTC)" : std::string("Server time ") + hhmm + " UTC";
    } else {
        line = ko ? "시간 미확인" : "Time not verified";
    }
    // Added to either text: a time of 09:05 with two failures reads "Server time 09:05 UTC ·
    // retrying (2)", so an old time stays visible while reads fail.
    if (clock.failures > 0) line += (ko ? " · 재연결 중 (" : " · retrying (") + std::to_string(clock.failures) + ")";
    return line;
}

engine::Color ClockColor(const ClockStatus& clock) {
    // Tested first, so three failures turn the line red even if a time was read earlier. One or
    // two failures, or no time yet, give amber, and only a verified clock without failures is
    // green.
    if (clock.failures >= kClockAlarmFailures) return engine::Color::Bytes(255, 122, 107, 255);
    if (!clock.verified || clock.failures > 0) return engine::Color::Bytes(242, 163, 58, 255);
    return engine::Color::Bytes(168, 230, 161, 255);
}

}  // namespace

void StatInfo::Awake() {
    // Written once: Refresh has no case for this name, so the loop leaves the text alone.
    if (gameObject().name() == "VersionText") SetText("V " + engine::Application::version());
}

void StatInfo::OnEnable() { StartCoroutine(RefreshLoop()); }

engine::Task StatInfo::RefreshLoop() {
    for (;;) {
        // Refreshing before the wait brings a label that is shown again up to date at once.
        Refresh();
        // Real time keeps the labels current while game time is slowed or stopped.
        co_await engine::WaitForSecondsRealtime{kRefreshSeconds};
    }
}

void StatInfo::SetText(std::string text) {
    if (auto* label = GetComponent<engine::ui::Text>()) label->text = std::move(text);
}

void StatInfo::ShowCover(bool shown) {
    if (auto* cover = GetComponent<engine::ui::Image>()) cover->SetEnabled(shown);
}

void StatInfo::Refresh() {
    const std::string& name = gameObject().name();
    const StatusSources& sources = StatusSources::Current();
    for (const BuffName& buff : kBuffs) {
        // The cover darkens the buff icon while the event is off.
        if (name == buff.name) return ShowCover(sources.Event(buff.kind) != 1);
    }
    // Without a game manager the label keeps the text it had.
    if (name == "HuntName") {
        if (const run::GameManager* game = run::GameManager::Instance()) SetText(" " + game->huntName);
        return;
    }
    if (name == "AttackText") return SetText(Stat(sources.Attack()));
    if (name == "ArmorText") return SetText(Stat(sources.Defense()));
    if (name == "Timetest_2") return SetText("현재시간" + sources.ServerTime());
    if (name == "ClockText") {
        // One read serves both the color and the text, so the two agree.
        const ClockStatus clock = sources.Clock();
        if (auto* label = GetComponent<engine::ui::Text>()) label->color = ClockColor(clock);
        return SetText(ClockLine(clock));
    }
    if (name == "EventText") return SetText(sources.EventText());

    // Names outside this list leave before the database is asked for. The closing `else` below
    // relies on it: only "Timetest_1" can get that far, so a new record label needs both a name
    // here and a branch there, or it would show the login time.
    const bool recordLabel =
        name == "LevelText" || name == "CoinText" || name == "CashText" || name == "DiceText" || name == "Timetest_1";
    if (!recordLabel) return;
    const persistence::Database* db = persistence::Database::Instance();
    // With no database yet the label keeps its text, and the next pass tries again.
    if (!db) return;
    if (name == "LevelText") SetText(std::to_string(db->Lv()));
    else if (name == "CoinText") SetText(Currency(db->Coin()));
    else if (name == "CashText") SetText(Currency(db->Cash()));
    else if (name == "DiceText") SetText(Currency(db->Dice()));
    else SetText("로그인시간" + db->loginTime);
}

}  // namespace ui
