#include "verdane/vegetation/producing_functions.h"

#include <algorithm>

#include "kolta/fw_helpers/rand.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/items.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_host.h"

namespace kolta::verdane {

namespace {

// A slot's record: u32 version 0, full time, timer, node, product.
constexpr std::uint64_t slot_min_bytes = 4 + 4 + 4 + 4 + 4;

void write_slot(io::OStream& s, const ProductSlot& slot) {
    s << std::uint32_t(0) << slot.full_time << slot.timer << std::int32_t(slot.node);
    io::write_string(s, slot.product);
}

ProductSlot read_slot(io::IStream& s) {
    ProductSlot slot;
    std::uint32_t version = 0;
    std::int32_t node = 0;
    s >> version >> slot.full_time >> slot.timer >> node;
    slot.node = node;
    io::read_string(s, slot.product);
    return slot;
}

// The behaviour's base record, its u32 version 0, then the slots.
template <class Slots>
void save_with_slots(io::OStream& s, const VegetationFunction& behaviour, const Slots& slots) {
    behaviour.VegetationFunction::save(s);
    s << std::uint32_t(0) << std::uint32_t(slots.size());
    for (const ProductSlot& slot : slots) write_slot(s, slot);
}

template <class Slots>
void load_with_slots(io::IStream& s, VegetationFunction& behaviour, Slots& slots) {
    behaviour.VegetationFunction::load(s);
    slots.clear();
    std::uint32_t version = 0;
    s >> version;
    std::uint32_t count = 0;
    if (!io::read_array_count(s, count, slot_min_bytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        ProductSlot slot = read_slot(s);
        if (s.ok()) slots.push_back(std::move(slot));
    }
}

std::shared_ptr<fw::FwPropertyHolder> behaviour_holder(const Vegetation* plant, const char* suffix) {
    if (!plant || !fw::property_manager(fw::common_property_manager_id)) return nullptr;
    return std::make_shared<fw::FwPropertyHolder>("root/vegetations/" + plant->name() + suffix,
                                                  fw::common_property_manager_id);
}

Farm* current_farm_of(Vegetation& plant) {
    if (Game* game = plant.game())
        if (Farm* farm = game->current_farm()) return farm;
    return plant.farm();
}

std::string current_location_of(Vegetation& plant) {
    Farm* farm = current_farm_of(plant);
    return farm ? farm->location() : plant.location();
}

bool producing_off(Vegetation& plant) {
    Farm* farm = current_farm_of(plant);
    return farm && farm->no_producing_flowers_mode();
}

// The farm in grab-product-mark mode makes a product whose mark the game already has
// into the empty name.
bool marked_away(Vegetation& plant, const Product& product) {
    Farm* farm = current_farm_of(plant);
    return farm && farm->grab_product_mark_mode() && !product.grab_set_mark().empty() &&
           vegetation_host().has_mark(plant.game(), product.grab_set_mark());
}

}  // namespace

std::string choose_plant_product(Vegetation& plant);

namespace {

// Hangs the slot's product on its node and chooses the next one, prepared for the current
// location.
Product produce(Vegetation& plant, ProductSlot& slot) {
    plant.add_product(slot.product, slot.node);
    slot.product = choose_plant_product(plant);
    Product next;
    next.init(slot.product, current_location_of(plant));
    return next;
}

}  // namespace

std::string choose_plant_product(Vegetation& plant) {
    ProductOnVegetation* nodes = plant.products();
    if (!nodes) return {};
    const auto& kinds = nodes->available_products();
    float total = 0.0f;
    for (const auto& kind : kinds) total += kind->probability;
    const float r = static_cast<float>(Fw::Rand() % 0x7FFF) / 32767.0f * total;
    float sum = 0.0f;
    for (const auto& kind : kinds) {
        if (sum <= r && sum + kind->probability > r) return kind->product;
        sum += kind->probability;
    }
    return kinds.empty() ? std::string() : kinds.back()->product;
}

ProducingVegetationFunction::ProducingVegetationFunction() = default;

ProducingVegetationFunction::ProducingVegetationFunction(Vegetation* plant) : VegetationFunction(plant) {
    init_properties();
}

ProducingVegetationFunction::~ProducingVegetationFunction() = default;

void ProducingVegetationFunction::init_properties() {
    holder_ = behaviour_holder(vegetation(), "/producing");
    if (holder_)
        fast_pour_producing_ = holder_->float_value("fast_pour_producing", 0.2f,
                                                    properties::make_value_updater(&fast_pour_producing_));
}

void ProducingVegetationFunction::save(io::OStream& s) const { save_with_slots(s, *this, slots_); }

void ProducingVegetationFunction::load(io::IStream& s) {
    load_with_slots(s, *this, slots_);
    init_properties();
}

void ProducingVegetationFunction::restart() {
    Vegetation* plant = vegetation();
    if (!plant || !plant->products()) return;
    slots_.resize(static_cast<std::size_t>(plant->products()->node_count()));
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        ProductSlot& slot = slots_[i];
        slot.node = static_cast<int>(i);
        slot.product = choose_plant_product(*plant);
        Product product;
        product.init(slot.product, plant->location());
        slot.timer = slot.full_time = product.first_product_delay(*plant);
    }
}

void ProducingVegetationFunction::update(float dt) {
    Vegetation* plant = vegetation();
    if (!plant || producing_off(*plant)) return;
    if (slots_.empty()) restart();
    ProductOnVegetation* nodes = plant->products();
    if (!nodes || !nodes->has_free_node()) return;
    for (ProductSlot& slot : slots_) {
        if (!nodes->is_node_free(slot.node)) continue;
        slot.timer -= dt;
        if (slot.timer > 0.0f) continue;
        const Product next = produce(*plant, slot);
        if (marked_away(*plant, next)) slot.product.clear();
        slot.timer = slot.full_time = next.next_product_delay(*plant);
    }
}

void ProducingVegetationFunction::on_pour(bool by_helper) {
    Vegetation* plant = vegetation();
    if (!plant || producing_off(*plant)) return;
    VegetationHost& host = vegetation_host();
    Game* game = plant->game();
    bool fast = false;
    if (game) {
        const float r = random_between(0.0f, 1.0f);
        fast = r < host.bonus(game, by_helper ? "percent_produce_on_pour_helper" : "percent_produce_on_pour_hero");
    }
    ProductOnVegetation* nodes = plant->products();
    if (nodes && nodes->has_free_node()) {
        const float period = plant->water_period();
        const float w = period != 0.0f ? plant->water_left() / (period * 0.5f) : 0.0f;
        const float k = (fast_pour_producing_ + host.bonus(game, "percent_add_fast_pour_producing")) * w;
        Farm* farm = current_farm_of(*plant);
        const float p = farm && farm->bonuses() ? farm->bonuses()->veg_produce_per_add : 0.0f;
        for (ProductSlot& slot : slots_) {
            if (!nodes->is_node_free(slot.node)) continue;
            slot.timer = fast ? 0.0f : (slot.timer - p * slot.timer) - slot.full_time * k;
        }
    }
    if (fast && game) game->feedback().on_produce_on_pour_perk(plant);
}

ProducingNearBugVegetationFucntion::ProducingNearBugVegetationFucntion() = default;

ProducingNearBugVegetationFucntion::ProducingNearBugVegetationFucntion(Vegetation* plant) : VegetationFunction(plant) {
    producing_once_in_day_ = true;
    init_properties();
}

ProducingNearBugVegetationFucntion::~ProducingNearBugVegetationFucntion() = default;

void ProducingNearBugVegetationFucntion::init_properties() {
    holder_ = behaviour_holder(vegetation(), "/producing_near_bug");
    if (!holder_) return;
    radius_ = holder_->int_value("radius", 0, properties::make_value_updater(&radius_));
    bug_names_ = holder_->value("bug_names", "", properties::make_value_updater(&bug_names_));
    producing_once_in_day_ = holder_->value("producing_once_in_day", "true",
                                            properties::make_property_value_updater<const std::string&>(
                                                [this](const std::string& v) { producing_once_in_day_ = v == "true"; })) ==
                             "true";
}

void ProducingNearBugVegetationFucntion::save(io::OStream& s) const { save_with_slots(s, *this, slots_); }

void ProducingNearBugVegetationFucntion::load(io::IStream& s) {
    load_with_slots(s, *this, slots_);
    init_properties();
}

void ProducingNearBugVegetationFucntion::restart() {
    Vegetation* plant = vegetation();
    if (!plant || !plant->products()) return;
    slots_.resize(static_cast<std::size_t>(plant->products()->node_count()));
    int i = 0;
    for (ProductSlot& slot : slots_) {
        slot.product = choose_plant_product(*plant);
        slot.node = i++;
        Product product;
        product.init(slot.product, plant->location());
        if (marked_away(*plant, product)) {
            slot.product.clear();
            slot.timer = slot.full_time = 0.0f;
        } else {
            slot.timer = slot.full_time = product.first_product_delay(*plant);
        }
    }
}

void ProducingNearBugVegetationFucntion::update(float dt) {
    Vegetation* plant = vegetation();
    if (!plant || producing_off(*plant)) return;
    const auto names = split_semicolon_list(bug_names_);
    Farm* farm = current_farm_of(*plant);
    if (!farm || !plant->ridge()) return;
    const PointI at = plant->ridge()->position();
    for (const auto& bug : farm->bugs()) {
        if (!bug || std::find(names.begin(), names.end(), bug->name()) == names.end()) continue;
        if (field_distance(field_point(bug->position()), at) >= radius_) continue;
        if (slots_.empty()) restart();
        ProductOnVegetation* nodes = plant->products();
        if (nodes && nodes->has_free_node()) {
            for (ProductSlot& slot : slots_) {
                if (slot.product.empty() || !nodes->is_node_free(slot.node)) continue;
                slot.timer -= dt;
                if (slot.timer > 0.0f) continue;
                const Product next = produce(*plant, slot);
                if (marked_away(*plant, next) || producing_once_in_day_) slot.product.clear();
                slot.timer = slot.full_time = next.next_product_delay(*plant);
            }
        }
        break;
    }
}

}  // namespace kolta::verdane
