#pragma once
// In kolta::fw_game as the application layer names its script vocabulary; it lives
// with the Lua code, its only user. What scripts read of editable properties and of
// named records: a live typed view on the properties under one path, a table of texts
// parsed from an array property, and read access to a record. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "fw_game/named_properties.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "properties/fw_property_holder.h"
#include "scripting/lua_value_types.h"

namespace kolta::fw_game {

class LuaPropertiesArray {
public:
    // The groups of the property system's array text: "{{3}{fast}}{{5}{slow}}" gives
    // ("3", "fast") and ("5", "slow").
    void parse(const std::string& text);
    int width() const { return static_cast<int>(groups_.size()); }
    // The items of the first group; 0 without groups.
    int height() const;
    // Item j of group i, both from 1; "" outside the table.
    std::string value(int i, int j) const;

private:
    std::vector<std::vector<std::string>> groups_;
};

// Each typed getter creates the property with the given default when it is missing and
// keeps its value in a cache that an updater refreshes on every later change (a
// designer's edit, a reloaded file): the default of a later call is ignored.
class LuaProperties {
public:
    // The manager id must be registered.
    LuaProperties(const std::string& path, const std::string& manager_id);
    LuaProperties(const LuaProperties&) = delete;
    LuaProperties& operator=(const LuaProperties&) = delete;
    ~LuaProperties();

    float number(const std::string& name, float fallback);
    bool boolean(const std::string& name, bool fallback);
    std::string string(const std::string& name, const std::string& fallback);
    // Stored as integers: the default's coordinates are rounded half away from zero.
    math::Point2<float> position(const std::string& name, const math::Point2<float>& fallback);
    math::Dimensions2<int> dimensions(const std::string& name, const math::Dimensions2<int>& fallback);
    LuaColor color(const std::string& name, const LuaColor& fallback);
    // A live entry: it follows the property while this object lives.
    const LuaPropertiesArray& array(const std::string& name);

    // Choices offered by the design-mode property window; nothing outside design mode.
    void set_selecter(const std::string& name, const std::string& choices);
    void set_selecter_multi_value(const std::string& name, const std::string& choices, bool second_flag = false,
                                  bool third_flag = false);

    const std::string& path() const { return path_; }

private:
    void register_selecter(const std::string& name, const std::string& choices, bool multi_value, bool second_flag,
                           bool third_flag);

    std::map<std::string, float> numbers_;
    std::map<std::string, bool> booleans_;
    std::map<std::string, std::string> strings_;
    std::map<std::string, math::Point2<int>> positions_;
    std::map<std::string, math::Dimensions2<int>> dimensions_;
    std::map<std::string, Fw::Color> colors_;
    std::map<std::string, LuaPropertiesArray> arrays_;
    std::string path_;
    // Goes first: its updaters write into the caches above.
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

// Read access to a record, the form in which events and actions carry their values.
class LuaNamedProperties {
public:
    LuaNamedProperties() = default;
    explicit LuaNamedProperties(NamedProperties record) : record_(std::move(record)) {}

    const std::string& name() const { return record_.name; }
    // "" when absent.
    std::string string(const std::string& key) const;
    // The value as atof reads it in the C locale; 0 when absent.
    float number(const std::string& key) const;
    // True only for the text "true".
    bool boolean(const std::string& key) const;

    const NamedProperties& record() const { return record_; }

private:
    NamedProperties record_;
};

}  // namespace kolta::fw_game
