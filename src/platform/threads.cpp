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

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

namespace {

struct ThreadRule {
    std::mutex lock;
    bool expected = false;
    bool started = false;
    std::set<unsigned long> waiting;
    std::vector<std::function<void()>> starts;
};

ThreadRule& thread_rule() {
    static ThreadRule* rule = new ThreadRule;  // never destroyed: threads may ask at exit
    return *rule;
}

// Whether the thread runs or waits for the disk now (a sleeping one, on a lock or a
// timer, does not count): the state letter after the name in its stat line.
bool thread_at_work(const std::string& id) {
    std::FILE* file = std::fopen(("/proc/self/task/" + id + "/stat").c_str(), "r");
    if (!file) return false;
    char line[512];
    const std::size_t length = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[length] = '\0';
    const char* name_end = std::strrchr(line, ')');
    if (!name_end || name_end[1] != ' ') return false;
    return name_end[2] == 'R' || name_end[2] == 'D';
}

}  // namespace

void expect_window_system() {
    ThreadRule& rule = thread_rule();
    std::lock_guard<std::mutex> guard(rule.lock);
    rule.expected = true;
}

void window_system_started() {
    ThreadRule& rule = thread_rule();
    std::vector<std::function<void()>> starts;
    {
        std::lock_guard<std::mutex> guard(rule.lock);
        if (rule.started) return;
        rule.started = true;
        starts.swap(rule.starts);
    }
    for (auto& start : starts) start();
}

bool threads_may_work() {
    ThreadRule& rule = thread_rule();
    std::lock_guard<std::mutex> guard(rule.lock);
    return !rule.expected || rule.started;
}

void when_threads_may_work(std::function<void()> start) {
    if (!start) return;
    {
        ThreadRule& rule = thread_rule();
        std::lock_guard<std::mutex> guard(rule.lock);
        if (rule.expected && !rule.started) {
            rule.starts.push_back(std::move(start));
            return;
        }
    }
    start();
}

void begin_waiting_thread() {
    ThreadRule& rule = thread_rule();
    std::lock_guard<std::mutex> guard(rule.lock);
    rule.waiting.insert(current_thread_id());
}

void end_waiting_thread() {
    ThreadRule& rule = thread_rule();
    std::lock_guard<std::mutex> guard(rule.lock);
    rule.waiting.erase(current_thread_id());
}

int threads_at_work() {
    std::set<unsigned long> waiting;
    {
        ThreadRule& rule = thread_rule();
        std::lock_guard<std::mutex> guard(rule.lock);
        if (!rule.expected || rule.started) return 0;
        waiting = rule.waiting;
    }
    const unsigned long self = current_thread_id();
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return 0;
    std::vector<std::string> ids;
    while (dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.') ids.emplace_back(entry->d_name);
    ::closedir(tasks);
    int at_work = 0;
    for (const std::string& id : ids) {
        const unsigned long number = std::strtoul(id.c_str(), nullptr, 10);
        if (number == self || waiting.count(number)) continue;
        if (thread_at_work(id)) ++at_work;
    }
    return at_work;
}

}  // namespace platform
