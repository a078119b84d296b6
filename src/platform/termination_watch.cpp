#include "platform/termination_watch.h"

#include <semaphore.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

#include "platform/later_replacements.h"
#include "platform/threads.h"

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
constexpr std::chrono::milliseconds kLookInterval{10};
constexpr std::chrono::milliseconds kReportWait{300};
// How long the end gives the file writes still queued: a write that does not land by then
// leaves its file's previous content (and a temporary file the next start removes).
constexpr std::chrono::milliseconds kWritesWait{500};
// How often a signal held back during start-up is looked for.
constexpr long kHeldLookNs = 50'000'000;

struct sigaction g_found[2];
std::atomic<bool> g_signalled{false};
std::atomic<int> g_unbounded_work{0};
// Wakes the watching thread: posted by the signal handler (sem_post may be called there) and
// by the watch's end. Until a signal the thread sleeps on it, not waking at all. Made by the
// first watch, before its handlers, and kept: a handler that runs late still finds it.
sem_t* wake_semaphore() {
    static sem_t* const made = [] {
        static sem_t semaphore;
        sem_init(&semaphore, 0, 0);
        return &semaphore;
    }();
    return made;
}

int slot_of(int signal_number) { return signal_number == SIGINT ? 1 : 0; }

// Notes the signal, then hands it on as the handler found would have taken it.
void on_signal(int signal_number, siginfo_t* info, void* context) {
    g_signalled.store(true);
    sem_post(wake_semaphore());
    const struct sigaction& found = g_found[slot_of(signal_number)];
    if (found.sa_flags & SA_SIGINFO) {
        if (found.sa_sigaction) found.sa_sigaction(signal_number, info, context);
        return;
    }
    if (found.sa_handler == SIG_IGN) return;
    if (found.sa_handler == SIG_DFL) {
        // Nobody else takes it: the default action ends the process, as before the watch.
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    found.sa_handler(signal_number);
}

}  // namespace

void TerminationWatch::begin_unbounded_work() { g_unbounded_work.fetch_add(1); }
void TerminationWatch::end_unbounded_work() { g_unbounded_work.fetch_sub(1); }
bool TerminationWatch::signal_seen() { return g_signalled || termination_signal_held(); }

TerminationWatch::TerminationWatch(std::chrono::milliseconds grace, std::function<void()> overdue, int exit_code,
                                   std::chrono::milliseconds busy_grace)
    : grace_(grace), busy_grace_(std::max(grace, busy_grace)), overdue_(std::move(overdue)), exit_code_(exit_code) {
    g_signalled = false;
    wake_semaphore();
    if (!termination_signals_on_hold()) take_signals();
    thread_ = std::thread([this] {
        // Until a signal the thread only waits: it may run while the window system starts.
        begin_waiting_thread();
        run();
        end_waiting_thread();
    });
}

void TerminationWatch::take_signals() {
    if (handlers_installed_) return;
    handlers_installed_ = true;
    for (const int signal_number : kSignals) {
        struct sigaction action {};
        action.sa_sigaction = on_signal;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signal_number, &action, &g_found[slot_of(signal_number)]);
    }
}

TerminationWatch::~TerminationWatch() {
    stop_ = true;
    sem_post(wake_semaphore());
    if (thread_.joinable()) thread_.join();
    if (!handlers_installed_) return;
    for (const int signal_number : kSignals) {
        struct sigaction current {};
        sigaction(signal_number, nullptr, &current);
        // A handler installed after the watch stays.
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == on_signal)
            sigaction(signal_number, &g_found[slot_of(signal_number)], nullptr);
    }
}

void TerminationWatch::run() {
    bool seen = false;
    std::uint64_t beats = 0;
    auto since = std::chrono::steady_clock::now();
    while (!stop_) {
        // A signal held back during start-up waits pending and reaches no handler: the
        // thread looks for it by time until the signals are let through.
        if (!disarmed_ && !g_signalled && termination_signals_on_hold()) {
            if (termination_signal_held()) {
                g_signalled = true;
            } else {
                timespec until{};
                clock_gettime(CLOCK_REALTIME, &until);
                until.tv_nsec += kHeldLookNs;
                if (until.tv_nsec >= 1'000'000'000) {
                    until.tv_nsec -= 1'000'000'000;
                    ++until.tv_sec;
                }
                sem_timedwait(wake_semaphore(), &until);
                continue;
            }
        }
        if (disarmed_ || !g_signalled) {
            // A signal that came since the look has posted: the wait returns at once.
            sem_wait(wake_semaphore());
            continue;
        }
        std::this_thread::sleep_for(kLookInterval);
        if (disarmed_ || !g_signalled) continue;
        const auto now = std::chrono::steady_clock::now();
        const std::uint64_t current = beats_.load(std::memory_order_relaxed);
        const bool unbounded = g_unbounded_work.load() > 0;
        // Each beat after the signal starts the grace anew: a main thread that runs its loop
        // takes the close up itself. A start-up (the signals held back) that is merely slow
        // is let finish: there only a script that does not come back is cut.
        if (!seen || current != beats || (!unbounded && termination_signals_on_hold())) {
            seen = true;
            beats = current;
            since = now;
            continue;
        }
        if (now - since < (unbounded ? grace_ : busy_grace_)) continue;
        // The report may wait for a lock the stuck thread holds: the end does not wait long.
        auto said = std::make_shared<std::atomic<bool>>(false);
        try {
            std::thread([overdue = overdue_, said] {
                try {
                    if (overdue) overdue();
                } catch (...) {
                }
                *said = true;
            }).detach();
        } catch (...) {
            *said = true;
        }
        const auto deadline = std::chrono::steady_clock::now() + kReportWait;
        while (!*said && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kLookInterval);
        // The end skips the exit handlers, which would wait for the writes still queued.
        if (!finish_later_replacements_for(kWritesWait)) {
            const int left = later_replacements_left();
            std::fprintf(stderr, "[platform] warning: the end leaves %d file write(s) unmade; those files keep their previous content\n", left);
        }
        _exit(exit_code_);
    }
}

}  // namespace platform
