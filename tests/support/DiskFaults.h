#pragma once
// Real ways for a test to make the disk refuse the save, without pretending:
//  - SmallDisk: a tmpfs of a few hundred kilobytes mounted on a fresh folder, which a filler
//    file makes full and a remount makes read-only. Mounting needs the rights to mount
//    (root, as on a developer's machine or a container); without them `ready()` is false and
//    the test skips with `why()`.
//  - FileSizeLimit: the process's own file-size limit lowered for a while (no rights
//    needed), so writes that would grow a file past it fail as a full disk does.
//  - AsUnprivileged: runs a piece of a test in a child process as the user "nobody" when
//    the test runs as root, where file modes (chmod) would not stop anything.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace disk_faults {

/// The unprivileged user and group a root test run drops to.
constexpr uid_t kNobody = 65534;

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-small-disk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            why_ = "no temporary folder";
            return;
        }
        root_ = pattern;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", root_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("a small filesystem needs the right to mount one (") + std::strerror(errno) +
                   "); run the tests as root or in a container that allows mounting";
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& root() const { return root_; }

    /// Writes a filler file until the disk has no room left.
    void Fill() {
        const int fd = ::open((root_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        std::vector<char> block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last partial block the disk can take.
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    /// Removes the filler file again.
    void Free() {
        std::error_code ec;
        std::filesystem::remove(root_ / "filler", ec);
    }
    /// Remounts the disk read-only (true) or writable again (false).
    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", root_.c_str(), "tmpfs", flags, nullptr) == 0;
    }

private:
    std::filesystem::path root_;
    bool mounted_ = false;
    std::string why_;
};

/// Lowers this process's file-size limit (soft) to `bytes` while it lives. Writes that would
/// grow a file past it then fail (EFBIG) instead of raising SIGXFSZ, which is ignored
/// meanwhile, as the game itself does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    /// Puts the limit back as it was.
    void Lift() {
        if (lifted_) return;
        lifted_ = true;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
    bool lifted_ = false;
};

/// True when file modes do not bind this process (it runs as root).
inline bool RunningAsRoot() { return ::geteuid() == 0; }

/// Runs `body` where file modes bind: directly for an ordinary user; for root, in a forked
/// child that gives `tree` (recursively) to "nobody" and becomes "nobody" first. Returns
/// what `body` returned, or a text starting "child:" when the child failed.
inline std::string AsUnprivileged(const std::filesystem::path& tree, const std::function<std::string()>& body) {
    if (!RunningAsRoot()) return body();
    // The folders above `tree` must let nobody through; a temporary folder is 0700.
    for (std::filesystem::path p = tree; !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (p == std::filesystem::temp_directory_path()) break;
        ::chmod(p.c_str(), 0755);
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "child: no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "child: no fork";
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::error_code ec;
        ::lchown(tree.c_str(), kNobody, kNobody);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree, ec))
            ::lchown(entry.path().c_str(), kNobody, kNobody);
        std::string out;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            out = "child: cannot become nobody";
        else out = body();
        [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0) out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child: ended abnormally";
    return out;
}

}  // namespace disk_faults
