#include "verdane/creatures/bug_behaviour.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "kolta/factory.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/quests/circle_drawing.h"
#include "verdane/widgets/animation3d_spot.h"

namespace kolta::verdane {


void BugBehaviour::save(io::OStream& s) const {
    s << std::uint32_t(0);
    write_bug_reference(s, bug_);
}

void BugBehaviour::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    bug_ = read_bug_reference(s);
}

std::shared_ptr<fw::FwPropertyHolder> BugBehaviour::holder(const std::string& behaviour) const {
    if (!bug_ || !fw::property_manager("bugs")) return nullptr;
    return std::make_shared<fw::FwPropertyHolder>("root/bugs/" + bug_->name() + "/behaviours/" + behaviour, "bugs");
}

ChangeAnimationByLifeBehaviour::ChangeAnimationByLifeBehaviour(Bug* bug) : BugBehaviour(bug) { read_config(); }

void ChangeAnimationByLifeBehaviour::read_config() {
    properties_ = holder("change_animation_by_life");
    if (!properties_) return;
    using properties::make_value_updater;
    bug_life_k_ = properties_->float_value("bug_life_k", 0.5f, make_value_updater(&bug_life_k_));
    bug_speed_k_ = properties_->float_value("bug_speed_k", 2.0f, make_value_updater(&bug_speed_k_));
    animation_name_ = properties_->value("animation_name", "run", make_value_updater(&animation_name_));
}

void ChangeAnimationByLifeBehaviour::save(io::OStream& s) const {
    BugBehaviour::save(s);
    s << std::uint32_t(0);
    io::write_byte(s, changed_);
}

void ChangeAnimationByLifeBehaviour::load(io::IStream& s) {
    BugBehaviour::load(s);
    std::uint32_t version = 0;
    s >> version;
    io::read_byte(s, changed_);
    read_config();
}

void ChangeAnimationByLifeBehaviour::update(float) {
    Bug* b = bug();
    if (changed_ || !b) return;
    if (b->max_life() * bug_life_k_ >= b->life()) {
        b->set_speed(static_cast<float>(static_cast<int>(static_cast<float>(b->speed()) * bug_speed_k_ + 0.5f)));
        changed_ = true;
        start();
    }
}

void ChangeAnimationByLifeBehaviour::start() {
    Bug* b = bug();
    if (!b) return;
    if (!changed_) {
        b->add_animation("changed_by_life", animation_name_);
        return;
    }
    b->remove_state("move");
    b->add_animation("move", animation_name_);
    b->add_animation("eat", "eat");
    b->remove_state("changed_by_life");
}

PourOnDieBehaviour::PourOnDieBehaviour(Bug* bug) : BugBehaviour(bug) { read_config(); }

void PourOnDieBehaviour::read_config() {
    properties_ = holder("pour_on_die");
    if (properties_)
        radius_pour_ = properties_->float_value("radius_pour", 0.0f, properties::make_value_updater(&radius_pour_));
}

void PourOnDieBehaviour::save(io::OStream& s) const {
    BugBehaviour::save(s);
    s << std::uint32_t(0);
}

void PourOnDieBehaviour::load(io::IStream& s) {
    BugBehaviour::load(s);
    std::uint32_t version = 0;
    s >> version;
    read_config();
}

void PourOnDieBehaviour::on_die() {
    Bug* b = bug();
    if (!b || !b->farm()) return;
    const Animation3dSpot* spot = b->current_spot();
    const float zoom = spot ? spot->scale() : 1.0f;
    const PointI at = rounded(b->position());
    for (const auto& ridge : b->farm()->ridges()) {
        const auto& plant = ridge->vegetation();
        if (!plant) continue;
        const PointI p = ridge->center_position();
        const int d = static_cast<int>(distance(p, at));
        if (static_cast<float>(d) < radius_pour_ * zoom) plant->pour(0, false, false);
    }
}

void PourOnDieBehaviour::debug_draw(Fw::Graphics& g) {
    Bug* b = bug();
    if (!b) return;
    const Fw::Color previous = g.GetColor();
    g.SetColor(Fw::Color(0, 0, 0, 255));
    const PointI at = rounded(b->position());
    draw_circle(g, at.x, at.y, static_cast<int>(radius_pour_ + 0.5f));
    g.SetColor(previous);
}

const std::vector<std::string>& BugsBehavioursListPropertyValueSelecter::names() const {
    if (names_.empty()) names_ = {"pour_on_die", "change_animation_by_life"};
    return names_;
}

int BugsBehavioursListPropertyValueSelecter::item_count() const { return static_cast<int>(names().size()); }

const char* BugsBehavioursListPropertyValueSelecter::item(int index) const {
    const auto& list = names();
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)].c_str()
                                                                         : nullptr;
}

void register_bug_behaviour_classes() {
    static Factory<ChangeAnimationByLifeBehaviour, 2> change(
        "class kolta::verdane::ChangeAnimationByLifeBehaviour");
    static Factory<PourOnDieBehaviour, 2> pour("class kolta::verdane::PourOnDieBehaviour");
}

}  // namespace kolta::verdane
