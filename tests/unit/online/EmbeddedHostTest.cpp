// The game's own services host, started in the game for its data folder: a fresh folder
// reaches "TOUCH TO START" with an account made silently; the documents and local id of
// earlier versions move into it; the chain waits offline until the clock answers and then
// goes on by itself; signing out asks at the next start, where the machine's account is on
// offer; a save whose remembered sign-in is lost gets its own account back.
#include <fstream>

#include "ChainFixture.h"

#include "engine/ui/Button.h"
#include "online/FirePlay.h"
#include "online/HostConnection.h"
#include "online/SessionFile.h"
#include "online/SignOutButton.h"
#include "online/TimeServer.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/Database.h"
#include "platform/SqliteDocumentStore.h"
#include "ui/Language.h"

namespace {

using chaintest::Game;
using nlohmann::json;

// Each test owns one temporary folder that plays the part of a player's machine. Start boots the
// game on that folder and brings it to the title, so calling it again is a restart that finds what
// the previous run left on disk. From there a test steps frames until the chain reaches the start
// or shows a panel. It then judges the outcome by the JSON the game reports, by the save in Prefs,
// by the files in the folder or by documents fetched through the running game.
class EmbeddedHostTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no game is ever started on an
    // empty path.
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    void TearDown() override {
        // The game goes first, so that the folder is not deleted under a host that still has files
        // open in it.
        game.reset();
        // With an error code remove_all reports a failed deletion instead of throwing, and a
        // leftover folder does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // Destroys the running game, so a reference from an earlier Start dangles afterwards; tests
    // copy what they need, such as the uid, before they restart.
    Game& Start(const std::string& timeServers = "local",
                engine::SystemLanguage language = engine::SystemLanguage::English) {
        // Assigning the new game alone would construct it while the old one still lived, and two
        // hosts would share one folder. The reset makes the order shut down, then start.
        game.reset();
        game = std::make_unique<Game>(dir, std::nullopt, "0.1.0", timeServers, language);
        game->Title();
        return *game;
    }
    /// A document as the signed-in game reads it from its host.
    platform::DocumentSnapshot Read(const std::string& path) {
        platform::DocumentSnapshot got;
        // The answer arrives through a callback, so frames have to run before the snapshot can be
        // returned.
        online::Services::Documents()->Get(path, [&](const platform::DocumentSnapshot& s) { got = s; });
        game->Frames(2);
        return got;
    }

    std::filesystem::path dir = SaveOnDisk::MakeTempDir("quorvale-embedded");
    std::unique_ptr<Game> game;
};

TEST_F(EmbeddedHostTest, AFreshFolderReachesTheStartWithoutAPrompt) {
    Game& first = Start();
    bool asked = false;
    ASSERT_TRUE(first.RunUntil([&] {
        // The flag is gathered at every check, so a prompt that appears briefly and closes again
        // still counts.
        asked = asked || first.Panel("signInPanel") || first.Panel("loginPanel");
        return first.AtStart();
    })) << first.Chain().dump();
    EXPECT_FALSE(asked);
    const std::string uid = first.Chain()["uid"];
    EXPECT_EQ(persistence::Prefs::GetString("uid"), uid);
    EXPECT_TRUE(first.Dump()["account"]["signedIn"].get<bool>());
    // The remembered sign-in must be readable and writable by its owner and by nobody else. The
    // mask drops the bits outside the permissions, so the comparison is exact.
    EXPECT_EQ(std::filesystem::status(dir / online::SessionFile::kFileName).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    Game& later = Start();
    ASSERT_TRUE(later.ReachStart());
    EXPECT_EQ(later.Chain()["uid"], uid) << "the same account, not a new one";
}

TEST_F(EmbeddedHostTest, EveryStatusLineComesInItsOrderInEitherLanguage) {
    const std::vector<std::string> english = {"Checking service...", "Connecting...", "Checking version...",
                                              "Searching data", "TOUCH TO START"};
    const std::vector<std::string> korean = {"서비스확인중...", "접속중...", "버전확인중...", "데이터 조회중",
                                             "화면을 터치해 주세요"};
    for (const auto& [language, lines] :
         {std::pair{engine::SystemLanguage::English, english}, std::pair{engine::SystemLanguage::Korean, korean}}) {
        // At this point the name still means the fixture's pointer; the local reference declared
        // below hides it for the rest of the loop body. Emptying the folder makes the second
        // language go through a first start as well.
        game.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Game& game = Start("local", language);
        std::vector<std::string> seen;
        ASSERT_TRUE(game.RunUntil([&] {
            const std::string status = game.Status();
            // Records a status only when it changes: empty, A, A, empty, B gives A, B. A chain
            // that fell back to an earlier line would add it a second time and fail the
            // comparison.
            if (!status.empty() && (seen.empty() || seen.back() != status)) seen.push_back(status);
            return status == lines.back();
        }));
        EXPECT_EQ(seen, lines);
        // The last line has to hold, not just be reached: another 60 frames must not move the
        // chain on or back.
        game.Frames(60);
        EXPECT_EQ(game.Status(), lines.back());
    }
}

// Every panel of the chain says what it says in both languages and has a way on: at least a
// button to quit, and one to try again wherever trying again can help.
TEST_F(EmbeddedHostTest, EveryPanelSpeaksBothLanguagesAndOffersAWayOn) {
    Game& game = Start();
    game.Frames(1);
    engine::GameObject* chain = core::FindSceneObject("Chain");
    ASSERT_NE(chain, nullptr);
    // A null second name means that only the quit button is required, as for blockPanel.
    const std::pair<const char*, const char*> panels[] = {
        {"serviceUpdatePanel", "RetryButton"}, {"signInPanel", "SignInButton"}, {"loginPanel", "RetryButton"},
        {"authPanel", "RetryButton"},          {"blockPanel", nullptr},         {"updatePanel", "UpdateButton"},
        {"uidPanel", "ContinueButton"}};
    for (const auto& [name, onward] : panels) {
        SCOPED_TRACE(name);
        engine::GameObject* panel = core::FindSceneObject(name);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->FindChild("Window/QuitButton"), nullptr);
        if (onward) {
            EXPECT_NE(panel->FindChild(std::string("Window/") + onward), nullptr);
        }
        int texts = 0;
        // The lambda calls itself for the children, which needs a named std::function captured by
        // reference.
        std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
            if (const auto* text = o.GetComponent<engine::ui::Text>(); text && !text->text.empty()) {
                const auto* both = o.GetComponent<ui::Language>();
                EXPECT_TRUE(both && !both->korean.empty() && !both->english.empty()) << o.name();
                ++texts;
            }
            for (int i = 0; i < o.childCount(); ++i) visit(*o.GetChild(i));
        };
        visit(*panel);
        // Guards against an empty pass: if no text were found, the language check above would
        // never run.
        EXPECT_GE(texts, 3);
    }
}

TEST_F(EmbeddedHostTest, TheDocumentsAndLocalIdOfEarlierVersionsMoveIntoTheAccount) {
    const std::string localId = "local-0123456789abcdef0123456789abcdef";
    {
        std::ofstream(dir / "account.id") << localId << "\n";
        // The store lives only in this block, so it is closed before a game starts on the folder.
        auto opened = platform::SqliteDocumentStore::Open(dir / platform::SqliteDocumentStore::kFileName);
        ASSERT_TRUE(opened.store) << opened.error;
        // Two documents are written, the account and one level below it; the same two are counted
        // in the kept file at the end.
        ASSERT_TRUE(opened.store->Set("userlogs/" + localId, json{{"uid", localId}}).ok);
        ASSERT_TRUE(opened.store
                        ->Set("userlogs/" + localId + "/slot_0/002",
                              json{{"level", 2},
                                   {"date", platform::DocumentDatabase::Timestamp(1'700'000'000'000)},
                                   {"equip", {{"equip3", "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,"}}}})
                        .ok);
    }
    {
        // The save of that version: claimed by nobody yet, a log already written.
        Start();
        persistence::Prefs::SetString("log", "log");
        // Saved to disk because the next Start has to find the log entry after this game is gone.
        persistence::Prefs::Save();
    }
    Game& game = Start();
    ASSERT_TRUE(game.ReachStart());
    EXPECT_FALSE(game.Panel("uidPanel"));
    const std::string uid = game.Chain()["uid"];
    const auto account = Read("userlogs/" + uid);
    ASSERT_TRUE(account.exists);
    // The uid inside the document must change along with its path; a plain copy would still carry
    // the local id.
    EXPECT_EQ(account.fields, (json{{"uid", uid}}));
    const auto level = Read("userlogs/" + uid + "/slot_0/002");
    ASSERT_TRUE(level.exists);
    EXPECT_EQ(level.fields["level"], 2);
    // The date must survive the move as a timestamp with the same milliseconds, not as a bare
    // number or text.
    EXPECT_EQ(platform::DocumentDatabase::TimestampMs(level.fields["date"]), 1'700'000'000'000);
    EXPECT_EQ(level.fields["equip"]["equip3"], "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,");
    // Nothing is lost: the old file is kept under a new name, the id file stays.
    EXPECT_FALSE(std::filesystem::exists(dir / platform::SqliteDocumentStore::kFileName));
    auto kept = platform::SqliteDocumentStore::Open(dir / "documents.migrated.db");
    ASSERT_TRUE(kept.store);
    EXPECT_EQ(kept.store->ListStored().documents.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(dir / "account.id"));
    EXPECT_EQ(persistence::Prefs::GetString("uid"), uid);

    // A save claimed by the local id of earlier versions is the signed-in account's too.
    persistence::Prefs::SetString("uid", localId);
    persistence::Prefs::Save();
    Game& again = Start();
    ASSERT_TRUE(again.ReachStart());
    EXPECT_FALSE(again.Panel("uidPanel"));
    EXPECT_EQ(persistence::Prefs::GetString("uid"), uid);
}

TEST_F(EmbeddedHostTest, OfflineTheChainWaitsAndGoesOnByItselfWhenTheClockAnswers) {
    // A time server where nothing listens: every read fails.
    Game& game = Start("127.0.0.1:1");
    online::TimeServer* clock = online::TimeServer::Instance();
    ASSERT_NE(clock, nullptr);
    // Six failed reads in a row are what closes the network gate; with five the panel would still
    // be hidden.
    clock->RunAttempts(6);
    game.Frames(30);
    EXPECT_EQ(game.Status(), "Connecting...");
    EXPECT_TRUE(game.Dump()["network"]["panel"].get<bool>());
    EXPECT_FALSE(game.Chain()["sw"].get<bool>()) << "no sign-in is started while offline";
    EXPECT_FALSE(game.Chain()["signedIn"].get<bool>());

    std::string error;
    ASSERT_TRUE(online::ClockService::Current()->StartLocal(error)) << error;
    // The running clock is pointed at the local one just started. There is no restart and no
    // click, so reaching the start shows that the waiting chain resumed.
    clock->UseServers({online::ClockService::Current()->localAddress()});
    ASSERT_TRUE(game.ReachStart()) << game.Chain().dump();
    EXPECT_FALSE(game.Dump()["network"]["panel"].get<bool>());
}

TEST_F(EmbeddedHostTest, SigningOutAsksAtTheNextStartWhereThisComputersAccountIsOnOffer) {
    Game& first = Start();
    ASSERT_TRUE(first.ReachStart());
    const std::string uid = first.Chain()["uid"];
    engine::GameObject* object = engine::GameObject::Create("SignOut");
    object->AddComponent<engine::ui::Button>();
    auto* signOut = object->AddComponent<online::SignOutButton>();
    first.Frames(1);
    signOut->Press();
    EXPECT_TRUE(signOut->confirming());
    EXPECT_TRUE(first.Dump()["account"]["signedIn"].get<bool>()) << "one press only asks";
    // The second press confirms, and the frames after it let the sign-out take effect.
    signOut->Press();
    first.Frames(2);
    EXPECT_FALSE(first.Dump()["account"]["signedIn"].get<bool>());

    Game& next = Start();
    // Unlike a fresh folder, a signed-out one must stop at this panel and not silently make an
    // account.
    ASSERT_TRUE(next.RunUntil([&] { return next.Panel("signInPanel"); }));
    EXPECT_TRUE(next.Chain()["machineAccountOffered"].get<bool>());
    ASSERT_TRUE(next.Click("signInPanel/Window/MachineButton"));
    ASSERT_TRUE(next.ReachStart());
    EXPECT_EQ(next.Chain()["uid"], uid);
}

TEST_F(EmbeddedHostTest, ASaveWhoseSignInIsLostGetsItsOwnAccountBack) {
    {
        Game& first = Start();
        ASSERT_TRUE(first.ReachStart());
    }
    const std::string uid = persistence::Prefs::GetString("uid");
    ASSERT_FALSE(uid.empty());
    // Without this file the restart has no remembered sign-in, but the save still names its
    // account. The uid tells recovery from a silently made new account, which would have a
    // different one.
    std::filesystem::remove(dir / online::SessionFile::kFileName);
    Game& game = Start();
    ASSERT_TRUE(game.ReachStart());
    EXPECT_EQ(game.Chain()["uid"], uid);
    EXPECT_FALSE(game.Panel("uidPanel"));
}

TEST_F(EmbeddedHostTest, DevelopmentModeSkipsTheSignInAndPlaysAsTheTestAccount) {
    Game& game = Start();
    persistence::DevelopmentMode::Set(true);
    // Start has already been to the title with the mode off, so the title is entered again for the
    // chain to run with it on.
    game.Title();
    game.Frames(30);
    const json chain = game.Chain();
    EXPECT_EQ(chain["playerName"], "testMan");
    EXPECT_EQ(chain["uid"], "test");
    EXPECT_FALSE(chain["signedIn"].get<bool>());
    EXPECT_EQ(chain["status"], "Checking version...") << "no session: the host is not asked";
    for (const auto& [panel, shown] : chain["panels"].items()) EXPECT_FALSE(shown.get<bool>()) << panel;
    EXPECT_TRUE(persistence::Database::Instance()->loaded);
}

}  // namespace
