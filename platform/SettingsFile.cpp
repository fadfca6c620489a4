/*
 * Loads and saves a JSON settings document, turning file trouble into a one-line reason. Load
 * checks type, size, syntax and top-level shape in that order; a file failing one of these goes to
 * Damaged, which has StoreBackups move it aside, while one that cannot be sized or opened stays
 * put and is flagged unreadable. Save builds the whole text in memory, writes and syncs it under a
 * temporary name, then renames it into place and syncs the folder.
 */
#include "platform/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/StoreBackups.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Writes all of `text` to `fd`; false on any failure.
bool WriteAll(int fd, const std::string& text) {
    // write() may accept only part of the text, so each round continues from the bytes already
    // taken.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Renames the unusable file aside and says so.
SettingsFile::Loaded Damaged(const fs::path& file, const std::string& why) {
    // The document stays an empty object in both outcomes. If the move aside fails, unreadable is
    // set, which tells the caller that the player's only copy still sits at this path.
    SettingsFile::Loaded loaded;
    fs::path aside;
    if (std::optional<std::string> error = StoreBackups::SetAside(file, &aside)) {
        loaded.problem = file.string() + " " + why + ", and " + *error;
        loaded.unreadable = true;
        return loaded;
    }
    loaded.problem = file.string() + " " + why + "; it was kept as " + aside.filename().string();
    loaded.keptAs = aside;
    return loaded;
}

}  // namespace

SettingsFile::Loaded SettingsFile::Load(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return {};
    if (!fs::is_regular_file(status)) return Damaged(file, "is not a file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        Loaded loaded;
        loaded.problem = file.string() + " cannot be read (" + ec.message() + ")";
        loaded.unreadable = true;
        return loaded;
    }
    // The limit is inclusive: 262144 bytes are still read, 262145 are set aside before any content
    // is loaded.
    if (size > kMaxBytes) return Damaged(file, "is larger than a settings file can be");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Loaded loaded;
        loaded.problem = file.string() + " cannot be read (" + std::strerror(errno) + ")";
        loaded.unreadable = true;
        return loaded;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions switched off, a syntax error comes back as a discarded value. An empty file
    // also ends up there and is set aside.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return Damaged(file, "is not readable JSON");
    if (!document.is_object()) return Damaged(file, "does not hold a JSON object");
    Loaded loaded;
    loaded.document = std::move(document);
    return loaded;
}

std::optional<std::string> SettingsFile::Save(const fs::path& file, const nlohmann::json& document) {
    std::error_code ec;
    // The result is not examined here, since a folder that could not be made shows up as a failed
    // open below.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const fs::path temp = fs::path(file.string() + ".tmp");
    const std::string text = document.dump(2) + "\n";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + temp.string() + ": " + std::strerror(errno);
    // The sync runs only after a complete write; both must succeed before the old file may be
    // replaced.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Taken at once, because close() and the removal below may change errno.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        fs::remove(temp, ec);
        return "cannot write " + temp.string() + ": " + std::strerror(writeError);
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // A separate code keeps the cleanup from overwriting the rename's reason in ec.
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "cannot replace " + file.string() + ": " + ec.message();
    }
    // The rename itself reaches the disk with the folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Failing to open the folder is not reported, as the new file is already in place by then.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace platform
