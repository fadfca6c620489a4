/*
 * Saves a report folder when the process hits a fatal signal or an uncaught exception. Arm copies
 * paths and text into one process-wide state ahead of time, SetDump refreshes the state dump in
 * it, and Keep later writes the files from what it finds there. OnSignal and OnTerminate both go
 * through Keep and then hand over to the handler that was there before. Two atomic flags control
 * this: armed is set only once the plan is complete, and fired allows one report per Arm.
 */
#include "engine/replay/CrashGuard.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <exception>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/replay/RecordFile.h"
#include "engine/replay/Recording.h"

namespace engine {
namespace crash_guard {

constexpr std::array<int, 5> kSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kAltStackBytes = 64 * 1024;

using Path = std::array<char, kPathBytes>;

// Everything a handler may touch, prepared on the frame thread before it is armed. A signal
// handler can reach no engine, so this is the one process-wide state of the guard.
struct Prepared {
    std::atomic<bool> armed{false};
    std::atomic<bool> fired{false};
    RecordFile* record = nullptr;
    Path log{}, folder{}, copyRecord{}, copyLog{}, copyState{}, copyText{}, mark{};
    Path recordPath{};
    std::string text;
    const std::uint64_t* frame = nullptr;
    std::string dumps[2];
    std::string whens[2];
    std::atomic<int> dump{-1};
    bool installed = false;
    struct sigaction previous[kSignals.size()]{};
    std::terminate_handler previousTerminate = nullptr;
    std::unique_ptr<char[]> altStack;
};

// Arm calls this before Install sets any handler, so the static is already built when a signal
// handler asks for it.
Prepared& State() {
    static Prepared prepared;
    return prepared;
}

bool Copy(Path& out, const std::filesystem::path& path) {
    const std::string& text = path.native();
    // The extra byte is the terminator, so the longest path that fits has 4095 bytes.
    if (text.size() + 1 > out.size()) return false;
    std::memcpy(out.data(), text.c_str(), text.size() + 1);
    return true;
}

bool WriteAll(int fd, const char* bytes, std::size_t length) noexcept {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

void WriteText(int fd, const char* text) noexcept { WriteAll(fd, text, std::strlen(text)); }

// Decimal digits of `v` into `out` (at least 21 bytes), returning the text.
const char* Digits(std::uint64_t v, char* out) noexcept {
    // Digits go in backwards from the terminator at out[20], as the largest 64-bit value has 20 of
    // them. For 305 the result points at out[17], not at out; 0 still gives one digit.
    char* p = out + 20;
    *p = '\0';
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    return p;
}

// A hard link where the file system allows one, else a copy, with async-signal-safe calls.
void LinkOrCopy(const char* from, const char* to) noexcept {
    // An empty source means there is nothing to keep. If the target exists, the link fails and
    // O_EXCL makes the open below fail too, so an existing file is left as it is.
    if (from[0] == '\0' || ::link(from, to) == 0) return;
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return;
    const int out = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out >= 0) {
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || !WriteAll(out, buffer, static_cast<std::size_t>(n))) break;
        }
        ::close(out);
    }
    ::close(in);
}

const char* SignalName(int signal) noexcept {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV (a segmentation fault)";
        case SIGBUS: return "SIGBUS (a bus error)";
        case SIGFPE: return "SIGFPE (an arithmetic fault)";
        case SIGILL: return "SIGILL (an illegal instruction)";
        case SIGABRT: return "SIGABRT (the game aborted)";
        default: return "a fatal signal";
    }
}

bool Keep(const char* reason) noexcept {
    Prepared& p = State();
    // The order matters: a call while disarmed must not use up the one report that fired allows.
    if (!p.armed.load() || p.fired.exchange(true)) return false;
    char digits[24];
    const char* frame = Digits(p.frame ? *p.frame : 0, digits);

    // The record first: what was gathered, and how the play ended.
    p.record->FlushFromSignal();
    char how[640];
    std::size_t n = 0;
    auto put = [&](const char* text) {
        for (; *text && n + 8 < sizeof how; ++text) {
            const char c = *text;
            // Quotes, backslashes and control characters become apostrophes, so the reason cannot
            // end the JSON string early.
            how[n++] = c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 ? '\'' : c;
        }
    };
    auto raw = [&](const char* text) {
        for (; *text && n + 1 < sizeof how; ++text) how[n++] = *text;
    };
    raw("{\"reason\":\"crash\",\"what\":\"");
    put(reason);
    raw("\",\"frame\":");
    raw(frame);
    raw("}");
    char entry[700];
    const std::size_t length = RecordEncoder::EndInto(entry, sizeof entry, how, n);
    // This write goes past the record's buffer, so it must follow FlushFromSignal or the end entry
    // would land ahead of gathered ones.
    if (length > 0) p.record->WriteFromSignal(entry, length);

    ::mkdir(p.folder.data(), 0700);
    // Linked or copied only after the end entry is written; a byte copy made earlier would miss
    // it.
    LinkOrCopy(p.recordPath.data(), p.copyRecord.data());
    LinkOrCopy(p.log.data(), p.copyLog.data());
    // Read once, so that state.json and its line in the report come from the same slot; -1 means
    // no dump was set.
    const int shown = p.dump.load();
    if (shown >= 0) {
        const int fd = ::open(p.copyState.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            WriteAll(fd, p.dumps[shown].data(), p.dumps[shown].size());
            ::close(fd);
        }
    }
    const int text = ::open(p.copyText.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (text >= 0) {
        WriteText(text, "Quorvale bug report\nwhat happened: ");
        WriteText(text, reason);
        WriteText(text, "\nframe: ");
        WriteText(text, frame);
        WriteText(text, " (the record's last)\n");
        if (shown >= 0) WriteAll(text, p.whens[shown].data(), p.whens[shown].size());
        else WriteText(text, "state.json: none (the crash came before the first checkpoint)\n");
        WriteAll(text, p.text.data(), p.text.size());
        ::close(text);
    }
    // An empty file whose presence is the message; RecordRotation::Unannounced looks for it.
    const int mark = ::open(p.mark.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (mark >= 0) ::close(mark);
    return true;
}

void OnSignal(int signal, siginfo_t*, void*) {
    const int saved = errno;
    Keep(SignalName(signal));
    // Then what the process did before (the default ends it with the same signal).
    Prepared& p = State();
    // The old action goes back first. The signal stays blocked while this handler runs, so the
    // raise below is delivered on return and reaches that action instead of this handler.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (kSignals[i] == signal) ::sigaction(signal, &p.previous[i], nullptr);
    errno = saved;
    ::raise(signal);
}

[[noreturn]] void OnTerminate() {
    std::string what = "an exception that nothing caught";
    try {
        if (std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
    } catch (const std::exception& e) {
        what += ": ";
        what += e.what();
    } catch (...) {
    }
    Keep(what.c_str());
    Prepared& p = State();
    if (p.previousTerminate) p.previousTerminate();
    std::abort();
}

void Install() {
    Prepared& p = State();
    // A second pass would save OnSignal as its own predecessor, and its raise would then come back
    // to it without end.
    if (p.installed) return;
    p.installed = true;
    // Its own stack, so that a stack overflow can still be reported.
    p.altStack = std::make_unique<char[]>(kAltStackBytes);
    stack_t stack{};
    stack.ss_sp = p.altStack.get();
    stack.ss_size = kAltStackBytes;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &p.previous[i]);
    p.previousTerminate = std::set_terminate(OnTerminate);
}

}  // namespace crash_guard

bool CrashGuard::Arm(Plan plan) {
    using namespace crash_guard;
    Prepared& p = State();
    // Disarmed while the plan is replaced, so that a crash halfway finds no plan instead of a mix
    // of two.
    p.armed = false;
    const std::filesystem::path& folder = plan.folder;
    bool ok = plan.record && Copy(p.recordPath, plan.record->path()) && Copy(p.log, plan.log) &&
              Copy(p.folder, folder) && Copy(p.copyRecord, folder / ("record" + std::string(Recording::kExtension))) &&
              Copy(p.copyLog, folder / "log.txt") && Copy(p.copyState, folder / "state.json") &&
              Copy(p.copyText, folder / "report.txt") && Copy(p.mark, folder / kNewMark);
    if (!ok) return false;
    if (plan.log.empty()) p.log[0] = '\0';
    // Not owned: the record and the frame counter must outlive the plan, or Disarm must come
    // first.
    p.record = plan.record;
    p.text = std::move(plan.text);
    p.frame = plan.frame;
    p.fired = false;
    Install();
    p.armed = true;
    return true;
}

void CrashGuard::Disarm() { crash_guard::State().armed = false; }

void CrashGuard::SetDump(std::string text, std::string when) {
    crash_guard::Prepared& p = crash_guard::State();
    // Fills the slot that is not published, then switches: dump goes -1, 0, 1, 0 and so on. A
    // crash before the store still finds the older dump whole.
    const int slot = p.dump.load() == 0 ? 1 : 0;
    p.dumps[slot] = std::move(text);
    p.whens[slot] = std::move(when);
    p.dump.store(slot);
}

bool CrashGuard::KeepNow(const char* reason) noexcept { return crash_guard::Keep(reason); }

}  // namespace engine
