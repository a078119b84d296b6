#include "d3d/soft/soft_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kolta::g::d3d::soft {

namespace {

constexpr int kMaxWorkers = 4;

using Clock = std::chrono::steady_clock;

// The longest the threads wait awake after a run (the longest pause between runs that
// keeps them awake) or for an expected run. Waking a sleeping thread costs from tens of
// microseconds on an idle machine to milliseconds on a loaded one.
constexpr int64_t kLongestAwakeNs = 1'000'000;
// The shortest: after any run the threads wait awake this long, so that a run that
// follows at once (the next frame after a pause, whose recording then announces its
// run) finds them awake.
constexpr int64_t kShortestAwakeNs = 50'000;

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One step of waiting awake: a short pause most times, and now and then the processor
// left to whoever else wants it (on a loaded machine, maybe the thread being waited for).
void relax(unsigned& turn) {
    if (++turn % 32 == 0) {
        std::this_thread::yield();
        return;
    }
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Takes m, waiting for it awake: the pool's threads hold it only for a few instructions,
// and a thread that slept on it would then have to be woken, which costs tens of
// microseconds (when a run starts, the threads all take it at once).
std::unique_lock<std::mutex> lock_awake(std::mutex& m) {
    unsigned turn = 0;
    while (!m.try_lock())
        relax(turn);
    return std::unique_lock<std::mutex>(m, std::adopt_lock);
}

// The seats of a run: the caller's and one for each helper it uses.
int seats_for(int bands, int workers) { return std::min({workers - 1, bands - 1, kMaxWorkers - 1}) + 1; }

// The first band of seat's share of bands over seats (seat == seats: one past the last).
int64_t share_start(int64_t bands, int64_t seat, int64_t seats) { return bands * seat / seats; }

// One run's bands. Each thread that takes part has a seat (the caller seat 0, helper k
// seat k + 1, the same every run) and a share of the bands in a row: run after run it
// draws the same rows, which are then still in its own cache. A thread whose share is
// drawn takes bands from the far end of the others' shares. Shared by the threads that
// joined the run; a thread that comes late (the run over) finds no band left and touches
// nothing else.
struct Run {
    // A seat's bands still to draw: [front, back), in one word so that the seat's owner
    // (taking from the front) and the others (from the back) never take the same band.
    struct alignas(64) Share {
        std::atomic<uint64_t> ends{0};
    };
    static uint64_t pack(uint32_t front, uint32_t back) { return uint64_t(back) << 32 | front; }

    const std::function<void(int)>* job = nullptr;
    int bands = 0;
    int seats = 1;
    Share shares[kMaxWorkers];
    std::atomic<int> done{0};  // bands drawn

    Run(const std::function<void(int)>& j, int band_count, int seat_count)
        : job(&j), bands(band_count), seats(seat_count) {
        for (int s = 0; s < seats; ++s)
            shares[s].ends.store(pack(uint32_t(share_start(bands, s, seats)), uint32_t(share_start(bands, s + 1, seats))),
                                 std::memory_order_relaxed);
    }

    // The next band of seat's share from the front; -1 when none is left.
    int take_front(int seat) {
        const uint64_t was = shares[seat].ends.fetch_add(1, std::memory_order_acq_rel);
        return uint32_t(was) < uint32_t(was >> 32) ? int(uint32_t(was)) : -1;
    }
    // The last band of seat's share; -1 when none is left.
    int take_back(int seat) {
        uint64_t was = shares[seat].ends.load(std::memory_order_acquire);
        while (uint32_t(was) < uint32_t(was >> 32)) {
            const uint32_t back = uint32_t(was >> 32) - 1;
            if (shares[seat].ends.compare_exchange_weak(was, pack(uint32_t(was), back), std::memory_order_acq_rel))
                return int(back);
        }
        return -1;
    }

    // Draws the seat's bands, then what is left of the others'; true when this thread
    // drew the last band of the run.
    bool take_bands(int seat) {
        bool last = false;
        auto draw = [&](int band) {
            (*job)(band);
            last = done.fetch_add(1, std::memory_order_acq_rel) + 1 == bands;
        };
        for (int band = take_front(seat); band >= 0; band = take_front(seat))
            draw(band);
        for (int k = 1; k < seats; ++k) {
            const int other = (seat + k) % seats;
            for (int band = take_back(other); band >= 0; band = take_back(other))
                draw(band);
        }
        return last;
    }
    bool finished() const { return done.load(std::memory_order_acquire) == bands; }
};

// Persistent threads that wait for a run, take bands from the run's counter until none
// is left, and then wait awake for a while before they sleep. Started on the first
// shared run, joined at process exit.
class Pool {
public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_.store(true);
            generation_.fetch_add(1);
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    void run(int bands, int workers, const std::function<void(int)>& job) {
        std::lock_guard<std::mutex> one_run(run_mutex_);
        const int helpers = seats_for(bands, workers) - 1;
        const int64_t start = now_ns();
        // Runs that follow each other closely keep the threads awake in between, for about
        // twice the last pause; after a longer one only for the shortest while.
        const int64_t pause = start - last_end_;
        awake_ns_.store(pause < kLongestAwakeNs ? std::min(2 * pause + kShortestAwakeNs, kLongestAwakeNs) : kShortestAwakeNs,
                        std::memory_order_relaxed);
        auto shared = std::make_shared<Run>(job, bands, helpers + 1);
        {
            const auto lock = lock_awake(mutex_);
            while (int(threads_.size()) < helpers)
                threads_.emplace_back([this, seat = int(threads_.size()) + 1] { loop(seat); });
            current_ = shared;
            generation_.fetch_add(1);
        }
        if (sleepers_.load() > 0)
            wake_.notify_one();
        Run& r = *shared;
        r.take_bands(0);
        // The other threads finish their last bands: wait awake for them a while (they are
        // the frame's critical path), then sleep until the last one calls.
        unsigned turn = 0;
        for (const int64_t until = now_ns() + kLongestAwakeNs; !r.finished() && (turn % 64 || now_ns() < until);)
            relax(turn);
        {
            auto lock = lock_awake(mutex_);
            done_.wait(lock, [&] { return r.finished(); });
            current_.reset();
        }
        last_end_ = now_ns();
    }

    void expect(int workers, int64_t within_ns) {
        const int helpers = std::min(workers - 1, kMaxWorkers - 1);
        if (helpers <= 0)
            return;
        expected_until_.store(now_ns() + std::clamp<int64_t>(within_ns, 0, kLongestAwakeNs), std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (int(threads_.size()) >= helpers && sleepers_.load() == 0)
                return;
            while (int(threads_.size()) < helpers)
                threads_.emplace_back([this, seat = int(threads_.size()) + 1] { loop(seat); });
            generation_.fetch_add(1);
        }
        wake_.notify_one();
    }

private:
    // Waits awake for a new generation until the waiting time is over; true when it came.
    // After a run the time counts from the run's end (the others may still be drawing its
    // last bands), not from this thread's last band.
    bool wait_awake(uint64_t seen, const Run* last) {
        const int64_t start = now_ns(), awake = awake_ns_.load(std::memory_order_relaxed);
        int64_t until = std::max(start + awake, expected_until_.load(std::memory_order_relaxed));
        bool run_over = !last || last->finished();
        unsigned turn = 0;
        while (generation_.load(std::memory_order_acquire) == seen) {
            if (turn % 64 == 0) {
                const int64_t t = now_ns();
                if (!run_over && (last->finished() || t - start >= kLongestAwakeNs)) {
                    run_over = true;
                    until = std::max(until, t + awake);
                }
                // A run announced while the threads wait awake keeps them awake for it.
                if (run_over && t >= std::max(until, expected_until_.load(std::memory_order_relaxed)))
                    return false;
            }
            relax(turn);
        }
        return true;
    }

    // A helper's loop; seat: its seat in every run (1 for the first helper).
    void loop(int seat) {
        uint64_t seen = 0;
        std::shared_ptr<Run> last;  // the run this thread drew bands of last
        for (;;) {
            if (!wait_awake(seen, last.get())) {
                std::unique_lock<std::mutex> lock(mutex_);
                sleepers_.fetch_add(1);
                wake_.wait(lock, [&] { return stopping_.load() || generation_.load() != seen; });
                // The calling thread wakes one sleeping thread, and each woken one the next:
                // on a busy machine a wake-up costs the thread that makes it tens of
                // microseconds, and the calling thread has the frame to record and draw.
                if (sleepers_.fetch_sub(1) > 1) {
                    lock.unlock();
                    wake_.notify_one();
                }
            }
            std::shared_ptr<Run> r;
            {
                const auto lock = lock_awake(mutex_);
                if (stopping_.load())
                    return;
                seen = generation_.load();
                r = current_;
            }
            if (!r || seat >= r->seats)
                continue;
            if (r->take_bands(seat)) {
                const auto lock = lock_awake(mutex_);
                done_.notify_all();
            }
            last = std::move(r);
        }
    }

    std::mutex run_mutex_;  // one run at a time
    std::mutex mutex_;      // the threads, the current run, sleeping and waking
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    std::shared_ptr<Run> current_;
    std::atomic<uint64_t> generation_{0};  // a new run, or a wake-up call
    std::atomic<int> sleepers_{0};
    std::atomic<int64_t> awake_ns_{0};        // how long threads wait awake after a run
    std::atomic<int64_t> expected_until_{0};  // and until when, for an expected run
    std::atomic<bool> stopping_{false};
    int64_t last_end_ = 0;  // when the last run ended (guarded by run_mutex_)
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

BandRows band_rows(int band, int bands, int workers, int32_t rows) {
    const int64_t seats = workers <= 1 || bands <= 1 ? 1 : seats_for(bands, workers);
    // The share holding band, as Run cuts the bands, and its rows.
    int64_t seat = int64_t(band) * seats / bands;
    while (seat + 1 < seats && share_start(bands, seat + 1, seats) <= band)
        ++seat;
    while (seat > 0 && share_start(bands, seat, seats) > band)
        --seat;
    const int64_t first = share_start(bands, seat, seats), count = share_start(bands, seat + 1, seats) - first;
    const int64_t top = rows * seat / seats, height = rows * (seat + 1) / seats - top;
    // Band k of the share weighs count - k: the rows before it are those of the weights
    // before it, over the share's whole weight.
    const int64_t k = band - first, total = count * (count + 1) / 2;
    auto before = [&](int64_t j) { return top + height * (j * count - j * (j - 1) / 2) / total; };
    return {int32_t(before(k)), int32_t(before(k + 1))};
}

void expect_bands(int workers, std::chrono::steady_clock::duration within) {
    if (workers > 1)
        pool().expect(workers, std::chrono::duration_cast<std::chrono::nanoseconds>(within).count());
}

}  // namespace kolta::g::d3d::soft
