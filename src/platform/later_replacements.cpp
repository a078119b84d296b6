#include "platform/later_replacements.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "platform/file_io.h"
#include "platform/paths.h"

namespace platform {
namespace {

struct Replacement {
    std::string path;
    std::string bytes;
    std::function<void(bool, int)> done;
};

class Writer {
public:
    Writer() : owner_(::getpid()) {}

    ~Writer() {
        // A child forked meanwhile has no writer thread: its copy of the queue is not its own.
        if (::getpid() != owner_) return;
        finish();
        if (!thread_) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_->join();
        delete thread_;
    }

    void queue(Replacement replacement) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_paths_.insert(to_slashes(replacement.path));
            queue_.push_back(std::move(replacement));
            pending_.store(true, std::memory_order_release);
            if (!held_) start_locked();
        }
        wake_.notify_all();
    }

    void hold() {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = true;
    }

    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            held_ = false;
            if (!queue_.empty()) start_locked();
        }
        wake_.notify_all();
    }

    void finish() {
        wait_until([&] { return pending_paths_.empty(); });
    }

    void finish(const std::string& path) {
        const std::string key = to_slashes(path);
        wait_until([&] { return pending_paths_.count(key) == 0; });
    }

private:
    template <class Done>
    void wait_until(Done done) {
        // Nothing asked for: no lock (every replace_file_contents call comes here).
        if (!pending_.load(std::memory_order_acquire)) return;
        std::unique_lock<std::mutex> lock(mutex_);
        if (done()) return;
        // A wait ends a hold: nothing else would write what it waits for.
        held_ = false;
        start_locked();
        wake_.notify_all();
        finished_.wait(lock, done);
    }

    void start_locked() {
        if (thread_) return;
        thread_ = new std::thread([this] { run(); });
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (!queue_.empty() && !held_); });
            if (queue_.empty()) return;
            Replacement next = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            // Not replace_file_contents, which would wait for this very replacement.
            const bool written = replace_file_contents_now(next.path, next.bytes);
            const int error = written ? 0 : errno;
            if (next.done) next.done(written, error);
            lock.lock();
            pending_paths_.erase(pending_paths_.find(to_slashes(next.path)));
            if (pending_paths_.empty()) pending_.store(false, std::memory_order_release);
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Replacement> queue_;
    std::multiset<std::string> pending_paths_;  // queued or being written
    std::atomic<bool> pending_{false};
    bool stopping_ = false;
    bool held_ = false;
    std::thread* thread_ = nullptr;
    const pid_t owner_;
};

Writer& writer() {
    static Writer instance;
    return instance;
}

}  // namespace

void replace_file_contents_later(std::string path, std::string bytes, std::function<void(bool, int)> done) {
    writer().queue(Replacement{std::move(path), std::move(bytes), std::move(done)});
}

void hold_later_replacements() { writer().hold(); }

void release_later_replacements() { writer().release(); }

void finish_later_replacements() { writer().finish(); }

void finish_later_replacements(const std::string& path) { writer().finish(path); }

}  // namespace platform
