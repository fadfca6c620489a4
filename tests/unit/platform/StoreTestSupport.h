#pragma once
// Shared pieces of the store tests: a fresh data directory per test, a log sink that keeps
// its lines, and direct access to the store file's rows (as an attacker or a torn disk
// would change them).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"

namespace store_test {

namespace fs = std::filesystem;
using platform::PreferenceStore;
using platform::StoreOpenStatus;

// A temporary folder that holds one test's data directory; removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "quorvale-store-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& root() const { return root_; }
    /// The data directory inside the temporary folder (not created: the store makes it).
    fs::path data() const { return root_ / "data"; }
    fs::path store() const { return data() / PreferenceStore::kStoreFileName; }

private:
    fs::path root_;
};

// Collects the store's log lines so tests can count them.
struct LogLines {
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    PreferenceStore::LogSink Sink() const {
        return [lines = lines](std::string_view line) { lines->emplace_back(line); };
    }
    std::size_t size() const { return lines->size(); }
};

inline PreferenceStore::OpenOptions WithLog(const LogLines& log) {
    PreferenceStore::OpenOptions options;
    options.log = log.Sink();
    return options;
}

/// Opens the store and fails the test unless it opens.
inline std::unique_ptr<PreferenceStore> OpenOk(const fs::path& dataDir, const PreferenceStore::OpenOptions& options = {}) {
    auto result = PreferenceStore::Open(dataDir, options);
    EXPECT_EQ(result.status, StoreOpenStatus::Ok) << result.message;
    return std::move(result.store);
}

inline std::vector<unsigned char> ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Raw SQL on the store file, bypassing the store: what an edited or torn file looks like.
class RawFile {
public:
    explicit RawFile(const fs::path& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
    }
    ~RawFile() { sqlite3_close_v2(db_); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    /// Value blobs of every row, in id order.
    std::vector<std::vector<unsigned char>> Values() {
        std::vector<std::vector<unsigned char>> values;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs ORDER BY id", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 0));
            values.emplace_back(data, data + sqlite3_column_bytes(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return values;
    }
    /// Replaces the value blob of the row whose value was `before`.
    void ReplaceValue(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "UPDATE prefs SET value = ?1 WHERE value = ?2", -1, &stmt, nullptr);
        sqlite3_bind_blob(stmt, 1, after.data(), static_cast<int>(after.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 2, before.data(), static_cast<int>(before.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        EXPECT_EQ(sqlite3_changes(db_), 1);
        sqlite3_finalize(stmt);
    }

    /// Runs SQL that takes no parameters.
    void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* db_ = nullptr;
};

/// Files and folders directly in `dir`, sorted by name.
inline std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

/// Backup generation `generation` of the save in `data`.
inline fs::path Backup(const fs::path& data, int generation) {
    return data / "backups" / ("prefs." + std::to_string(generation) + ".db");
}

}  // namespace store_test
