#pragma once
// Analytics delivered to a local file until the services host takes them: one JSON line per
// event ({"event":..., "params":{...}, "time": milliseconds since 1970 UTC}) appended to the
// file by a small worker thread, so the frame never touches the disk. The queue is bounded
// (events beyond it are dropped and counted in one log line); everything queued is written
// at Flush and when the object is destroyed.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Analytics.h"

namespace platform {

class EventsFile : public Analytics {
public:
    using LogSink = std::function<void(std::string_view)>;
    /// Most events waiting to be written at once.
    static constexpr std::size_t kMaxQueued = 10000;

    /// Appends to `file` (its folder made 0700 and the file 0600 when new). `log` receives
    /// failure lines from the worker thread; empty means stderr.
    explicit EventsFile(std::filesystem::path file, LogSink log = {});
    ~EventsFile() override;
    EventsFile(const EventsFile&) = delete;
    EventsFile& operator=(const EventsFile&) = delete;

    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) override;
    void Flush() override;

private:
    void Run();
    bool WriteLines(const std::vector<std::string>& lines);
    void Report(const std::string& line);

    std::filesystem::path file_;
    LogSink log_;
    int fd_ = -1;  ///< worker thread only
    bool failed_ = false;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::string> queued_;
    std::size_t dropped_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform
