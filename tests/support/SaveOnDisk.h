#pragma once
// A real save store in a fresh temporary folder, opened into the running engine as the
// game's save. Declare it after the engine it serves, so that it lets go of the store while
// the engine still runs; the folder is removed with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

class SaveOnDisk {
public:
    explicit SaveOnDisk(const char* stem = "quorvale-test") : dir_(MakeTempDir(stem)) {}
    ~SaveOnDisk() {
        if (engine::Engine::HasCurrent()) persistence::Prefs::Install(nullptr);
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    SaveOnDisk(const SaveOnDisk&) = delete;
    SaveOnDisk& operator=(const SaveOnDisk&) = delete;

    /// The folder of the store; empty when it could not be made.
    const std::filesystem::path& dir() const { return dir_; }

    /// Opens the folder's store into the running engine.
    void Open() {
        ASSERT_FALSE(dir_.empty());
        auto opened = platform::PreferenceStore::Open(dir_);
        ASSERT_EQ(opened.status, platform::StoreOpenStatus::Ok) << opened.message;
        persistence::Prefs::Install(std::move(opened.store));
    }
    /// Closes and reopens the store: what remains is exactly what was committed.
    void Reopen() {
        persistence::Prefs::Install(nullptr);
        Open();
    }

    /// Makes a fresh folder under the system's temporary folder; empty on failure.
    static std::filesystem::path MakeTempDir(const char* stem) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) return {};
        return pattern;
    }

private:
    std::filesystem::path dir_;
};
