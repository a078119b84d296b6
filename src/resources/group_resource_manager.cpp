#include "resources/group_resource_manager.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <shared_mutex>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

#include "kolta/log_channels.h"
#include "platform/threads.h"

namespace kolta::resources {

namespace {
using SharedLock = std::shared_lock<std::shared_mutex>;
using UniqueLock = std::unique_lock<std::shared_mutex>;

std::shared_mutex gRequestsLock;
std::shared_mutex gLoaderStatesLock;
std::shared_mutex gNormalJobsLock;
std::shared_mutex gUrgentLock;
std::shared_mutex gCacheLock;
std::shared_mutex gInProgressLock;
std::shared_mutex gNestedKeysLock;
std::shared_mutex gMeasuredTimesLock;

std::atomic<GrmLogSink> gLogSink{nullptr};

void grm_log(const char* entry_name, const std::string& text) {
    if (GrmLogSink sink = gLogSink.load()) sink(entry_name, text);
    else kolta::channels::information().stream_named(entry_name) << text;
}

// A stored load time of 0, or none, counts one millisecond.
int64_t counted_time(const std::map<std::string, int64_t>& times, const std::string& key) {
    auto found = times.find(key);
    return found == times.end() || found->second == 0 ? 1 : found->second;
}

std::string class_name(const Resource& resource) {
    const char* mangled = typeid(resource).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// The key being loaded on this thread, per manager: loads made meanwhile are nested.
thread_local std::unordered_map<const void*, const std::string*> tLoadMarks;

const std::string kNotLoadGroup = "#not_load#";
}  // namespace

void set_grm_log_sink(GrmLogSink sink) { gLogSink = sink; }

GroupResourceManager::GroupResourceManager() {
    std::copy(std::begin(default_thresholds), std::end(default_thresholds), thresholds_);
    // Registered by start, after the state file is read.
    not_load_group_ = std::make_shared<Group>(kNotLoadGroup);
}

GroupResourceManager::~GroupResourceManager() {
    report_memory();
    tLoadMarks.erase(this);
}

const std::string*& GroupResourceManager::load_mark() { return tLoadMarks[this]; }

void GroupResourceManager::start(const std::string& path, const std::string& fallback_path, int32_t data_version) {
    main_thread_ = std::this_thread::get_id();
    data_version_ = data_version;
    state_path_ = path;
    load_state(path);
    if (!fallback_path.empty() && group_names().empty()) load_state(fallback_path, false);
    interrupted_ = false;
    // The ruler reads the group of resources never loaded from its first look on.
    not_load_group_ = get_group(kNotLoadGroup);
    not_load_group_->clear_resources();
    threads_.emplace_back([this] {
        platform::lower_thread_priority();
        ruler_func();
    });
    for (int32_t i = 0; i < loader_count_; ++i)
        threads_.emplace_back([this, i] {
            platform::lower_thread_priority();
            loader_func(i);
        });
    push_current_group("");
    load_group(kNotLoadGroup, 0);
}

std::shared_ptr<Group> GroupResourceManager::get_group(const std::string& name) {
    std::lock_guard<std::mutex> guard(groups_lock_);
    auto& group = groups_[name];
    if (!group) group = std::make_shared<Group>(name);
    return group;
}

std::shared_ptr<Group> GroupResourceManager::find_group(const std::string& name) {
    std::lock_guard<std::mutex> guard(groups_lock_);
    auto found = groups_.find(name);
    return found == groups_.end() ? nullptr : found->second;
}

std::vector<std::string> GroupResourceManager::group_names() {
    std::lock_guard<std::mutex> guard(groups_lock_);
    std::vector<std::string> names;
    for (const auto& [name, group] : groups_) names.push_back(name);
    return names;
}

void GroupResourceManager::push_current_group(const std::string& name) {
    group_stack_.push_back(get_group(name));
    current_group_ = group_stack_.back();
}

void GroupResourceManager::pop_current_group() {
    if (!group_stack_.empty()) group_stack_.pop_back();
    current_group_ = group_stack_.empty() ? nullptr : group_stack_.back();
}

std::shared_ptr<Group> GroupResourceManager::current_group() { return current_group_; }

std::shared_ptr<Resource> GroupResourceManager::load(const std::string& type, const std::string& file,
                                                     const std::string& options) {
    const ResourceDesc desc(type, file, options);
    if (load_mark()) {
        UniqueLock guard(gNestedKeysLock);
        nested_keys_.insert(desc.key);
    } else if (auto group = current_group_) {
        group->add_resource(type, file, options);
    }
    if (not_load_group_) not_load_group_->add_resource(type, file, options);
    return load_resource(desc);
}

void GroupResourceManager::register_resource(const std::string& type, const std::string& file,
                                             const std::string& options) {
    if (current_group_) current_group_->add_ignore(type, file, options);
}

void GroupResourceManager::load_group(const std::string& name, int32_t level) {
    auto group = get_group(name);
    std::ostringstream line;
    line << (level != 0 ? "load: " : "unload: ") << name << ", " << group->resource_count();
    grm_log("grm", line.str());
    UniqueLock guard(gRequestsLock);
    for (auto it = requests_.begin(); it != requests_.end(); ++it) {
        if (it->second->name() != name) continue;
        if (it->first == level) return;
        requests_.erase(it);
        break;
    }
    requests_.emplace(level, group);
    requests_changed_ = true;
    wake_threads();
}

void GroupResourceManager::unload_group(const std::string& name) {
    load_group(name, 0);
    ++change_counter_;
    wake_threads();
}

void GroupResourceManager::wait(const std::string& name) {
    auto group = get_group(name);
    std::ostringstream line;
    line << "wait: " << name << ", " << group->resource_count();
    grm_log("grm", line.str());
    wait_list_.push_back(group);
}

void GroupResourceManager::flush_waits(WaitInfo* info) {
    int32_t count = 0;
    UniqueLock urgent(gUrgentLock);
    urgent_total_ = 0;
    urgent_done_ = 0;
    std::set<std::string> met;
    for (const auto& group : wait_list_) {
        for (const ResourceDesc& desc : group->resources()) {
            if (group->is_ignored(desc.key)) continue;
            if (!met.insert(desc.key).second) continue;
            if (is_cached(desc.key)) continue;
            urgent_jobs_.push_back(Job{desc, 3});
            auto stored = stored_times_.try_emplace(desc.key, 0).first;
            urgent_total_ += stored->second == 0 ? 1 : stored->second;
            ++count;
        }
    }
    for (const auto& group : wait_list_) load_group(group->name(), 3);
    wait_list_.clear();
    wake_threads();
    if (info) {
        if (!urgent_jobs_.empty()) {
            info->pending = 1;
            info->estimate = int64_t(uint64_t(urgent_total_) / uint64_t(std::max(loader_count_, 1)));
            info->count = count;
        } else {
            *info = WaitInfo{};
        }
    }
}

bool GroupResourceManager::is_idle() {
    {
        SharedLock urgent(gUrgentLock);
        if (!wait_list_.empty() || !urgent_jobs_.empty()) return false;
    }
    SharedLock states(gLoaderStatesLock);
    for (const auto& [id, state] : loader_states_)
        if (state->urgent) return false;
    return true;
}

bool GroupResourceManager::is_settled() {
    if (!is_idle()) return false;
    if (threads_.empty()) return true;
    // In this order: the ruler marks its plan before it takes the change, and a loader is
    // busy before the job it takes leaves the queue.
    if (requests_changed_ || planning_) return false;
    {
        SharedLock jobs(gNormalJobsLock);
        if (!normal_jobs_.empty()) return false;
    }
    SharedLock states(gLoaderStatesLock);
    for (const auto& [id, state] : loader_states_)
        if (state->busy) return false;
    return true;
}

bool GroupResourceManager::wait_settled(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        uint32_t seen;
        {
            std::lock_guard<std::mutex> guard(settle_lock_);
            seen = progress_;
        }
        if (is_settled()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        // A change that comes without a note (a job queued meanwhile) is seen within a
        // millisecond all the same.
        std::unique_lock<std::mutex> guard(settle_lock_);
        settle_signal_.wait_until(guard, std::min(deadline, now + std::chrono::milliseconds(1)),
                                  [&] { return progress_ != seen; });
    }
}

void GroupResourceManager::note_progress() {
    {
        std::lock_guard<std::mutex> guard(settle_lock_);
        ++progress_;
    }
    settle_signal_.notify_all();
}

float GroupResourceManager::progress() {
    SharedLock urgent(gUrgentLock);
    if (urgent_total_ == 0) return 1.0f;
    return float(urgent_done_) / float(urgent_total_);
}

bool GroupResourceManager::is_group_loaded(const std::string& name) {
    auto group = find_group(name);
    if (!group) return false;
    for (const ResourceDesc& desc : group->resources())
        if (!group->is_ignored(desc.key) && !is_cached(desc.key)) return false;
    return true;
}

std::shared_ptr<Resource> GroupResourceManager::load_resource(const ResourceDesc& desc) {
    {
        SharedLock cache(gCacheLock);
        auto found = cache_.find(desc.key);
        if (found != cache_.end()) return found->second;
    }
    {
        UniqueLock progress(gInProgressLock);
        in_progress_[desc.key] = std::this_thread::get_id();
    }
    // The mark and the in-progress entry are undone however the load ends, so a failed load
    // never leaves the resource looking busy.
    const std::string*& mark = load_mark();
    const std::string* saved_mark = mark;
    mark = &desc.key;
    struct Cleanup {
        const std::string*& mark;
        const std::string* saved;
        const std::string& key;
        std::map<std::string, std::thread::id>& in_progress;
        ~Cleanup() {
            mark = saved;
            UniqueLock progress(gInProgressLock);
            in_progress.erase(key);
        }
    } cleanup{mark, saved_mark, desc.key, in_progress_};

    const auto started = std::chrono::steady_clock::now();
    std::shared_ptr<Resource> resource = do_load(desc.type, desc.file, desc.options);
    const int64_t elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started).count();
    {
        UniqueLock cache(gCacheLock);
        auto [it, inserted] = cache_.try_emplace(desc.key, resource);
        if (inserted) ++change_counter_;
        else resource = it->second;
    }
    wake_threads();
    {
        UniqueLock times(gMeasuredTimesLock);
        measured_times_[desc.key] = elapsed;
    }
    return resource;
}

bool GroupResourceManager::is_cached(const std::string& key) {
    SharedLock cache(gCacheLock);
    return cache_.count(key) != 0;
}

std::shared_ptr<Resource> GroupResourceManager::get_cached(const std::string& key) {
    SharedLock cache(gCacheLock);
    auto found = cache_.find(key);
    return found == cache_.end() ? nullptr : found->second;
}

bool GroupResourceManager::is_in_progress(const std::string& key) {
    SharedLock progress(gInProgressLock);
    return in_progress_.count(key) != 0;
}

bool GroupResourceManager::is_nested(const std::string& key) {
    SharedLock nested(gNestedKeysLock);
    return nested_keys_.count(key) != 0;
}

void GroupResourceManager::mark_urgent_loader(const std::string& key) {
    SharedLock progress(gInProgressLock);
    auto found = in_progress_.find(key);
    if (found == in_progress_.end() || found->second == main_thread_) return;
    SharedLock states(gLoaderStatesLock);
    // Only loader threads clear their urgent flag, so only they are marked: another worker
    // marked urgent would keep the loading screen waiting for ever.
    auto state = loader_states_.find(found->second);
    if (state != loader_states_.end()) state->second->urgent = 1;
}

GroupResourceManager::MemoryUsage GroupResourceManager::memory_usage() {
    MemoryUsage usage;
    SharedLock cache(gCacheLock);
    for (const auto& [key, resource] : cache_) {
        if (!resource) continue;
        const uint64_t size = resource->memory_size();
        usage.total += size;
        if (resource->is_data_used() || resource.use_count() > 1) usage.in_use += size;
    }
    return usage;
}

bool GroupResourceManager::sleep_interruptibly(int milliseconds, uint32_t wakes) {
    std::unique_lock<std::mutex> guard(sleep_lock_);
    sleep_signal_.wait_for(guard, std::chrono::milliseconds(milliseconds),
                           [&] { return interrupted_.load() || wakes_ != wakes; });
    return !interrupted_;
}

uint32_t GroupResourceManager::wake_count() {
    std::lock_guard<std::mutex> guard(sleep_lock_);
    return wakes_;
}

void GroupResourceManager::wake_threads() {
    std::lock_guard<std::mutex> guard(sleep_lock_);
    ++wakes_;
    sleep_signal_.notify_all();
}

std::vector<std::pair<int32_t, std::shared_ptr<Group>>> GroupResourceManager::copy_requests_by_priority() {
    std::vector<std::pair<int32_t, std::shared_ptr<Group>>> copy;
    SharedLock requests(gRequestsLock);
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) copy.emplace_back(it->first, it->second);
    return copy;
}

void GroupResourceManager::rebuild_jobs(std::set<std::string>& seen) {
    requests_changed_ = false;
    seen.clear();
    {
        UniqueLock jobs(gNormalJobsLock);
        normal_jobs_.clear();
    }
    for (const auto& [level, group] : copy_requests_by_priority()) {
        if (level == 0) continue;
        for (const ResourceDesc& desc : group->resources()) {
            if (group->is_ignored(desc.key) || !seen.insert(desc.key).second) continue;
            if (is_cached(desc.key) || is_in_progress(desc.key)) continue;
            UniqueLock jobs(gNormalJobsLock);
            normal_jobs_.push_back(Job{desc, level});
        }
    }
    wake_threads();
}

void GroupResourceManager::clean_memory(uint64_t total, uint64_t in_use) {
    std::set<std::string> candidates[4];
    std::set<std::string> considered;
    for (const auto& [level, group] : copy_requests_by_priority()) {
        const bool not_load = group == not_load_group_;
        if ((level < 1 || level > 3) && !not_load) continue;
        const int32_t slot = std::clamp(level, 0, 3);
        for (const ResourceDesc& desc : group->resources()) {
            if (group->is_ignored(desc.key) || !considered.insert(desc.key).second) continue;
            if (total > uint64_t(thresholds_[slot]) && is_cached(desc.key)) candidates[slot].insert(desc.key);
        }
    }
    for (int32_t level = 0; level < 4 && total != in_use; ++level) {
        if (total <= uint64_t(thresholds_[level])) continue;
        for (const std::string& key : candidates[level]) {
            std::shared_ptr<Resource> freed;
            {
                UniqueLock cache(gCacheLock);
                auto found = cache_.find(key);
                if (found == cache_.end() || found->second.use_count() != 1 || found->second->is_data_used())
                    continue;
                total -= found->second->memory_size();
                freed = std::move(found->second);
                cache_.erase(found);
            }
            freed.reset();  // destroyed outside the lock
            if (total < uint64_t(thresholds_[level]) || total == in_use) break;
        }
    }
}

void GroupResourceManager::ruler_func() {
    std::set<std::string> seen;
    int32_t seen_counter = 0;
    while (!interrupted_) {
        const uint32_t wakes = wake_count();
        if (requests_changed_) {
            planning_ = true;
            rebuild_jobs(seen);
            planning_ = false;
            note_progress();
        }
        if (change_counter_ != seen_counter) {
            const MemoryUsage usage = memory_usage();
            if (usage.total != usage.in_use) {
                seen_counter = change_counter_;
                clean_memory(usage.total, usage.in_use);
            }
        }
        if (!sleep_interruptibly(kIdleWaitMs, wakes)) break;
    }
}

void GroupResourceManager::loader_func(int32_t) {
    LoaderState* state;
    {
        UniqueLock states(gLoaderStatesLock);
        auto& entry = loader_states_[std::this_thread::get_id()];
        entry = std::make_unique<LoaderState>();
        state = entry.get();
    }
    while (!interrupted_) {
        const uint32_t wakes = wake_count();
        state->busy = 0;
        state->urgent = 0;
        Job job;
        {
            UniqueLock urgent(gUrgentLock);
            if (!urgent_jobs_.empty()) {
                state->urgent = 1;
                state->busy = 1;
                job = std::move(urgent_jobs_.front());
                urgent_jobs_.pop_front();
                urgent_done_ += counted_time(stored_times_, job.desc.key);
            }
        }
        if (!state->busy) {
            UniqueLock jobs(gNormalJobsLock);
            if (!normal_jobs_.empty()) {
                state->busy = 1;
                job = std::move(normal_jobs_.front());
                normal_jobs_.pop_front();
            }
        }
        // A job taken from a queue is worth a look at the next one at once, even when it
        // turns out loaded or in progress already.
        const bool took_job = state->busy != 0;
        if (state->busy && is_cached(job.desc.key)) {
            state->busy = 0;
        } else if (state->busy && is_in_progress(job.desc.key)) {
            if (state->urgent) mark_urgent_loader(job.desc.key);
            state->busy = 0;
        }
        if (state->busy) {
            // A job that fails (a type without a loader, a loader that throws) is logged and
            // dropped; the thread goes on with the next one.
            try {
                load_resource(job.desc);
            } catch (const std::exception& e) {
                grm_log("grm", "load failed: " + job.desc.key + ": " + e.what());
            } catch (const std::string& message) {
                grm_log("grm", "load failed: " + job.desc.key + ": " + message);
            } catch (...) {
                grm_log("grm", "load failed: " + job.desc.key);
            }
            state->busy = 0;
            state->urgent = 0;
            note_progress();
        } else if (!took_job && !sleep_interruptibly(kLoaderIdleWaitMs, wakes)) {
            break;
        }
    }
    state->busy = 0;
    state->urgent = 0;
}

void GroupResourceManager::check_and_reload() {
    {
        UniqueLock cache(gCacheLock);
        for (auto it = cache_.begin(); it != cache_.end();)
            it = it->second && it->second->is_empty() ? cache_.erase(it) : std::next(it);
    }
    std::map<std::string, std::shared_ptr<Resource>> copy;
    {
        SharedLock cache(gCacheLock);
        copy = cache_;
    }
    const std::string*& mark = load_mark();
    for (const auto& [key, resource] : copy) {
        mark = &key;
        if (resource) resource->reload_if_changed();
    }
    mark = nullptr;
}

void GroupResourceManager::report_memory() {
    while (!group_stack_.empty()) pop_current_group();
    interrupted_ = true;
    {
        std::lock_guard<std::mutex> guard(sleep_lock_);
        sleep_signal_.notify_all();
    }
    for (std::thread& thread : threads_)
        if (thread.joinable()) thread.join();
    threads_.clear();
    {
        UniqueLock states(gLoaderStatesLock);
        loader_states_.clear();
    }
    current_group_.reset();
    {
        std::lock_guard<std::mutex> guard(groups_lock_);
        groups_.clear();
    }
    {
        UniqueLock requests(gRequestsLock);
        requests_.clear();
    }
    std::map<std::string, uint64_t> per_class;
    {
        SharedLock cache(gCacheLock);
        for (const auto& [key, resource] : cache_) {
            if (!resource) continue;
            per_class[class_name(*resource)] += resource->memory_size();
            if (is_nested(key) || resource->is_empty()) continue;
            if (resource->is_data_used()) {
                std::ostringstream line;
                line << resource->file() << " data still using, size: " << resource->memory_size();
                grm_log("resources", line.str());
            }
            if (resource.use_count() > 1) {
                std::ostringstream line;
                line << resource->file() << " ref counter: " << resource.use_count()
                     << ", size: " << resource->memory_size();
                grm_log("resources", line.str());
            }
        }
    }
    for (const auto& [name, total] : per_class) {
        std::ostringstream line;
        line << name << ":" << total;
        grm_log("resources", line.str());
    }
    UniqueLock cache(gCacheLock);
    cache_.clear();
}

void GroupResourceManager::log_statistics() {
    std::vector<std::shared_ptr<Group>> groups;
    {
        std::lock_guard<std::mutex> guard(groups_lock_);
        for (const auto& [name, group] : groups_)
            if (name != kNotLoadGroup) groups.push_back(group);
    }
    for (const auto& group : groups) {
        grm_log("grm", group->name());
        for (const ResourceDesc& desc : group->resources()) {
            auto resource = get_cached(desc.key);
            if (resource && resource->is_empty()) continue;
            std::ostringstream line;
            line << "  " << desc.type << ": " << desc.file << ", delay:" << group->delay(desc.key)
                 << ", load_time: " << counted_time(stored_times_, desc.key);
            if (resource && resource->memory_size() != 0) line << ", mem: " << resource->memory_size();
            grm_log("grm", line.str());
        }
    }
}

std::vector<std::pair<int32_t, std::string>> GroupResourceManager::requests() {
    std::vector<std::pair<int32_t, std::string>> result;
    SharedLock requests(gRequestsLock);
    for (const auto& [level, group] : requests_) result.emplace_back(level, group->name());
    return result;
}

size_t GroupResourceManager::normal_job_count() {
    SharedLock jobs(gNormalJobsLock);
    return normal_jobs_.size();
}

size_t GroupResourceManager::urgent_job_count() {
    SharedLock urgent(gUrgentLock);
    return urgent_jobs_.size();
}

std::map<std::string, int64_t> GroupResourceManager::stored_load_times() {
    SharedLock urgent(gUrgentLock);
    return stored_times_;
}

void GroupResourceManager::set_stored_load_time(const std::string& key, int64_t ms) {
    UniqueLock urgent(gUrgentLock);
    stored_times_[key] = ms;
}

std::shared_mutex& GroupResourceManager::urgent_lock() { return gUrgentLock; }
std::shared_mutex& GroupResourceManager::measured_times_lock() { return gMeasuredTimesLock; }

}  // namespace kolta::resources
