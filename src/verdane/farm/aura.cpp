#include "verdane/farm/aura.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/animation3d_spot.h"

namespace kolta::verdane {

namespace {

// The number after the first marker, taken out of the text with it; "" when there is no
// marker or no number after it (the marker then stays).
std::string take_marked(std::string& text, char marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) return {};
    std::size_t end = at + 1;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
    if (end == at + 1) return {};
    std::string run = text.substr(at + 1, end - at - 1);
    text.erase(at, end - at);
    return run;
}

// The run's leading digits; a number past the 32-bit range reads as the largest one
// instead of wrapping round to a negative value that no entry can hold.
std::int32_t marked_int(std::string& text, char marker, std::int32_t fallback) {
    const std::string run = take_marked(text, marker);
    if (run.empty()) return fallback;
    std::int64_t value = 0;
    for (const char c : run) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

float marked_float(std::string& text, char marker, float fallback) {
    const std::string run = take_marked(text, marker);
    return run.empty() ? fallback : static_cast<float>(std::atof(run.c_str()));
}

}  // namespace

void Aura::save(io::OStream& s) const {
    s << std::uint32_t(0) << aura_id_ << life_k_ << speed_k_ << prizes_count_ << attack_k_;
}

void Aura::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version >> aura_id_ >> life_k_ >> speed_k_ >> prizes_count_ >> attack_k_;
}

bool Aura::parse(std::string& text) {
    aura_id_ = 0;
    aura_id_ = marked_int(text, '@', 0);
    life_k_ = marked_float(text, '*', 1.0f);
    speed_k_ = marked_float(text, '#', 1.0f);
    prizes_count_ = marked_int(text, '$', 0);
    attack_k_ = marked_float(text, '+', 1.0f);
    return true;
}

std::shared_ptr<Animation3dSpot> Aura::create_spot() {
    if (aura_id_ == 0) return nullptr;
    if (!fw::property_manager(fw::common_property_manager_id)) return nullptr;
    auto spot = std::make_shared<Animation3dSpot>();
    fw::FwPropertyHolder properties("root/aura/aura_" + std::to_string(aura_id_), fw::common_property_manager_id);
    const std::string image = properties.value("image", std::string());
    auto animation = VDResourceManager::instance()->animation_loader().load(image + ".a3d");
    if (!animation) return nullptr;
    const float play_time = properties.float_value("play_time", 1.0f);
    properties.int_value("rows", 1);
    offset_ = properties.vector_value("offset", {0, 0});
    spot->set_animation(std::move(animation));
    spot->set_duration(play_time);
    spot->set_loop(true);
    spot->play();
    return spot;
}

namespace {

// A factor as the parse reads it back: six significant digits in plain decimals, since
// the parse stops at an exponent ("1e-05" would read as 1). Infinity is written as the
// largest float; a value that is no number has no text.
std::string factor_text(float value) {
    if (std::isnan(value)) return {};
    if (std::isinf(value)) value = value > 0 ? FLT_MAX : -FLT_MAX;
    std::ostringstream general;
    general.imbue(std::locale::classic());
    general << value;
    std::string text = general.str();
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string sign;
    std::string mantissa = text.substr(0, e);
    if (!mantissa.empty() && mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    const std::size_t point = mantissa.find('.');
    std::string digits = mantissa;
    int whole = static_cast<int>(digits.size());
    if (point != std::string::npos) {
        digits.erase(point, 1);
        whole = static_cast<int>(point);
    }
    const int at = whole + exponent;
    if (at <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-at), '0') + digits;
    if (at >= static_cast<int>(digits.size()))
        return sign + digits + std::string(static_cast<std::size_t>(at) - digits.size(), '0');
    return sign + digits.substr(0, static_cast<std::size_t>(at)) + "." + digits.substr(static_cast<std::size_t>(at));
}

// A factor is written unless its text reads back as the default 1.
void put_factor(std::ostringstream& out, char marker, float value) {
    const std::string text = factor_text(value);
    if (!text.empty() && text != "1") out << marker << text;
}

}  // namespace

std::string Aura::to_string() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (aura_id_ != 0) out << '@' << aura_id_;
    put_factor(out, '+', attack_k_);
    put_factor(out, '*', life_k_);
    put_factor(out, '#', speed_k_);
    if (prizes_count_ != 0) out << '$' << prizes_count_;
    return out.str();
}

}  // namespace kolta::verdane
