#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"

#include <algorithm>
#include <cmath>

#include "fw_game/game_resources.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_controllers.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/config/app_config.h"
#include "kolta/fw/a3d/particle_system.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "platform/virtual_keys.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"
#include "resources/visual_holders_manager.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::function<bool()>& idle_query() {
    static std::function<bool()> query;
    return query;
}

template <class T, class F>
properties::UpdaterPtr setter(F&& f) {
    return properties::make_property_value_updater<T>(std::forward<F>(f));
}

}  // namespace

logic::ActionDispatcher* scene_dispatcher(const logic::BaseSceneObject& object) {
    logic::BaseScene* scene = object.scene();
    if (!scene || !scene->game() || !scene->game()->session()) return nullptr;
    return &scene->action_dispatcher();
}

bool resources_idle() {
    if (const auto& query = idle_query()) return query();
    resources::GroupResourceManager* manager = engine_group_manager();
    return !manager || manager->is_idle();
}

void set_resources_idle_query(std::function<bool()> query) { idle_query() = std::move(query); }

void LWSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_string(s, name_);
}

void LWSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    io::read_string(s, name_);
}

void LWSceneObject::update(float) { run_pending_init(); }

void LWSceneObject::run_pending_init() {
    if (!pending_init_ || !resources_idle()) return;
    pending_init_ = false;
    init_properties();
}

BrevinorScene* LWSceneObject::brevinor_scene() const { return dynamic_cast<BrevinorScene*>(scene()); }

std::shared_ptr<logic::BaseSceneObject> LWSceneObject::shared_self() const {
    logic::BaseScene* owner = scene();
    return owner ? logic::find_shared(owner->objects(), this) : nullptr;
}

void ParticleDescription::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_string(s, image_id);
    io::write_string(s, psi);
    s << int32_t(offset.x) << int32_t(offset.y);
}

void ParticleDescription::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    io::read_string(s, image_id);
    io::read_string(s, psi);
    int32_t x = 0, y = 0;
    s >> x >> y;
    offset = {x, y};
}

RenderableSceneObject::RenderableSceneObject(std::string name, int32_t deep_level)
    : LWSceneObject(name), resource_name_(name), deep_level_(deep_level) {}

RenderableSceneObject::~RenderableSceneObject() = default;

void RenderableSceneObject::save(io::OStream& s) const {
    s << version;
    s << uint32_t(0);
    io::write_string(s, name());
    io::write_byte(s, visible_);
    s << uint32_t(particles_.size());
    for (const auto& [key, description] : particles_) {
        io::write_string(s, key);
        description.save(s);
    }
    io::write_byte(s, position_saveable_);
    if (position_saveable_) s << position_.x << position_.y;
    io::write_byte(s, visibility_initialised_);
    io::write_string(s, sub_scene_);
    io::write_string(s, state_);
    io::write_byte(s, angle_saveable_);
    if (angle_saveable_) s << angle_ << rotation_center_.x << rotation_center_.y;
    io::write_byte(s, deep_level_saveable_);
    s << deep_level_;
    io::write_byte(s, alpha_saveable_);
    if (alpha_saveable_) s << alpha_;
    io::write_byte(s, scale_saveable_);
    if (scale_saveable_) s << scale_;
    io::write_byte(s, save_animation_time_);
    if (save_animation_time_) s << current_animation_time();
    io::write_byte(s, animation_paused_);
    io::write_string(s, resource_name_);
}

void RenderableSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    s >> v;
    if (v >= 2) {
        uint32_t base_version = 0;
        s >> base_version;
    }
    std::string loaded_name;
    io::read_string(s, loaded_name);
    set_name(loaded_name);
    io::read_byte(s, visible_);
    particles_.clear();
    uint32_t count = 0;
    s >> count;
    // Each entry takes at least two string lengths, a version and a point.
    if (!s.ok() || !s.count_fits(uint64_t(count) * 16)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string key;
        io::read_string(s, key);
        ParticleDescription description;
        description.load(s);
        if (s.ok()) particles_[key] = description;
    }
    io::read_byte(s, position_saveable_);
    if (position_saveable_) s >> position_.x >> position_.y;
    io::read_byte(s, visibility_initialised_);
    if (v >= 1) io::read_string(s, sub_scene_);
    if (v >= 3) io::read_string(s, state_);
    if (v >= 4) {
        io::read_byte(s, angle_saveable_);
        if (angle_saveable_) s >> angle_ >> rotation_center_.x >> rotation_center_.y;
    }
    if (v >= 5) {
        io::read_byte(s, deep_level_saveable_);
        if (deep_level_saveable_ || v >= 11) s >> deep_level_;
    }
    if (v >= 6) {
        io::read_byte(s, alpha_saveable_);
        if (alpha_saveable_) s >> alpha_;
        alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
    }
    if (v >= 10) {
        io::read_byte(s, scale_saveable_);
        if (scale_saveable_) s >> scale_;
        if (!(scale_ >= 0)) scale_ = 0;
    }
    if (v >= 7) {
        io::read_byte(s, save_animation_time_);
        if (save_animation_time_) s >> animation_time_;
    }
    if (v >= 8) io::read_byte(s, animation_paused_);
    if (v >= 9) {
        io::read_string(s, resource_name_);
    } else {
        resource_name_ = name();
    }
}

void RenderableSceneObject::on_attached() {
    LWSceneObject::on_attached();
    property_holder_ = create_property_holder();
}

std::shared_ptr<RenderableSceneObjectPropHolder> RenderableSceneObject::create_property_holder() {
    if (!scene() || !has_property_manager(manager_id())) return nullptr;
    return std::make_shared<RenderableSceneObjectPropHolder>(*this);
}

std::string RenderableSceneObject::manager_id() const { return scene() ? scene()->name() : std::string(); }

std::string RenderableSceneObject::property_path() const { return scene() ? property_path_in(scene()->name()) : std::string(); }

std::string RenderableSceneObject::property_path_in(const std::string& scene_name) const {
    return scene_object_key(scene_name, sub_scene_, name());
}

std::string RenderableSceneObject::resource_id() const { return object_key(sub_scene_, resource_name_); }

void RenderableSceneObject::set_renderable(std::shared_ptr<SceneObjectRenderableInterface> renderable) {
    if (renderable_ && renderable_ != renderable) renderable_->finish();
    renderable_ = std::move(renderable);
    renderable_supplied_ = renderable_ != nullptr;
    apply_to_renderable();
}

void RenderableSceneObject::apply_to_renderable() {
    if (!renderable_) return;
    renderable_->set_position(position_);
    renderable_->set_deep_level(deep_level_);
    renderable_->set_visible(visible_);
    renderable_->set_alpha(alpha_);
    renderable_->set_scale(scale_);
    renderable_->set_angle(angle_, rotation_center_.x, rotation_center_.y);
    if (draw_mode_ >= 0) renderable_->set_draw_mode(draw_mode_);
}

namespace {

// While its holder is selected on the design overlay, the up and down arrows move the
// object one depth step nearer or farther.
class DeepLevelListener : public fw::FwVisualHoldersEventListener {
public:
    void on_key_down(fw::RectanglePropertyHolderBase* holder, int key) override {
        if (!holder || (key != platform::VK_UP && key != platform::VK_DOWN)) return;
        const int level = holder->int_value("deep_level", 0) + (key == platform::VK_UP ? 1 : -1);
        if (properties::Property* property = holder->properties() ? holder->properties()->property("deep_level") : nullptr)
            property->set_value(std::to_string(level));
    }
};

}  // namespace

void RenderableSceneObject::init_properties() {
    // Each attach makes a new holder, and the overlay drops a holder's listeners with it.
    fw::FwVisualHoldersManager* overlay = fw::FwVisualHoldersManager::instance();
    if (property_holder_ && overlay && fw::app_use_visual_property_holders())
        overlay->add_listener(property_holder_.get(), std::make_shared<DeepLevelListener>());
    // Any other picture made before this point goes first: one picture only.
    if (renderable_ && !renderable_supplied_) {
        renderable_->finish();
        renderable_.reset();
    }
    if (!renderable_) {
        BrevinorScene* owner = brevinor_scene();
        renderable_ = create_renderable(owner ? owner->scene_resources().get() : nullptr);
    }
    bind_properties();
    for (const auto& [key, description] : particles_) build_particles(key, description);
    if (visibility_initialised_ || !property_holder_) renderable_->set_visible(visible_);
    if (property_holder_ && is_design_mode()) {
        register_choice_list(property_holder_->path(), "render_layer", "below_interface; above_interface");
        register_choice_list(property_holder_->path(), "draw_mode", "normal; additive; multiplicative");
    }
    visibility_initialised_ = true;
    announce_renderable(renderable_);
    if (property_holder_)
        property_holder_->value("waves", "", setter<const std::string&>([this](const std::string& waves) { set_waves(waves); }));
}

void RenderableSceneObject::bind_properties() {
    const auto& holder = property_holder_;
    if (!holder) {
        apply_to_renderable();
        if (BrevinorScene* owner = brevinor_scene()) owner->object_deep_level_changed(this);
        return;
    }
    if (position_saveable_) {
        renderable_->set_position(position_);
    } else {
        holder->point_value("position", position(), setter<const math::Point2<int>&>([this](const math::Point2<int>& p) {
                                set_position(p);
                            }));
    }
    if (angle_saveable_) {
        renderable_->set_angle(angle_, rotation_center_.x, rotation_center_.y);
    } else {
        holder->float_value("angle", 0.0f, setter<float>([this](float a) { set_angle(a); }));
        holder->point_value("rotation_center", {0, 0}, setter<const math::Point2<int>&>([this](const math::Point2<int>& c) {
                                set_rotation_center(c);
                            }));
    }
    holder->dimensions_value("dimensions", dimensions_,
                             setter<const math::Dimensions2<int>&>([this](const math::Dimensions2<int>& d) { set_dimensions(d); }));
    holder->vector_value("hint_offset", {0, 0},
                         setter<const math::Vector2<int>&>([this](const math::Vector2<int>& o) { hint_offset_ = o; }));
    if (deep_level_saveable_) {
        renderable_->set_deep_level(deep_level_);
        if (BrevinorScene* owner = brevinor_scene()) owner->object_deep_level_changed(this);
    } else {
        holder->int_value("deep_level", deep_level_, setter<int>([this](int level) { set_deep_level(level); }));
    }
    holder->value("render_layer", "below_interface", setter<const std::string&>([this](const std::string& layer) {
                      render_layer_ = layer == "above_interface" ? 2 : 0;
                  }));
    if (alpha_saveable_) {
        set_alpha(alpha_);
    } else {
        holder->float_value("alpha", alpha_, setter<float>([this](float a) { set_alpha(a); }));
    }
    if (scale_saveable_) {
        set_scale(scale_);
    } else {
        holder->float_value("scale", scale_, setter<float>([this](float s) { set_scale(s); }));
    }
    holder->value("draw_mode", "normal", setter<const std::string&>([this](const std::string& mode) {
                      set_draw_mode_text(mode);
                  }));
    if (!visibility_initialised_)
        holder->bool_value("visible", visible_, setter<bool>([this](bool visible) { set_visible(visible); }));
}

void RenderableSceneObject::set_draw_mode_text(const std::string& mode) {
    int32_t value = -1;
    if (mode == "normal") value = 0;
    if (mode == "additive") value = 1;
    if (mode == "multiplicative") value = 2;
    if (value < 0) return;
    draw_mode_ = value;
    if (renderable_) renderable_->set_draw_mode(value);
}

void RenderableSceneObject::set_waves(const std::string& waves) {
    for (const auto& reference : wave_controllers_)
        if (auto controller = reference.lock()) controller->finish();
    wave_controllers_.clear();
    for (const std::string& wave : kolta::split_semicolon_list(waves)) {
        if (wave.empty()) continue;
        auto controller = std::make_shared<RenderableSceneObjectWaveController>(wave);
        add_controller(controller);
        wave_controllers_.push_back(controller);
    }
}

void RenderableSceneObject::update(float dt) {
    LWSceneObject::update(dt);
    update_running(dt);
}

bool RenderableSceneObject::update_running(float dt) {
    check_state_animation_end();
    controllers_.update(dt);
    for (auto it = particle_renderables_.begin(); it != particle_renderables_.end();) {
        if (it->second->is_finished()) {
            particles_.erase(it->first);
            it = particle_renderables_.erase(it);
        } else {
            ++it;
        }
    }
    return check_after_play_over();
}

void RenderableSceneObject::on_detached() {
    LWSceneObject::on_detached();
    wave_controllers_.clear();
    controllers_.finish_all();
    for (auto& [key, particles] : particle_renderables_) particles->finish();
    particle_renderables_.clear();
    if (renderable_) {
        animation_time_ = current_animation_time();
        renderable_->finish();
        renderable_.reset();
        renderable_supplied_ = false;
    }
    property_holder_.reset();
}

void RenderableSceneObject::set_position(math::Point2<float> position) {
    position_ = position;
    if (renderable_) renderable_->set_position(position);
}

void RenderableSceneObject::set_angle(float angle) { set_angle(angle, rotation_center_); }

void RenderableSceneObject::set_angle(float angle, math::Vector2<float> centre) {
    angle_ = angle;
    rotation_center_ = centre;
    if (renderable_) renderable_->set_angle(angle_, centre.x, centre.y);
}

void RenderableSceneObject::set_rotation_center(math::Point2<int> centre) {
    set_angle(angle_, math::Vector2<float>{float(centre.x), float(centre.y)});
}

void RenderableSceneObject::set_alpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    if (renderable_) renderable_->set_alpha(alpha_);
}

void RenderableSceneObject::set_scale(float scale) {
    scale_ = scale >= 0 ? scale : 0;
    if (renderable_) renderable_->set_scale(scale_);
}

void RenderableSceneObject::set_deep_level(int32_t level) {
    deep_level_ = level;
    if (renderable_) renderable_->set_deep_level(level);
    if (BrevinorScene* owner = brevinor_scene()) owner->object_deep_level_changed(this);
}

void RenderableSceneObject::set_visible(bool visible) {
    visible_ = visible;
    if (renderable_) renderable_->set_visible(visible);
}

void RenderableSceneObject::add_controller(std::shared_ptr<RenderableSceneObjectController> controller) {
    controller->owner_ = this;
    controllers_.add(controller);
    controller->start();
}

void RenderableSceneObject::add_particles(const std::string& key, const ParticleDescription& description) {
    particles_[key] = description;
    if (auto found = particle_renderables_.find(key); found != particle_renderables_.end()) {
        found->second->finish();
        particle_renderables_.erase(found);
    }
    // Before the first picture only the request is kept; init builds every entry once.
    if (renderable_) build_particles(key, description);
}

void RenderableSceneObject::remove_particles(const std::string& key) {
    particles_.erase(key);
    if (auto found = particle_renderables_.find(key); found != particle_renderables_.end()) {
        found->second->finish();
        particle_renderables_.erase(found);
    }
}

void RenderableSceneObject::build_particles(const std::string& key, const ParticleDescription& description) {
    std::shared_ptr<Fw::Image> image;
    if (logic::BaseScene* owner = scene(); owner && owner->game() && owner->game()->session()) {
        if (const auto& resources = owner->game()->session()->game_resources)
            image = resources->get_image(description.image_id);
    }
    const std::string file = data_folder() + "/psi/" + description.psi + ".psi";
    auto emitter = std::make_unique<fw::hgeParticleSystem>(file, image);
    emitter->start();
    auto particles = std::make_shared<ParticlesRenderable>(image, std::move(emitter), 0);
    particles->attach(renderable_, description.offset);
    particle_renderables_[key] = particles;
    announce_renderable(particles);
}

bool SceneObjectDepthOrder::operator()(const std::shared_ptr<RenderableSceneObject>& p,
                                       const std::shared_ptr<RenderableSceneObject>& q) const {
    const BrevinorScene* ps = p->brevinor_scene();
    const BrevinorScene* qs = q->brevinor_scene();
    const uint32_t pn = ps ? ps->reserved_word() : 0, qn = qs ? qs->reserved_word() : 0;
    if (pn < qn) return ascending_;
    if (pn > qn) return !ascending_;
    return ascending_ ? p->deep_level() < q->deep_level() : q->deep_level() < p->deep_level();
}

}  // namespace kolta::fw_game::lw_engine
