// The skin's layout values: the flat store, bound to editable properties at the same
// paths.
#include <cctype>
#include <cmath>
#include <limits>

#include "kolta/exception.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/skins/skin_internal.h"
#include "kolta/profiler.h"
#include "platform/c_locale.h"
#include "platform/text.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_text.h"

namespace kolta::fw {

namespace {

[[noreturn]] void report_cast_error(const std::string& path, const std::string& name) {
    const std::string message = "Attempt to read incorrect value of parameter '" + name + "' on a path '" + path + "'";
    kolta::throw_runtime_error(
        SourceLocation{__FILE__, __LINE__, "kolta::fw::`anonymous-namespace'::report_cast_error"},
        message.c_str());
}

// The whole text as a float, nothing left over.
bool read_float(const std::string& text, float& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    const double parsed = platform::strtod_c(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    value = static_cast<float>(parsed);
    return true;
}

bool iequals_true(const std::string& text) { return platform::iequals_ascii(text, "true"); }

std::string pair_text(const std::wstring* raw) {
    std::vector<int> numbers;
    if (raw) kolta::parse_int_list(platform::wide_to_ansi(*raw), numbers);
    if (numbers.size() != 2) numbers = {0, 0};
    return properties::property_value_text(math::Point2<int>(numbers[0], numbers[1]));
}

}  // namespace

FwPropertyHolder* Skin::Impl::holder(const std::string& element_path) const {
    PropertyManagerSelecter* selecter = PropertyManagerSelecter::instance();
    if (!selecter) return nullptr;
    return selecter->holder(element_path, common ? common_property_manager_id : lang_property_manager_id).get();
}

const std::wstring* Skin::Impl::raw_value(const std::string& element_path, const std::string& name) const {
    const auto found = values.find(element_path + "/@" + name);
    return found == values.end() ? nullptr : &found->second;
}

template <class MakeDefault>
std::string Skin::Impl::bound_text(const std::string& element_path, const std::string& name,
                                   MakeDefault make_default) {
    FwPropertyHolder* bound = holder(element_path);
    if (!bound || !bound->properties()) return make_default();
    if (const properties::Property* property = bound->properties()->property(name)) return property->value();
    return bound->value(name, make_default());
}

std::string Skin::value(const std::string& path, const std::string& name, const std::string& fallback) const {
    const std::wstring* raw = impl_->raw_value(path, name);
    return raw ? platform::wide_to_ansi(*raw) : fallback;
}

const Skin::Values& Skin::values() const { return impl_->values; }

bool Skin::value_exist(const std::string& path) {
    const std::size_t at = path.rfind('@');
    if (at == std::string::npos) {
        kolta::throw_runtime_error(SourceLocation{__FILE__, __LINE__, "kolta::fw::Skin::value_exist"},
                                   "Invalid path at attempt to check up existence of attribute");
    }
    ProfileBlock scope("Skin::value_exist()");
    const std::string element = path.substr(0, at == 0 ? 0 : at - 1);
    const std::string name = path.substr(at + 1);
    move_property_to_manager(element, name, impl_->common);
    if (properties::PropertyManager* manager = property_manager(impl_->common)) {
        if (properties::Properties* set = manager->properties(element))
            if (set->property(name)) return true;
    }
    const auto found = impl_->values.find(path);
    if (found == impl_->values.end()) return false;
    if (FwPropertyHolder* bound = impl_->holder(element)) bound->value(name, platform::wide_to_ansi(found->second));
    return true;
}

bool Skin::value_exist(const std::string& path, const std::string& name) { return value_exist(path + "/@" + name); }

bool Skin::find_string_value(const std::string& path, const std::string& name, std::string& out) {
    if (!value_exist(path, name)) return false;
    out = string_value(path, name, std::string());
    return true;
}

std::string Skin::string_value(const std::string& path, const std::string& name, const std::string& fallback) {
    return impl_->bound_text(path, name, [&] {
        const std::wstring* raw = impl_->raw_value(path, name);
        return raw ? platform::wide_to_ansi(*raw) : fallback;
    });
}

bool Skin::bool_value(const std::string& path, const std::string& name, bool fallback) {
    return iequals_true(impl_->bound_text(path, name, [&] {
        const std::wstring* raw = impl_->raw_value(path, name);
        std::string text = raw ? platform::wide_to_ansi(*raw) : std::string();
        if (text.empty()) text = fallback ? "true" : "false";
        return text;
    }));
}

float Skin::float_variator_(const std::string& path, const std::string& name, bool has_default, float fallback) {
    ProfileBlock scope("Skin::float_variator_()");
    const std::string text = impl_->bound_text(path, name, [&] {
        const std::wstring* raw = impl_->raw_value(path, name);
        float parsed = 0;
        if (raw && read_float(platform::wide_to_ansi(*raw), parsed)) return properties::property_value_text(parsed);
        if (!has_default) report_cast_error(path, name);
        return properties::property_value_text(fallback);
    });
    float value = 0;
    if (!read_float(text, value)) report_cast_error(path, name);
    return value;
}

float Skin::float_value(const std::string& path, const std::string& name) {
    return float_variator_(path, name, false, 0.0f);
}

float Skin::float_value(const std::string& path, const std::string& name, float fallback) {
    return float_variator_(path, name, true, fallback);
}

namespace {

// Truncated toward zero; values beyond the int range stop at its ends, and NaN reads
// as 0, where a plain conversion would be undefined.
int truncated(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

int Skin::int_value(const std::string& path, const std::string& name) {
    return truncated(float_variator_(path, name, false, 0.0f));
}

int Skin::int_value(const std::string& path, const std::string& name, int fallback) {
    return truncated(float_variator_(path, name, true, static_cast<float>(fallback)));
}

math::Dimensions2<int> Skin::dimensions(const std::string& path) {
    return parse_dimensions(impl_->bound_text(path, "dimensions", [&] {
        return pair_text(impl_->raw_value(path, "dimensions"));
    }));
}

math::Point2<int> Skin::position(const std::string& path) {
    return parse_point(impl_->bound_text(path, "position", [&] {
        return pair_text(impl_->raw_value(path, "position"));
    }));
}

math::Vector2<int> Skin::offset(const std::string& path) {
    return parse_vector(impl_->bound_text(path, "offset", [&] {
        return pair_text(impl_->raw_value(path, "offset"));
    }));
}

Fw::Color Skin::color(const std::string& path) {
    return parse_color<Fw::Color>(impl_->bound_text(path, "color", [&] {
        const std::wstring* raw = impl_->raw_value(path, "color");
        std::vector<int> numbers;
        if (raw) kolta::parse_int_list(platform::wide_to_ansi(*raw), numbers);
        Fw::Color color(0, 0, 0, 255);
        if (numbers.size() >= 3) color = Fw::Color(numbers[0], numbers[1], numbers[2], numbers.size() >= 4 ? numbers[3] : 255);
        return properties::property_value_text(color);
    }));
}

}  // namespace kolta::fw
