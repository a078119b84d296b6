#include "platform/termination_watch.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/later_replacements.h"
#include "platform/threads.h"

namespace {

using namespace std::chrono_literals;

constexpr int kOverdueCode = 7;

// Stands in for the window system's handler, which notes a signal for its next pump.
std::atomic<int> noted{0};
void note_signal(int) { ++noted; }

struct Ended {
    int exit_code = -1;
    int signal = 0;
    bool reported = false;
    std::chrono::milliseconds after_signal{0};
};

// Runs body in a child process that sends itself SIGTERM at its start; how it ended.
// With held, the signals are held back (as during the game's start-up) from before the
// watch. A child still running after ten seconds is killed.
template <class Body>
Ended run_child(bool other_handler, Body body, std::chrono::milliseconds busy_grace = 0ms, bool held = false) {
    int report[2];
    if (pipe(report) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        if (held) platform::hold_termination_signals();
        if (other_handler) std::signal(SIGTERM, note_signal);
        platform::TerminationWatch watch(300ms, [&] { (void)!write(report[1], "r", 1); }, kOverdueCode, busy_grace);
        kill(getpid(), SIGTERM);
        body(watch);
        _exit(0);
    }
    close(report[1]);
    Ended ended;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > 10s) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    ended.after_signal = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    char byte = 0;
    ended.reported = read(report[0], &byte, 1) == 1;
    close(report[0]);
    if (WIFEXITED(status)) ended.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    return ended;
}

TEST(TerminationWatch, AStuckMainThreadIsEndedSoonAfterTheSignal) {
    const Ended ended = run_child(true, [](platform::TerminationWatch&) {
        // A loop that never looks at the window system again.
        for (;;) std::this_thread::sleep_for(1ms);
    });
    EXPECT_EQ(ended.exit_code, kOverdueCode);
    EXPECT_TRUE(ended.reported);
    EXPECT_LT(ended.after_signal, 1500ms);
}

TEST(TerminationWatch, AMainThreadThatRunsItsLoopClosesOnItsOwn) {
    const Ended ended = run_child(true, [](platform::TerminationWatch& watch) {
        // Longer than the grace, beating all the while, then the loop ends and shut-down is slow.
        for (int i = 0; i < 80; ++i) {
            watch.beat();
            std::this_thread::sleep_for(10ms);
        }
        watch.disarm();
        std::this_thread::sleep_for(600ms);
        _exit(noted > 0 ? 0 : 1);
    });
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_FALSE(ended.reported);
}

// A long frame of a busy machine is no hang: the close waits for the busy grace, so that
// the game can still take it up and save. A script that does not come back is ended after
// the short grace.
TEST(TerminationWatch, OnlyWorkThatMayNeverComeBackIsCutAfterTheShortGrace) {
    const auto stuck = [](platform::TerminationWatch&) {
        for (;;) std::this_thread::sleep_for(1ms);
    };
    const Ended slow = run_child(true, stuck, 3000ms);
    EXPECT_EQ(slow.exit_code, kOverdueCode);
    EXPECT_GE(slow.after_signal, 3000ms);
    const Ended script = run_child(true, [&](platform::TerminationWatch& watch) {
        platform::TerminationWatch::begin_unbounded_work();
        stuck(watch);
    }, 3000ms);
    EXPECT_EQ(script.exit_code, kOverdueCode);
    // The short grace, the report's wait and a sanitizer's slower start, well before the busy grace.
    EXPECT_LT(script.after_signal, 2000ms);
}

TEST(TerminationWatch, WithoutAnotherHandlerTheSignalEndsTheProcessAsBefore) {
    const Ended ended = run_child(false, [](platform::TerminationWatch&) {
        for (;;) std::this_thread::sleep_for(1ms);
    });
    EXPECT_EQ(ended.signal, SIGTERM);
    EXPECT_FALSE(ended.reported);
}

// A start-up that runs a script which never comes back: the signal, held back until the
// window can take it, never reaches a handler, and the watch still ends the process.
TEST(TerminationWatch, ASignalHeldBackDuringAStuckStartUpEndsIt) {
    const Ended ended = run_child(
        true,
        [](platform::TerminationWatch&) {
            platform::TerminationWatch::begin_unbounded_work();
            for (;;) std::this_thread::sleep_for(1ms);
        },
        3000ms, true);
    EXPECT_EQ(ended.exit_code, kOverdueCode);
    EXPECT_TRUE(ended.reported);
    EXPECT_LT(ended.after_signal, 2000ms);
}

// The end of a start-up stuck in a script skips the exit handlers: the file writes still
// queued (none of them written, as no thread works before the window system has started) are
// made first. Run in a process of its own, which no writer thread of another test shares.
TEST(TerminationWatchDeathTest, TheEndOfAStuckStartUpMakesTheQueuedFileWritesFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The test's process and the one of the death test run in folders of their own: the
    // second takes the first's path from the environment it inherits.
    const char* given = std::getenv("VD_WATCH_QUEUED_FILE");
    const std::string file = given ? given : (std::filesystem::current_path() / "watch_queued.xml").string();
    if (!given) {
        setenv("VD_WATCH_QUEUED_FILE", file.c_str(), 1);
        std::filesystem::remove(file);
    }
    EXPECT_EXIT(
        {
            platform::expect_window_system();
            platform::hold_termination_signals();
            platform::replace_file_contents_later(file, "queued", {});
            platform::TerminationWatch watch(300ms, {}, kOverdueCode, 3000ms);
            platform::TerminationWatch::begin_unbounded_work();
            kill(getpid(), SIGTERM);
            for (;;) std::this_thread::sleep_for(1ms);
        },
        ::testing::ExitedWithCode(kOverdueCode), "");
    std::ifstream in(file);
    std::string held;
    std::getline(in, held);
    EXPECT_EQ(held, "queued");
    std::filesystem::remove(file);
    unsetenv("VD_WATCH_QUEUED_FILE");
}

// Made during the start-up, the watch leaves the signals to the window system's handler,
// which it installs only where it finds none; taken once the start-up is over, it hands
// them on to that handler, and a start-up that ends lets the loop take the close up.
TEST(TerminationWatch, AWatchMadeDuringTheStartUpTakesTheSignalsAfterIt) {
    const Ended ended = run_child(
        false,
        [](platform::TerminationWatch& watch) {
            struct sigaction found {};
            sigaction(SIGTERM, nullptr, &found);
            if (found.sa_handler != SIG_DFL) _exit(2);
            std::signal(SIGTERM, note_signal);
            watch.take_signals();
            platform::release_termination_signals();
            for (int i = 0; i < 80; ++i) {
                watch.beat();
                std::this_thread::sleep_for(10ms);
            }
            watch.disarm();
            _exit(noted > 0 ? 0 : 1);
        },
        0ms, true);
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_FALSE(ended.reported);
}

// The threads of this process, by id.
std::set<std::string> own_threads() {
    std::set<std::string> ids;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ids.insert(entry->d_name);
        closedir(tasks);
    }
    return ids;
}

// How many times thread id gave up the processor of its own accord (-1: not found).
long voluntary_switches(const std::string& id) {
    std::ifstream status("/proc/self/task/" + id + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

// Before a signal there is nothing to look at: the watching thread sleeps until one comes,
// not waking every few milliseconds for the whole game.
TEST(TerminationWatch, WithoutASignalTheWatchingThreadDoesNotWake) {
    const std::set<std::string> before = own_threads();
    platform::TerminationWatch watch(300ms, [] {}, kOverdueCode);
    std::this_thread::sleep_for(50ms);
    std::string watching;
    for (const std::string& id : own_threads())
        if (!before.count(id)) watching = id;
    ASSERT_FALSE(watching.empty());
    const long at_start = voluntary_switches(watching);
    std::this_thread::sleep_for(500ms);
    // A look every 10 ms would be some fifty.
    EXPECT_LE(voluntary_switches(watching) - at_start, 2);
}

}  // namespace
