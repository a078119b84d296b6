#include "verdane/vegetation/hydro_vegetation_function.h"

#include "framework/images/graphics.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/vegetation/area_functions.h"
#include "verdane/vegetation/fly_catcher_state_renderable.h"
#include "verdane/vegetation/named_state_renderables.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

// A storage's record at its smallest: version, five numbers, an empty reference.
constexpr std::uint64_t storage_min_bytes = 4 * 6 + 4;

}  // namespace

float HydroVegetationFunction::Storage::fill() const {
    return capacity > 0 ? static_cast<float>(water) / static_cast<float>(capacity) : 0.0f;
}

HydroVegetationFunction::HydroVegetationFunction() : storages_(std::make_unique<std::vector<Storage>>()) {}

HydroVegetationFunction::HydroVegetationFunction(Vegetation* plant)
    : VegetationFunction(plant), storages_(std::make_unique<std::vector<Storage>>()) {
    if (!plant) return;
    renderer_ = std::make_shared<FlyCatcherVegetationStateRenderable>(plant, true);
    plant->add_renderable("hydro", renderer_);
    plant->set_state("hydro");
    init_properties();
    for (std::size_t k = 0; k < storages_->size(); ++k) renderer_->set_node_state(static_cast<int>(k), "normal");
}

HydroVegetationFunction::~HydroVegetationFunction() = default;

void HydroVegetationFunction::init_properties() {
    holder_ = plant_holder(vegetation(), "/functions/hydro");
    if (!holder_) return;
    radius_ = holder_->int_value("radius", 0, properties::make_value_updater(&radius_));
    const int n = holder_->int_value(
        "count_storages", 0, properties::make_property_value_updater<int>([this](int v) { on_count_storages(v); }));
    on_count_storages(n);
}

void HydroVegetationFunction::on_count_storages(int n) {
    storages_->clear();
    if (n < 1 || !holder_) return;
    for (int k = 1; k <= n; ++k) {
        auto gauge = std::make_shared<ChangeCapacityStateRenderable>(renderer_, vegetation(), "capacity_" + std::to_string(k));
        Storage storage;
        storage.holder = std::make_shared<fw::FwPropertyHolder>(holder_->path() + "/storages/storage." + format_index(k),
                                                                fw::common_property_manager_id);
        Storage* self = nullptr;
        storages_->push_back(std::move(storage));
        self = &storages_->back();
        auto& h = *self->holder;
        // The updaters find the storage by its number: the vector may grow after them.
        const std::size_t index = storages_->size() - 1;
        auto storage_at = [this, index]() -> Storage* {
            return index < storages_->size() ? &(*storages_)[index] : nullptr;
        };
        self->capacity = h.int_value("max_water_capacity", 0, properties::make_property_value_updater<int>([storage_at](int v) {
                                         if (Storage* s = storage_at()) s->capacity = v;
                                     }));
        self->rain_period = h.float_value("rain_water_add_delay", 1.0f,
                                          properties::make_property_value_updater<float>([storage_at](float v) {
                                              if (Storage* s = storage_at()) s->rain_period = v;
                                          }));
        self->rain_water_add_count =
            h.int_value("rain_water_add_count", 1, properties::make_property_value_updater<int>([storage_at](int v) {
                            if (Storage* s = storage_at()) s->rain_water_add_count = v;
                        }));
        self->rain_timer = self->rain_period;
        self->gauge = gauge;
        gauge->set_fill(self->fill());
        // A gauge no renderer takes (during a load) goes with this scope.
        if (renderer_) renderer_->set_node_renderer(k - 1, "normal", gauge);
    }
}

void HydroVegetationFunction::update_gauges() {
    for (const Storage& storage : *storages_)
        if (auto gauge = storage.gauge.lock()) gauge->set_fill(storage.fill());
}

void HydroVegetationFunction::update(float dt) {
    Vegetation* plant = vegetation();
    Farm* farm = plant && plant->ridge() ? plant->ridge()->farm() : nullptr;
    if (!farm) return;
    if (farm->is_raining()) {
        for (Storage& storage : *storages_) {
            storage.rain_timer -= dt;
            if (storage.rain_timer < 0.0f) {
                storage.rain_timer = storage.rain_period;
                if (storage.water < storage.capacity) ++storage.water;
            }
        }
    }
    const PointI centre = plant_point(*plant);
    for (const auto& ridge : farm->ridges()) {
        const auto& other = ridge->vegetation();
        if (!other || !other->is_hungry() || field_distance(ridge->center_position(), centre) >= radius_) continue;
        Storage* source = nullptr;
        for (Storage& storage : *storages_)
            if (storage.water > 0) {
                source = &storage;
                break;
            }
        if (!source) break;
        --source->water;
        other->pour(0, false, true);
    }
    update_gauges();
}

int HydroVegetationFunction::taked_water(int amount) {
    if (amount <= 0) return 0;
    int taken = 0;
    for (Storage& storage : *storages_)
        if (storage.water < storage.capacity) {
            ++storage.water;
            taken = amount + 1;
            break;
        }
    update_gauges();
    return taken;
}

void HydroVegetationFunction::apply_effects(Farm* farm) {
    Vegetation* plant = vegetation();
    if (!farm || !plant || !plant->ridge()) return;
    const PointI centre = plant_point(*plant);
    for (const auto& ridge : farm->ridges())
        if (ridge_within(*ridge, centre, radius_)) ridge->vegetation()->environment_effect()[2] = 1.0f;
}

void HydroVegetationFunction::debug_draw(Fw::Graphics& g) {
    if (vegetation()) draw_outline_circle(g, plant_point(*vegetation()), radius_, Fw::Color(0, 0, 255, 255));
}

void HydroVegetationFunction::save(io::OStream& s) const {
    VegetationFunction::save(s);
    s << std::uint32_t(0) << std::uint32_t(storages_->size());
    for (const Storage& storage : *storages_) {
        if (!s.ok()) break;
        s << std::uint32_t(0) << std::int32_t(storage.capacity) << std::int32_t(storage.water) << storage.rain_timer
          << storage.rain_period << std::int32_t(storage.rain_water_add_count) << storage.gauge;
    }
    s << renderer_;
}

void HydroVegetationFunction::load(io::IStream& s) {
    VegetationFunction::load(s);
    std::uint32_t version = 0;
    s >> version;
    renderer_.reset();
    init_properties();
    storages_->clear();
    std::uint32_t count = 0;
    if (!io::read_array_count(s, count, storage_min_bytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        Storage storage;
        std::uint32_t storage_version = 0;
        std::int32_t capacity = 0, water = 0, add_count = 0;
        s >> storage_version >> capacity >> water >> storage.rain_timer >> storage.rain_period >> add_count >>
            storage.gauge;
        storage.capacity = capacity;
        storage.water = water;
        storage.rain_water_add_count = add_count;
        if (s.ok()) storages_->push_back(std::move(storage));
    }
    std::shared_ptr<FlyCatcherVegetationStateRenderable> renderer;
    s >> renderer;
    renderer_ = std::move(renderer);
    update_gauges();
}

}  // namespace kolta::verdane
