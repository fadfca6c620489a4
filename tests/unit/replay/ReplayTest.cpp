// A play recorded by the real game replays to the same states; a record with one input
// event changed is caught at the next checkpoint after it, naming the moment and the
// sections; --replay-to stops at a moment and leaves the state there.
#include <gtest/gtest.h>

#include <cstdio>

#include "ReplayFixture.h"
#include "engine/replay/Recording.h"

namespace fs = std::filesystem;
using ReplayTest = ReplayFixture;

// The untouched record is replayed first, so that a mismatch after the edit can come only from the
// edit.
TEST_F(ReplayTest, OneEditedInputEventIsCaughtAtTheNextCheckpoint) {
    const run_program::Run play =
        Play(std::string(kOpening) + "key Z\nwait 0.6\nkey Z\nwait 0.6\nkey Space\nwait 3\n", "--dev");
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const std::vector<fs::path> records = Listed(data() / "replays", ".qvr");
    ASSERT_EQ(records.size(), 1u);
    const run_program::Run faithful = Replay(records[0]);
    EXPECT_EQ(faithful.exitCode, 0) << faithful.err;
    EXPECT_NE(faithful.err.find("replay: faithful"), std::string::npos) << faithful.err;

    // The second swing becomes a jump.
    engine::RecordingRead read = engine::ReadRecording(records[0]);
    ASSERT_TRUE(read.recording) << read.error;
    engine::Recording& r = *read.recording;
    // Holds the index of the changed frame plus one, so that 0 can mean "not found yet" and the
    // outer loop stops once it is set. A second Z press in frames[40] gives 41. Only presses
    // count, as releases have `down` false.
    std::size_t edited = 0;
    int swings = 0;
    for (std::size_t i = 0; i < r.frames.size() && !edited; ++i)
        for (engine::InputEvent& e : r.frames[i].input.events)
            if (e.type == engine::InputEvent::Type::Key && e.key == engine::Key::Z && e.down && ++swings == 2) {
                e.key = engine::Key::Space;
                edited = i + 1;
            }
    ASSERT_NE(edited, 0u) << "the play pressed Z twice";
    // Finds the first checkpoint at or after the edit. With `edited` at 41, checkpoints at frames
    // 30 and 60 would make it the one at 60.
    std::size_t next = 0;
    while (r.checkpoints[next].frame < edited) ++next;
    const fs::path changed = data() / "edited.qvr";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the replay opens it.
    std::ofstream(changed, std::ios::binary) << r.Encode();

    const run_program::Run replay = Replay(changed);
    EXPECT_EQ(replay.exitCode, 1) << replay.err;
    char at[160];
    // The message counts checkpoints from one, so index 2 is printed as 3. The text stops at "of"
    // because the total is not checked here.
    std::snprintf(at, sizeof at, "parts from the play's at %.2f s of play (frame %llu), checkpoint %zu of",
                  r.TimeBefore(r.checkpoints[next].frame + 1),
                  static_cast<unsigned long long>(r.checkpoints[next].frame), next + 1);
    EXPECT_NE(replay.err.find(at), std::string::npos) << "wanted: " << at << "\n" << replay.err;
    EXPECT_NE(replay.err.find("player"), std::string::npos) << "the character moved otherwise: " << replay.err;
}

TEST_F(ReplayTest, ReplayToStopsAtAMomentAndWritesTheStateThere) {
    ASSERT_EQ(Play(std::string(kOpening) + "wait 1\n", "--dev").exitCode, 0);
    const std::vector<fs::path> records = Listed(data() / "replays", ".qvr");
    ASSERT_EQ(records.size(), 1u);
    // The working folder is not the fixture's own and may hold other .json files, so dumps are
    // picked by this prefix.
    const std::string stem = "replay-" + records[0].stem().string() + "-at-";
    const run_program::Run replay = Replay(records[0], "--headless --replay-to 3.5");
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_NE(replay.err.find("stopped at 3.5"), std::string::npos) << replay.err;
    // The dump lands in the working folder, named after the record and the moment.
    std::vector<fs::path> dumps;
    for (const fs::path& f : Listed(fs::current_path(), ".json"))
        if (f.filename().string().rfind(stem, 0) == 0) dumps.push_back(f);
    ASSERT_EQ(dumps.size(), 1u) << replay.err;
    const nlohmann::json state = nlohmann::json::parse(Read(dumps[0]));
    // The fixture removes only its own folder, so the dump has to be deleted here.
    fs::remove(dumps[0]);
    // The stop must fall on the first frame that reaches the moment: from 3.4999 s, allowing for
    // rounding, to less than one 60th of a second past 3.5.
    EXPECT_GE(state["unscaledTime"].get<double>(), 3.5 - 1e-4);
    EXPECT_LT(state["unscaledTime"].get<double>(), 3.5 + 1.0 / 60.0);
    EXPECT_EQ(state["scene"], "Map");

    // A file that is no record ends with 2, which keeps it apart from the 1 of a replay that parts
    // from its play.
    const run_program::Run bad = Replay(data() / "prefs.db");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("not a play record"), std::string::npos) << bad.err;
}
