#include "verdane/vegetation/vegetation_function.h"

#include <cmath>

#include "kolta/factory.h"
#include "verdane/farm/farm_classes.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "verdane/vegetation/producing_functions.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

void write_plant(io::OStream& s, const Vegetation* plant) {
    s.write_object(plant, plant ? saved_class_name_of(*plant) : saved_class_name(typeid(Vegetation)), false);
}

namespace {

thread_local const Vegetation* loading_plant = nullptr;

}  // namespace

// Normally a back reference to the plant being read, which sets itself as the owner
// afterwards anyway; a plant that a damaged stream makes here stays with the stream, which
// frees it when it closes.
Vegetation* read_plant(io::IStream& s) {
    io::Object* object = s.read_object();
    if (object && object != loading_plant) io::stream::adopt_if_unowned(s, object);
    auto* plant = dynamic_cast<Vegetation*>(object);
    if (object && !plant) s.set_state(io::Stream::failbit);
    return plant;
}

PointI field_point(const PointF& p) {
    return {static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f)};
}

int field_distance(const PointI& a, const PointI& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

void VegetationFunction::save(io::OStream& s) const {
    s << std::uint32_t(0);
    write_plant(s, vegetation_);
}

void VegetationFunction::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    vegetation_ = read_plant(s);
}

NormalVegetationFunction::NormalVegetationFunction(Vegetation* plant) : VegetationFunction(plant) {
    if (!plant) return;
    plant->add_renderable("normal", std::make_shared<NormalVegetationStateRenderable>(plant));
    plant->set_state("normal");
}

void NormalVegetationFunction::save(io::OStream& s) const {
    VegetationFunction::save(s);
    s << std::uint32_t(0);
}

void NormalVegetationFunction::load(io::IStream& s) {
    VegetationFunction::load(s);
    std::uint32_t version = 0;
    s >> version;
}

void NormalVegetationFunction::update(float dt) {
    Vegetation* plant = vegetation();
    if (!plant) return;
    plant->update_renderable(dt);
    if (plant->state() != "normal") plant->set_state("normal");
}

LoadingPlantScope::LoadingPlantScope(const Vegetation* plant) : previous_(loading_plant) { loading_plant = plant; }
LoadingPlantScope::~LoadingPlantScope() { loading_plant = previous_; }

void register_vegetation_classes() { register_farm_factories(); }

}  // namespace kolta::verdane
