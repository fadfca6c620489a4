// Rewarded advertisements against a real services host on loopback, over both backends, with
// the real game screen: the host serves its cards in turn for the game's identifiers and
// records each impression and reward; the game plays a card full screen with game time held,
// counts it down, shows the close control only at its end, pays 10 gems and starts the
// cooldown in trusted time, and loads the next card once it is closed; during the cooldown
// the control does nothing. The host refuses a request without identifiers.
#include "ChainFixture.h"

#include "online/Account.h"
#include "online/HostConnection.h"
#include "persistence/Database.h"
#include "server/AdApi.h"
#include "ui/Ads.h"

namespace {

using chaintest::ChainTest;
using chaintest::Game;
using hosttest::kPassword;
using nlohmann::json;

class AdsTest : public ChainTest {};

TEST_P(AdsTest, ACardWatchedToItsEndPaysTenGemsOnceEveryTenMinutes) {
    Game& g = Start();
    ASSERT_TRUE(g.SignInThroughThePanel("Viewer", kPassword, true));
    ASSERT_TRUE(g.ReachStart());
    ASSERT_TRUE(g.NewCharacter());
    ASSERT_TRUE(g.RunUntil([&] { return g.Dump()["ads"]["loaded"].get<bool>(); }));
    json ads = g.Dump()["ads"];
    EXPECT_EQ(ads["card"], server::AdApi::Inventory()[0].id);
    EXPECT_EQ(ads["appId"], "quorvale") << "outside development mode the production set";
    const int cash = g.Dump()["record"]["cash"];
    const int length = server::AdApi::Inventory()[0].seconds;

    ASSERT_TRUE(g.Click("AdButton"));
    g.Frames(2);
    ads = g.Dump()["ads"];
    EXPECT_TRUE(ads["playing"]);
    EXPECT_TRUE(ads["panel"]);
    EXPECT_FALSE(ads["closeShown"]) << "no way out before the end";
    EXPECT_EQ(g.Dump()["timeScale"], 0.0);
    EXPECT_EQ(ads["countdown"], std::to_string(length));
    g.Frames(60 * (length - 1));
    EXPECT_FALSE(g.Dump()["ads"]["closeShown"]);
    EXPECT_EQ(g.Dump()["record"]["cash"], cash);
    g.Frames(70);
    ads = g.Dump()["ads"];
    EXPECT_TRUE(ads["closeShown"]);
    EXPECT_EQ(g.Dump()["record"]["cash"], cash + 10);
    const std::string adTime = g.Dump()["record"]["adTime"];
    EXPECT_FALSE(adTime.empty());
    ASSERT_TRUE(g.Click("AdCloseButton"));
    g.Frames(3);
    EXPECT_FALSE(g.Dump()["ads"]["panel"]);
    EXPECT_EQ(g.Dump()["timeScale"], 1.0);
    EXPECT_TRUE(g.Dump()["ads"]["cover"]) << "the cooldown covers the control";
    // The closed handler fetched the next card; the control does nothing during the cooldown.
    ASSERT_TRUE(g.RunUntil([&] { return g.Dump()["ads"]["loaded"].get<bool>(); }));
    EXPECT_EQ(g.Dump()["ads"]["card"], server::AdApi::Inventory()[1].id);
    const bool pressed = g.Click("AdButton");
    g.Frames(2);
    EXPECT_FALSE(pressed && g.Dump()["ads"]["playing"].get<bool>());

    // The host recorded the impressions (both cards) and the reward, with the identifiers.
    const std::string uid = online::Services::CurrentAccount()->userId;
    const auto events = host->storage().ListEvents(uid, 50);
    ASSERT_TRUE(events.ok());
    int impressions = 0, rewards = 0;
    for (const auto& e : events.value) {
        if (e.name == "ad_impression") {
            ++impressions;
            EXPECT_EQ(e.params["app"], "quorvale");
            EXPECT_EQ(e.params["unit"], "rewarded-gems");
        }
        rewards += e.name == "ad_rewarded";
    }
    EXPECT_EQ(impressions, 2);
    EXPECT_EQ(rewards, 1);
}

TEST_P(AdsTest, TheHostServesOnlyRequestsWithIdentifiers) {
    MakeAccount("Tester");
    server::ServicesClient client(host->url());
    const auto code = client.RequestCode("Tester", kPassword);
    ASSERT_TRUE(code.ok());
    ASSERT_TRUE(client.OpenSession(code.value.code).ok());
    EXPECT_EQ(client.RewardedAd("", "unit").status, 400);
    EXPECT_EQ(client.AdRewarded("no_such_card", "app", "unit").status, 400);
    const auto first = client.RewardedAd("app&x=1", "unit/1?");
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(first.value["seconds"], server::AdApi::Inventory()[0].seconds);
    server::ServicesClient stranger(host->url());
    EXPECT_EQ(stranger.RewardedAd("app", "unit").status, 401);
}

INSTANTIATE_TEST_SUITE_P(Backends, AdsTest, ::testing::Values(hosttest::Backend::Sqlite, hosttest::Backend::Postgres),
                         hosttest::BackendName);

}  // namespace
