// One game per save folder: the lock is the operating system's, so a second holder is
// refused, a holder that crashes lets go, and a second copy of the game (a real process)
// stops with one line while the support tool still reads the save.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "RunProgram.h"
#include "StoreTestSupport.h"
#include "platform/DataDirLock.h"

namespace store_test {
namespace {

using platform::DataDirLock;

// Takes the folder lock from one process, from a forked child and against the built game, and
// checks who is refused. Acquire reports an outcome, the holder's process id when someone else has
// the lock, and a lock object whose lifetime is the hold. A second Acquire is refused even inside
// the same process, which lets the test process stand in for a running game.
TEST(DataDirLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    auto first = DataDirLock::Acquire(dir.data(), true);
    ASSERT_EQ(first.outcome, DataDirLock::Outcome::Locked) << first.error;
    auto second = DataDirLock::Acquire(dir.data(), false);
    EXPECT_EQ(second.outcome, DataDirLock::Outcome::HeldByOther);
    EXPECT_EQ(second.holder, static_cast<long>(::getpid()));
    first.lock.reset();
    EXPECT_EQ(DataDirLock::Acquire(dir.data(), false).outcome, DataDirLock::Outcome::Locked);
}

TEST(DataDirLock, AHolderThatIsKilledLetsGo) {
    TempDir dir;
    // The child reports over this pipe once it has tried for the lock. Without it the parent could
    // try first and take the lock itself.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test runner, so it sleeps until it is killed, holding
    // the lock all the while.
    if (child == 0) {
        auto held = DataDirLock::Acquire(dir.data(), true);
        const char byte = held.outcome == DataDirLock::Outcome::Locked ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // This read blocks until the child has written its byte: 'y' if it got the lock, 'n' if not.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    auto refused = DataDirLock::Acquire(dir.data(), false);
    EXPECT_EQ(refused.outcome, DataDirLock::Outcome::HeldByOther);
    EXPECT_EQ(refused.holder, static_cast<long>(child));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // SIGKILL lets no destructor run, so only the operating system can have released the lock.
    // Waiting for the child first makes sure that it is really gone.
    EXPECT_EQ(DataDirLock::Acquire(dir.data(), false).outcome, DataDirLock::Outcome::Locked);
}

TEST(DataDirLock, ASecondGameStopsWithOneLineWhileTheToolStillReads) {
    const fs::path game = run_program::Program("app/quorvale");
    const fs::path tool = run_program::Program("app/quorvale-store");
    if (!fs::exists(game) || !fs::exists(tool)) GTEST_SKIP() << "the game and the tool are not built";
    TempDir dir;
    {
        // The inner block closes the store before the lock is taken and other programs open the
        // folder.
        auto store = OpenOk(dir.data());
        store->SetInt("0_lv", 4);
        store->Save();
    }
    const fs::path script = dir.root() / "one_frame.txt";
    std::ofstream(script) << "frames 1\n";
    const std::string data = "--data-dir " + run_program::Quoted(dir.data().string());
    const std::string play = "--headless " + data + " --script " + run_program::Quoted(script.string());

    // This test process stands in for the first game: it holds the save folder.
    auto held = DataDirLock::Acquire(dir.data(), false);
    ASSERT_EQ(held.outcome, DataDirLock::Outcome::Locked);
    const auto second = run_program::RunProgram(game, play);
    EXPECT_EQ(second.exitCode, 4);
    // Counting line ends proves that the player sees one line, without further output from a
    // half-started game.
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(second.err.find("another copy of the game (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << second.err;
    EXPECT_EQ(run_program::RunProgram(tool, data + " get 0_lv").out, "4\n");
    // Reading is allowed while the folder is held, but restore would replace the save, so the tool
    // refuses it with the same exit code 4 as the second game.
    const auto restore = run_program::RunProgram(tool, data + " restore");
    EXPECT_EQ(restore.exitCode, 4);
    EXPECT_NE(restore.err.find("the game is running"), std::string::npos) << restore.err;

    held.lock.reset();
    // The same command succeeds once the lock is gone, so the earlier refusal came from the lock
    // and not from the arguments or the script.
    EXPECT_EQ(run_program::RunProgram(game, play).exitCode, 0);
}

}  // namespace
}  // namespace store_test
