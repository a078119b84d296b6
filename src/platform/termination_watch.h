#pragma once
// A termination signal (SIGTERM, SIGINT) ends the game within a second even when the main
// thread does not come back to take it up: a script or native code that runs on never
// reaches the window system, which turns the signal into a close only while it pumps.
// The watch sees the signal beside the window system's own handler; when the main thread
// gives no sign of life (beat) for the grace time after it, a thread of the watch calls
// overdue (which logs) and ends the process at once, without saving: every file the game
// writes is replaced through a temporary file, so the last saves stay whole. The file writes
// still queued for the writer thread (platform/later_replacements.h) are given half a
// second first; what is left then is said on the standard error stream.
// The grace is short only while work that may never come back runs (a script call); any
// other pass of the loop (a long frame on a busy machine, a load, a save) is given the
// busy grace, so that a close by signal of a game that is merely slow still saves it.
// A watch made while the signals are held back (start-up, see hold_termination_signals)
// also sees a signal that waits for their release, and until then cuts only unbounded work
// (a slow start-up is let finish); its handlers are installed by
// take_signals, once the window system has installed its own (which it does only where it
// finds none).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace platform {

class TerminationWatch {
public:
    static constexpr std::chrono::milliseconds kGrace{1000};
    static constexpr std::chrono::milliseconds kBusyGrace{15000};

    // Installs the signal handlers (the handlers found are still called; while the signals
    // are held back, not until take_signals) and starts the watching thread. One watch at a
    // time. A busy grace below the grace is the grace.
    TerminationWatch(std::chrono::milliseconds grace, std::function<void()> overdue, int exit_code = 0,
                     std::chrono::milliseconds busy_grace = std::chrono::milliseconds{0});
    // Stops the thread and puts the handlers found back.
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    // Installs the signal handlers where the constructor did not.
    void take_signals();
    // The main thread is alive: called once per pass of its loop.
    void beat() { beats_.fetch_add(1, std::memory_order_relaxed); }
    // The main thread has taken the close up (its loop is over): the watch ends.
    void disarm() { disarmed_ = true; }

    // Around work that may never come back (a script call, a message box that waits for
    // the player), on any thread; nested and concurrent pieces count up. Needs no watch.
    static void begin_unbounded_work();
    static void end_unbounded_work();
    // Whether a termination signal has come, to a watch or while held back: work that waits
    // for the player (a message box) gives up.
    static bool signal_seen();

private:
    void run();

    std::chrono::milliseconds grace_;
    std::chrono::milliseconds busy_grace_;
    std::function<void()> overdue_;
    int exit_code_;
    std::atomic<std::uint64_t> beats_{0};
    std::atomic<bool> disarmed_{false};
    std::atomic<bool> stop_{false};
    bool handlers_installed_ = false;
    std::thread thread_;
};

// Marks the scope's work as unbounded for the termination watch.
class UnboundedWork {
public:
    UnboundedWork() { TerminationWatch::begin_unbounded_work(); }
    ~UnboundedWork() { TerminationWatch::end_unbounded_work(); }
    UnboundedWork(const UnboundedWork&) = delete;
    UnboundedWork& operator=(const UnboundedWork&) = delete;
};

}  // namespace platform
