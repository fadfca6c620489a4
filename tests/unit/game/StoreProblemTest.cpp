// A damaged save stops the game on a screen that explains it; restoring the newest good
// copy is the player's choice, and only then does the game go on to the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "SaveOnDisk.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameSetup.h"
#include "flow/StoreProblem.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// Two sessions of play, so that a backup of the first exists.
void PlayTwoSessions(const fs::path& dir) {
    for (int session = 1; session <= 2; ++session) {
        auto opened = platform::PreferenceStore::Open(dir);
        ASSERT_EQ(opened.status, platform::StoreOpenStatus::Ok) << opened.message;
        opened.store->SetInt("session", session);
        for (int i = 1; i <= 300; ++i) opened.store->SetString("0_item_" + std::to_string(i), "0,0,0,0,0,0,0,300,");
        opened.store->Save();
    }
}

// Page 2 of the file (the root of the key table) torn, as a bad disk write leaves it.
void TearPage(const fs::path& file) {
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GE(bytes.size(), 3u * 4096u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x5a');
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

engine::ui::Button* ButtonNamed(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? o->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

TEST(StoreProblemScreen, DamagedSaveWaitsForTheChoiceThenRestoresTheNewestGoodCopy) {
    const fs::path dir = SaveOnDisk::MakeTempDir("quorvale-problem");
    ASSERT_FALSE(dir.empty());
    PlayTwoSessions(dir);
    TearPage(dir / "prefs.db");
    std::vector<char> damaged;
    {
        std::ifstream in(dir / "prefs.db", std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(in), {});
    }
    {
        engine::Engine engine{engine::EngineOptions{}};
        flow::GameSettings settings;
        settings.dataDir = dir;
        ASSERT_EQ(flow::InstallGame(engine, settings), 0);
        for (int i = 0; i < 30; ++i) engine.Step();
        EXPECT_EQ(engine.scenes().active().name(), "StoreProblem");
        EXPECT_TRUE(flow::StoreProblem::Unresolved());
        ASSERT_NE(ButtonNamed("RestoreButton"), nullptr) << "a damaged save with backups offers the restore";
        {
            std::ifstream in(dir / "prefs.db", std::ios::binary);
            std::vector<char> now(std::istreambuf_iterator<char>(in), {});
            EXPECT_EQ(now, damaged) << "nothing is replaced before the player chooses";
        }
        ASSERT_TRUE(ButtonNamed("RestoreButton")->Click());
        for (int i = 0; i < 5; ++i) engine.Step();
        EXPECT_FALSE(flow::StoreProblem::Unresolved());
        EXPECT_EQ(engine.scenes().active().name(), flow::kFirstScene);
        EXPECT_EQ(persistence::Prefs::GetInt("session"), 1) << "the newest backup holds the first session";
    }
    fs::remove_all(dir);
}

TEST(StoreProblemScreen, UnopenableSaveOffersOnlyToQuit) {
    const fs::path dir = SaveOnDisk::MakeTempDir("quorvale-problem");
    ASSERT_FALSE(dir.empty());
    PlayTwoSessions(dir);
    // The save's key is gone, and so is its copy: the values cannot be read.
    fs::remove(dir / "device.key");
    fs::remove(dir / "backups" / "device.key");
    {
        engine::Engine engine{engine::EngineOptions{}};
        flow::GameSettings settings;
        settings.dataDir = dir;
        ASSERT_EQ(flow::InstallGame(engine, settings), 0);
        engine.Step();
        EXPECT_EQ(engine.scenes().active().name(), "StoreProblem");
        EXPECT_EQ(ButtonNamed("RestoreButton"), nullptr);
        ASSERT_NE(ButtonNamed("QuitButton"), nullptr);
        ButtonNamed("QuitButton")->Click();
        EXPECT_TRUE(engine.quitRequested());
        EXPECT_TRUE(flow::StoreProblem::Unresolved());
    }
    EXPECT_TRUE(fs::exists(dir / "prefs.db")) << "quitting leaves every file as it was";
    fs::remove_all(dir);
}
