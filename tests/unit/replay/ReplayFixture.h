#pragma once
// Plays scripts with the real game binary on a data folder of its own and finds what the
// play left beside the save: its record and the bug reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "SaveOnDisk.h"

class ReplayFixture : public ::testing::Test {
public:
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

protected:
    ReplayFixture() : dir_(SaveOnDisk::MakeTempDir("quorvale-replay-test")) {
        // A replay that dies of the crash it replays leaves its temporary save behind: the
        // programs run here keep theirs in this folder.
        if (const char* tmp = std::getenv("TMPDIR")) savedTmp_ = tmp;
        std::filesystem::create_directories(dir_ / "tmp");
        ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    }
    ~ReplayFixture() override {
        if (savedTmp_) ::setenv("TMPDIR", savedTmp_->c_str(), 1);
        else ::unsetenv("TMPDIR");
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

    std::filesystem::path data() const { return dir_ / "data"; }

    /// Plays `script` (its lines) headless with `flags`.
    run_program::Run Play(const std::string& script, const std::string& flags = "") {
        const std::filesystem::path file = dir_ / ("script" + std::to_string(++plays_) + ".txt");
        std::ofstream(file) << script;
        return run_program::RunProgram(Game(), "--headless --data-dir " + run_program::Quoted(data().string()) +
                                                   " --seed 1 --script " + run_program::Quoted(file.string()) + " " +
                                                   flags);
    }
    /// Replays `record` with `flags`.
    static run_program::Run Replay(const std::filesystem::path& record, const std::string& flags = "--headless") {
        return run_program::RunProgram(Game(), "--replay " + run_program::Quoted(record.string()) + " " + flags);
    }
    static std::filesystem::path Game() { return run_program::Program("app/quorvale"); }

    /// Files (or folders) in `folder` whose name ends with `ending`, in name order.
    static std::vector<std::filesystem::path> Listed(const std::filesystem::path& folder, const std::string& ending) {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                out.push_back(entry.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    /// A killed program shows as -1 (or as 128 + the signal when a shell waited for it).
    static bool Killed(const run_program::Run& run, int signal) {
        return run.exitCode == -1 || run.exitCode == 128 + signal;
    }

    /// The opening of a new player (without the first-time dialogue, so development mode),
    /// up to standing on map 108, then a walk to the right.
    static constexpr const char* kOpening =
        "wait 1\ntap StartButton\nframes 2\ntap Toggle_0\nframes 2\ntap Toggle_1\nframes 2\ntap AgreeButton\n"
        "frames 2\ntap Boy\nframes 2\ntap ConfirmButton\nframes 2\nset record.tutorial 1\nwait 1.8\n"
        "expect scene == Map\nstick 0 90\nwait 0.8\nstick off\n";

private:
    std::filesystem::path dir_;
    std::optional<std::string> savedTmp_;
    int plays_ = 0;
};
