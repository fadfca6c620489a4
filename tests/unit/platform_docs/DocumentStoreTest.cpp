// The document store on a real SQLite file in a temporary folder: documents by path, ordered
// queries with a limit, server timestamps, and field names that cannot reach the SQL.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SaveOnDisk.h"
#include "platform/DocumentPath.h"
#include "platform/SqliteDocumentStore.h"

namespace {

using nlohmann::json;
using platform::DocumentDatabase;
using platform::DocumentQuery;
using platform::SqliteDatabase;
using platform::SqliteDocumentStore;

class DocumentStoreTest : public ::testing::Test {
protected:
    SaveOnDisk folder{"quorvale-docs"};
    std::filesystem::path file = folder.dir() / SqliteDocumentStore::kFileName;
    std::unique_ptr<SqliteDocumentStore> store;

    void SetUp() override {
        auto opened = SqliteDocumentStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        store = std::move(opened.store);
    }
    void Reopen() {
        store.reset();
        SetUp();
    }
    std::vector<std::string> Ids(const platform::QueryResult& r) {
        std::vector<std::string> ids;
        for (const auto& d : r.documents) ids.push_back(d.id);
        return ids;
    }
};

TEST_F(DocumentStoreTest, SetGetReplaceDeleteSurviveReopen) {
    ASSERT_TRUE(store->Set("userlogs/u1", json{{"uid", "u1"}, {"n", 1}}).ok);
    ASSERT_TRUE(store->Set("userlogs/u1/slot_0/002", json{{"level", 2}}).ok);
    ASSERT_TRUE(store->Set("userlogs/u1", json{{"uid", "u1"}}).ok);  // replaces: "n" is gone
    Reopen();
    auto doc = store->Get("userlogs/u1");
    ASSERT_TRUE(doc.ok && doc.exists);
    EXPECT_EQ(doc.id, "u1");
    EXPECT_EQ(doc.fields, (json{{"uid", "u1"}}));
    EXPECT_EQ(store->Get("userlogs/u1/slot_0/002").fields["level"], 2);

    ASSERT_TRUE(store->Delete("userlogs/u1").ok);
    auto gone = store->Get("userlogs/u1");
    EXPECT_TRUE(gone.ok);
    EXPECT_FALSE(gone.exists);
    // The sub-collection stays, and deleting nothing is fine.
    EXPECT_TRUE(store->Get("userlogs/u1/slot_0/002").exists);
    EXPECT_TRUE(store->Delete("userlogs/nobody").ok);
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(DocumentStoreTest, BadPathsAndDocumentsAreRefused) {
    for (const char* path : {"", "userlogs", "a/b/c", "a//b", "a/", "/a/b", "a/..", "a/b\n"}) {
        EXPECT_FALSE(store->Set(path, json::object()).ok) << path;
        EXPECT_FALSE(store->Get(path).ok) << path;
    }
    EXPECT_FALSE(store->Set("a/b", json::array()).ok);
    EXPECT_FALSE(store->Set("a/b", json{{"big", std::string(DocumentDatabase::kMaxDocumentBytes, 'x')}}).ok);
}

TEST_F(DocumentStoreTest, ServerTimestampsAreFilledAtWriteTime) {
    const json fields{{"date", DocumentDatabase::ServerTimestamp()},
                      {"nested", {{"at", DocumentDatabase::ServerTimestamp()}, {"keep", "x"}}}};
    ASSERT_TRUE(store->Set("logs/a", fields, 1'700'000'000'123).ok);
    const auto a = store->Get("logs/a").fields;
    EXPECT_EQ(a["date"], DocumentDatabase::Timestamp(1'700'000'000'123));
    EXPECT_EQ(a["nested"]["at"], DocumentDatabase::Timestamp(1'700'000'000'123));
    EXPECT_EQ(a["nested"]["keep"], "x");

    const auto before = SqliteDocumentStore::NowMs();
    ASSERT_TRUE(store->Set("logs/b", fields).ok);
    const auto after = SqliteDocumentStore::NowMs();
    const auto date = store->Get("logs/b").fields["date"];
    ASSERT_TRUE(DocumentDatabase::IsTimestamp(date));
    EXPECT_GE(DocumentDatabase::TimestampMs(date), before);
    EXPECT_LE(DocumentDatabase::TimestampMs(date), after);
    // A timestamp orders like the number of its milliseconds.
    auto latest = store->Query(DocumentQuery{"logs", "date", true, 1});
    ASSERT_TRUE(latest.ok) << latest.error;
    EXPECT_EQ(Ids(latest), std::vector<std::string>{"b"});
}

// A file of the first layout indexed top-level numbers and texts only; opening it rebuilds
// the index, so nested numbers order too and nothing stored is lost.
TEST_F(DocumentStoreTest, AnOlderFileGetsItsIndexRebuilt) {
    ASSERT_TRUE(store->Set("rank/a", json{{"level", 1}, {"stats", {{"attack", 9}}}}).ok);
    ASSERT_TRUE(store->Set("rank/b", json{{"level", 2}, {"stats", {{"attack", 3}}}}).ok);
    {
        SqliteDatabase& db = store->connection();
        ASSERT_EQ(db.Exec("DELETE FROM document_fields WHERE field = 'stats.attack'"), 0);
        ASSERT_EQ(db.Exec("PRAGMA user_version=0"), 0);
    }
    Reopen();
    auto r = store->Query(DocumentQuery{"rank", "stats.attack", true, 10});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Ids(r), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(store->connection().QueryText("PRAGMA user_version"), "2");
}

struct OrderCase {
    const char* name;
    const char* field;
    bool descending;
    int limit;
    std::vector<std::string> ids;
};

class DocumentQueryTest : public DocumentStoreTest, public ::testing::WithParamInterface<OrderCase> {};

// Five entries in one list, one in another list, one without a level and one whose level
// is not a number (left out of the order).
TEST_P(DocumentQueryTest, OrdersByOneFieldWithALimit) {
    const OrderCase& c = GetParam();
    const struct {
        const char* id;
        json fields;
    } docs[] = {
        {"a", {{"level", 30}, {"stats", {{"attack", 5}}}}},
        {"b", {{"level", 120}, {"stats", {{"attack", 50}}}}},
        {"c", {{"level", 7}, {"stats", {{"attack", 500}}}}},
        {"d", {{"level", 120}, {"stats", {{"attack", 1}}}}},
        {"e", {{"level", 55.5}}},
        {"f", {{"name", "no level"}}},
        {"g", {{"level", true}}},
    };
    for (const auto& d : docs) ASSERT_TRUE(store->Set(std::string("rank/level/ranklist/") + d.id, d.fields).ok);
    ASSERT_TRUE(store->Set("rank/other/ranklist/z", json{{"level", 999}}).ok);
    // A rewrite moves a document in the order (its old indexed value is gone).
    ASSERT_TRUE(store->Set("rank/level/ranklist/c", json{{"level", 8}, {"stats", {{"attack", 500}}}}).ok);

    auto r = store->Query(DocumentQuery{"rank/level/ranklist", c.field, c.descending, c.limit});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Ids(r), c.ids);
}

INSTANTIATE_TEST_SUITE_P(Orders, DocumentQueryTest,
                         ::testing::Values(OrderCase{"TopThree", "level", true, 3, {"d", "b", "e"}},
                                           OrderCase{"LowestAll", "level", false, 10, {"c", "a", "e", "b", "d"}},
                                           OrderCase{"LimitOne", "level", true, 1, {"d"}},
                                           OrderCase{"NestedDescending", "stats.attack", true, 2, {"c", "b"}},
                                           OrderCase{"NestedAscending", "stats.attack", false, 10, {"d", "a", "b", "c"}},
                                           OrderCase{"MissingField", "attack", true, 10, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentStoreTest, QueryLimitsAndCollectionsAreChecked) {
    EXPECT_FALSE(store->Query(DocumentQuery{"rank/level/ranklist", "level", true, 0}).ok);
    EXPECT_FALSE(store->Query(DocumentQuery{"rank/level/ranklist", "level", true, 1001}).ok);
    EXPECT_FALSE(store->Query(DocumentQuery{"rank/level", "level", true, 10}).ok);
    EXPECT_FALSE(store->Query(DocumentQuery{"rank", "", true, 10}).ok);
}

// Names built to break out of a spliced SQL text or JSON path. Each is only ever a bound
// value: the query either finds the field of that exact name or is refused, and the
// documents are untouched.
TEST_F(DocumentStoreTest, HostileFieldNamesCannotChangeTheQuery) {
    ASSERT_TRUE(store->Set("rank/a", json{{"level", 1}}).ok);
    ASSERT_TRUE(store->Set("rank/b", json{{"level", 2}, {"x') OR 1=1; DROP TABLE documents; --", 9}}).ok);
    const char* hostile[] = {
        "level') OR 1=1 --",
        "x') OR 1=1; DROP TABLE documents; --",
        "level\" DESC; DROP TABLE documents; --",
        "a.\"b\") OR 1=1 --",
        "level ASC, (SELECT data FROM documents)",
        "$",
        "a..b",
    };
    for (const char* field : hostile) {
        auto r = store->Query(DocumentQuery{"rank", field, true, 10});
        if (r.ok) {
            for (const auto& d : r.documents) EXPECT_TRUE(d.fields.contains(field)) << field;
        }
    }
    // Exactly the one document with that odd field name matches it.
    auto odd = store->Query(DocumentQuery{"rank", "x') OR 1=1; DROP TABLE documents; --", true, 10});
    ASSERT_TRUE(odd.ok) << odd.error;
    EXPECT_EQ(Ids(odd), std::vector<std::string>{"b"});
    EXPECT_TRUE(store->Get("rank/a").exists);
    auto all = store->Query(DocumentQuery{"rank", "level", false, 10});
    EXPECT_EQ(Ids(all), (std::vector<std::string>{"a", "b"}));
}

TEST(DocumentStoreOpen, AFolderThatCannotHoldTheFileFailsCleanly) {
    SaveOnDisk folder{"quorvale-docs"};
    // A regular file where the store's folder should be.
    const auto blocker = folder.dir() / "blocker";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    auto opened = SqliteDocumentStore::Open(blocker / SqliteDocumentStore::kFileName);
    EXPECT_FALSE(opened.store);
    EXPECT_FALSE(opened.error.empty());
}

}  // namespace
