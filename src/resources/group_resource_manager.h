#pragma once
// The application's one resource manager: a cache keyed by resource, named groups that learn
// what they use, background loader threads and a ruler thread that plans jobs and frees memory.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "resources/group.h"
#include "resources/resource.h"

namespace kolta::resources {

class GroupResourceManager : public ResourceManager {
public:
    struct Job {
        ResourceDesc desc;
        int32_t level = 0;
    };
    struct LoaderState {
        std::atomic<uint8_t> busy{0};
        std::atomic<uint8_t> urgent{0};
    };
    struct WaitInfo {
        uint8_t pending = 0;
        int64_t estimate = 0;
        int32_t count = 0;
    };
    struct MemoryUsage {
        uint64_t total = 0;
        uint64_t in_use = 0;
    };

    static constexpr int64_t default_thresholds[4] = {209715200, 471859200, 524288000, 629145600};

    GroupResourceManager();
    ~GroupResourceManager() override;

    void set_loader_count(int32_t count) { loader_count_ = count; }
    int32_t loader_count() const { return loader_count_; }
    // Clean-up thresholds in bytes per request level.
    void set_clean_threshold(int32_t level, int64_t bytes) { thresholds_[level] = bytes; }
    void start(const std::string& path, const std::string& fallback_path, int32_t data_version);

    std::shared_ptr<Group> get_group(const std::string& name);
    std::shared_ptr<Group> find_group(const std::string& name);
    void push_current_group(const std::string& name);
    void pop_current_group();
    std::shared_ptr<Group> current_group();

    std::shared_ptr<Resource> load(const std::string& type, const std::string& file,
                                   const std::string& options) override;
    void register_resource(const std::string& type, const std::string& file, const std::string& options);
    void load_group(const std::string& name, int32_t level);
    void unload_group(const std::string& name);
    void wait(const std::string& name);
    void flush_waits(WaitInfo* info = nullptr);
    // Nothing waits or loads urgently (a loading screen's groups are in).
    bool is_idle();
    // Idle, and the background loads are done too: no request waits for the ruler's plan,
    // no job is queued and no loader works. Without the threads, idle.
    bool is_settled();
    // Waits until settled, or the deadline; whether it settled. A loader that finishes a
    // job and the ruler that finishes a plan each end the wait at once.
    bool wait_settled(std::chrono::steady_clock::time_point deadline);
    float progress();
    bool is_group_loaded(const std::string& name);

    std::shared_ptr<Resource> load_resource(const ResourceDesc& desc);
    bool is_cached(const std::string& key);
    std::shared_ptr<Resource> get_cached(const std::string& key);
    bool is_in_progress(const std::string& key);
    bool is_nested(const std::string& key);
    void mark_urgent_loader(const std::string& key);
    MemoryUsage memory_usage();
    void check_and_reload();
    void report_memory();
    void log_statistics();

    // The group state file; a failed write keeps the previous file. A player's file that
    // does not read is kept as "<name>.bad" and the groups start empty; a file of other
    // data (data_version) is left unread.
    void save_state();
    void load_state(const std::string& path, bool player_file = true);
    // Writes a group state file of the given load times and groups (the installed
    // "data/grm.dat" beside the game declares groups this way); false when it was not
    // written.
    static bool write_state_file(const std::string& path, int32_t data_version,
                                 const std::map<std::string, int64_t>& load_times,
                                 const std::vector<std::shared_ptr<Group>>& groups);
    // The ignore sets as a block of a saved game.
    void save_ignores(io::OStream& stream);
    void load_ignores(io::IStream& stream);
    // The same in two steps, so that a caller can read a whole file before applying it.
    using IgnoresBlock = std::map<std::string, std::set<std::string>>;
    static IgnoresBlock read_ignores(io::IStream& stream);
    void apply_ignores(const IgnoresBlock& block);
    // The block of a manager without ignores.
    static void write_empty_ignores(io::OStream& stream);

    // Requests as (level, group name), in table order; for tests and the memory report.
    std::vector<std::pair<int32_t, std::string>> requests();
    bool requests_changed() const { return requests_changed_; }
    int32_t change_counter() const { return change_counter_; }
    size_t normal_job_count();
    size_t urgent_job_count();
    std::map<std::string, int64_t> stored_load_times();
    void set_stored_load_time(const std::string& key, int64_t ms);
    std::vector<std::string> group_names();

private:
    static std::shared_mutex& urgent_lock();
    static std::shared_mutex& measured_times_lock();
    // Waits until woken after the wake count was wakes, interrupted or the time is up;
    // false when interrupted.
    bool sleep_interruptibly(int milliseconds, uint32_t wakes);
    uint32_t wake_count();
    void ruler_func();
    void loader_func(int32_t index);
    void rebuild_jobs(std::set<std::string>& seen);
    void clean_memory(uint64_t total, uint64_t in_use);
    // Walks the requests from the highest level down, latest first within a level.
    std::vector<std::pair<int32_t, std::shared_ptr<Group>>> copy_requests_by_priority();
    const std::string*& load_mark();

    std::map<std::string, int64_t> stored_times_;
    std::map<std::string, int64_t> measured_times_;
    std::deque<std::shared_ptr<Group>> group_stack_;
    std::shared_ptr<Group> current_group_;
    std::shared_ptr<Group> not_load_group_;
    std::map<std::string, std::shared_ptr<Resource>> cache_;
    std::map<std::string, std::shared_ptr<Group>> groups_;
    std::mutex groups_lock_;
    std::set<std::string> nested_keys_;
    std::vector<std::shared_ptr<Group>> wait_list_;
    int64_t urgent_total_ = 0;
    int64_t urgent_done_ = 0;
    std::multimap<int32_t, std::shared_ptr<Group>> requests_;
    std::string state_path_;
    std::atomic<int32_t> change_counter_{0};
    std::map<std::thread::id, std::unique_ptr<LoaderState>> loader_states_;
    std::vector<std::thread> threads_;
    std::list<Job> normal_jobs_;
    std::list<Job> urgent_jobs_;
    std::map<std::string, std::thread::id> in_progress_;
    std::atomic<bool> requests_changed_{false};
    // Set by the ruler while it turns changed requests into jobs.
    std::atomic<bool> planning_{false};
    int64_t thresholds_[4];
    int32_t loader_count_ = 4;
    std::thread::id main_thread_;
    int32_t data_version_ = 0;

    // The ruler and the loaders wait for work: a change of the requests, a loaded or
    // unloaded resource and new jobs wake them. An idle ruler looks again after
    // kIdleWaitMs (for resources that went out of use); a loader's jobs always come with a
    // wake, so an idle one only looks again after kLoaderIdleWaitMs. Waking each
    // millisecond to find nothing cost a still game more than all of its own work.
    static constexpr int kIdleWaitMs = 100;
    static constexpr int kLoaderIdleWaitMs = 1000;
    void wake_threads();
    std::atomic<bool> interrupted_{false};
    std::mutex sleep_lock_;
    std::condition_variable sleep_signal_;
    uint32_t wakes_ = 0;  // under sleep_lock_
    // A job done or a plan made, for wait_settled; a lock of its own, taken under no other.
    void note_progress();
    std::mutex settle_lock_;
    std::condition_variable settle_signal_;
    uint32_t progress_ = 0;  // under settle_lock_
};

// Log lines of the manager go to the "grm" and "resources" entries of the information
// channel; tests capture them through a sink instead.
using GrmLogSink = void (*)(const char* entry_name, const std::string& text);
void set_grm_log_sink(GrmLogSink sink);

}  // namespace kolta::resources
