#include "properties/property_names.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace kolta::properties {

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>()(name); }
};

struct NameTable {
    std::mutex lock;
    // Nodes of an unordered set never move, so references to its names stay valid.
    std::unordered_set<std::string, NameHash, std::equal_to<>> names;
};

NameTable& name_table() {
    static NameTable* table = new NameTable();  // never destroyed: names outlive static sets
    return *table;
}

}  // namespace

const std::string& shared_property_name(std::string_view name) {
    NameTable& table = name_table();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto it = table.names.find(name);
    if (it != table.names.end()) return *it;
    return *table.names.emplace(name).first;
}

}  // namespace kolta::properties
