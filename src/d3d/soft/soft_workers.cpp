#include "d3d/soft/soft_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace kolta::g::d3d::soft {

namespace {

constexpr int kMaxWorkers = 4;

// Persistent threads that wait for a run, take bands from a shared counter until none
// is left, and report back. Started on the first split draw, joined at process exit.
class Pool {
public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    void run(int bands, int workers, const std::function<void(int)>& job) {
        std::lock_guard<std::mutex> one_run(run_mutex_);
        const int helpers = std::min({workers - 1, bands - 1, kMaxWorkers - 1});
        {
            std::lock_guard<std::mutex> lock(mutex_);
            while (int(threads_.size()) < helpers)
                threads_.emplace_back([this] { loop(); });
            job_ = &job;
            bands_ = bands;
            next_.store(0);
            wanted_ = helpers;
            busy_ = helpers;
            ++generation_;
        }
        wake_.notify_all();
        take_bands(job, bands);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;
    }

private:
    void take_bands(const std::function<void(int)>& job, int bands) {
        for (int band = next_.fetch_add(1); band < bands; band = next_.fetch_add(1))
            job(band);
    }

    void loop() {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && wanted_ > 0); });
            if (stopping_)
                return;
            seen = generation_;
            --wanted_;
            const std::function<void(int)>* job = job_;
            const int bands = bands_;
            lock.unlock();
            take_bands(*job, bands);
            lock.lock();
            if (--busy_ == 0)
                done_.notify_one();
        }
    }

    std::mutex run_mutex_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* job_ = nullptr;
    int bands_ = 0;
    int wanted_ = 0;  // helpers still to join the current run
    int busy_ = 0;    // helpers that joined or will join and have not finished
    uint64_t generation_ = 0;
    std::atomic<int> next_{0};
    bool stopping_ = false;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

int default_worker_count() {
    unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp(cores, 1u, unsigned(kMaxWorkers)));
}

void run_bands(int bands, int workers, const std::function<void(int band)>& job) {
    if (bands <= 0)
        return;
    if (workers <= 1 || bands == 1) {
        for (int band = 0; band < bands; ++band)
            job(band);
        return;
    }
    pool().run(bands, workers, job);
}

}  // namespace kolta::g::d3d::soft
