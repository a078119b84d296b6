#include "kolta/fw/gui/controls/static_particles.h"

#include <algorithm>

#include "framework/widgets/widget_container.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw {

StaticParticles::StaticParticles() {
    emitters_.init(1.0f);
    set_flag_masks(true);
}

StaticParticles::StaticParticles(Control& parent) : BasicStatic(parent, std::string(), lang_property_manager_id) {
    emitters_.init(1.0f);
    set_flag_masks(true);
}

void StaticParticles::set_flag_masks(bool pass_mouse) {
    Fw::FlagsMod& mod = get_widget()->mWidgetFlagsMod;
    mod.mAddFlags = pass_mouse ? 0 : Fw::WF_ALLOW_MOUSE;
    mod.mRemoveFlags = pass_mouse ? Fw::WF_ALLOW_MOUSE : 0;
}

hgeParticleSystem* StaticParticles::add_emitter(const std::string& path, float x, float y) {
    return emitters_.add_from_skin(path, x, y);
}

hgeParticleSystem* StaticParticles::add_emitter(const hgeParticleSystem::Info& description, float x, float y) {
    return emitters_.add(description.image, description, x, y);
}

bool StaticParticles::advance(std::int64_t elapsed_ms) {
    if (elapsed_ms >= (std::int64_t(1) << 32)) elapsed_ms = max_step_ms;
    if (elapsed_ms < min_step_ms) return false;
    elapsed_ms = std::min(elapsed_ms, max_step_ms);
    const bool had_emitters = emitters_.has_emitters();
    emitters_.update(float(elapsed_ms) / 1000.0f);
    if (emitters_.has_emitters() || had_emitters) mark_dirty();
    timer_.restart();
    return true;
}

void StaticParticles::on_update(float seconds) {
    if (own_clock_) return;
    const bool had_emitters = emitters_.has_emitters();
    emitters_.update(seconds);
    if (emitters_.has_emitters() || had_emitters) mark_dirty();
}

void StaticParticles::on_draw(Fw::Graphics* g) {
    if (own_clock_) advance(timer_.elapsed_ms());
    if (g) emitters_.draw(g);
}

}  // namespace kolta::fw
