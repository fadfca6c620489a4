#pragma once
// Rewarded advertisements: the services host serves one of the game's own animated cards
// (a region or a boss, with a length in seconds) for the advertising application and unit
// identifiers the game is set up with, the test set or the production set (settings of the
// scene, chosen by the record's `adTest` switch in development mode). `ShowRewardAd` plays the
// loaded card full screen, with game time held, a countdown, and a close control that
// appears only at its end; reaching the end runs the rewarded handler (10 gems, the cooldown's
// start in trusted time, the host told), and closing runs the closed handler, which loads
// the next card. A press while nothing is loaded starts a load; a failed load is only logged.
// While the 10-minute cooldown runs (AdTime's cover) the press does nothing.
#include <string>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui {

/// One set of advertising identifiers.
struct AdIdentifiers {
    std::string appId, banner, interstitial, reward;
};

class Ads : public engine::ComponentOf<Ads>, public core::Singleton<Ads> {
public:
    /// Gems paid for a card watched to its end.
    static constexpr int kReward = 10;

    /// The identifiers in use: the application and the three ad units.
    std::string appId, mBannerView_Key, mInterstitialAd_Key, mRewardAd_Key;
    /// The test device added to requests in test mode.
    std::string deviceId;
    /// The reference screen height and the banner height in points.
    float fFixedResoulutionHeight = 720.0f, fdpHeight = 50.0f;

    /// JSON: "test" and "production" ({"appId", "banner", "interstitial", "reward"}),
    /// "deviceId"; links "panel", "picture", "title", "countdown", "close", "button" (the
    /// view-ad control).
    void Load(const engine::ContentReader& reader) override;
    /// Takes the identifier set.
    void Awake() override;
    /// Requests the first card (RequestRewardAd).
    void Start() override;
    /// Plays the card shown (real time: game time stands still meanwhile).
    void Update() override;
    void OnDisable() override;

    /// The view-ad control: plays the loaded card, or loads one.
    void ShowRewardAd();
    /// Asks the host for a card.
    void LoadAd();
    /// Sets up the rewarded video and loads the first card.
    void RequestRewardAd();
    /// Pixels of `dp` points on a screen of height `h` (banner layout).
    float DPToPixel(float h, float dp) const;

    bool loaded() const { return loaded_; }
    bool playing() const { return playing_; }
    /// Seconds left of the card playing (0 once it may be closed).
    int secondsLeft() const;
    /// The card loaded or playing ({"id", "picture", "titleK", "titleE", "seconds"}).
    const nlohmann::json& card() const { return card_; }
    /// The "ads" section of the state dump.
    static nlohmann::json DumpOf(const Ads& ads);

private:
    void Rewarded();
    void Closed();
    void HoldTime(bool hold);

    AdIdentifiers test_, production_;
    engine::Link<> panel_;
    engine::Link<engine::ui::Image> picture_;
    engine::Link<engine::ui::Text> title_, countdown_;
    engine::Link<engine::ui::Button> close_, button_;
    nlohmann::json card_;
    bool loaded_ = false, loading_ = false, playing_ = false, rewarded_ = false, holding_ = false;
    double startedAt_ = 0.0;
    int length_ = 0;
    bool testMode_ = false;
};

}  // namespace ui
