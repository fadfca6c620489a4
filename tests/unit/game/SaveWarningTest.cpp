// When saving fails during play, the game screen says so until a retry succeeds: a lasting
// banner in the player's language with the cause, a line in the quit question, and a word
// at exit if the progress is still unsaved then. The failure is real: the process's own
// file-size limit stops the write, as a full disk would; the engine's clock drives the
// retries.
#include <gtest/gtest.h>

#include <filesystem>

#include "DiskFaults.h"
#include "SaveOnDisk.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "flow/GameSetup.h"
#include "persistence/Prefs.h"
#include "persistence/SaveWatch.h"
#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

struct Language {
    engine::SystemLanguage language;
    const char* warning;
    const char* quitLine;
    const char* atExit;
};

nlohmann::json Section(engine::Engine& e) { return e.Service<engine::StateDump>().Build()["saveWarning"]; }

void RunFor(engine::Engine& e, double seconds) {
    const double until = e.clock().unscaledTime + seconds;
    while (e.clock().unscaledTime < until) e.Step();
}

}  // namespace

TEST(SaveWarning, ShowsWhileSavingFailsAndGoesWhenARetryWrites) {
    const Language languages[] = {
        {engine::SystemLanguage::English, "Progress is not being saved: the disk is full.",
         "Unsaved progress (the disk is full): quitting now loses it.", "could not be saved: the disk is full"},
        {engine::SystemLanguage::Korean, "진행 상황이 저장되지 않고 있습니다: 디스크가 가득 찼습니다.",
         "저장되지 않은 진행 상황이 있습니다(디스크가 가득 찼습니다)", "저장하지 못했습니다: 디스크가 가득 찼습니다"},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.warning);
        const fs::path dir = SaveOnDisk::MakeTempDir("quorvale-warning");
        ASSERT_FALSE(dir.empty());
        {
            engine::EngineOptions options;
            options.language = l.language;
            engine::Engine engine{options};
            flow::GameSettings settings;
            settings.dataDir = dir;
            settings.firstScene = "Map";
            ASSERT_EQ(flow::InstallGame(engine, settings), 0);
            RunFor(engine, 0.2);
            EXPECT_EQ(Section(engine)["shown"], false);

            disk_faults::FileSizeLimit limit(128 * 1024);
            persistence::Prefs::SetString("bag", std::string(300 * 1024, 'b'));
            persistence::Prefs::SetInt("coin", 77);
            persistence::Prefs::Save();
            engine.Step();
            EXPECT_EQ(Section(engine)["shown"], true);
            EXPECT_NE(Section(engine)["text"].get<std::string>().find(l.warning), std::string::npos)
                << Section(engine)["text"];
            EXPECT_NE(Section(engine)["quitLine"].get<std::string>().find(l.quitLine), std::string::npos)
                << Section(engine)["quitLine"];
            EXPECT_NE(engine::GameObject::Find("SaveWarningBanner"), nullptr);

            // Retries after 1 s, then 3 s: each fails while the limit holds, and the game goes on.
            RunFor(engine, 3.5);
            EXPECT_TRUE(persistence::Prefs::HasUnsavedChanges());
            EXPECT_EQ(Section(engine)["shown"], true);
            EXPECT_GT(engine.Service<persistence::SaveWatch>().untilNext(engine.clock().unscaledTime), 2.0)
                << "the pause grows";
            limit.Lift();
            RunFor(engine, 4.5);
            EXPECT_FALSE(persistence::Prefs::HasUnsavedChanges());
            EXPECT_EQ(Section(engine)["shown"], false) << "a write that succeeds clears the warning";
            EXPECT_EQ(engine::GameObject::Find("SaveWarningBanner"), nullptr);
            EXPECT_EQ(Section(engine)["quitLine"], "");

            // At the end of the run, progress that still cannot be written is named, not
            // dropped without a word.
            disk_faults::FileSizeLimit again(128 * 1024);
            persistence::Prefs::SetString("bag", std::string(400 * 1024, 'c'));
            persistence::Prefs::Save();
            testing::internal::CaptureStderr();
            EXPECT_FALSE(flow::CloseSave(engine));
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find(l.atExit), std::string::npos) << said;
        }
        auto reopened = platform::PreferenceStore::Open(dir);
        ASSERT_EQ(reopened.status, platform::StoreOpenStatus::Ok) << reopened.message;
        EXPECT_EQ(reopened.store->GetInt("coin"), 77) << "what waited was written by the retry";
        EXPECT_EQ(reopened.store->GetString("bag").size(), 300u * 1024u);
        reopened.store.reset();
        fs::remove_all(dir);
    }
}
