#include "verdane/vegetation/named_state_renderables.h"

#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<fw::FwPropertyHolder> renderable_holder(const Vegetation* plant, const std::string& name) {
    if (!plant || !fw::property_manager(fw::common_property_manager_id)) return nullptr;
    return std::make_shared<fw::FwPropertyHolder>("root/vegetations/" + plant->name() + "/renderables/" + name,
                                                  fw::common_property_manager_id);
}

// A render of its own over the animation the plant caches under that name.
std::shared_ptr<fw::a3d::AnimationRender> own_render(Vegetation& plant, const std::string& name,
                                                     const std::string& location) {
    auto cached = plant.animation(name, location);
    if (!cached || !cached->has_animation()) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(cached->animation());
    return render;
}

}  // namespace

// By name.

ByNameVegetationStateRenderable::ByNameVegetationStateRenderable(Vegetation* plant, const std::string& name,
                                                                 bool interruptible)
    : VegetationStateRenderable(plant), name_(name), interruptible_(interruptible) {
    init_own_properties();
}

ByNameVegetationStateRenderable::~ByNameVegetationStateRenderable() = default;

void ByNameVegetationStateRenderable::init_own_properties() {
    own_properties_ = renderable_holder(vegetation(), name_);
    if (!own_properties_) return;
    using properties::make_value_updater;
    offset_ = own_properties_->vector_value("offset", {0, 0}, make_value_updater(&offset_));
    draw_priority_ = own_properties_->int_value("draw_priority", 0, make_value_updater(&draw_priority_));
    loop_ = own_properties_->bool_value("loop", false, make_value_updater(&loop_));
}

void ByNameVegetationStateRenderable::save(io::OStream& s) const {
    VegetationStateRenderable::save(s);
    s << std::uint32_t(0);
    io::write_string(s, name_);
    io::write_byte(s, interruptible_);
}

void ByNameVegetationStateRenderable::load(io::IStream& s) {
    VegetationStateRenderable::load(s);
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, name_);
    io::read_byte(s, interruptible_);
    if (s.ok()) init_own_properties();
}

bool ByNameVegetationStateRenderable::is_finished() const {
    if (loop_) return false;
    auto* self = const_cast<ByNameVegetationStateRenderable*>(this);
    auto render = self->animation("");
    if (!render || !render->has_animation()) return true;
    return render->play_time() < render->get_time();
}

bool ByNameVegetationStateRenderable::can_leave() const {
    if (!is_finished() && !force_brake() && !interruptible_) return false;
    auto* self = const_cast<ByNameVegetationStateRenderable*>(this);
    if (auto render = self->animation("")) render->set_time(0.0f);
    self->set_force_brake(0);
    return true;
}

std::set<std::string> ByNameVegetationStateRenderable::collect_animation_files() const {
    if (!vegetation()) return {};
    return {vegetation()->animation_path(name_)};
}

void ByNameVegetationStateRenderable::preload(const std::string& location) {
    if (vegetation()) vegetation()->animation(name_, location);
}

std::shared_ptr<fw::a3d::AnimationRender> ByNameVegetationStateRenderable::animation(const std::string& location) {
    return vegetation() ? vegetation()->animation(name_, location) : nullptr;
}

// Storage level.

ChangeCapacityStateRenderable::ChangeCapacityStateRenderable(const std::shared_ptr<VegetationStateRenderable>& parent,
                                                             Vegetation* plant, const std::string& name)
    : VegetationStateRenderable(plant), parent_(parent), name_(name) {
    init_own_properties();
}

ChangeCapacityStateRenderable::~ChangeCapacityStateRenderable() = default;

void ChangeCapacityStateRenderable::init_own_properties() {
    own_properties_ = renderable_holder(vegetation(), name_);
    if (!own_properties_) return;
    draw_priority_ =
        own_properties_->int_value("draw_priority", 0, properties::make_value_updater(&draw_priority_));
    const std::string node = own_properties_->value(
        "node_name", "",
        properties::make_property_value_updater<std::string>([this](const std::string& v) { on_node_name_changed(v); }));
    on_node_name_changed(node);
}

void ChangeCapacityStateRenderable::on_node_name_changed(const std::string& value) {
    if (value == node_name_) return;
    node_name_ = value;
    if (!anims_) return;
    auto parent = parent_.lock();
    auto carrier = parent ? parent->animation("") : nullptr;
    if (carrier) anims_->background->set_parent(carrier.get(), node_name_);
}

void ChangeCapacityStateRenderable::save(io::OStream& s) const {
    VegetationStateRenderable::save(s);
    s << std::uint32_t(0);
    io::write_string(s, name_);
    s << fill_ << parent_;
}

void ChangeCapacityStateRenderable::load(io::IStream& s) {
    VegetationStateRenderable::load(s);
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, name_);
    s >> fill_ >> parent_;
    anims_.reset();
    if (s.ok()) init_own_properties();
}

std::shared_ptr<ChangeCapacityStateRenderable::StorAnimsObj> ChangeCapacityStateRenderable::stor_anims(
    const std::string& location) {
    if (anims_) return anims_;
    Vegetation* plant = vegetation();
    if (!plant) return nullptr;
    std::string where = location;
    if (where.empty() && plant->ridge() && plant->ridge()->farm()) where = plant->ridge()->farm()->location();
    auto level = own_render(*plant, name_, where);
    auto background = own_render(*plant, name_ + "_bg", where);
    auto foreground = own_render(*plant, name_ + "_fg", where);
    auto overlay = own_render(*plant, name_ + "_pa", where);
    if (!level || !background || !foreground || !overlay) return nullptr;
    auto parent = parent_.lock();
    auto carrier = parent ? parent->animation(where) : nullptr;
    // The parent's render must outlive the attachment; it is the plant's cached one.
    if (carrier) background->set_parent(carrier.get(), node_name_);
    foreground->set_parent(background.get(), "fn");
    level->set_parent(background.get(), "pn");
    overlay->set_parent(level.get(), "pan");
    anims_ = std::make_shared<StorAnimsObj>(StorAnimsObj{overlay, level, foreground, background});
    return anims_;
}

void ChangeCapacityStateRenderable::update(float dt) {
    if (!anims_) return;
    anims_->background->update(dt);
    anims_->foreground->update(dt);
    anims_->overlay->update(dt);
}

void ChangeCapacityStateRenderable::draw(Fw::Graphics& g) {
    ProfileBlock profile("ChangeCapacityStateRenderable::draw");
    auto a = stor_anims("");
    if (!a) return;
    a->level->set_time(a->level->play_time() * fill_);
    fw::a3d::AnimationRender* order[] = {a->background.get(), a->level.get(), a->overlay.get(), a->foreground.get()};
    for (auto* r : order) {
        r->set_position(0.0f, 0.0f);
        r->render(g);
    }
    Vegetation* plant = vegetation();
    if (!(plant && plant->water_period() > 0.0f && plant->is_hungry())) return;
    const int alpha = thirst_alpha(plant->water_left() / plant->water_period());
    const std::int32_t op = g.GetColorOp();
    Fw::Color colours[4];
    for (int i = 0; i < 4; ++i) colours[i] = order[i]->get_color();
    g.SetColorOp(3);
    for (auto* r : order) {
        r->set_color(Fw::Color(255, 0, 0, alpha));
        r->render(g);
    }
    g.SetColorOp(op);
    for (int i = 0; i < 4; ++i) order[i]->set_color(colours[i]);
}

std::set<std::string> ChangeCapacityStateRenderable::collect_animation_files() const {
    if (!vegetation()) return {};
    const Vegetation& p = *vegetation();
    return {p.animation_path(name_ + "_pa"), p.animation_path(name_), p.animation_path(name_ + "_fg"),
            p.animation_path(name_ + "_bg")};
}

void ChangeCapacityStateRenderable::preload(const std::string& location) {
    if (!vegetation()) return;
    for (const char* suffix : {"", "_bg", "_fg", "_pa"}) vegetation()->animation(name_ + suffix, location);
}

std::shared_ptr<fw::a3d::AnimationRender> ChangeCapacityStateRenderable::animation(const std::string& location) {
    if (auto a = stor_anims(location)) return a->level;
    return VegetationStateRenderable::animation(location);
}

}  // namespace kolta::verdane
