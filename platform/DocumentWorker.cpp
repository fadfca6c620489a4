/*
 * Each database call becomes a job that runs against the store on one thread. The public methods
 * pack their arguments into a job and Post it; Run takes jobs from the front, one at a time. A job
 * logs its failure first and then passes its result to Complete. The queue and its flags are
 * shared under mutex_, while the store is touched only on the worker.
 */
#include "platform/DocumentWorker.h"

#include <iostream>
#include <utility>

#include "platform/SqliteDocumentStore.h"

namespace platform {
namespace {
constexpr const char* kUnavailable = "document store unavailable";
}

// thread_ is declared last in the class, so the path, sink, mutex and queue all exist before Run
// starts using them.
DocumentWorker::DocumentWorker(std::filesystem::path file, LogSink log)
    : file_(std::move(file)), log_(std::move(log)), thread_([this] { Run(); }) {}

DocumentWorker::~DocumentWorker() {
    {
        // Without the lock, Run could test its condition, miss the flag and the wake-up, and sleep
        // on while join waits for it.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DocumentWorker::Report(std::string_view operation, const std::string& error) {
    const std::string line = "documents: " + std::string(operation) + " failed: " + error;
    if (log_) {
        log_(line);
    } else {
        std::cerr << line << '\n';
    }
}

void DocumentWorker::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

// The store is opened before mutex_ is taken, so callers can Post meanwhile. If opening fails the
// loop still runs and hands jobs a null store, so requests are answered with an error.
void DocumentWorker::Run() {
    {
        auto opened = SqliteDocumentStore::Open(file_);
        if (!opened.store) Report("open", opened.error);
        store_ = std::move(opened.store);
    }
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping, and everything queued is done
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // The job has left the queue but is not done; busy_ stops WaitIdle from taking the empty
        // queue for finished work.
        busy_ = true;
        lock.unlock();
        job(store_.get());
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    store_.reset();
}

// Jobs call Complete before busy_ clears, so their results have been handed over when this
// returns. Calling it from within a job, for example through the log sink, would wait forever.
void DocumentWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void DocumentWorker::Get(std::string path, ReadDone done) {
    // The lambda is mutable so that its captured callback can be moved on to Complete instead of
    // copied.
    Post([this, path = std::move(path), done = std::move(done)](SqliteDocumentStore* store) mutable {
        DocumentSnapshot snap;
        if (store) {
            snap = store->Get(path);
        } else {
            snap.error = kUnavailable;
        }
        if (!snap.ok) Report("read", snap.error);
        if (done) Complete([done = std::move(done), snap = std::move(snap)] { done(snap); });
    });
}

void DocumentWorker::Set(std::string path, nlohmann::json fields, WriteDone done) {
    Post([this, path = std::move(path), fields = std::move(fields),
          done = std::move(done)](SqliteDocumentStore* store) mutable {
        DocumentResult result = store ? store->Set(path, fields) : DocumentResult{false, kUnavailable};
        if (!result.ok) Report("write", result.error);
        if (done) Complete([done = std::move(done), result = std::move(result)] { done(result); });
    });
}

void DocumentWorker::Delete(std::string path, WriteDone done) {
    Post([this, path = std::move(path), done = std::move(done)](SqliteDocumentStore* store) mutable {
        DocumentResult result = store ? store->Delete(path) : DocumentResult{false, kUnavailable};
        if (!result.ok) Report("delete", result.error);
        if (done) Complete([done = std::move(done), result = std::move(result)] { done(result); });
    });
}

void DocumentWorker::Query(DocumentQuery query, QueryDone done) {
    Post([this, query = std::move(query), done = std::move(done)](SqliteDocumentStore* store) mutable {
        QueryResult result;
        if (store) {
            result = store->Query(query);
        } else {
            result.error = kUnavailable;
        }
        if (!result.ok) Report("query", result.error);
        if (done) Complete([done = std::move(done), result = std::move(result)] { done(result); });
    });
}

}  // namespace platform
