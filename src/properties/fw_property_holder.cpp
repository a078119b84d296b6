#include "properties/fw_property_holder.h"

#include "kolta/exception.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw {

namespace {

properties::PropertyManager* registered_manager(const std::string& id) {
    properties::PropertyManager* manager = property_manager(id);
    if (!manager) {
        const std::string message = "no property manager is registered as " + id;
        kolta::throw_logic_error(KOLTA_HERE, message.c_str());
    }
    return manager;
}

}  // namespace

FwPropertyHolder::FwPropertyHolder(const std::string& path, bool common)
    : FwPropertyHolder(path, std::string(common ? common_property_manager_id : lang_property_manager_id)) {}

FwPropertyHolder::FwPropertyHolder(const std::string& path, const std::string& manager_id)
    : PropertyHolder(registered_manager(manager_id), path), manager_id_(manager_id) {}

FwPropertyHolder::FwPropertyHolder(properties::PropertyHolder* origin, properties::Properties* set,
                                   const std::string& manager_id)
    : PropertyHolder(registered_manager(manager_id), origin, set), manager_id_(manager_id) {}

void FwPropertyHolder::prepare(const std::string& name) {
    if (manager_id_ == common_property_manager_id) {
        move_property_to_manager(path(), name, true);
    } else if (manager_id_ == lang_property_manager_id) {
        move_property_to_manager(path(), name, false);
    }
}

math::Point2<int> FwPropertyHolder::point_value(const std::string& name,
                                                const math::Point2<int>& fallback,
                                                properties::UpdaterPtr updater) {
    if (!properties()) return fallback;
    const std::string text = value(name, properties::property_value_text(fallback), std::move(updater));
    announce(name, "position");
    return parse_point(text);
}

math::Vector2<int> FwPropertyHolder::vector_value(const std::string& name,
                                                  const math::Vector2<int>& fallback,
                                                  properties::UpdaterPtr updater) {
    if (!properties()) return fallback;
    return parse_vector(value(name, properties::property_value_text(fallback), std::move(updater)));
}

math::Dimensions2<int> FwPropertyHolder::dimensions_value(const std::string& name,
                                                          const math::Dimensions2<int>& fallback,
                                                          properties::UpdaterPtr updater) {
    if (!properties()) return fallback;
    return parse_dimensions(value(name, properties::property_value_text(fallback), std::move(updater)));
}

void FwPropertyHolder::set_base_holder(const std::string& path, const std::string& manager_id) {
    PropertyHolder::set_base_holder(std::make_shared<FwPropertyHolder>(path, manager_id));
}

std::shared_ptr<FwPropertyHolder> FwPropertyHolder::sub_holder(const std::string& name,
                                                               const std::string& default_path) {
    properties::Properties* set = link_or_create_properties(name, default_path);
    if (!set) return nullptr;
    return std::make_shared<FwPropertyHolder>(this, set, manager_id_);
}

}  // namespace kolta::fw
