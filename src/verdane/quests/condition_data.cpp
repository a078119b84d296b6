#include "verdane/quests/condition_data.h"

#include <cstdlib>
#include <map>

#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::verdane::utils {

namespace {

std::map<std::string, ConditionData>& cache() {
    static std::map<std::string, ConditionData> entries;
    return entries;
}

// Binds the key on its first read: the text goes to props at once and on every change.
const std::string& bound_text(ConditionData& data, const std::string& key,
                              const std::function<void(properties::UpdaterPtr)>& bind) {
    auto& values = data.props.parameters;
    auto found = values.find(key);
    if (found != values.end()) return found->second;
    found = values.emplace(key, std::string()).first;
    if (data.holder) {
        fw_game::NamedProperties* props = &data.props;
        bind(properties::make_property_value_updater<const std::string&>(
            [key, props](const std::string& text) { store_condition_value(key, text, *props); }));
    }
    return values.find(key)->second;
}

}  // namespace

ConditionData& get_condition_data(const std::string& path, const std::string& property_manager_id) {
    ProfileBlock profile("utils::get_condition_data");
    auto [entry, added] = cache().try_emplace(path);
    if (added && fw::property_manager(property_manager_id))
        entry->second.holder = std::make_shared<fw::FwPropertyHolder>(path, property_manager_id);
    return entry->second;
}

std::string get_condition_string(ConditionData& data, const std::string& key, const std::string& fallback) {
    return bound_text(data, key, [&](properties::UpdaterPtr updater) { data.holder->value(key, fallback, updater); });
}

int get_condition_int(ConditionData& data, const std::string& key, int fallback) {
    const std::string& text =
        bound_text(data, key, [&](properties::UpdaterPtr updater) { data.holder->int_value(key, fallback, updater); });
    return std::atoi(text.c_str());
}

bool get_condition_bool(ConditionData& data, const std::string& key, bool fallback) {
    const std::string& text =
        bound_text(data, key, [&](properties::UpdaterPtr updater) { data.holder->bool_value(key, fallback, updater); });
    return text == "true";
}

void store_condition_value(const std::string& key, const std::string& text, fw_game::NamedProperties& props) {
    props.parameters[key] = text;
}

void clear_condition_data() { cache().clear(); }

}  // namespace kolta::verdane::utils
