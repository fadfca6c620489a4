// The game's settings: one section a part of the game, kept in the settings file beside
// the sections others keep; an unusable file is told of once.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "SaveOnDisk.h"
#include "engine/Engine.h"
#include "persistence/Settings.h"

namespace {

namespace fs = std::filesystem;

// Works on a real settings.json in a temporary folder that is removed when the test ends, with any
// removal error ignored so the destructor cannot throw. Load reads the file into a Settings
// object, Install hands that to the engine, and Current then returns it. Store replaces one
// section and writes the file, leaving the other sections as they were.
struct TempDir {
    fs::path path = SaveOnDisk::MakeTempDir("quorvale-settings");
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before a test loads it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

}  // namespace

TEST(Settings, ASectionIsStoredWithoutLosingTheSectionsOthersKeep) {
    const TempDir dir;
    Write(dir.path / "settings.json", R"({"timeServers": ["local", "10.0.0.2:1313"], "display": {"vsync": false}})");
    engine::Engine e{engine::EngineOptions{}};
    persistence::Settings::Install(e, persistence::Settings::Load(dir.path));
    persistence::Settings& settings = persistence::Settings::Current();
    EXPECT_TRUE(settings.problem().empty());
    EXPECT_FALSE(settings.TakeNotice());
    EXPECT_EQ(settings.Section("display")["vsync"], false);
    // A section that is absent reads as null, not as an error.
    EXPECT_TRUE(settings.Section("bindings").is_null());
    ASSERT_TRUE(settings.Store("bindings", {{"attack", {{"keys", {"K"}}}}}));
    // The file is parsed again from disk right after Store, with no separate save step.
    const nlohmann::json onDisk = nlohmann::json::parse(ReadAll(dir.path / "settings.json"));
    EXPECT_EQ(onDisk["timeServers"], nlohmann::json({"local", "10.0.0.2:1313"}));
    EXPECT_EQ(onDisk["display"]["vsync"], false);
    EXPECT_EQ(onDisk["bindings"]["attack"]["keys"][0], "K");
}

TEST(Settings, AnUnusableFileIsToldOnce) {
    const TempDir dir;
    Write(dir.path / "settings.json", "not json");
    persistence::Settings settings = persistence::Settings::Load(dir.path);
    EXPECT_FALSE(settings.problem().empty());
    // rfind with position 0 can match only at the start, so this tests for the prefix. The rest of
    // the name is left open.
    EXPECT_EQ(settings.keptAs().rfind("settings.damaged-", 0), 0u);
    EXPECT_TRUE(settings.TakeNotice());
    EXPECT_FALSE(settings.TakeNotice());
    // After a failed parse the settings carry on as an empty document.
    EXPECT_TRUE(settings.document().empty());
}
