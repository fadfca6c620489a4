/*
 * Fetches a rewarded card, plays it over the held game and pays for it once. A card passes from
 * LoadAd to ShowRewardAd, then Update counts it down and calls Rewarded at the end, and Closed
 * clears it and asks for the next. The flags loading_, loaded_, playing_ and rewarded_ record the
 * stage and keep each step from running twice. Awake has to choose the identifiers before Start
 * sends the first request.
 */
#include "ui/Ads.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/RectTransform.h"
#include "online/HostConnection.h"
#include "online/Services.h"
#include "persistence/Database.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/MaxCount.h"
#include "run/CalendarRules.h"
#include "run/DailyCheck.h"

namespace ui {
namespace {

// Unscaled time, because the card itself holds game time and its countdown must go on.
double AdClock() { return engine::Engine::Current().clock().unscaledTime; }

// Each identifier falls back on its own, so a set may give only some of them.
AdIdentifiers ReadIdentifiers(const engine::ContentReader& r, const char* key, const AdIdentifiers& fallback) {
    if (!r.Has(key)) return fallback;
    const engine::ContentReader set = r.Child(key);
    return {set.GetString("appId", fallback.appId), set.GetString("banner", fallback.banner),
            set.GetString("interstitial", fallback.interstitial), set.GetString("reward", fallback.reward)};
}

}  // namespace

void Ads::Load(const engine::ContentReader& r) {
    test_ = ReadIdentifiers(r, "test", test_);
    production_ = ReadIdentifiers(r, "production", production_);
    deviceId = r.GetString("deviceId", deviceId);
    r.GetLink("panel", panel_);
    r.GetLink("picture", picture_);
    r.GetLink("title", title_);
    r.GetLink("countdown", countdown_);
    r.GetLink("close", close_);
    r.GetLink("button", button_);
}

void Ads::Awake() {
    const persistence::Database* db = persistence::Database::Instance();
    // Test identifiers need both development mode and the record's switch; without a record the
    // production set is used.
    testMode_ = persistence::DevelopmentMode::IsOn() && db && db->adTest;
    const AdIdentifiers& set = testMode_ ? test_ : production_;
    appId = set.appId;
    mBannerView_Key = set.banner;
    mInterstitialAd_Key = set.interstitial;
    mRewardAd_Key = set.reward;
    if (auto* b = button_.Get()) b->onClick.AddListener(*this, [this] { ShowRewardAd(); });
    if (auto* b = close_.Get()) b->onClick.AddListener(*this, [this] { Closed(); });
}

void Ads::Start() { RequestRewardAd(); }

void Ads::RequestRewardAd() { LoadAd(); }

void Ads::LoadAd() {
    online::HostConnection* connection = online::Services::Connection();
    // One request at a time, and none while a card is waiting. Without a connection nothing is
    // marked, so a later call can try again.
    if (!connection || loading_ || loaded_) return;
    loading_ = true;
    // In test mode the test device goes with the unit, so the host can tell test traffic.
    const std::string unit = testMode_ && !deviceId.empty() ? mRewardAd_Key + "@" + deviceId : mRewardAd_Key;
    // The reply may come after this component is gone, so it holds a Ref and looks it up instead
    // of keeping a bare pointer.
    connection->RewardedAd(appId, unit, [self = engine::Ref<Ads>(this)](const server::ClientResult<nlohmann::json>& r) {
        Ads* me = self.Get();
        if (!me) return;
        // Cleared before the reply is checked, so that a failed load can be tried again.
        me->loading_ = false;
        const nlohmann::json& c = r.value;
        // ShowRewardAd reads "seconds" as an integer without a further check, so a card lacking
        // one must not be marked loaded. Not being signed in is left out of the log.
        if (!r.ok() || !c.is_object() || !c.contains("seconds") || !c["seconds"].is_number_integer()) {
            if (r.error != online::HostConnection::kNotSignedIn)
                engine::Log::Info("ads: no card loaded (" +
                                  (r.ok() ? std::string("a card without a length") : r.error) + ")");
            return;
        }
        me->card_ = c;
        me->loaded_ = true;
    });
}

void Ads::ShowRewardAd() {
    const persistence::Database* db = persistence::Database::Instance();
    if (playing_ || (db && !db->adTime.empty())) return;  // the cooldown runs
    // This press only starts the load; the card does not play by itself when it arrives, so
    // another press is needed.
    if (!loaded_) {
        LoadAd();
        return;
    }
    playing_ = true;
    rewarded_ = false;
    startedAt_ = AdClock();
    // Keeps the length between 1 and 120 seconds whatever the host sends: 0 becomes 1 and 600
    // becomes 120.
    length_ = std::clamp(card_["seconds"].get<int>(), 1, 120);
    const bool ko = core::PlayerLanguage::IsKorean();
    if (auto* picture = picture_.Get()) picture->sprite = card_.value("picture", std::string());
    if (auto* title = title_.Get()) title->text = card_.value(ko ? "titleK" : "titleE", std::string());
    if (auto* close = close_.Get()) close->gameObject().SetActive(false);
    if (auto* panel = panel_.Get()) panel->SetActive(true);
    HoldTime(true);
}

int Ads::secondsLeft() const {
    if (!playing_) return 0;
    // Dropping the fraction of the elapsed time rounds the time left up: a 15-second card shows 15
    // at 0.4 s, 1 at 14.9 s and 0 from 15 s on.
    return std::max(0, length_ - static_cast<int>(AdClock() - startedAt_));
}

void Ads::Update() {
    if (!playing_) return;
    const double elapsed = AdClock() - startedAt_;
    const int left = secondsLeft();
    if (auto* text = countdown_.Get()) text->text = left > 0 ? std::to_string(left) : std::string();
    // The card drifts and grows slowly over its length, as a trailer's camera would.
    if (auto* picture = picture_.Get())
        if (auto* rect = picture->GetComponent<engine::ui::RectTransform>()) {
            // t runs from 0 to 1 and stays at 1 until the card is closed. Halfway, grow is 30 and
            // the margins are -50, -30, -10 and -30: the uneven pair makes the drift, and none
            // ever turns positive, so the picture is not drawn in from its edges.
            const float t = static_cast<float>(std::min(1.0, elapsed / std::max(1, length_)));
            const float grow = 60.0f * t;
            rect->SetMargins(-grow - 40.0f * t, -grow, -grow + 40.0f * t, -grow);
        }
    // The time left stays 0 until the card is closed, so without rewarded_ the reward would be
    // paid again each frame.
    if (left == 0 && !rewarded_) {
        rewarded_ = true;
        Rewarded();
        if (auto* close = close_.Get()) close->gameObject().SetActive(true);
    }
}

void Ads::Rewarded() {
    persistence::Database* db = persistence::Database::Instance();
    if (db) {
        // Added in 64 bits so the sum cannot overflow before it is capped: with a ceiling of 999
        // and 995 held, the result is 999.
        const std::int64_t cash = std::min<std::int64_t>(static_cast<std::int64_t>(db->Cash()) + kReward,
                                                         persistence::MaxCount::CashCeiling());
        db->SetCash(static_cast<std::int32_t>(cash));
        db->DataSave("Cash", db->Cash());
        // Storing this time starts the cooldown at the reward, not at the closing, and a non-empty
        // adTime is what makes ShowRewardAd refuse.
        db->adTime = run::CalendarRules::TimeText(run::DailyCheck::Now());
        db->DataSave("adTime", db->adTime);
        db->DataSaving();
    }
    if (online::HostConnection* connection = online::Services::Connection())
        connection->AdRewarded(card_.value("id", std::string()), appId, mRewardAd_Key);
}

// loaded_ must be cleared before LoadAd, which returns at once while it is set.
void Ads::Closed() {
    if (auto* panel = panel_.Get()) panel->SetActive(false);
    playing_ = false;
    loaded_ = false;
    HoldTime(false);
    LoadAd();
}

// Gives game time back if the component is disabled in the middle of a card.
void Ads::OnDisable() { HoldTime(false); }

void Ads::HoldTime(bool hold) {
    // Keeps holds and releases paired: closing a card and then disabling the component releases
    // only once.
    if (hold == holding_) return;
    holding_ = hold;
    auto& stops = engine::Engine::Current().timeStops();
    if (hold) stops.Hold("ad");
    else stops.Release("ad");
}

float Ads::DPToPixel(float h, float dp) const {
    // The reference layout's density: 160 points an inch on a 720-pixel-high screen.
    const float dpi = 160.0f * h / fFixedResoulutionHeight;
    // The height cancels out of h / h, so it counts only through dpi, but it must not be zero. For
    // h = 1440 and dp = 50 at the default reference height, dpi is 320 and the result 100 pixels.
    return dpi * h / h / 160.0f * dp;
}

// "card" keeps the last card's id after closing, until another one loads, so "loaded" and
// "playing" tell whether it is in use.
nlohmann::json Ads::DumpOf(const Ads& ads) {
    const engine::GameObject* panel = ads.panel_.Get();
    const engine::ui::Button* close = ads.close_.Get();
    const engine::ui::Text* countdown = ads.countdown_.Get();
    return {{"loaded", ads.loaded_},
            {"playing", ads.playing_},
            {"panel", panel && panel->activeInHierarchy()},
            {"card", ads.card_.is_object() ? ads.card_.value("id", std::string()) : std::string()},
            {"secondsLeft", ads.secondsLeft()},
            {"countdown", countdown ? countdown->text : std::string()},
            {"closeShown", close && close->gameObject().activeInHierarchy()},
            {"appId", ads.appId},
            {"unit", ads.mRewardAd_Key}};
}

}  // namespace ui
