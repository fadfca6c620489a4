// The ranking against a real services host on loopback, over both backends, with the real
// game screen: other players' entries written by clients of their own, the character's
// entry uploaded by the game. A ranking of fewer than ten rows takes anyone; a full one takes
// a player above tenth place and not one tied with it; a listed player's entry follows its
// level; rows that vanish keep their names in the local copy with their equipment emptied; a
// query without an answer says so and leaves the copy on screen. The equipment of a row shows
// its enchant, grade and power. Without a host: the ranking value and the upload rule.
#include "ChainFixture.h"

#include "core/SceneLookup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemNames.h"
#include "online/RankRules.h"
#include "online/panel/Rank.h"
#include "persistence/Database.h"
#include "run/DailyCheck.h"

namespace {

using chaintest::ChainTest;
using chaintest::Game;
using hosttest::kPassword;
using nlohmann::json;
using online::Rank;
using online::RankRules;

constexpr const char* kCollection = "rank/rank_0/ranklist/";

class RankingTest : public ChainTest {
protected:
    /// Another player with an entry at `level` (and `equip` as its "equip" map).
    std::string Entry(const std::string& name, double level, json equip = json::object()) {
        auto client = std::make_unique<server::ServicesClient>(host->url());
        const std::string uid = client->CreateAccount(name, kPassword).value.uid;
        const auto code = client->RequestCode(name, kPassword);
        EXPECT_TRUE(code.ok()) << code.error;
        EXPECT_TRUE(client->OpenSession(code.value.code).ok());
        EXPECT_TRUE(client
                        ->Set(kCollection + uid,
                              {{"uid", uid}, {"level", level}, {"name", name}, {"attack", 10}, {"equip", equip}})
                        .ok());
        clients[uid] = std::move(client);
        return uid;
    }
    /// The game on the first hunting ground with a new character, signed in as "Hero".
    Game& Hero() {
        Game& g = Start();
        EXPECT_TRUE(g.SignInThroughThePanel("Hero", kPassword, true));
        EXPECT_TRUE(g.ReachStart());
        EXPECT_TRUE(g.NewCharacter());
        return g;
    }
    /// Sets the character's level and runs one refresh to its end.
    json Refresh(Game& g, int lv) {
        persistence::Database::Instance()->SetLv(lv);
        persistence::Database::Instance()->SetExp(0);
        g.Frames(2);
        run::DailyCheck::Instance()->rankLoad = true;
        Rank::Instance()->RankLoad();
        EXPECT_TRUE(g.RunUntil([&] { return !g.Dump()["rank"]["rankLoad"].get<bool>(); }, 60)) << g.Dump()["rank"].dump();
        g.Frames(2);
        return g.Dump()["rank"];
    }
    std::vector<std::string> Names(const json& rank) {
        std::vector<std::string> out;
        for (const json& row : rank["rows"]) out.push_back(row["name"]);
        return out;
    }
    std::map<std::string, std::unique_ptr<server::ServicesClient>> clients;
};

TEST_P(RankingTest, AShortRankingTakesAnyoneAndAListedPlayerFollowsItsLevel) {
    Entry("Ayla", 30.5);
    Entry("Bram", 20.25);
    Game& g = Hero();
    json rank = Refresh(g, 2);
    EXPECT_EQ(Names(rank), (std::vector<std::string>{"Ayla", "Bram", "Hero", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rank["rows"][2]["uid"], g.Dump()["account"]["uid"]);
    EXPECT_EQ(rank["rows"][2]["equipment"][0], "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,") << "the worn Wooden Sword";
    EXPECT_TRUE(rank["panel"]);
    EXPECT_EQ(rank["rows"][0]["nameLabel"], "Ayla");
    EXPECT_EQ(rank["rows"][0]["levelLabel"], "Lv.30");
    EXPECT_EQ(rank["rows"][3]["nameLabel"], "Loading...");
    EXPECT_EQ(rank["rows"][3]["levelLabel"], "000");
    // Listed, the character's entry follows its level even downwards past nobody.
    rank = Refresh(g, 45);
    EXPECT_EQ(Names(rank)[0], "Hero");
    EXPECT_FLOAT_EQ(rank["rows"][0]["level"].get<float>(), 45.0f);
}

TEST_P(RankingTest, AFullRankingTakesOnlyAPlayerAboveTenthPlace) {
    // Tenth place at 50, the nine above it at 51.5 to 59.5.
    std::vector<std::string> uids{Entry("Player0", 50.0)};
    for (int i = 1; i < 10; ++i) uids.push_back(Entry("Player" + std::to_string(i), 50.5 + i));
    now += 2 * 60 * 60 * 1000;  // past the host's hourly limit of new accounts from one address
    Game& g = Hero();
    json rank = Refresh(g, 50);
    EXPECT_EQ(rank["queried"], 10);
    EXPECT_EQ(Names(rank)[9], "Player0") << "a tie with tenth place is not enough";
    rank = Refresh(g, 51);
    EXPECT_EQ(Names(rank)[9], "Hero");
    EXPECT_EQ(Names(rank)[8], "Player1");
    EXPECT_EQ(rank["rows"][9]["equipment"][0], "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,");
    // Rows that vanish keep their names, levels and ids in the copy; their equipment empties.
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(clients[uids[i]]->Delete(kCollection + uids[i]).ok());
    rank = Refresh(g, 51);
    EXPECT_EQ(rank["queried"], 6);
    EXPECT_EQ(Names(rank), (std::vector<std::string>{"Player9", "Player8", "Player7", "Player6", "Hero", "Player0",
                                                     "Player3", "Player2", "Player1", "Hero"}));
    EXPECT_EQ(rank["rows"][9]["equipment"][0], "") << "the copy keeps the old row's name, not its equipment";
    EXPECT_FLOAT_EQ(rank["rows"][6]["level"].get<float>(), 53.5f);
}

TEST_P(RankingTest, ARowShowsItsEquipmentAndAFailedQueryLeavesTheCopy) {
    Entry("Ayla", 80.0, {{"equip3", "0,3,0,0,4,0,1,301,12,0,0,0,0,0,0,"}});
    Game& g = Hero();
    Refresh(g, 3);
    g.Frames(70);  // the equipment rows redraw every second
    engine::GameObject* slot = core::FindSceneObject("RankEquip_0")->GetChild(0);
    EXPECT_EQ(slot->GetComponent<engine::ui::Image>()->color, items::ItemNames::Color(4));
    EXPECT_EQ(slot->GetChild(1)->GetComponent<engine::ui::Text>()->text, "+3");
    engine::GameObject* badge = slot->GetChild(2);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->GetChild(0)->GetComponent<engine::ui::Text>()->text, "12");
    EXPECT_EQ(badge->GetComponent<engine::ui::Image>()->color, items::ItemNames::Color(2));
    EXPECT_NE(slot->GetChild(0)->GetComponent<engine::ui::Image>()->sprite, "");
    engine::GameObject* empty = core::FindSceneObject("RankEquip_0")->GetChild(1);
    EXPECT_EQ(empty->GetComponent<engine::ui::Image>()->color, items::ItemNames::Color(99));
    EXPECT_FALSE(empty->GetChild(2)->activeSelf());

    // The host goes away: the panel says so and keeps the copy; the daily flag stays set.
    clients.clear();
    host.reset();
    run::DailyCheck::Instance()->rankLoad = true;
    Rank::Instance()->RankLoad();
    ASSERT_TRUE(g.RunUntil([&] { return !g.Dump()["rank"]["status"].get<std::string>().empty(); }, 600));
    const json rank = g.Dump()["rank"];
    EXPECT_FALSE(rank["waiting"]);
    EXPECT_TRUE(rank["rankLoad"]);
    EXPECT_EQ(Names(rank)[0], "Ayla");
}

INSTANTIATE_TEST_SUITE_P(Backends, RankingTest, ::testing::Values(hosttest::Backend::Sqlite, hosttest::Backend::Postgres),
                         hosttest::BackendName);

TEST(RankRules, TheValueIsTheLevelAndTheRoundedFraction) {
    EXPECT_FLOAT_EQ(RankRules::Value(57, 345, 1000), 57.345f);
    EXPECT_FLOAT_EQ(RankRules::Value(57, 34567, 100000), 57.3457f) << "34.567 % rounds to 34.57";
    EXPECT_FLOAT_EQ(RankRules::Value(1, 0, 0), 1.0f);
}

TEST(RankRules, WhoIsUploaded) {
    struct Case {
        int rows;
        float limit;
        bool listed;
        float value;
        bool upload;
    } cases[] = {
        {0, 0.0f, false, 1.0f, true},      // a new, empty ranking fills up
        {9, 0.0f, false, 1.0f, true},      // fewer than ten: anyone
        {10, 50.0f, false, 50.0f, false},  // a tie with tenth place
        {10, 50.0f, false, 50.01f, true},  // above it
        {10, 50.0f, true, 2.0f, true},     // listed: always
    };
    for (const Case& c : cases) EXPECT_EQ(RankRules::Upload(c.rows, c.limit, c.listed, c.value), c.upload) << c.rows;
}

TEST(RankRules, AnEquipmentRecordReadsAsItsFifteenNumbers) {
    const auto record = RankRules::EquipRecord("0,3,0,0,4,0,1,301,12,0,0,0,0,0,0,");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)[1], 3);
    EXPECT_EQ((*record)[4], 4);
    EXPECT_EQ((*record)[7], 301);
    EXPECT_EQ((*record)[8], 12);
    EXPECT_FALSE(RankRules::EquipRecord(""));
    EXPECT_EQ((*RankRules::EquipRecord("x,5,"))[0], 0) << "a part that does not read counts 0";
}

}  // namespace
