#include "ui/StatInfo.h"

#include <cstdint>
#include <string_view>

#include "core/NumberFormat.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "persistence/Database.h"
#include "ui/StatusSources.h"

namespace ui {
namespace {

// Currencies leave room for their icon with four spaces, and a zero still shows.
std::string Currency(std::int32_t value) {
    return value == 0 ? "    0" : "    " + core::NumberFormat::Grouped(value);
}

std::string Stat(std::int64_t value) {
    return " " + core::NumberFormat::Grouped(value);
}

struct BuffName {
    std::string_view name;
    WeekdayEvent kind;
};

constexpr BuffName kBuffs[] = {
    {"EnchantBuff", WeekdayEvent::Enchant},
    {"GoldBuff", WeekdayEvent::Gold},
    {"ExpBuff", WeekdayEvent::Exp},
    {"DropBuff", WeekdayEvent::Drop},
};

}  // namespace

void StatInfo::Awake() {
    if (gameObject().name() == "VersionText") SetText("V " + engine::Application::version());
}

void StatInfo::OnEnable() {
    StartCoroutine(RefreshLoop());
}

engine::Task StatInfo::RefreshLoop() {
    for (;;) {
        Refresh();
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
    if (name == "HuntName") {
        if (const flow::GameManager* game = flow::GameManager::Instance()) SetText(" " + game->huntName);
        return;
    }
    if (name == "AttackText") return SetText(Stat(sources.Attack()));
    if (name == "ArmorText") return SetText(Stat(sources.Defense()));
    if (name == "Timetest_2") return SetText("현재시간" + sources.ServerTime());

    const bool recordLabel =
        name == "LevelText" || name == "CoinText" || name == "CashText" || name == "DiceText" || name == "Timetest_1";
    if (!recordLabel) return;
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    if (name == "LevelText")
        SetText(std::to_string(db->Lv()));
    else if (name == "CoinText")
        SetText(Currency(db->Coin()));
    else if (name == "CashText")
        SetText(Currency(db->Cash()));
    else if (name == "DiceText")
        SetText(Currency(db->Dice()));
    else
        SetText("로그인시간" + db->loginTime);
}

}  // namespace ui
