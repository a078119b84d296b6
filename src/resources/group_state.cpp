// The group state file "grm.dat" and the ignore block of saved games.
#include <shared_mutex>

#include "kolta/file_paths.h"
#include "kolta/io/fstream.h"
#include "kolta/io/io_version.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "platform/file_io.h"
#include "resources/group_resource_manager.h"

namespace kolta::resources {

namespace {
constexpr uint32_t kFailureMask = 13;  // bad, failed or incomplete reads throw
const char* const kIgnoresEnd = "@#save_ignores_end#@";

void write_ms(io::OStream& s, int64_t ms) { s.write(&ms, 8); }

int64_t read_ms(io::IStream& s) {
    int64_t ms = 0;
    s.read_checked(&ms, 8);
    return ms;
}

std::string read_text(io::IStream& s) {
    std::string text;
    io::read_string(s, text);
    return text;
}

// Counts come from files: a negative one ends the reading (a huge one ends it when the
// stream runs out, without allocating ahead).
int32_t read_count(io::IStream& s) {
    int32_t count = 0;
    s >> count;
    if (count < 0) s.set_state(io::Stream::failbit);
    return count;
}

void write_times(io::OStream& s, const std::map<std::string, int64_t>& times) {
    s << int32_t(times.size());
    for (const auto& [key, ms] : times) {
        io::write_string(s, key);
        write_ms(s, ms);
    }
}

void read_times(io::IStream& s, std::map<std::string, int64_t>& times) {
    const int32_t count = read_count(s);
    for (int32_t i = 0; i < count; ++i) {
        std::string key = read_text(s);
        const int64_t ms = read_ms(s);
        times[std::move(key)] = ms;
    }
}
}  // namespace

void Group::write(io::OStream& s) const {
    s << int32_t(1);
    io::write_string(s, name_);
    const std::vector<ResourceDesc> descs = resources();
    s << int32_t(descs.size());
    for (const ResourceDesc& desc : descs) {
        s << int32_t(0);
        io::write_string(s, desc.type);
        io::write_string(s, desc.file);
        io::write_string(s, desc.options);
    }
    write_times(s, delays());
}

std::shared_ptr<Group> Group::read(io::IStream& s) {
    const int32_t version = io::check_io_version(s, "grm_group", 1);
    auto group = std::make_shared<Group>(read_text(s));
    std::vector<ResourceDesc> descs;
    const int32_t count = read_count(s);
    for (int32_t i = 0; i < count; ++i) {
        io::check_io_version(s, "grm_group_resource_desc", 0);
        std::string type = read_text(s);
        std::string file = read_text(s);
        std::string options = read_text(s);
        descs.emplace_back(std::move(type), std::move(file), std::move(options));
    }
    std::map<std::string, int64_t> delays;
    if (version > 0) read_times(s, delays);
    group->set_recorded(descs, delays);
    return group;
}

void Group::write_ignores(io::OStream& s) const {
    std::lock_guard<std::mutex> guard(lock_i_);
    s << int32_t(0) << int32_t(ignores_.size());
    for (const std::string& key : ignores_) io::write_string(s, key);
}

void Group::read_ignores(io::IStream& s) { set_ignores(read_ignore_keys(s)); }

std::set<std::string> Group::read_ignore_keys(io::IStream& s) {
    io::check_io_version(s, "group_ignores", 0);
    std::set<std::string> keys;
    const int32_t count = read_count(s);
    for (int32_t i = 0; i < count && s.good(); ++i) keys.insert(read_text(s));
    return keys;
}

void GroupResourceManager::save_state() {
    if (not_load_group_) not_load_group_->clear_resources();
    if (state_path_.empty()) return;
    {
        std::unique_lock<std::shared_mutex> urgent(urgent_lock());
        std::unique_lock<std::shared_mutex> times(measured_times_lock());
        for (const auto& [key, ms] : measured_times_) stored_times_[key] = ms;
    }
    const std::map<std::string, int64_t> stored = stored_load_times();
    std::vector<std::shared_ptr<Group>> groups;
    {
        std::lock_guard<std::mutex> guard(groups_lock_);
        for (const auto& [name, group] : groups_) groups.push_back(group);
    }
    (void)write_state_file(state_path_, data_version_, stored, groups);
}

bool GroupResourceManager::write_state_file(const std::string& path, int32_t data_version,
                                            const std::map<std::string, int64_t>& load_times,
                                            const std::vector<std::shared_ptr<Group>>& groups) {
    return write_player_file(path, [&](io::OStream& out) {
        out.exceptions(kFailureMask);
        out << int32_t(1) << data_version;
        write_times(out, load_times);
        out << int32_t(groups.size());
        for (const auto& group : groups) {
            io::write_string(out, group->name());
            group->write(out);
        }
    });
}

void GroupResourceManager::load_state(const std::string& path, bool player_file) {
    if (path.empty()) return;
    std::map<std::string, int64_t> times;
    std::map<std::string, std::shared_ptr<Group>> groups;
    bool current = false;
    const auto read = [&] {
        io::IFStream in(path, 0, kFailureMask);
        const int32_t version = io::check_io_version(in, "grm_version", 1);
        int32_t data_version = 0;
        if (version > 0) in >> data_version;
        // A state of other data is stale, not damaged: it is replaced at the next save.
        if (data_version != data_version_) return true;
        current = true;
        read_times(in, times);
        const int32_t count = read_count(in);
        for (int32_t i = 0; i < count; ++i) {
            std::string name = read_text(in);
            groups[name] = Group::read(in);
        }
        return true;
    };
    if (!platform::file_exists(path)) {
        // No state file yet is the normal first start: one quiet line.
        channels::io_information().stream() << "No group state at " << path << '\n';
        return;
    }
    // What was read before a failure stays.
    if (player_file) {
        (void)read_player_file(path, read, "what was read before the damage is kept");
    } else {
        try {
            (void)read();
        } catch (const std::exception& error) {
            channels::error().stream() << path << " does not read (" << error.what() << ")\n";
        }
    }
    if (!current) return;
    {
        std::unique_lock<std::shared_mutex> urgent(urgent_lock());
        stored_times_ = std::move(times);
    }
    std::lock_guard<std::mutex> guard(groups_lock_);
    groups_ = std::move(groups);
}

void GroupResourceManager::save_ignores(io::OStream& s) {
    s << int32_t(0);
    std::vector<std::shared_ptr<Group>> groups;
    {
        std::lock_guard<std::mutex> guard(groups_lock_);
        for (const auto& [name, group] : groups_) groups.push_back(group);
    }
    for (const auto& group : groups) {
        if (!group->has_ignores()) continue;
        io::write_string(s, group->name());
        group->write_ignores(s);
    }
    io::write_string(s, kIgnoresEnd);
}

void GroupResourceManager::load_ignores(io::IStream& s) { apply_ignores(read_ignores(s)); }

GroupResourceManager::IgnoresBlock GroupResourceManager::read_ignores(io::IStream& s) {
    io::check_io_version(s, "grm_ignores", 0);
    IgnoresBlock block;
    for (;;) {
        std::string name = read_text(s);
        // A stream without failure exceptions must not loop on an incomplete block.
        if (!s.good()) throw io::Failure("incomplete ignore block");
        if (name == kIgnoresEnd) break;
        block[name] = Group::read_ignore_keys(s);
    }
    return block;
}

void GroupResourceManager::apply_ignores(const IgnoresBlock& block) {
    {
        std::lock_guard<std::mutex> guard(groups_lock_);
        for (const auto& [name, group] : groups_) group->clear_ignores();
    }
    for (const auto& [name, keys] : block) get_group(name)->set_ignores(keys);
}

void GroupResourceManager::write_empty_ignores(io::OStream& s) {
    s << int32_t(0);
    io::write_string(s, kIgnoresEnd);
}

}  // namespace kolta::resources
