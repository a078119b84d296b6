// The group state file "grm.dat" and the ignore block of saved games.
#include <cstdio>
#include <filesystem>
#include <shared_mutex>

#include "kolta/file_paths.h"
#include "kolta/io/fstream.h"
#include "kolta/io/io_version.h"
#include "kolta/log_channels.h"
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
    create_directories(state_path_);
    // Written beside the old file and renamed over it: a failed write never leaves a
    // truncated state file behind.
    const std::string temp_path = state_path_ + ".tmp";
    try {
        io::OFStream out(temp_path, mode::trunc, kFailureMask);
        out << int32_t(1) << data_version_;
        {
            std::unique_lock<std::shared_mutex> urgent(urgent_lock());
            std::unique_lock<std::shared_mutex> times(measured_times_lock());
            for (const auto& [key, ms] : measured_times_) stored_times_[key] = ms;
        }
        const std::map<std::string, int64_t> stored = stored_load_times();
        write_times(out, stored);
        std::vector<std::shared_ptr<Group>> groups;
        {
            std::lock_guard<std::mutex> guard(groups_lock_);
            for (const auto& [name, group] : groups_) groups.push_back(group);
        }
        out << int32_t(groups.size());
        for (const auto& group : groups) {
            io::write_string(out, group->name());
            group->write(out);
        }
        out.close();
        if (!out.good()) throw io::Failure("grm.dat not written");
    } catch (const std::exception& e) {
        std::remove(temp_path.c_str());
        channels::error().stream() << "Cannot save " << state_path_ << ": " << e.what() << '\n';
        return;
    }
    std::error_code error;
    std::filesystem::rename(temp_path, state_path_, error);
    if (error) {
        std::remove(temp_path.c_str());
        channels::error().stream() << "Cannot save " << state_path_ << ": " << error.message() << '\n';
    }
}

void GroupResourceManager::load_state(const std::string& path) {
    if (path.empty()) return;
    try {
        // No state file yet is the normal first start: one quiet line, no failure report.
        io::IFStream in(path, 0, 0);
        if (!in.is_open()) {
            channels::io_information().stream() << "No group state at " << path << '\n';
            return;
        }
        in.exceptions(kFailureMask);
        const int32_t version = io::check_io_version(in, "grm_version", 1);
        int32_t data_version = 0;
        if (version > 0) in >> data_version;
        if (data_version != data_version_) return;
        {
            // Entries read before a failure stay.
            std::unique_lock<std::shared_mutex> urgent(urgent_lock());
            stored_times_.clear();
            read_times(in, stored_times_);
        }
        {
            std::lock_guard<std::mutex> guard(groups_lock_);
            groups_.clear();
        }
        const int32_t count = read_count(in);
        for (int32_t i = 0; i < count; ++i) {
            std::string name = read_text(in);
            std::shared_ptr<Group> group = Group::read(in);
            std::lock_guard<std::mutex> guard(groups_lock_);
            groups_[name] = std::move(group);
        }
    } catch (const std::exception&) {
        // A missing, short, damaged or newer file leaves what was read before the failure.
    }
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
