// Documents through a real host on both backends: typed values and server timestamps come
// back as written, ordered queries by a top-level or nested number, the checks on what a
// document may hold and how large a body may be, and the analytics events and push
// registrations stored per account.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "server/Storage.h"

namespace hosttest {
namespace {

using nlohmann::json;
using platform::DocumentDatabase;

// Gives each test one signed-in player, whose `uid` completes the paths of the documents it may
// write.
class DocumentsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before signing in.
        if (IsSkipped() || HasFatalFailure()) return;
        player = SignedIn("Jory", &uid);
    }
    void TearDown() override {
        // The client is released before the base class tears down its part.
        player.reset();
        HostTest::TearDown();
    }
    std::string uid;
    std::unique_ptr<server::ServicesClient> player;
};

TEST_P(DocumentsTest, TypedValuesAndServerTimestampsComeBackAsWritten) {
    // The values are ones a store could easily alter: an integer beyond 32 bits, a float without a
    // fraction, non-ASCII text with quotes, a null, and numbers nested two maps deep.
    const json fields{
        {"int", -9'000'000'000'000LL},
        {"float", 57.345},
        {"whole float", 2.0},
        {"text", "레벨 57 · \"quoted\""},
        {"flag", true},
        {"nothing", nullptr},
        {"at", DocumentDatabase::Timestamp(1'600'000'000'000)},
        {"date", DocumentDatabase::ServerTimestamp()},
        {"slot_0", {{"lv", 57}, {"items_0", "0,3,0,0,4,0,1,301,12,0,0,0,0,0,0,"}, {"deep", {{"x", 1.5}}}}},
    };
    const auto written = player->Set("cloud/" + uid, fields);
    ASSERT_TRUE(written.ok()) << written.error << " " << written.message;
    // A write reports the time it was made, which under test equals `now`. The same value must
    // replace the server timestamp in the stored document.
    EXPECT_EQ(written.value, now);

    const auto read = player->Get("cloud/" + uid);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_TRUE(read.value.exists);
    json expected = fields;
    expected["date"] = DocumentDatabase::Timestamp(now);
    EXPECT_EQ(read.value.fields, expected);
    // The comparison above treats 2 and 2.0 as equal, so the number types need checks of their
    // own.
    EXPECT_TRUE(read.value.fields["whole float"].is_number_float());
    EXPECT_TRUE(read.value.fields["int"].is_number_integer());

    // A replace drops what it does not hold; a delete leaves nothing.
    ASSERT_TRUE(player->Set("cloud/" + uid, {{"coin", 3}}).ok());
    EXPECT_EQ(player->Get("cloud/" + uid).value.fields, (json{{"coin", 3}}));
    ASSERT_TRUE(player->Delete("cloud/" + uid).ok());
    // Reading a missing document is a success with `exists` false, and deleting it again succeeds
    // too.
    const auto gone = player->Get("cloud/" + uid);
    EXPECT_TRUE(gone.ok());
    EXPECT_FALSE(gone.value.exists);
    EXPECT_TRUE(player->Delete("cloud/" + uid).ok());
}

TEST_P(DocumentsTest, RankingQueriesOrderByTopLevelAndNestedNumbers) {
    // Every row is written by its own player, as the rules ask.
    const struct {
        const char* name;
        double level;
        // RankB and RankD tie on level to test the tie rule. The attack values give another order
        // than the levels, so sorting by the wrong field would show.
        int attack;
    } rows[] = {{"RankA", 57.345, 10}, {"RankB", 120.5, 5}, {"RankC", 7.0, 900}, {"RankD", 120.5, 1}};
    std::vector<std::string> uids;
    for (const auto& r : rows) {
        std::string id;
        auto c = SignedIn(r.name, &id);
        // Kept in row order: index 0 is RankA, 1 is RankB and 3 is RankD.
        uids.push_back(id);
        ASSERT_TRUE(c->Set("rank/rank_0/ranklist/" + id, {{"uid", id},
                                                          {"level", r.level},
                                                          {"name", r.name},
                                                          {"stats", {{"attack", r.attack}}},
                                                          {"date", DocumentDatabase::ServerTimestamp()}})
                        .ok());
    }
    const auto names = [](const platform::QueryResult& r) {
        std::vector<std::string> out;
        for (const auto& d : r.documents) out.push_back(d.fields["name"]);
        return out;
    };
    // Descending with a limit of 3, so RankC with 7.0 drops out.
    const auto top = player->Query({"rank/rank_0/ranklist", "level", true, 3});
    ASSERT_TRUE(top.ok()) << top.error << " " << top.message;
    // Equal levels go by path (user id), in the same direction.
    const bool bFirst = uids[1] > uids[3];
    // User ids are known only after signing in, so the order of the tied pair is worked out at run
    // time. If RankB's id is the greater, the descending order puts RankB first.
    EXPECT_EQ(names(top.value),
              (std::vector<std::string>{bFirst ? "RankB" : "RankD", bFirst ? "RankD" : "RankB", "RankA"}));
    EXPECT_EQ(top.value.documents[2].id, uids[0]);

    // The dot reaches into the `stats` map; ascending attack gives 1, 5, 10, 900.
    const auto nested = player->Query({"rank/rank_0/ranklist", "stats.attack", false, 10});
    ASSERT_TRUE(nested.ok());
    EXPECT_EQ(names(nested.value), (std::vector<std::string>{"RankD", "RankB", "RankA", "RankC"}));
    // Another list has no rows, so the query must keep to the collection it names.
    EXPECT_TRUE(player->Query({"rank/rank_1/ranklist", "level", true, 10}).value.documents.empty());

    // Raw requests can carry what the typed query cannot, such as a limit of "ten" or no orderBy.
    // The last path has two segments and so names a document, not a collection.
    const struct {
        const char* path;
        const char* error;
    } bad[] = {
        {"/v1/query/rank/rank_0/ranklist?orderBy=level&limit=0", "bad_query"},
        {"/v1/query/rank/rank_0/ranklist?orderBy=level&limit=1001", "bad_query"},
        {"/v1/query/rank/rank_0/ranklist?orderBy=level&limit=ten", "bad_query"},
        {"/v1/query/rank/rank_0/ranklist?orderBy=level&direction=sideways", "bad_query"},
        {"/v1/query/rank/rank_0/ranklist?limit=10", "bad_query"},
        {"/v1/query/rank/rank_0", "bad_path"},
    };
    for (const auto& c : bad) EXPECT_EQ(player->Send("GET", c.path).error, c.error) << c.path;
}

TEST_P(DocumentsTest, WhatADocumentMayNotHoldIsRefused) {
    const std::string path = "cloud/" + uid;
    // A dot in a name would clash with nested paths such as "stats.attack", and names starting
    // with $ are reserved for markers such as $timestamp, which must hold a proper time. The last
    // number is 2^64 - 1, beyond a signed 64-bit integer.
    const json refused[] = {
        {{"list", json::array({1, 2})}},
        {{"$reserved", 1}},
        {{"dotted.name", 1}},
        {{"", 1}},
        {{"map", {{"$timestamp", "soon"}}}},
        {{"huge", 18'446'744'073'709'551'615ULL}},
    };
    for (const json& fields : refused) {
        const auto r = player->Set(path, fields);
        EXPECT_EQ(r.status, 400) << fields.dump();
        EXPECT_EQ(r.error, "bad_document") << fields.dump();
    }
    json deep = 1;
    // Wraps the number in 20 maps, one inside the other, which is deeper than a document may go.
    for (int i = 0; i < 20; ++i) deep = json{{"d", deep}};
    EXPECT_EQ(player->Set(path, deep).error, "bad_document");
    // These bodies fail before their fields are looked at, hence the other error: an array instead
    // of an object, a missing closing brace, and 100000 open brackets, which the parser must
    // survive.
    EXPECT_EQ(player->Send("PUT", "/v1/documents/" + path, "[1]").error, "bad_request");
    EXPECT_EQ(player->Send("PUT", "/v1/documents/" + path, "{\"fields\": {\"a\": 1}").error, "bad_request");
    EXPECT_EQ(player->Send("PUT", "/v1/documents/" + path, std::string(100000, '[')).error, "bad_request");
    EXPECT_EQ(player->Get("cloud/" + uid + "/..").error, "bad_path");
    // None of the refused writes may have left a document behind.
    EXPECT_FALSE(player->Get(path).value.exists);
}

TEST_P(DocumentsTest, BodiesAndDocumentsOverTheLimitAreRefused) {
    // Both refusals below look the same to the caller, but the sizes aim at different limits: 2 <<
    // 20 is 2,097,152 bytes, and (1 << 20) + 10 is 1,048,586, just over 1 MiB before the field
    // name is counted.
    const std::string path = "cloud/" + uid;
    // Over the body limit: refused before any handler reads it.
    const auto body = player->Set(path, {{"blob", std::string(2 << 20, 'x')}});
    EXPECT_EQ(body.status, 413);
    EXPECT_EQ(body.error, "too_large");
    // Inside the body limit, but a document over 1 MiB.
    const auto document = player->Set(path, {{"blob", std::string((1 << 20) + 10, 'x')}});
    EXPECT_EQ(document.status, 413);
    EXPECT_EQ(document.error, "too_large");
    // The largest a cloud copy is likely to be is nowhere near.
    EXPECT_TRUE(player->Set(path, {{"blob", std::string(200'000, 'x')}}).ok());
    // The host is still serving.
    EXPECT_TRUE(player->Get(path).ok());
}

TEST_P(DocumentsTest, EventsAndPushRegistrationsAreKeptPerAccount) {
    ASSERT_TRUE(player->AddEvent("level_up", {{"character", 0}, {"level", 2}}).ok());
    ASSERT_TRUE(player->AddEvent("level_up", {{"character", 0}, {"level", 3}}).ok());
    // Capitals, spaces and punctuation make a bad event name, while parameters follow the rules
    // for document fields, so a list is refused as it is there.
    EXPECT_EQ(player->AddEvent("Level Up!", json::object()).error, "bad_request");
    EXPECT_EQ(player->AddEvent("level_up", {{"list", json::array()}}).error, "bad_document");
    ASSERT_TRUE(player->RegisterPush("device-token-1", "desktop").ok());
    ASSERT_TRUE(player->RegisterPush("device-token-2", "desktop").ok());
    ASSERT_TRUE(player->UnregisterPush("device-token-1").ok());
    EXPECT_EQ(player->RegisterPush("", "desktop").error, "bad_request");

    // Looks into the host's storage directly, to see what was really kept and under which account.
    server::Storage& storage = host->storage();
    const auto events = storage.ListEvents(uid, 10);
    ASSERT_TRUE(events.ok());
    // Only the two accepted events are there; the refused ones left no row.
    ASSERT_EQ(events.value.size(), 2u);
    EXPECT_EQ(events.value[0].name, "level_up");
    // The newest event comes first: level 3 was added after level 2.
    EXPECT_EQ(events.value[0].params, (json{{"character", 0}, {"level", 3}}));
    EXPECT_EQ(events.value[0].atMs, now);
    const auto tokens = storage.ListPushTokens(uid);
    ASSERT_TRUE(tokens.ok());
    // Unregistering removes just the named token, so the account's second one stays.
    ASSERT_EQ(tokens.value.size(), 1u);
    EXPECT_EQ(tokens.value[0].token, "device-token-2");
    EXPECT_TRUE(storage.ListEvents("someone-else", 10).value.empty());
}

// Runs each test above once per backend, so an expectation here has to hold for both.
INSTANTIATE_TEST_SUITE_P(Backends, DocumentsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace hosttest
