#pragma once
// Where the host's log lines go: one call a line, from any thread.
#include <functional>
#include <string_view>

namespace server {

using LogSink = std::function<void(std::string_view line)>;

/// Writes each line to stderr whole, even when request threads log at once.
LogSink StderrLog();

}  // namespace server
