/*
 * Writes each line to stderr under a mutex shared by all copies of the sink, so threads cannot mix
 * their lines.
 */
#include "server/LogSink.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace server {

LogSink StderrLog() {
    auto mutex = std::make_shared<std::mutex>();
    return [mutex](std::string_view line) {
        std::string whole(line);
        whole += '\n';
        std::lock_guard lock(*mutex);
        std::fwrite(whole.data(), 1, whole.size(), stderr);
        std::fflush(stderr);
    };
}

}  // namespace server
