// Accounts and the two sign-in steps against a real host on loopback, on both backends:
// the platform step's one-time code, its exchange for a session, and every way a caller
// can get it wrong (wrong password, a replayed, expired or made-up code, a forged or
// expired session), with the attempt limits per account and per address.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "server/Tokens.h"

namespace hosttest {
namespace {

class SignInTest : public HostTest {};

TEST_P(SignInTest, TheTwoStepsGiveASessionThatNamesTheAccount) {
    auto client = Client();
    const auto created = client->CreateAccount("Ayla", kPassword, "아일라");
    ASSERT_TRUE(created.ok()) << created.error;
    EXPECT_EQ(created.status, 201);
    EXPECT_EQ(created.value.displayName, "아일라");

    const auto code = client->RequestCode("ayla", kPassword);  // names ignore case
    ASSERT_TRUE(code.ok()) << code.error;
    EXPECT_EQ(code.value.expiresInSeconds, 120);
    const auto session = client->OpenSession(code.value.code);
    ASSERT_TRUE(session.ok()) << session.error;
    EXPECT_EQ(session.value.uid, created.value.uid);
    EXPECT_EQ(session.value.displayName, "아일라");
    EXPECT_EQ(session.value.expiresAtMs, now + 30LL * 24 * 3600 * 1000);

    const auto me = client->DescribeSession();
    ASSERT_TRUE(me.ok()) << me.error;
    EXPECT_EQ(me.value.uid, created.value.uid);
    EXPECT_TRUE(me.value.token.empty());

    // Signing out ends the session for good.
    ASSERT_TRUE(client->CloseSession().ok());
    client->SetSession(session.value.token);
    EXPECT_EQ(client->DescribeSession().status, 401);
}

TEST_P(SignInTest, AccountsAreCheckedAndNamesAreUnique) {
    auto client = Client();
    ASSERT_TRUE(client->CreateAccount("Bram", kPassword).ok());
    const struct {
        const char* name;
        const char* password;
        int status;
        const char* error;
    } cases[] = {
        {"BRAM", kPassword, 409, "name_taken"},       {"br", kPassword, 400, "bad_request"},
        {"bram bram", kPassword, 400, "bad_request"}, {"카이", kPassword, 400, "bad_request"},
        {"Cato", "short", 400, "bad_request"},
    };
    for (const auto& c : cases) {
        const auto r = client->CreateAccount(c.name, c.password);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
    }
    EXPECT_EQ(client->Send("POST", server::api::kAccounts, "{not json").error, "bad_request");
}

TEST_P(SignInTest, WrongPasswordsAndUnknownNamesLookAlike) {
    auto client = Client();
    ASSERT_TRUE(client->CreateAccount("Dara", kPassword).ok());
    const auto wrong = client->RequestCode("Dara", "not the password");
    const auto unknown = client->RequestCode("Nobody", kPassword);
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.error, "wrong_credentials");
    EXPECT_EQ(unknown.status, wrong.status);
    EXPECT_EQ(unknown.error, wrong.error);
    EXPECT_EQ(unknown.message, wrong.message);
}

TEST_P(SignInTest, ACodeWorksOnceAndOnlyWhileFresh) {
    auto client = Client();
    ASSERT_TRUE(client->CreateAccount("Eren", kPassword).ok());

    const auto first = client->RequestCode("Eren", kPassword);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(client->OpenSession(first.value.code).ok());
    const auto replayed = client->OpenSession(first.value.code);
    EXPECT_EQ(replayed.status, 401);
    EXPECT_EQ(replayed.error, "invalid_code");

    const auto late = client->RequestCode("Eren", kPassword);
    ASSERT_TRUE(late.ok());
    Advance(120 * 1000);
    EXPECT_EQ(client->OpenSession(late.value.code).error, "invalid_code");

    for (const std::string& made : {server::Tokens::NewSecret(), std::string("short"), std::string(43, '!')}) {
        EXPECT_EQ(client->OpenSession(made).error, "invalid_code") << made;
    }
}

TEST_P(SignInTest, ForgedAndExpiredSessionsAreRefused) {
    std::string uid;
    auto player = SignedIn("Fenn", &uid);
    const std::string path = "cloud/" + uid;
    ASSERT_TRUE(player->Set(path, {{"coin", 1}}).ok());

    auto forger = Client();
    for (const std::string& token : {server::Tokens::NewSecret(), player->session() + "x", std::string(),
                                     std::string("Bearer"), player->session().substr(1) + "A"}) {
        forger->SetSession(token);
        const auto r = forger->Get(path);
        EXPECT_EQ(r.status, 401) << token;
        EXPECT_EQ(r.error, "unauthenticated") << token;
    }
    // The session itself, sent without "Bearer ", is no session either.
    auto raw = Client();
    EXPECT_EQ(raw->Send("GET", server::api::kAuthSession).status, 401);

    Advance(30LL * 24 * 3600 * 1000);
    EXPECT_EQ(player->Get(path).error, "unauthenticated");
}

// A host trusts a session it has looked up for five seconds; one ended elsewhere (by the
// admin command line or another host) is refused once that time is over.
TEST_P(SignInTest, ASessionEndedElsewhereIsRefusedWithinTheCacheTime) {
    std::string uid;
    auto player = SignedIn("Hollis", &uid);
    ASSERT_TRUE(player->DescribeSession().ok());
    ASSERT_TRUE(host->storage().DeleteSessionsOf(uid).ok());
    Advance(4999);
    EXPECT_TRUE(player->DescribeSession().ok());
    EXPECT_TRUE(player->Get("cloud/" + uid).ok());
    Advance(1);
    EXPECT_EQ(player->Get("cloud/" + uid).status, 401);
}

TEST_P(SignInTest, FailuresPerAccountAreLimitedUntilTheWindowPasses) {
    auto client = Client();
    ASSERT_TRUE(client->CreateAccount("Gale", kPassword).ok());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(client->RequestCode("Gale", "guess number " + std::to_string(i)).status, 401);
    // Now even the right password is not looked at.
    const auto limited = client->RequestCode("Gale", kPassword);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.error, "too_many_attempts");
    EXPECT_EQ(limited.retryAfterSeconds, 15 * 60);

    Advance(15 * 60 * 1000);
    ASSERT_TRUE(client->RequestCode("Gale", kPassword).ok());
    // A success starts the account's count over.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(client->RequestCode("Gale", "again wrong").status, 401);
    EXPECT_TRUE(client->RequestCode("Gale", kPassword).ok());
}

TEST_P(SignInTest, FailuresPerAddressAreLimitedAcrossNames) {
    auto client = Client();
    ASSERT_TRUE(client->CreateAccount("Hale", kPassword).ok());
    // Four names, five failures each: twenty from one address.
    for (int n = 0; n < 4; ++n) {
        for (int i = 0; i < 5; ++i) client->RequestCode("name" + std::to_string(n), "wrong password");
    }
    EXPECT_EQ(client->RequestCode("Hale", kPassword).status, 429);
    // Guessing codes counts against the address too, and is refused alike.
    EXPECT_EQ(client->OpenSession(server::Tokens::NewSecret()).status, 429);
}

TEST_P(SignInTest, LogsHoldNoPasswordCodeSessionOrDocument) {
    std::string uid;
    auto player = SignedIn("Iris", &uid);
    ASSERT_TRUE(player->Set("cloud/" + uid, {{"secretCoinCount", "9876543210"}}).ok());
    ASSERT_TRUE(player->Get("cloud/" + uid).ok());
    auto other = Client();
    const auto code = other->RequestCode("Iris", kPassword);
    ASSERT_TRUE(code.ok());
    other->RequestCode("Iris", "wrong horse battery");

    const auto lines = log.Lines();
    ASSERT_GE(lines.size(), 6u);
    for (const auto& line : lines) {
        for (const std::string& secret : {std::string(kPassword), std::string("wrong horse battery"), code.value.code,
                                          player->session(), std::string("secretCoinCount"), std::string("9876543210")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    // Each line still says who did what.
    EXPECT_NE(lines.back().find("POST /v1/auth/code 401"), std::string::npos) << lines.back();
}

INSTANTIATE_TEST_SUITE_P(Backends, SignInTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace hosttest
