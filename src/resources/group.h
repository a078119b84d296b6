#pragma once
// Named resource groups: which resources a screen or scene asked for, how late, and which
// of them the player's progress makes it ignore.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "resources/group_timer.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::resources {

// "<type>_f?_<file>_o?_<options>", without escaping; compared bytewise.
std::string resource_key(const std::string& type, const std::string& file, const std::string& options);

struct ResourceDesc {
    ResourceDesc() = default;
    ResourceDesc(std::string type, std::string file, std::string options);

    std::string type;
    std::string file;
    std::string options;
    std::string key;
};

class Group {
public:
    explicit Group(std::string name);

    const std::string& name() const { return name_; }

    void add_resource(const std::string& type, const std::string& file, const std::string& options);
    // Milliseconds after the group's timer started that the key was first needed;
    // 3,600,000 for a key never recorded.
    int64_t delay(const std::string& key) const;
    void clear_resources();
    // A copy, ordered by key; walk it without holding the group's lock.
    std::vector<ResourceDesc> resources() const;
    size_t resource_count() const;
    std::map<std::string, int64_t> delays() const;
    // Replaces the recorded resources and delays (the state file's reader).
    void set_recorded(const std::vector<ResourceDesc>& resources, const std::map<std::string, int64_t>& delays);

    bool is_ignored(const std::string& key) const;
    bool has_ignores() const;
    void add_ignore(const std::string& type, const std::string& file, const std::string& options);
    void clear_ignores();
    std::set<std::string> ignores() const;
    void set_ignores(std::set<std::string> ignores);

    void restart_timer();

    // The "grm_group" block of the state file; read makes a new group of the stored name.
    void write(io::OStream& stream) const;
    static std::shared_ptr<Group> read(io::IStream& stream);
    // The "group_ignores" block of a saved game; reading replaces the ignore set.
    void write_ignores(io::OStream& stream) const;
    void read_ignores(io::IStream& stream);
    static std::set<std::string> read_ignore_keys(io::IStream& stream);

private:
    std::string name_;
    std::map<std::string, ResourceDesc> resources_;
    std::map<std::string, int64_t> delays_;
    std::set<std::string> ignores_;
    GroupTimer timer_;
    mutable std::mutex lock_r_;
    mutable std::mutex lock_i_;
};

}  // namespace kolta::resources
