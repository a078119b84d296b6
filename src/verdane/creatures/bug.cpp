#include "verdane/creatures/bug.h"

#include <stdexcept>

#include "kolta/io/array_io.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"

namespace kolta::verdane {

Bug::Bug(const std::string& name, const PointF& position, Farm* farm) : name_(name), position_(position), farm_(farm) {}

void Bug::init() {
    read_kind();
    life_ = full_life_;
}

void Bug::read_kind() {
    auto* database = fw::property_manager("bugs");
    if (!database) throw std::runtime_error("no bug kinds");
    if (!database->properties("root/bugs/" + name_)) throw std::runtime_error("unknown bug kind " + name_);
    fw::FwPropertyHolder kind("root/bugs/" + name_, "bugs");
    full_life_ = kind.float_value("life", 1.0f);
    radius_ = kind.int_value("radius", 20);
    prize_k_ = kind.float_value("prize_k", 1.0f);
    const std::string drops = kind.value("drop_items", "");
    drops_.clear();
    if (!drops.empty()) drops_.push_back({drops, kind.float_value("drop_chance", 1.0f)});
}

void Bug::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, name_);
    s << position_.x << position_.y << life_;
}

void Bug::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, name_);
    s >> position_.x >> position_.y >> life_;
    if (!s.ok()) return;
    try {
        read_kind();
    } catch (const std::exception&) {
        s.set_state(io::Stream::failbit);
    }
}

void BossBug::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, name_);
    s << position_.x << position_.y;
}

void BossBug::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, name_);
    s >> position_.x >> position_.y;
}

bool Bug::hit(float damage, float multiplier, bool flag) {
    if (!alive() || damage * multiplier <= 0.0f) return false;
    life_ -= damage * multiplier;
    if (!alive()) on_death();
    return true;
}

void Bug::on_death() {
    if (!farm_) return;
    const PointI at = rounded(position_);
    farm_->drop_bug_items(drops_, at);
    farm_->drop_prize(prize_k_, at, false);
}

}  // namespace kolta::verdane
