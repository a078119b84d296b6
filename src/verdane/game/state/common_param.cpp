#include "verdane/game/state/common_param.h"

#include <algorithm>

#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_text.h"
#include "properties/value_updater.h"

namespace kolta::verdane {

namespace {

bool has_common_database() { return fw::property_manager(fw::common_property_manager_id) != nullptr; }

}  // namespace

const CommonParam& CommonParam::instance() {
    static const CommonParam param;
    return param;
}

CommonParam::CommonParam() {
    if (!has_common_database()) {
        bouquet_price_k_ = 1.3f;
        water_at_start_ = 5;
        return;
    }
    fw::FwPropertyHolder holder("root/common", fw::common_property_manager_id);
    bouquet_price_k_ = holder.float_value("bouquet_price_k", 1.3f);
    gold_at_start_ = holder.int_value("gold_at_start", 0);
    water_at_start_ = holder.int_value("water_at_start", 5);
    for (std::string& name : split_semicolon_list(holder.value("vegetations_at_start", "")))
        if (!name.empty()) vegetations_at_start_.push_back(std::move(name));
}

AutoBouquetLevel::AutoBouquetLevel(const std::string& name) : path_("root/auto_bouquet_level/" + name) {
    if (!has_common_database()) return;
    holder_ = std::make_unique<fw::FwPropertyHolder>(path_, fw::common_property_manager_id);
    const auto apply = [this](const std::string& text) {
        std::vector<int> sizes;
        parse_int_list(text, sizes);
        set_sizes(std::move(sizes));
    };
    apply(holder_->value("levels_array", "", properties::make_property_value_updater<const std::string&>(apply)));
}

AutoBouquetLevel::~AutoBouquetLevel() = default;

void AutoBouquetLevel::inc(std::uint32_t n) {
    points_ += n;
    recompute();
}

void AutoBouquetLevel::set_sizes(std::vector<int> sizes) {
    sizes_ = std::move(sizes);
    recompute();
}

void AutoBouquetLevel::recompute() {
    level_ = 0;
    done_ = 0;
    std::uint32_t rest = points_;
    for (const int size : sizes_) {
        if (rest < static_cast<std::uint32_t>(size)) break;
        done_ += size;
        ++level_;
        rest -= static_cast<std::uint32_t>(size);
    }
}

int AutoBouquetLevel::count() const {
    if (level_ >= levels()) return 0;
    return sizes_[static_cast<std::size_t>(level_)] + done_ - static_cast<int>(points_);
}

float AutoBouquetLevel::level_complete_percent() const {
    if (level_ >= levels()) return 0.0f;
    const int size = sizes_[static_cast<std::size_t>(level_)];
    if (size <= 0) return 0.0f;
    const float x = static_cast<float>(static_cast<int>(points_) - done_) / static_cast<float>(size);
    return std::clamp(x, 0.0f, 1.0f);
}

void AutoBouquetLevel::write(io::OStream& s) const { s << std::uint32_t(0) << points_; }

void AutoBouquetLevel::read(io::IStream& s) {
    std::uint32_t version = 0, points = 0;
    s >> version >> points;
    if (!s.ok()) return;
    points_ = points;
    recompute();
}

}  // namespace kolta::verdane
