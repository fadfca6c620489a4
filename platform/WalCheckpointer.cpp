#include "platform/WalCheckpointer.h"

#include <sqlite3.h>

#include <string>

#include "platform/SqliteDatabase.h"

namespace platform {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::filesystem::path& dbPath, LogSink log) {
    auto opened = SqliteDatabase::Open(dbPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (!opened.db) {
        if (log) log("background checkpoints are off: " + opened.error);
        return nullptr;
    }
    // This connection never writes rows; NORMAL makes its checkpoints sync the log before
    // copying and the database file after, which is what makes committed pages durable.
    opened.db->Exec("PRAGMA synchronous=NORMAL");
    opened.db->Exec("PRAGMA wal_autocheckpoint=0");
    std::unique_ptr<WalCheckpointer> checkpointer(new WalCheckpointer(std::move(opened.db), std::move(log)));
    checkpointer->thread_ = std::thread([raw = checkpointer.get()] { raw->Run(); });
    return checkpointer;
}

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqliteDatabase> db, LogSink log)
    : db_(std::move(db)), log_(std::move(log)) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void WalCheckpointer::Attach(sqlite3* frameDb) { sqlite3_wal_hook(frameDb, &WalCheckpointer::OnCommit, this); }

void WalCheckpointer::Detach(sqlite3* frameDb) { sqlite3_wal_hook(frameDb, nullptr, nullptr); }

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int frames) {
    // Runs on the frame thread right after each commit: two atomic stores at most, and a
    // wake-up only when the log has grown enough.
    auto* me = static_cast<WalCheckpointer*>(self);
    me->dirty_.store(true, std::memory_order_relaxed);
    // A log shorter than at the last checkpoint has started over from its beginning.
    int base = me->logAtLastCheckpoint_.load(std::memory_order_relaxed);
    if (frames < base) base = 0;
    if (frames - base >= kFramesPerCheckpoint && !me->requested_.exchange(true)) {
        // Taking the mutex once orders the flag with the thread's wait, so no wake-up is lost.
        { std::lock_guard lock(me->mutex_); }
        me->wake_.notify_one();
    }
    return SQLITE_OK;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const bool woken = wake_.wait_for(lock, kIdleInterval, [this] { return stop_ || requested_.load(); });
        if (stop_) break;
        if (!woken && !dirty_.load(std::memory_order_relaxed)) continue;
        requested_.store(false);
        dirty_.store(false, std::memory_order_relaxed);
        lock.unlock();
        Checkpoint();
        lock.lock();
    }
}

void WalCheckpointer::Checkpoint() {
    int logFrames = 0;
    int copiedFrames = 0;
    // PASSIVE never waits for the frame thread: it copies what no reader still needs and
    // leaves the rest for the next round.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    checkpointsRun_.fetch_add(1, std::memory_order_relaxed);
    if (rc == SQLITE_OK && logFrames >= 0) logAtLastCheckpoint_.store(logFrames, std::memory_order_relaxed);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && !reportedFailure_) {
        reportedFailure_ = true;
        if (log_) log_("background checkpoint failed: " + db_->ErrorMessage());
    }
}

}  // namespace platform
