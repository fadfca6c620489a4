/*
 * Events are turned into JSON text on the calling thread and appended to a file in batches by a
 * worker. LogEvent queues finished lines, and Run swaps out the whole queue, so one WriteLines
 * call takes all that gathered since the last. mutex_ guards the queue, the drop count and the
 * flags, and is released during disk work.
 */
#include "platform/EventsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace platform {

EventsFile::EventsFile(std::filesystem::path file, LogSink log)
    : file_(std::move(file)), log_(std::move(log)), thread_([this] { Run(); }) {}

EventsFile::~EventsFile() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void EventsFile::Report(const std::string& line) {
    if (log_) {
        log_(line);
    } else {
        std::cerr << line << '\n';
    }
}

void EventsFile::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (auto& p : parameters) {
        // Each value keeps its own JSON type. When two parameters share a name, the later one
        // replaces the earlier.
        std::visit([&](auto& v) { params[p.name] = std::move(v); }, p.value);
    }
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    nlohmann::json line{{"event", std::move(name)}, {"params", std::move(params)}, {"time", now}};
    // Invalid UTF-8 is replaced here; the default handler would throw out of LogEvent.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    {
        std::lock_guard lock(mutex_);
        // Only waiting lines count, not the batch being written. With 10000 queued, the next event
        // just raises dropped_, and no wake-up is needed because earlier events already gave one.
        if (queued_.size() >= kMaxQueued) {
            ++dropped_;
            return;
        }
        queued_.push_back(std::move(text));
    }
    wake_.notify_one();
}

void EventsFile::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

bool EventsFile::WriteLines(const std::vector<std::string>& lines) {
    // The file is opened with the first batch. A failed open is remembered, so it is reported once
    // and not tried again.
    if (fd_ < 0 && !failed_) {
        std::error_code ec;
        const auto folder = file_.parent_path();
        // create_directories returns true only when it made a folder, so an existing folder keeps
        // its permissions.
        if (!folder.empty() && std::filesystem::create_directories(folder, ec)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        }
        fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            failed_ = true;
            Report("analytics: cannot open the events file: " + std::string(std::strerror(errno)));
        }
    }
    if (fd_ < 0) return false;
    std::string batch;
    for (const auto& line : lines) {
        batch += line;
        batch += '\n';
    }
    // One append per batch, so lines are never interleaved or torn by another writer.
    std::size_t done = 0;
    while (done < batch.size()) {
        const ssize_t n = ::write(fd_, batch.data() + done, batch.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Report("analytics: cannot write the events file: " + std::string(std::strerror(errno)));
            return false;
        }
        // A write may take only part: if 60 of 100 bytes go out, the next call sends the remaining
        // 40 from offset 60.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void EventsFile::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
        // The wait ended with nothing queued, so stop_ must be set; lines queued before the stop
        // are written first.
        if (queued_.empty()) break;
        std::vector<std::string> lines;
        lines.swap(queued_);
        // The count is taken and reset under the same lock as the swap, so each drop is reported
        // once.
        const std::size_t dropped = std::exchange(dropped_, 0);
        busy_ = true;
        lock.unlock();
        WriteLines(lines);
        if (dropped > 0) Report("analytics: " + std::to_string(dropped) + " events dropped (queue full)");
        lock.lock();
        busy_ = false;
        if (queued_.empty()) idle_.notify_all();
    }
}

}  // namespace platform
