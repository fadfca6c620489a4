// The access rules on every document request, against a real host on both backends: what a
// player may do with its own documents, that it can read or write nothing of another
// player's (beyond the ranking lists everybody reads), and that an anonymous caller gets
// nothing at all.
#include <gtest/gtest.h>

#include "HostTestSupport.h"

namespace hosttest {
namespace {

using nlohmann::json;

class AccessTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        a = SignedIn("PlayerA", &uidA);
        b = SignedIn("PlayerB", &uidB);
        // B's documents exist, so a refusal is never just "nothing there".
        for (const std::string& path : BPaths()) ASSERT_TRUE(b->Set(path, {{"owner", "B"}}).ok()) << path;
    }
    void TearDown() override {
        a.reset();
        b.reset();
        HostTest::TearDown();
    }
    std::vector<std::string> BPaths() const {
        return {"cloud/" + uidB, "userlogs/" + uidB, "userlogs/" + uidB + "/slot_0/002", "rank/rank_0/ranklist/" + uidB};
    }
    /// One request as `client`; returns the HTTP status.
    static int Status(server::ServicesClient& client, const std::string& op, const std::string& path) {
        if (op == "get") return client.Get(path).status;
        if (op == "put") return client.Set(path, {{"owner", "A"}}).status;
        if (op == "delete") return client.Delete(path).status;
        platform::DocumentQuery q{path, "level", true, 10};
        return client.Query(q).status;
    }

    std::string uidA, uidB;
    std::unique_ptr<server::ServicesClient> a, b;
};

TEST_P(AccessTest, APlayerUsesItsOwnDocuments) {
    const struct {
        std::string op, path;
        int status;
    } own[] = {
        {"put", "cloud/" + uidA, 200},
        {"get", "cloud/" + uidA, 200},
        {"put", "userlogs/" + uidA, 200},
        {"put", "userlogs/" + uidA + "/slot_1/007", 200},
        {"query", "userlogs/" + uidA + "/slot_1", 200},
        {"put", "rank/rank_0/ranklist/" + uidA, 200},
        {"query", "rank/rank_0/ranklist", 200},
        {"get", "rank/rank_0/ranklist/" + uidB, 200},  // the ranking lists are public
        {"get", "banned/" + uidA, 200},
        {"get", "version/version", 200},
        {"delete", "cloud/" + uidA, 204},
        {"delete", "userlogs/" + uidA + "/slot_1/007", 204},
    };
    for (const auto& c : own) EXPECT_EQ(Status(*a, c.op, c.path), c.status) << c.op << " " << c.path;
}

TEST_P(AccessTest, NothingOfAnotherPlayerAndNothingElse) {
    std::vector<std::pair<std::string, std::string>> refused;
    for (const std::string& path : BPaths()) {
        for (const char* op : {"put", "delete"}) refused.emplace_back(op, path);
        if (path.rfind("rank/", 0) != 0) refused.emplace_back("get", path);
    }
    const std::vector<std::pair<std::string, std::string>> others = {
        {"get", "banned/" + uidB},
        {"put", "banned/" + uidA},  // only the operator blocks
        {"delete", "banned/" + uidA},
        {"put", "version/version"},
        {"get", "cloud/" + uidA + "/x/y"},
        {"put", "rank/" + uidA},
        {"put", "rank/rank_0/other/" + uidA},
        {"get", "accounts/" + uidA},
        {"put", "anything/" + uidA},
        {"query", "cloud"},
        {"query", "userlogs"},
        {"query", "userlogs/" + uidB + "/slot_0"},
        {"query", "banned"},
    };
    refused.insert(refused.end(), others.begin(), others.end());
    for (const auto& [op, path] : refused) EXPECT_EQ(Status(*a, op, path), 403) << op << " " << path;

    // And B's documents are as B left them.
    for (const std::string& path : BPaths()) EXPECT_EQ(b->Get(path).value.fields, (json{{"owner", "B"}})) << path;
}

TEST_P(AccessTest, AnAnonymousCallerGetsNothingAtAll) {
    auto anonymous = Client();
    std::vector<std::string> paths = BPaths();
    for (const std::string& p : {"cloud/" + uidA, "banned/" + uidA, std::string("version/version")}) paths.push_back(p);
    for (const std::string& path : paths) {
        for (const char* op : {"get", "put", "delete"}) {
            EXPECT_EQ(Status(*anonymous, op, path), 401) << op << " " << path;
        }
    }
    EXPECT_EQ(Status(*anonymous, "query", "rank/rank_0/ranklist"), 401);
    EXPECT_EQ(anonymous->AddEvent("level_up", {{"level", 2}}).status, 401);
    EXPECT_EQ(anonymous->RegisterPush("token", "desktop").status, 401);
    // Health says only that the host is up.
    EXPECT_TRUE(anonymous->Health().ok());
}

INSTANTIATE_TEST_SUITE_P(Backends, AccessTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace hosttest
