#include "scripting/lua_properties.h"

#include "kolta/math/vector2.h"
#include "platform/c_locale.h"
#include "properties/value_selecters.h"
#include "properties/value_text.h"
#include "properties/value_updater.h"

namespace kolta::fw_game {
namespace {

math::Point2<int> rounded(const math::Point2<float>& p) { return math::round_to_point(math::Vector2<float>(p.x, p.y)); }

}  // namespace

void LuaPropertiesArray::parse(const std::string& text) { properties::parse_braced_lists(text, groups_); }

int LuaPropertiesArray::height() const { return groups_.empty() ? 0 : static_cast<int>(groups_.front().size()); }

std::string LuaPropertiesArray::value(int i, int j) const {
    if (i < 1 || i > width()) return {};
    const std::vector<std::string>& group = groups_[std::size_t(i - 1)];
    if (j < 1 || j > static_cast<int>(group.size())) return {};
    return group[std::size_t(j - 1)];
}

LuaProperties::LuaProperties(const std::string& path, const std::string& manager_id)
    : path_(path), holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)) {}

LuaProperties::~LuaProperties() { holder_.reset(); }

float LuaProperties::number(const std::string& name, float fallback) {
    auto found = numbers_.find(name);
    if (found != numbers_.end()) return found->second;
    float& entry = numbers_[name];
    // The holder's answer also stands when it has no set and calls no updater.
    entry = holder_->float_value(name, fallback, properties::make_value_updater(&entry));
    return entry;
}

bool LuaProperties::boolean(const std::string& name, bool fallback) {
    auto found = booleans_.find(name);
    if (found != booleans_.end()) return found->second;
    bool& entry = booleans_[name];
    entry = holder_->bool_value(name, fallback, properties::make_value_updater(&entry));
    return entry;
}

std::string LuaProperties::string(const std::string& name, const std::string& fallback) {
    auto found = strings_.find(name);
    if (found != strings_.end()) return found->second;
    std::string& entry = strings_[name];
    entry = holder_->value(name, fallback, properties::make_value_updater(&entry));
    return entry;
}

math::Point2<float> LuaProperties::position(const std::string& name, const math::Point2<float>& fallback) {
    auto found = positions_.find(name);
    if (found == positions_.end()) {
        math::Point2<int>& entry = positions_[name];
        entry = holder_->point_value(name, rounded(fallback), properties::make_value_updater(&entry));
        found = positions_.find(name);
    }
    return {float(found->second.x), float(found->second.y)};
}

math::Dimensions2<int> LuaProperties::dimensions(const std::string& name, const math::Dimensions2<int>& fallback) {
    auto found = dimensions_.find(name);
    if (found != dimensions_.end()) return found->second;
    math::Dimensions2<int>& entry = dimensions_[name];
    entry = holder_->dimensions_value(name, fallback, properties::make_value_updater(&entry));
    return entry;
}

LuaColor LuaProperties::color(const std::string& name, const LuaColor& fallback) {
    auto found = colors_.find(name);
    if (found == colors_.end()) {
        Fw::Color& entry = colors_[name];
        const Fw::Color start(fallback.red(), fallback.green(), fallback.blue(), fallback.alpha());
        entry = holder_->color_value(name, start, properties::make_value_updater(&entry));
        found = colors_.find(name);
    }
    const Fw::Color& c = found->second;
    return LuaColor(c.mRed, c.mGreen, c.mBlue, c.mAlpha);
}

const LuaPropertiesArray& LuaProperties::array(const std::string& name) {
    auto found = arrays_.find(name);
    if (found != arrays_.end()) return found->second;
    LuaPropertiesArray& entry = arrays_[name];
    auto updater = properties::make_property_value_updater<const std::string&>(
        [&entry](const std::string& text) { entry.parse(text); });
    entry.parse(holder_->value(name, std::string(), updater));
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(holder_->path(), name, std::make_shared<properties::ArrayPropertyValueSelecter>());
    return entry;
}

void LuaProperties::set_selecter(const std::string& name, const std::string& choices) {
    register_selecter(name, choices, false, false, false);
}

void LuaProperties::set_selecter_multi_value(const std::string& name, const std::string& choices, bool second_flag,
                                             bool third_flag) {
    register_selecter(name, choices, true, second_flag, third_flag);
}

void LuaProperties::register_selecter(const std::string& name, const std::string& choices, bool multi_value,
                                      bool second_flag, bool third_flag) {
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    if (!selecters) return;
    selecters->set(holder_->path(), name,
                   properties::StringsContainerPropertyValueSelecter::create(choices, multi_value, second_flag,
                                                                             third_flag));
}

std::string LuaNamedProperties::string(const std::string& key) const {
    auto found = record_.parameters.find(key);
    return found == record_.parameters.end() ? std::string() : found->second;
}

float LuaNamedProperties::number(const std::string& key) const {
    auto found = record_.parameters.find(key);
    return found == record_.parameters.end() ? 0.0f : static_cast<float>(platform::atof_c(found->second.c_str()));
}

bool LuaNamedProperties::boolean(const std::string& key) const {
    auto found = record_.parameters.find(key);
    return found != record_.parameters.end() && found->second == "true";
}

}  // namespace kolta::fw_game
