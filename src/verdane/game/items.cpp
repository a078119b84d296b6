#include "verdane/game/items.h"

#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::verdane {

namespace {

// A key of the common database; the fallback without one.
int common_int(const std::string& path, const char* name, int fallback) {
    if (!fw::property_manager(fw::common_property_manager_id)) return fallback;
    return fw::FwPropertyHolder(path, fw::common_property_manager_id).int_value(name, fallback);
}

}  // namespace

bool InventoryItem::hit_test(const PointI& p) const {
    return distance(to_float(p), position_) < static_cast<float>(size_);
}

DroppedBugItem::DroppedBugItem(const std::string& name, const std::string& location) : name_(name), location_(location) {
    set_size(common_int("root/dropped_bug_items/" + name, "size", 20));
}

QuestItem::QuestItem(const std::string& name, const std::string& location) : name_(name), location_(location) {
    set_size(common_int("root/game/dropped_bug_quest_items/" + name, "radius", 20));
}

void DroppedItem::set_name(const std::string& name) {
    name_ = name;
    amount_ = common_int("root/dropped_items/" + name, "amount", 0);
    set_size(20);
}

}  // namespace kolta::verdane
