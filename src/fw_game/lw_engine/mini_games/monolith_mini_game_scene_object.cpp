#include "fw_game/lw_engine/mini_games/monolith_mini_game_scene_object.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/named_properties.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::string seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f", double(value));
    return text;
}

std::shared_ptr<NamedProperties> action(const char* kind, std::initializer_list<std::pair<const char*, std::string>> values) {
    auto block = std::make_shared<NamedProperties>(kind);
    for (const auto& [key, value] : values) block->parameters[key] = value;
    return block;
}

}  // namespace

MonolithMiniGameSceneObject::MonolithMiniGameSceneObject() = default;

MonolithMiniGameSceneObject::MonolithMiniGameSceneObject(std::string name) : name_(std::move(name)) {}

MonolithMiniGameSceneObject::~MonolithMiniGameSceneObject() = default;

void MonolithMiniGameSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_string(s, name_);
    s << phase_index_ << show_time_left_ << plates_clicked_ << shown_shines_ << phase_end_countdown_;
}

void MonolithMiniGameSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    std::string name;
    int32_t index = -1;
    float show = 0, countdown = 0;
    uint32_t clicked = 0;
    std::vector<std::string> shines;
    s >> version;
    io::read_string(s, name);
    s >> index >> show >> clicked >> shines >> countdown;
    if (!s.ok()) return;
    name_ = std::move(name);
    phase_index_ = index;
    show_time_left_ = show;
    plates_clicked_ = clicked;
    shown_shines_ = std::move(shines);
    phase_end_countdown_ = countdown;
}

BrevinorScene* MonolithMiniGameSceneObject::owner() const { return owning_scene(*this); }

float MonolithMiniGameSceneObject::phase_duration(const Phase& phase) {
    const float count = float(phase.plates.size());
    if (phase.plates.empty()) return 0;
    return (phase.show_time + phase.shine_time + phase.hide_time) * count + (count - 1) * phase.wait_next_time;
}

void MonolithMiniGameSceneObject::activate() {
    BrevinorScene* scene = owner();
    if (!scene) return;
    config_ = std::make_shared<fw::FwPropertyHolder>(scene_mini_games_key(scene->name()) + "/" + name_, scene->name());
    const uint32_t count = std::min(uint32_t(config_->int_value("phases_count", 0)), max_phases);
    phases_.clear();
    bool fresh = false;
    if (phase_index_ == -1) {
        phase_index_ = 0;
        fresh = true;
    }
    for (int64_t n = phase_index_; n >= 0 && n < int64_t(count); ++n) {
        Phase phase;
        phase.holder = std::make_shared<fw::FwPropertyHolder>(config_->path() + "/pahse_" + std::to_string(n),
                                                              config_->manager_id());
        phase.show_time = phase.holder->float_value("show_time", 0.5f);
        phase.hide_time = phase.holder->float_value("hide_time", 0.5f);
        phase.shine_time = phase.holder->float_value("shine_time", 0.5f);
        phase.wait_next_time = phase.holder->float_value("wait_next_time", 0.5f);
        phase.plates = split_semicolon_list(phase.holder->value("plates", ""));
        phases_.push_back(std::move(phase));
    }
    if (fresh && !phases_.empty()) start_phase(phases_.front());
    subscriptions_.reset();
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
        subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
        subscriptions_->subscribe(click_material_object_action(),
                                  [this](const logic::BaseAction& action) { on_click_material_object(action); });
    }
}

void MonolithMiniGameSceneObject::deactivate() {
    config_.reset();
    subscriptions_.reset();
}

void MonolithMiniGameSceneObject::run(const ActionList& actions) {
    if (BrevinorScene* scene = owner(); scene && !actions.empty()) dispatch_custom_actions(actions, *scene);
}

void MonolithMiniGameSceneObject::play(const std::string& sound) {
    if (BrevinorScene* scene = owner()) play_scene_sound(sound, *scene, false);
}

void MonolithMiniGameSceneObject::hide_shines(ActionList& actions) {
    for (const std::string& shine : shown_shines_)
        actions.push_back(action("hide_object", {{"name", shine}, {"action_delay", "-1"}, {"hide_time", "0.25"}}));
    shown_shines_.clear();
}

void MonolithMiniGameSceneObject::start_phase(const Phase& phase) {
    plates_clicked_ = 0;
    show_time_left_ = phase_duration(phase);
    ActionList actions;
    hide_shines(actions);
    float delay = 0.5f;
    for (const std::string& plate : phase.plates) {
        pending_sounds_.emplace_back(plate, delay);
        actions.push_back(action("show_object", {{"name", plate + "_shine"},
                                                 {"action_delay", seconds(delay)},
                                                 {"show_time", seconds(phase.show_time)}}));
        delay += phase.show_time + phase.shine_time;
        actions.push_back(action("hide_object", {{"name", plate + "_shine"},
                                                 {"action_delay", seconds(delay)},
                                                 {"hide_time", seconds(phase.hide_time)}}));
        delay += phase.hide_time + phase.wait_next_time;
    }
    run(actions);
}

void MonolithMiniGameSceneObject::on_click_material_object(const logic::BaseAction& clicked) {
    if (clicked.type != click_material_object_action() || phase_end_countdown_ != 0) return;
    if (show_time_left_ > 0) {
        run({action("execute", {{"name", "on_click_during_monolith_show"}, {"action_delay", "-1"}})});
        return;
    }
    if (phases_.empty()) return;
    const auto* object = dynamic_cast<const LWSceneObject*>(static_cast<const ObjectAction&>(clicked).object.get());
    const Phase& phase = phases_.front();
    const uint32_t k = plates_clicked_;
    if (object && k < phase.plates.size() && object->name() == phase.plates[k]) {
        plates_clicked_ = k + 1;
        if (plates_clicked_ == phase.plates.size()) phase_end_countdown_ = 0.75f;
        const std::string shine = phase.plates[k] + "_shine";
        play(phase.plates[k]);
        run({action("show_object", {{"name", shine}, {"action_delay", seconds(-1.0f)}, {"show_time", "0.25"}})});
        shown_shines_.push_back(shine);
        return;
    }
    play("miss_plate");
    // A copy: starting the phase does not change the phases, but the list is ours.
    const Phase again = phase;
    start_phase(again);
}

void MonolithMiniGameSceneObject::update(float dt) {
    if (show_time_left_ > 0) show_time_left_ -= dt;
    if (phase_end_countdown_ > 0) {
        phase_end_countdown_ -= dt;
        if (phase_end_countdown_ <= 0) {
            phase_end_countdown_ = 0;
            if (!phases_.empty()) phases_.erase(phases_.begin());
            // A saved index may be anything: the count stops at the largest it can hold.
            if (phase_index_ < std::numeric_limits<std::int32_t>::max()) ++phase_index_;
            if (!phases_.empty()) start_phase(phases_.front());
        }
    }
    for (auto it = pending_sounds_.begin(); it != pending_sounds_.end();) {
        it->second -= dt;
        if (it->second <= 0) {
            const std::string sound = it->first;
            it = pending_sounds_.erase(it);
            play(sound);
        } else {
            ++it;
        }
    }
    if (phases_.empty() && owner()) {
        ActionList actions;
        hide_shines(actions);
        actions.push_back(action("execute", {{"name", "monolith_mini_game_complete"}, {"action_delay", "-1"}}));
        run(actions);
        if (logic::BaseScene* scene = this->scene()) auto self = scene->remove_object(this);
    }
}

}  // namespace kolta::fw_game::lw_engine
