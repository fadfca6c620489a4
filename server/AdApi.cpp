/*
 * Hands out the game's own cards in rotation and records what players do with them. Serving checks
 * the identifiers, takes the next card from one counter shared by all callers of the object,
 * stores an impression and only then replies with the card. A reward report is checked against the
 * same fixed inventory before its event is stored. In both paths a storage failure becomes an
 * internal error instead of a success.
 */
#include "server/AdApi.h"

#include <algorithm>

#include "server/Api.h"
#include "server/Storage.h"

namespace server {
namespace {

// Accepts bytes 0x21 to 0x7e, so spaces, control characters and UTF-8 sequences fail. A byte above
// 0x7f is refused whether char is signed (negative, failing the first test) or unsigned (failing
// the second).
bool AdIdentifier(std::string_view text) {
    if (text.empty() || text.size() > AdApi::kMaxIdentifier) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// A body that is not an object, a missing key and a value that is not a string all give "", which
// the checks in Rewarded then refuse.
std::string AdText(const nlohmann::json& body, const char* key) {
    const auto it = body.is_object() ? body.find(key) : body.end();
    return body.is_object() && it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

AdApi::AdApi(Storage& storage, Clock clock) : storage_(storage), clock_(std::move(clock)) {}

const std::vector<AdCard>& AdApi::Inventory() {
    static const std::vector<AdCard> cards = {
        {"region_1", "Background/Region_1", "초원에서 시작하는 모험", "Your journey starts on the meadow", 15},
        {"boss_0", "Monster/Boss_0/idle_0", "킹 슬라임이 기다립니다", "The King Slime awaits", 20},
        {"region_3", "Background/Region_3", "사막의 신기루 너머로", "Beyond the desert's mirage", 15},
        {"boss_3", "Monster/Boss_3/idle_0", "보스 레이드에 도전하세요", "Take on the boss raid", 25},
        {"region_6", "Background/Region_6", "얼어붙은 봉우리의 비밀", "The secret of the frozen peaks", 20},
        {"boss_7", "Monster/Boss_7/idle_0", "전설 장비를 손에 넣으세요", "Claim legendary gear", 30},
        {"region_10", "Background/Region_10", "별빛 심연의 끝에서", "At the edge of the starry abyss", 30},
    };
    return cards;
}

Reply AdApi::Serve(std::string_view uid, std::string_view app, std::string_view unit) {
    if (!AdIdentifier(app) || !AdIdentifier(unit))
        return Reply::Fail(api::Error::BadRequest, "app and unit are printable identifiers of 1 to 128");
    const std::vector<AdCard>& cards = Inventory();
    // fetch_add returns the old value, so concurrent requests get different numbers: 0 picks
    // region_1, 6 picks region_10, and 7 % 7 is back at region_1. The turn is spent even if the
    // event below cannot be stored.
    const AdCard& card = cards[next_.fetch_add(1) % cards.size()];
    const StorageStatus stored =
        storage_.AddEvent(uid, "ad_impression", {{"ad", card.id}, {"app", app}, {"unit", unit}}, clock_());
    if (!stored.ok()) return Reply::Internal(stored.error);
    return Reply::Ok({{"id", card.id},
                      {"picture", card.picture},
                      {"titleK", card.titleK},
                      {"titleE", card.titleE},
                      {"seconds", card.seconds}});
}

Reply AdApi::Rewarded(std::string_view uid, const nlohmann::json& body) {
    const std::string id = AdText(body, "id"), app = AdText(body, "app"), unit = AdText(body, "unit");
    const auto& cards = Inventory();
    const bool known = std::any_of(cards.begin(), cards.end(), [&](const AdCard& c) { return c.id == id; });
    if (!known || !AdIdentifier(app) || !AdIdentifier(unit))
        return Reply::Fail(api::Error::BadRequest, "id (a card of the inventory), app and unit are needed");
    const StorageStatus stored =
        storage_.AddEvent(uid, "ad_rewarded", {{"ad", id}, {"app", app}, {"unit", unit}}, clock_());
    if (!stored.ok()) return Reply::Internal(stored.error);
    return Reply::NoContent();
}

}  // namespace server
