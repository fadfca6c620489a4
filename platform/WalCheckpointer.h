#pragma once
// Moves committed pages from the store's write-ahead log into the database file on a
// background thread with its own connection, so no commit on the frame thread ever pays
// for a checkpoint. The frame connection's automatic checkpoint is replaced by a hook that
// only wakes this thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

struct sqlite3;

namespace platform {

class SqliteDatabase;

class WalCheckpointer {
public:
    /// Frames (pages) added to the log since the last checkpoint that wake the thread: small
    /// enough that one passive checkpoint stays short, large enough that it runs only every
    /// hundred commits or so.
    static constexpr int kFramesPerCheckpoint = 256;
    /// While commits are waiting in the log, a checkpoint also runs after this much quiet time,
    /// which bounds what a power cut can take back (see platform/README.md).
    static constexpr std::chrono::milliseconds kIdleInterval{1000};

    using LogSink = std::function<void(std::string_view)>;

    /// Opens a second connection to `dbPath` and starts the thread; `log` receives failures.
    /// Returns null when the connection cannot be opened.
    static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& dbPath, LogSink log);

    /// Stops and joins the thread. The owner runs the final checkpoint on its own connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Installs the commit hook on the frame connection `frameDb` (and so turns its automatic
    /// checkpoint off). Call Detach before this object goes away.
    void Attach(sqlite3* frameDb);
    static void Detach(sqlite3* frameDb);

    /// Number of checkpoints run so far (benchmarks report it).
    long checkpointsRun() const { return checkpointsRun_.load(std::memory_order_relaxed); }

private:
    WalCheckpointer(std::unique_ptr<SqliteDatabase> db, LogSink log);
    static int OnCommit(void* self, sqlite3* db, const char* schema, int frames);
    void Run();
    void Checkpoint();

    std::unique_ptr<SqliteDatabase> db_;
    LogSink log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> requested_{false};
    std::atomic<bool> dirty_{false};
    std::atomic<int> logAtLastCheckpoint_{0};
    std::atomic<long> checkpointsRun_{0};
    bool reportedFailure_ = false;
    std::thread thread_;
};

}  // namespace platform
