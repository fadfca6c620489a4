#pragma once
// The document database of a machine without a services host: a SqliteDocumentStore run on
// one worker thread. Requests are queued and done in order; their completions are handed
// back through RunCompletions on the frame thread. The store is opened on the worker, so a
// slow disk never holds up a frame; when it cannot be opened (or a request fails) the
// completion says so and the game goes on. Failures are logged in one line each, naming
// the operation and the reason, never document contents.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/DocumentDatabase.h"

namespace platform {

class SqliteDocumentStore;

class DocumentWorker : public DocumentDatabase {
public:
    using LogSink = std::function<void(std::string_view)>;

    /// Starts the worker for the store file `file`. `log` receives failure lines (from the
    /// worker thread); empty means stderr.
    DocumentWorker(std::filesystem::path file, LogSink log = {});
    /// Finishes every queued request, then stops the worker. Completions not yet run are
    /// dropped.
    ~DocumentWorker() override;
    DocumentWorker(const DocumentWorker&) = delete;
    DocumentWorker& operator=(const DocumentWorker&) = delete;

    void Get(std::string path, ReadDone done) override;
    void Set(std::string path, nlohmann::json fields, WriteDone done = {}) override;
    void Delete(std::string path, WriteDone done = {}) override;
    void Query(DocumentQuery query, QueryDone done) override;
    void WaitIdle() override;

private:
    using Job = std::function<void(SqliteDocumentStore*)>;
    void Post(Job job);
    void Run();
    void Report(std::string_view operation, const std::string& error);

    std::filesystem::path file_;
    LogSink log_;
    std::unique_ptr<SqliteDocumentStore> store_;  ///< worker thread only
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform
