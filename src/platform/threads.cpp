#include "platform/threads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

void lower_thread_priority() {
    // On Linux the nice value is per thread; failure only leaves the priority as it was.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    const int current = getpriority(PRIO_PROCESS, tid);
    setpriority(PRIO_PROCESS, tid, current + 2);
}

unsigned long current_thread_id() { return static_cast<unsigned long>(syscall(SYS_gettid)); }

}  // namespace platform

#include <csignal>
#include <pthread.h>

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> g_on_hold{false};

sigset_t termination_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}
}  // namespace

void hold_termination_signals() {
    const sigset_t set = termination_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    g_on_hold = true;
}

void release_termination_signals() {
    const sigset_t set = termination_signals();
    g_on_hold = false;
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool termination_signals_on_hold() { return g_on_hold; }

}  // namespace platform

namespace platform {

bool termination_signal_held() {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0) return false;
    return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1;
}

}  // namespace platform
