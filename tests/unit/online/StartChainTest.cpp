// The start chain on the real title scene against a real services host on loopback, over
// both of its backends: a new player's account made on the sign-in panel, the checks, and
// "TOUCH TO START"; a later start that signs in without a prompt; a wrong password; a spent
// or expired authorisation code; a forged session; the block marker and the block document;
// the version rule; a save that belongs to another account; the sign-in panel from the
// keyboard and the gamepad alone.
#include "ChainFixture.h"

#include "online/FireDatabase.h"
#include "online/FirePlay.h"
#include "online/SessionFile.h"
#include "persistence/Database.h"
#include "platform/PrivateFile.h"

namespace {

using chaintest::ChainTest;
using chaintest::Game;
using hosttest::kPassword;
using nlohmann::json;

TEST_P(ChainTest, ANewPlayerSignsUpOnceAndLaterStartsSignInByThemselves) {
    Game& first = Start();
    first.Frames(1);
    EXPECT_EQ(first.Status(), "Checking service...");
    ASSERT_TRUE(first.SignInThroughThePanel("Ayla", kPassword, true));
    EXPECT_EQ(first.Status(), "Connecting...");
    ASSERT_TRUE(first.ReachStart()) << first.Chain().dump();
    json chain = first.Chain();
    EXPECT_TRUE(chain["gameStart"].get<bool>());
    EXPECT_EQ(chain["playerName"], "Ayla");
    const std::string uid = chain["uid"];
    EXPECT_FALSE(uid.empty());
    EXPECT_EQ(chain["version"], "0.1.0");
    for (const auto& [panel, shown] : chain["panels"].items()) EXPECT_FALSE(shown.get<bool>()) << panel;
    EXPECT_EQ(first.Dump()["account"]["uid"], uid);
    EXPECT_EQ(persistence::Database::Instance()->uid, uid);
    EXPECT_EQ(persistence::Prefs::GetString("uid"), uid) << "the save is claimed for the account";

    // What is remembered is sealed: neither the session nor the password is in the file.
    const auto file = platform::PrivateFile::Read(dir / online::SessionFile::kFileName, 1 << 16);
    ASSERT_TRUE(file.exists);
    const std::string bytes(file.bytes.begin(), file.bytes.end());
    EXPECT_EQ(bytes.find("Ayla"), std::string::npos);
    EXPECT_EQ(bytes.find(kPassword), std::string::npos);
    EXPECT_EQ(LogLines("/v1/auth/code"), 1);

    // The next start: no panel, no password, the same account.
    Game& later = Start();
    ASSERT_TRUE(later.ReachStart());
    EXPECT_FALSE(later.Panel("signInPanel"));
    EXPECT_EQ(later.Chain()["uid"], uid);
    EXPECT_EQ(LogLines("/v1/auth/code"), 1) << "a remembered session needs no new code";
}

TEST_P(ChainTest, AWrongPasswordIsSaidAndTheNextTryCanSucceed) {
    MakeAccount("Bram");
    Game& game = Start();
    ASSERT_TRUE(game.SignInThroughThePanel("Bram", "not the password", false));
    ASSERT_TRUE(game.RunUntil([&] { return game.Panel("loginPanel"); }));
    EXPECT_EQ(game.Chain()["lines"]["login"], "The name or the password is wrong.");
    EXPECT_FALSE(game.Chain()["gameStart"].get<bool>());
    ASSERT_TRUE(game.Click("loginPanel/Window/RetryButton"));
    ASSERT_TRUE(game.SignInThroughThePanel("Bram", kPassword, false));
    EXPECT_TRUE(game.ReachStart());
}

TEST_P(ChainTest, TheSignInPanelAnswersTheKeyboardAndTheGamepadAlone) {
    MakeAccount("Dara");
    Game& game = Start();
    engine::Input& input = game.engine->input();
    const auto key = [&](engine::Key k) {
        input.InjectKey(k, true);
        game.Frames(1);
        input.InjectKey(k, false);
        game.Frames(1);
    };
    const auto pad = [&](engine::GamepadButton b) {
        input.InjectGamepadButton(b, true);
        game.Frames(1);
        input.InjectGamepadButton(b, false);
        game.Frames(1);
    };
    const auto type = [&](const std::string& text) {
        input.InjectText(text);
        game.Frames(1);
    };
    ASSERT_TRUE(game.RunUntil([&] { return game.Panel("signInPanel"); }));
    game.Frames(1);
    // The caret waits in the empty name; Enter goes on to the password and signs in there.
    type("Dara");
    key(engine::Key::Enter);
    type("not the password");
    key(engine::Key::Enter);
    ASSERT_TRUE(game.RunUntil([&] { return game.Panel("loginPanel"); })) << game.Chain().dump();
    // The gamepad alone finds the way on: South takes the panel's first control, then presses it.
    pad(engine::GamepadButton::South);
    pad(engine::GamepadButton::South);
    ASSERT_TRUE(game.RunUntil([&] { return game.Panel("signInPanel"); }));
    EXPECT_FALSE(game.Panel("loginPanel"));
    game.Frames(1);
    EXPECT_EQ(core::FindSceneObject("NameField")->GetComponent<engine::ui::InputField>()->text(), "Dara");
    type(kPassword);  // the name is kept, so the caret waits in the password
    key(engine::Key::Enter);
    EXPECT_TRUE(game.ReachStart()) << game.Chain().dump();
    EXPECT_EQ(game.Chain()["playerName"], "Dara");
}

TEST_P(ChainTest, NamesAndPasswordsThatBreakTheRulesAreRefusedBeforeAnythingIsSent) {
    Game& game = Start();
    ASSERT_TRUE(game.SignInThroughThePanel("a b", kPassword, true));
    game.Frames(2);
    EXPECT_TRUE(game.Panel("signInPanel"));
    EXPECT_EQ(game.Chain()["lines"]["signIn"], "A name is 3 to 32 letters, digits, _ . or -.");
    game.Fill("Cato", "short");
    ASSERT_TRUE(game.Click("signInPanel/Window/CreateButton"));
    EXPECT_EQ(game.Chain()["lines"]["signIn"], "A password has at least 8 characters.");
    EXPECT_EQ(LogLines("/v1/accounts"), 0);
}

TEST_P(ChainTest, AnExpiredCodeAsksForAFreshOneAndASpentOneIsRefused) {
    // Every look at the host's clock moves it past a code's two minutes.
    step = 121'000;
    Game& game = Start();
    ASSERT_TRUE(game.SignInThroughThePanel("Dana", kPassword, true));
    ASSERT_TRUE(game.RunUntil([&] { return game.Panel("authPanel"); }));
    EXPECT_FALSE(game.Chain()["gameStart"].get<bool>());
    step = 0;
    ASSERT_TRUE(game.Click("authPanel/Window/RetryButton"));
    ASSERT_TRUE(game.ReachStart());
    EXPECT_EQ(LogLines("POST /v1/auth/code 200"), 2) << "the retry asked for a fresh code";

    // The code that opened the session works no second time.
    online::FirePlay* play = online::FirePlay::Instance();
    ASSERT_FALSE(play->authCode.empty());
    play->ConnectAuth(play->authCode);
    ASSERT_TRUE(game.RunUntil([&] { return game.Panel("authPanel"); }));
    EXPECT_EQ(LogLines("POST /v1/auth/session 401"), 2);
}

TEST_P(ChainTest, AForgedSessionOpensNothingAndTheSignInPanelAsks) {
    {
        Game& game = Start();
        game.Frames(1);
        online::SessionFile file;
        file.Remember(url->key(), online::RememberedSignIn{"Eli", "x", "Eli", "forged-session-token", 0, {}, false});
        ASSERT_FALSE(file.Save(dir, *persistence::Prefs::Store()));
    }
    Game& game = Start();
    ASSERT_TRUE(game.RunUntil([&] { return game.Panel("signInPanel"); }));
    EXPECT_EQ(LogLines("GET /v1/auth/session 401"), 1);
    EXPECT_FALSE(game.Chain()["signedIn"].get<bool>());
    EXPECT_EQ(game.Dump()["account"]["uid"], "");

    // A sealed file changed by a byte is set aside, never read in part.
    game.engine.reset();
    auto read = platform::PrivateFile::Read(dir / online::SessionFile::kFileName, 1 << 16);
    read.bytes[read.bytes.size() / 2] ^= 1;
    ASSERT_FALSE(platform::PrivateFile::Write(dir / online::SessionFile::kFileName, read.bytes));
    Game& again = Start();
    ASSERT_TRUE(again.RunUntil([&] { return again.Panel("signInPanel"); }));
    EXPECT_FALSE(std::filesystem::exists(dir / online::SessionFile::kFileName));
    EXPECT_EQ(LogLines("GET /v1/auth/session"), 1) << "nothing read from the damaged file was sent";
}

TEST_P(ChainTest, ABlockMarkerInTheSaveStopsTheChainWithoutAQuery) {
    {
        Start();
        persistence::Prefs::SetString("banned", "someone");
        persistence::Prefs::Save();
    }
    Game& game = Start();
    ASSERT_TRUE(game.SignInThroughThePanel("Fenn", kPassword, true));
    ASSERT_TRUE(game.RunUntil([&] { return game.Panel("blockPanel"); }));
    game.Frames(10);
    EXPECT_EQ(game.Status(), "Checking version...");
    EXPECT_FALSE(game.Chain()["gameStart"].get<bool>());
    EXPECT_EQ(LogLines("/v1/documents/"), 0) << "no document was read";
}

TEST_P(ChainTest, ABlockedAccountIsStoppedWithItsPanel) {
    const std::string uid = MakeAccount("Gale");
    ASSERT_EQ(Admin([&](server::AdminCommands& a) { return a.Block(uid, "test"); }), 0);
    Game& game = Start();
    ASSERT_TRUE(game.SignInThroughThePanel("Gale", kPassword, false));
    ASSERT_TRUE(game.RunUntil([&] { return game.Panel("blockPanel"); }));
    EXPECT_EQ(game.Chain()["banned"], uid);
    game.Frames(10);
    EXPECT_FALSE(game.Chain()["gameStart"].get<bool>());
    EXPECT_EQ(LogLines("/v1/documents/version/version"), 0);

    ASSERT_EQ(Admin([&](server::AdminCommands& a) { return a.Unblock(uid); }), 0);
    EXPECT_TRUE(Start().ReachStart()) << "unblocked, the same save plays again";
}

TEST_P(ChainTest, TheVersionRuleComparesFieldByField) {
    struct Case {
        const char* own;
        std::vector<std::string> required;  // empty: the document is deleted
        const char* outcome;                // "start", "update" or "stays"
    };
    const Case cases[] = {
        {"1.10.0", {"1.9.9"}, "start"},        {"1.2", {"1.1.9"}, "start"},    {"1.0.0", {"1.0.0", "9.9.9"}, "start"},
        {"1.0.0", {"1.0.1", "2.0"}, "update"}, {"0.9.12", {"0.10"}, "update"}, {"1.0.0", {}, "stays"},
    };
    Game& first = Start();
    ASSERT_TRUE(first.SignInThroughThePanel("Hana", kPassword, true));
    ASSERT_TRUE(first.ReachStart());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        if (c.required.empty()) {
            host->storage().DeleteDocument("version/version");
        } else {
            ASSERT_EQ(Admin([&](server::AdminCommands& a) { return a.SetMinimumVersion(c.required); }), 0);
        }
        Game& game = Start(c.own);
        if (std::string(c.outcome) == "start") {
            EXPECT_TRUE(game.ReachStart()) << game.Chain().dump();
            EXPECT_EQ(game.Chain()["version"], c.own);
            continue;
        }
        game.Frames(40);
        EXPECT_EQ(game.Status(), "Checking version...");
        EXPECT_EQ(game.Panel("updatePanel"), std::string(c.outcome) == "update");
        EXPECT_FALSE(game.Chain()["gameStart"].get<bool>());
        if (game.Panel("updatePanel")) {
            EXPECT_EQ(game.Chain()["lines"]["update"],
                      "The installed version " + std::string(c.own) + " can no longer connect.");
        }
    }
    // A value that is not a version stops the chain without a panel, like a missing document.
    host->storage().SetDocument("version/version", json{{"version", "1.x"}}, now);
    Game& game = Start();
    game.Frames(40);
    EXPECT_EQ(game.Status(), "Checking version...");
    EXPECT_FALSE(game.Panel("updatePanel"));
}

TEST_P(ChainTest, ASaveOfAnotherAccountIsSaidAndPlayGoesOn) {
    {
        Start();
        persistence::Prefs::SetString("uid", "another-account");
        persistence::Prefs::Save();
    }
    Game& game = Start();
    ASSERT_TRUE(game.SignInThroughThePanel("Iris", kPassword, true));
    ASSERT_TRUE(game.ReachStart());
    EXPECT_TRUE(game.Panel("uidPanel"));
    EXPECT_TRUE(game.Chain()["gameStart"].get<bool>()) << "the chain goes on";
    EXPECT_EQ(persistence::Prefs::GetString("uid"), "another-account") << "the save keeps its owner";
    ASSERT_TRUE(game.Click("uidPanel/Window/ContinueButton"));
    EXPECT_FALSE(game.Panel("uidPanel"));
}

TEST_P(ChainTest, AHostThatStopsAnsweringOffersARetry) {
    Game& game = Start();
    ASSERT_TRUE(game.SignInThroughThePanel("Juno", kPassword, true));
    ASSERT_TRUE(game.ReachStart());
    game.engine.reset();
    host->Stop();
    Game& again = Start();
    ASSERT_TRUE(again.RunUntil([&] { return again.Panel("serviceUpdatePanel"); }));
    EXPECT_EQ(again.Status(), "Checking service...");
    EXPECT_EQ(again.Chain()["lines"]["service"],
              "The game's server does not answer. Check the connection and try again.");
}

INSTANTIATE_TEST_SUITE_P(Backends, ChainTest, ::testing::Values(hosttest::Backend::Sqlite, hosttest::Backend::Postgres),
                         hosttest::BackendName);

}  // namespace
