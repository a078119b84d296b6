#include "verdane/farm/aura.h"

#include <cstdlib>
#include <sstream>

#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/vd_resource_manager.h"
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

std::int32_t marked_int(std::string& text, char marker, std::int32_t fallback) {
    const std::string run = take_marked(text, marker);
    return run.empty() ? fallback : static_cast<std::int32_t>(std::atoi(run.c_str()));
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

std::string Aura::to_string() const {
    std::ostringstream out;
    if (aura_id_ != 0) out << '@' << aura_id_;
    if (attack_k_ != 1.0f) out << '+' << attack_k_;
    if (life_k_ != 1.0f) out << '*' << life_k_;
    if (speed_k_ != 1.0f) out << '#' << speed_k_;
    if (prizes_count_ != 0) out << '$' << prizes_count_;
    return out.str();
}

}  // namespace kolta::verdane
