// Crash safety: a writer process is killed with SIGKILL at arbitrary moments while it commits
// atomic groups; after each kill every group it reported as committed must be there, whole,
// and no part of a group it had not finished may be visible.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "StoreTestSupport.h"

namespace store_test {
namespace {

constexpr int kRounds = 60;
// Groups write into a ring of slots, so the store stays small however long the test runs:
// group n owns slot n % kSlots until group n + kSlots takes it over.
constexpr int kSlots = 64;
// Upper bound of groups one writer commits before it stops by itself (it is always killed
// long before, but it must never run on if the test dies).
constexpr int kWriterLimit = 100000;

std::string Key(char part, int n) { return std::string(1, part) + std::to_string(n % kSlots); }
std::string Payload(int n) { return std::to_string(n) + ":" + std::string(40 + n % 200, 'b'); }

// The child: commits numbered groups and reports each number once its group is committed.
// One group: two saves and four changes in different keys, a delete among them.
[[noreturn]] void RunWriter(const fs::path& data, int first, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    PreferenceStore::OpenOptions options;
    options.log = [](std::string_view) {};
    auto opened = PreferenceStore::Open(data, options);
    if (!opened.store) ::_exit(3);
    auto& store = *opened.store;
    for (int n = first; n < first + kWriterLimit; ++n) {
        {
            PreferenceStore::AtomicGroup group(store);
            store.SetInt(Key('a', n), n);
            store.Save();
            store.SetString(Key('b', n), Payload(n));
            store.DeleteKey(Key('c', n - 1));
            store.SetInt(Key('c', n), n);
            store.SetInt("last", n);
            store.Save();
        }
        if (::write(reportFd, &n, sizeof(n)) != static_cast<ssize_t>(sizeof(n))) ::_exit(4);
    }
    ::_exit(0);
}

TEST(StoreCrashSafety, EveryReportedCommitSurvivesSigkillAndNoHalfGroupIsVisible) {
    TempDir dir;
    std::mt19937 random(20240611u);
    int nextFirst = 1;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // No store is open in this process here, so the child starts with no SQLite state.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(dir.data(), nextFirst, fds[1]);
        }
        ::close(fds[1]);

        // Let the writer commit a random number of groups (none: killed while opening), then
        // kill it wherever it is.
        const int reportsBeforeKill = std::uniform_int_distribution<int>(0, 60)(random);
        int lastReported = nextFirst - 1;
        int n = 0;
        for (int reported = 0; reported < reportsBeforeKill; ++reported) {
            if (::read(fds[0], &n, sizeof(n)) != static_cast<ssize_t>(sizeof(n))) break;
            lastReported = n;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Numbers written to the pipe before the kill were committed too.
        while (::read(fds[0], &n, sizeof(n)) == static_cast<ssize_t>(sizeof(n))) lastReported = n;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own: " << status;

        auto store = OpenOk(dir.data());
        ASSERT_TRUE(store);
        const int last = store->GetInt("last", 0);
        ASSERT_GE(last, lastReported);
        ASSERT_GE(last, nextFirst - 1);
        // Every slot holds the newest committed group that owns it, whole.
        for (int k = std::max(1, last - kSlots + 1); k <= last; ++k) {
            ASSERT_EQ(store->GetInt(Key('a', k), -1), k) << k;
            ASSERT_EQ(store->GetString(Key('b', k)), Payload(k)) << k;
            ASSERT_EQ(store->HasKey(Key('c', k)), k == last) << k;
        }
        // Nothing of the group after the last one is visible.
        const int next = last + 1;
        EXPECT_NE(store->GetInt(Key('a', next), -1), next);
        EXPECT_NE(store->GetString(Key('b', next)), Payload(next));
        EXPECT_FALSE(store->HasKey(Key('c', next)));
        nextFirst = next;
    }
    // The kills landed all over the writer's life, not only before its first group.
    EXPECT_GT(nextFirst, 10 * kRounds);
}

}  // namespace
}  // namespace store_test
