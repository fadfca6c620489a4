// The recorder inside a running game: a save that fails keeps a report of it, marked for
// the next start; old plays and reports are let go by number and size, the play in
// progress never.
#include <gtest/gtest.h>

#include <fstream>

#include "DiskFaults.h"
#include "ReplayFixture.h"
#include "engine/Engine.h"
#include "engine/replay/RecordRotation.h"
#include "engine/replay/Recorder.h"
#include "flow/GameSetup.h"
#include "flow/PlayRecording.h"
#include "persistence/Prefs.h"

namespace fs = std::filesystem;
using RecorderTest = ReplayFixture;

// Runs the real game with recording on, makes a save fail by limiting file size, and checks the
// report left on disk. The order matters: the game must be recording before the save fails, and a
// few frames must follow for the report to be made. The inner block destroys the engine before the
// folder is read and the record replayed. The report has to carry its reason, the marker for the
// next start and a record that replays with exit code 0.
TEST_F(RecorderTest, AFailedSaveKeepsAReportOfIt) {
    {
        engine::Engine engine{engine::EngineOptions{}};
        flow::GameSettings settings;
        settings.dataDir = data();
        settings.firstScene = "Map";
        settings.record = true;
        ASSERT_EQ(flow::InstallGame(engine, settings), 0);
        ASSERT_TRUE(engine.Service<engine::Recorder>().recording());
        for (int i = 0; i < 10; ++i) engine.Step();

        disk_faults::FileSizeLimit limit(192 * 1024);
        persistence::Prefs::SetString("bag", std::string(300 * 1024, 'b'));
        persistence::Prefs::Save();
        engine.Step();
        engine.Step();
        limit.Lift();
        ASSERT_TRUE(engine.Service<engine::Recorder>().lastReport());
        flow::PlayRecording::End(engine, "quit");
    }
    const std::vector<fs::path> reports = Listed(data() / "reports", "-save");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(fs::exists(reports[0] / "new")) << "the next start names it";
    EXPECT_NE(Read(reports[0] / "report.txt").find("what happened: a save failed"), std::string::npos);
    const run_program::Run replay = Replay(reports[0] / "record.qvr");
    EXPECT_EQ(replay.exitCode, 0) << "a report's record replays like any other: " << replay.err;
}

// Exercises the clean-up on plain files, with no game running. A limit is a pair of a count and a
// size in bytes, and both have to hold afterwards.
TEST_F(RecorderTest, OldPlaysAndReportsAreLetGoByNumberAndSize) {
    const fs::path plays = data() / "replays";
    fs::create_directories(plays);
    for (int i = 0; i < 8; ++i) {
        // The date in the name gives the age, from the oldest, 0, to the newest, 7.
        const std::string name = "play-2025010" + std::to_string(i) + "-120000-1";
        std::ofstream(plays / (name + ".qvr")) << std::string(1000, 'r');
        std::ofstream(plays / (name + ".log")) << "log";
    }
    const fs::path current = plays / "play-20250100-120000-1.qvr";  // the oldest name, but in progress
    // Eight records against a count of 5, with a size limit of 1 MiB that does not matter here.
    // The current one is the oldest and is passed over, so 1, 2 and 3 go. The result counts
    // records, not their logs.
    EXPECT_EQ(engine::RecordRotation::PruneRecords(plays, {5, 1u << 20}, current), 3);
    std::vector<fs::path> left = Listed(plays, ".qvr");
    ASSERT_EQ(left.size(), 5u);
    EXPECT_EQ(left.front(), current);
    EXPECT_EQ(left.back().filename(), "play-20250107-120000-1.qvr");
    EXPECT_EQ(Listed(plays, ".log").size(), 5u) << "a record's log goes with it";
    // Five records of 1000 bytes fit the count but not 2500 bytes. Removing two would leave 3000,
    // so a third has to go.
    EXPECT_EQ(engine::RecordRotation::PruneRecords(plays, {5, 2500}, current), 3) << "then the size decides";

    const fs::path reports = data() / "reports";
    std::string error;
    // The crash report is made last, which makes it the newest when the reports are pruned.
    for (const char* kind : {"asked", "asked", "crash"}) {
        const fs::path folder = engine::RecordRotation::MakeReportFolder(reports, kind, error);
        ASSERT_FALSE(folder.empty()) << error;
        std::ofstream(folder / "record.qvr") << std::string(600, 'x');
    }
    // The second report of the same second gets a number at its end. If the clock moves on between
    // the two, neither does, so both endings are added up.
    EXPECT_EQ(Listed(reports, "-asked").size() + Listed(reports, "-asked-2").size(), 2u) << "two in one second";
    // Three reports of 600 bytes are 1800, over the limit of 1300; dropping one leaves 1200, so
    // only the oldest goes.
    EXPECT_EQ(engine::RecordRotation::PruneReports(reports, {10, 1300}), 1);
    EXPECT_EQ(Listed(reports, "-crash").size(), 1u) << "the newest stays";
}
