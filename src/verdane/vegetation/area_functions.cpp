#include "verdane/vegetation/area_functions.h"

#include "framework/images/graphics.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/quests/circle_drawing.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

PointI plant_point(const Vegetation& plant) { return plant.ridge() ? plant.ridge()->center_position() : PointI{}; }

bool bug_within(const Bug& bug, const PointI& centre, float radius) {
    return radius > static_cast<float>(field_distance(field_point(bug.position()), centre));
}

bool ridge_within(Ridge& ridge, const PointI& centre, int radius) {
    return ridge.vegetation() && field_distance(ridge.center_position(), centre) < radius;
}

std::shared_ptr<fw::FwPropertyHolder> plant_holder(const Vegetation* plant, const std::string& suffix) {
    if (!plant || !fw::property_manager(fw::common_property_manager_id)) return nullptr;
    return std::make_shared<fw::FwPropertyHolder>("root/vegetations/" + plant->name() + suffix,
                                                  fw::common_property_manager_id);
}

void draw_outline_circle(Fw::Graphics& g, const PointI& centre, int radius, const Fw::Color& colour) {
    const Fw::Color previous = g.GetColor();
    g.SetColor(colour);
    draw_circle(g, centre.x, centre.y, radius);
    g.SetColor(previous);
}

namespace {

// The base record, then the kind's own u32 version 0.
void save_area(io::OStream& s, const VegetationFunction& behaviour) {
    behaviour.VegetationFunction::save(s);
    s << std::uint32_t(0);
}

void load_area(io::IStream& s, VegetationFunction& behaviour) {
    behaviour.VegetationFunction::load(s);
    std::uint32_t version = 0;
    s >> version;
}

Farm* farm_of(const Vegetation* plant) {
    return plant && plant->ridge() ? plant->ridge()->farm() : nullptr;
}

}  // namespace

// Cover.

CoverVegetationFunction::CoverVegetationFunction(Vegetation* plant) : VegetationFunction(plant) { init_properties(); }

void CoverVegetationFunction::init_properties() {
    holder_ = plant_holder(vegetation(), "/functions/cover");
    if (!holder_) return;
    using properties::make_value_updater;
    slow_k_ = holder_->float_value("slow_k", 0.0f, make_value_updater(&slow_k_));
    without_water_k_ = holder_->float_value("without_water_k", 0.0f, make_value_updater(&without_water_k_));
    radius_ = holder_->int_value("radius", 0, make_value_updater(&radius_));
}

void CoverVegetationFunction::save(io::OStream& s) const { save_area(s, *this); }

void CoverVegetationFunction::load(io::IStream& s) {
    load_area(s, *this);
    if (s.ok()) init_properties();
}

void CoverVegetationFunction::apply_effects(Farm* farm) {
    Vegetation* plant = vegetation();
    if (!plant || !plant->ridge()) return;
    const PointI centre = plant_point(*plant);
    if (Farm* own = farm_of(plant))
        for (const auto& bug : own->bugs())
            if (bug_within(*bug, centre, static_cast<float>(radius_))) bug->environment().speed_reduction += slow_k_;
    if (!farm) return;
    for (const auto& ridge : farm->ridges())
        if (ridge_within(*ridge, centre, radius_)) ridge->vegetation()->environment_effect()[0] += without_water_k_;
}

void CoverVegetationFunction::debug_draw(Fw::Graphics& g) {
    if (vegetation()) draw_outline_circle(g, plant_point(*vegetation()), radius_, Fw::Color(0, 0, 0, 255));
}

// Enticing.

EnticingVegetationFunction::EnticingVegetationFunction(Vegetation* plant) : VegetationFunction(plant) {
    init_properties();
}

void EnticingVegetationFunction::init_properties() {
    holder_ = plant_holder(vegetation(), "/enticing");
    if (!holder_) return;
    using properties::make_value_updater;
    enticing_radius_ = holder_->int_value("enticing_radius", 0, make_value_updater(&enticing_radius_));
    enticing_value_ = holder_->int_value("enticing_value", 0, make_value_updater(&enticing_value_));
    enticing_offset_ = holder_->vector_value("enticing_offset", {0, 0}, make_value_updater(&enticing_offset_));
}

void EnticingVegetationFunction::save(io::OStream& s) const { save_area(s, *this); }

void EnticingVegetationFunction::load(io::IStream& s) {
    load_area(s, *this);
    if (s.ok()) init_properties();
}

void EnticingVegetationFunction::update(float) {
    Vegetation* plant = vegetation();
    Farm* farm = farm_of(plant);
    if (!farm) return;
    const PointI centre = plant_point(*plant);
    const PointI target{centre.x + enticing_offset_.x, centre.y + enticing_offset_.y};
    for (const auto& bug : farm->bugs())
        if (bug_within(*bug, centre, static_cast<float>(enticing_radius_)) && bug->request_priority() < enticing_value_)
            bug->request_target(plant->ridge(), target, enticing_value_);
}

void EnticingVegetationFunction::on_change_dead() {
    Vegetation* plant = vegetation();
    if (!plant || !plant->is_dead()) return;
    Farm* farm = farm_of(plant);
    if (!farm) return;
    for (const auto& bug : farm->bugs()) {
        Ridge* lure = bug->request_ridge();
        if (lure && lure->vegetation().get() == plant) bug->clear_request();
    }
}

void EnticingVegetationFunction::debug_draw(Fw::Graphics& g) {
    if (!vegetation()) return;
    const PointI centre = plant_point(*vegetation());
    draw_outline_circle(g, centre, enticing_radius_, Fw::Color(0, 0, 0, 255));
    draw_outline_circle(g, {centre.x + enticing_offset_.x, centre.y + enticing_offset_.y}, 3, Fw::Color(0, 0, 0, 255));
}

// Shield.

ShieldVegetationFunction::ShieldVegetationFunction(Vegetation* plant) : VegetationFunction(plant) { init_properties(); }

void ShieldVegetationFunction::init_properties() {
    holder_ = plant_holder(vegetation(), "/functions/shield");
    if (!holder_) return;
    using properties::make_value_updater;
    m_defence_k_ = holder_->float_value("m_defence_k", 0.0f, make_value_updater(&m_defence_k_));
    radius_ = holder_->int_value("radius", 0, make_value_updater(&radius_));
}

void ShieldVegetationFunction::save(io::OStream& s) const { save_area(s, *this); }

void ShieldVegetationFunction::load(io::IStream& s) {
    load_area(s, *this);
    if (s.ok()) init_properties();
}

void ShieldVegetationFunction::apply_effects(Farm* farm) {
    Vegetation* plant = vegetation();
    if (!plant || !plant->ridge() || !farm) return;
    const PointI centre = plant_point(*plant);
    for (const auto& ridge : farm->ridges())
        if (ridge_within(*ridge, centre, radius_)) ridge->vegetation()->environment_effect()[1] += m_defence_k_;
}

void ShieldVegetationFunction::debug_draw(Fw::Graphics& g) {
    if (vegetation()) draw_outline_circle(g, plant_point(*vegetation()), radius_, Fw::Color(0, 255, 0, 255));
}

}  // namespace kolta::verdane
