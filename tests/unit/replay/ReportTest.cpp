// Bug reports: a crash forced in development mode (an abort, a segmentation fault signal, an
// exception nothing catches) leaves a report whose record replays up to the crash and then
// crashes the same way; the next start names it; and nothing a report or a record holds is
// a secret of the save (the device key, a session token, a password).
#include <gtest/gtest.h>

#include <csignal>

#include "ReplayFixture.h"
#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;
using ReportTest = ReplayFixture;

namespace {

// Every file below `folder`, read whole.
std::vector<std::pair<fs::path, std::string>> FilesBelow(const fs::path& folder) {
    std::vector<std::pair<fs::path, std::string>> out;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file()) out.emplace_back(entry.path(), ReplayFixture::Read(entry.path()));
    return out;
}

}  // namespace

TEST_F(ReportTest, AForcedCrashLeavesAReportThatReplaysToIt) {
    struct Case {
        const char* kind;
        int signal;    // the play dies of it (0: the game ends itself)
        int exitCode;  // else it ends with this
        const char* what;
    };
    const Case cases[] = {
        {"abort", SIGABRT, 0, "SIGABRT"},
        {"segv", SIGSEGV, 0, "SIGSEGV"},
        {"throw", 0, 6, "an exception ended a frame: a fault forced for a test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(data());
        // A save that holds secrets the record must leave out.
        {
            auto opened = platform::PreferenceStore::Open(data());
            ASSERT_TRUE(opened.store) << opened.message;
            opened.store->SetString("session_token", "tok-7f3a9c");
            opened.store->SetString("0_password", "hunter2-secret");
            opened.store->Save();
        }
        const run_program::Run play =
            Play(std::string(kOpening) + "wait 3\nset dev.crash " + c.kind + "\nwait 1\n", "--dev");
        if (c.signal) {
            // (Under the address sanitizer a segmentation fault ends in its report, exit code 1.)
            EXPECT_TRUE(Killed(play, c.signal) || play.exitCode == 1) << play.exitCode << play.err;
        } else {
            EXPECT_EQ(play.exitCode, c.exitCode) << play.err;
        }

        const std::vector<fs::path> reports = Listed(data() / "reports", "-crash");
        ASSERT_EQ(reports.size(), 1u) << play.err;
        const fs::path& report = reports[0];
        for (const char* file : {"record.qvr", "log.txt", "report.txt", "state.json", "new"})
            EXPECT_TRUE(fs::exists(report / file)) << file;
        const std::string text = Read(report / "report.txt");
        EXPECT_NE(text.find(c.what), std::string::npos) << text;
        EXPECT_NE(text.find("quorvale --replay " + (report / "record.qvr").string()), std::string::npos) << text;
        EXPECT_TRUE(nlohmann::json::accept(Read(report / "state.json")));

        const run_program::Run replay = Replay(report / "record.qvr");
        EXPECT_NE(replay.err.find("every checkpoint up to there matched (3); playing that frame now"), std::string::npos)
            << replay.err;
        if (c.signal) {
            EXPECT_TRUE(Killed(replay, c.signal) || replay.exitCode == 1) << replay.exitCode << replay.err;
        } else {
            EXPECT_EQ(replay.exitCode, 0) << replay.err;
            EXPECT_NE(replay.err.find("threw again, as in the play"), std::string::npos) << replay.err;
        }

        // Neither the report nor the records hold a secret of the save.
        const std::string key = Read(data() / platform::PreferenceStore::kKeyFileName);
        ASSERT_GT(key.size(), 40u);
        for (const fs::path& folder : {data() / "reports", data() / "replays"})
            for (const auto& [file, bytes] : FilesBelow(folder)) {
                EXPECT_EQ(bytes.find("tok-7f3a9c"), std::string::npos) << file;
                EXPECT_EQ(bytes.find("hunter2-secret"), std::string::npos) << file;
                for (std::size_t at = 8; at + 16 <= key.size(); at += 4)
                    ASSERT_EQ(bytes.find(key.substr(at, 16)), std::string::npos) << file << " holds the device key";
            }

        // The next start says where the report is, once.
        const run_program::Run next = Play("wait 0.5\n");
        EXPECT_NE(next.err.find("an earlier play kept a bug report in " + report.string()), std::string::npos)
            << next.err;
        EXPECT_FALSE(fs::exists(report / "new"));
        EXPECT_EQ(Play("wait 0.5\n").err.find("an earlier play kept"), std::string::npos);
    }
}
