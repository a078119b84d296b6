#include "platform/later_replacements.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/threads.h"

namespace platform {
namespace {

struct Replacement {
    std::string path;
    std::string key;
    std::string bytes;
    std::function<void(bool, int)> done;
};

struct Outcome {
    std::function<void(bool, int)> done;
    bool written = false;
    int error = 0;
};

// Set on a thread while it makes a replacement: the opens of that write wait for nothing.
thread_local bool t_replacing = false;
// Queued or being made; outside the writer, so that a crash handler reads it without
// making the writer.
std::atomic<int> g_left{0};

class Writer {
public:
    Writer() : owner_(::getpid()) {}

    ~Writer() {
        // A child forked meanwhile has no writer thread: its copy of the queue is not its own.
        if (::getpid() != owner_) return;
        finish();
        std::thread* thread = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            thread = thread_;
        }
        wake_.notify_all();
        if (!thread) return;
        thread->join();
        delete thread;
    }

    void queue(Replacement replacement) {
        bool start = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_keys_.insert(replacement.key);
            queue_.push_back(std::move(replacement));
            g_left.store(int(pending_keys_.size()), std::memory_order_release);
            pending_.store(true, std::memory_order_release);
            start = !start_asked_;
            start_asked_ = true;
        }
        wake_.notify_all();
        // The thread starts once threads may work (at once, or when the window system has
        // started); until then a wait writes the queue itself.
        if (start) when_threads_may_work([this] { start_thread(); });
    }

    void finish() {
        wait_until([&] { return pending_keys_.empty(); }, nullptr);
    }

    void finish(const std::string& path) {
        if (!pending_.load(std::memory_order_acquire) || t_replacing) return;
        const std::string key = file_key(path);
        wait_until([&] { return pending_keys_.count(key) == 0; }, nullptr);
    }

    bool finish_for(std::chrono::milliseconds longest) {
        const auto deadline = std::chrono::steady_clock::now() + longest;
        return wait_until([&] { return pending_keys_.empty(); }, &deadline);
    }

    bool pending(const std::string& path) {
        if (!pending_.load(std::memory_order_acquire)) return false;
        const std::string key = file_key(path);
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_keys_.count(key) != 0;
    }

    void deliver() {
        // Nothing made since: no lock (the main loop asks once per pass).
        if (!outcomes_waiting_.load(std::memory_order_acquire)) return;
        std::vector<Outcome> outcomes;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            outcomes.swap(outcomes_);
            outcomes_waiting_.store(false, std::memory_order_release);
        }
        for (Outcome& outcome : outcomes) outcome.done(outcome.written, outcome.error);
    }

private:
    // Waits until done holds, or the deadline passes (false then). Without a writer thread
    // the waiting thread writes the queue itself, one replacement at a time as the thread
    // would. Nothing asked for: no lock (every open of a file comes here).
    template <class Done>
    bool wait_until(Done done, const std::chrono::steady_clock::time_point* deadline) {
        if (!pending_.load(std::memory_order_acquire) || t_replacing) return true;
        // A child forked meanwhile: the queue is its parent's, and so is the writer.
        if (::getpid() != owner_) return true;
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done()) {
            if (!thread_ && !writing_ && !queue_.empty()) {
                write_next(lock);
                continue;
            }
            if (!deadline) {
                finished_.wait(lock);
            } else if (finished_.wait_until(lock, *deadline) == std::cv_status::timeout) {
                return done();
            }
        }
        return true;
    }

    void start_thread() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (thread_ || stopping_) return;
        thread_ = new std::thread([this] { run(); });
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (!queue_.empty() && !writing_); });
            if (queue_.empty()) return;
            write_next(lock);
        }
    }

    // Takes the first replacement and makes it with the lock let go; one at a time, on
    // whichever thread, so the order asked for is the order made.
    void write_next(std::unique_lock<std::mutex>& lock) {
        Replacement next = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        t_replacing = true;
        // Not replace_file_contents, which would wait for this very replacement.
        const bool written = replace_file_contents_now(next.path, next.bytes);
        const int error = written ? 0 : errno;
        t_replacing = false;
        lock.lock();
        writing_ = false;
        if (next.done) {
            outcomes_.push_back(Outcome{std::move(next.done), written, error});
            outcomes_waiting_.store(true, std::memory_order_release);
        }
        pending_keys_.erase(pending_keys_.find(next.key));
        g_left.store(int(pending_keys_.size()), std::memory_order_release);
        if (pending_keys_.empty()) pending_.store(false, std::memory_order_release);
        finished_.notify_all();
        wake_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Replacement> queue_;
    std::multiset<std::string> pending_keys_;  // queued or being written, by file_key
    std::vector<Outcome> outcomes_;
    std::atomic<bool> pending_{false};
    std::atomic<bool> outcomes_waiting_{false};
    bool writing_ = false;
    bool start_asked_ = false;
    bool stopping_ = false;
    std::thread* thread_ = nullptr;
    const pid_t owner_;
};

Writer& writer() {
    static Writer instance;
    return instance;
}

}  // namespace

void replace_file_contents_later(std::string path, std::string bytes, std::function<void(bool, int)> done) {
    std::string key = file_key(path);
    writer().queue(Replacement{std::move(path), std::move(key), std::move(bytes), std::move(done)});
}

void finish_later_replacements() { writer().finish(); }

void finish_later_replacements(const std::string& path) { writer().finish(path); }

bool finish_later_replacements_for(std::chrono::milliseconds longest) { return writer().finish_for(longest); }

void deliver_later_replacement_outcomes() { writer().deliver(); }

bool later_replacement_pending(const std::string& path) { return writer().pending(path); }

int later_replacements_left() { return g_left.load(std::memory_order_acquire); }

bool remove_leftover_temporary(const std::string& path) {
    if (later_replacement_pending(path)) return false;
    const std::string temporary = path + ".tmp";
    return file_exists(temporary) && remove_file(temporary);
}

}  // namespace platform
