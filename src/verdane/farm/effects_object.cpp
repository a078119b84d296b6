#include "verdane/farm/effects_object.h"

#include <algorithm>

#include "kolta/fw/a3d/particle_system.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_particles.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

EffectsObject::EffectsObject(const std::string& kind)
    : interpolator_(std::make_shared<InterpolatorManager>()),
      particles_(std::make_shared<fw::StaticParticles>()),
      config_path_("root/effects/" + kind),
      kind_(kind) {
    if (fw::property_manager(fw::common_property_manager_id)) {
        properties_ = std::make_unique<fw::FwPropertyHolder>(config_path_, fw::common_property_manager_id);
        time_ = properties_->float_value("time", 0.0f, properties::make_value_updater(&time_));
        interpolator_k_ =
            properties_->float_value("interpolator_k", 0.0f, properties::make_value_updater(&interpolator_k_));
        part_path_ = properties_->value("part_path", std::string(), properties::make_value_updater(&part_path_));
    }
    interpolator_->set_start({0.0f, 0.0f});
    interpolator_->set_end({0.0f, 0.0f});
    interpolator_->set_duration(time_);
    interpolator_->set_height(interpolator_k_);
    emitter_ = particles_->add_emitter(config_path_ + "/particles", 0.0f, 0.0f);
    interpolator_->rebuild();
}

EffectsObject::~EffectsObject() { properties_.reset(); }

void EffectsObject::set_path(const PointF& from, const PointF& to) {
    interpolator_->set_start(from);
    interpolator_->set_end(to);
    if (emitter_) {
        emitter_->start_at(from.x, from.y);
        base_start_size_ = emitter_->info().size_start;
        base_end_size_ = emitter_->info().size_end;
    }
    interpolator_->rebuild();
    depth_base_ = static_cast<int>(std::max(from.y, to.y));
}

void EffectsObject::load_particle_image(const std::string& suffix) {
    particle_image_ = VDResourceManager::instance()->image_loader().load(part_path_ + suffix);
    if (!particle_image_) return;
    fw::Skin* skin = fw::common_skin();
    fw::hgeParticleSystem::Info description;
    if (skin) description = skin->particles(config_path_ + "/particles");
    description.image = particle_image_;
    if (auto* emitter = particles_->add_emitter(description, 0.0f, 0.0f)) emitter_ = emitter;
}

int EffectsObject::depth_key() const { return depth_base_ + 410; }

void EffectsObject::update(float dt) {
    cache_depth();
    interpolator_->advance(dt);
    if (emitter_) emitter_->update(dt);
    if (time_ < elapsed_) return;
    elapsed_ += dt;
    current_point_ = interpolator_->position_at(elapsed_);
    remaining_ = time_ - elapsed_;
    if (!emitter_) return;
    if (kind_ == "product") {
        emitter_->set_size_start(base_start_size_ * remaining_);
        emitter_->set_size_end(base_end_size_ * remaining_);
    } else if (kind_ == "prizes") {
        emitter_->set_size_start(base_start_size_ * remaining_ + 0.4f);
        emitter_->set_size_end(base_end_size_ * remaining_ + 0.4f);
    } else {
        emitter_->set_gravity_max(remaining_);
    }
    emitter_->move_to(current_point_.x, current_point_.y, false);
}

void EffectsObject::draw(Fw::Graphics& g) {
    if (emitter_) emitter_->draw(g);
}

bool EffectsObject::is_finished() const { return interpolator_->duration() <= elapsed_; }

}  // namespace kolta::verdane
