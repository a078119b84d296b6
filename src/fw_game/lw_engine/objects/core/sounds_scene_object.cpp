#include "fw_game/lw_engine/objects/core/sounds_scene_object.h"

#include <algorithm>

#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/core/ambient_sounds.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The least bytes one saved group and one saved sound take.
constexpr uint64_t group_bytes = 4 + 1 + 4 + 4;
constexpr uint64_t element_bytes = 4 + 4;

std::string sound_resource(const std::string& name) { return "sounds/" + name; }

}  // namespace

float random_delay(const math::Point2<int>& range) {
    const int min = range.x, max = range.y;
    if (min >= max) return float(min);
    const int r1 = Fw::Rand();
    const int r2 = Fw::Rand();
    return float(min) + float(r1 % (max - min)) - 0.5f + float(r2 % 100) / 100.0f;
}

SoundsSceneObject::SoundsSceneObject() = default;
SoundsSceneObject::~SoundsSceneObject() = default;

BrevinorScene* SoundsSceneObject::brevinor_scene() const { return dynamic_cast<BrevinorScene*>(scene()); }

void SoundsSceneObject::save(io::OStream& s) const {
    s << version << uint32_t(groups_.size());
    for (const auto& [name, group] : groups_) {
        io::write_string(s, name);
        io::write_byte(s, group->enabled);
        s << group->volume << uint32_t(group->elements.size());
        for (const auto& [sound, element] : group->elements) {
            io::write_string(s, sound);
            s << element->timer;
        }
    }
}

void SoundsSceneObject::load(io::IStream& s) {
    groups_.clear();
    if (!read_block_version(s, version)) return;
    uint32_t count = 0;
    if (!io::read_plain_count(s, count, group_bytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        auto group = std::make_shared<SoundGroup>();
        io::read_byte(s, group->enabled);
        s >> group->volume;
        uint32_t elements = 0;
        if (!io::read_plain_count(s, elements, element_bytes)) return;
        for (uint32_t j = 0; j < elements && s.ok(); ++j) {
            std::string sound;
            io::read_string(s, sound);
            auto element = std::make_shared<SoundGroupElement>();
            s >> element->timer;
            if (s.ok()) group->elements[sound] = std::move(element);
        }
        if (s.ok()) groups_[name] = std::move(group);
    }
}

void SoundsSceneObject::on_attached() {
    BrevinorScene* brevinor = brevinor_scene();
    if (!brevinor) return;
    ambients_ = std::make_shared<AmbientSoundsManager>();
    holder_ = make_scene_holder("root/scenes/" + brevinor->name() + "/sounds", brevinor->name());
    fade_in_left_ = 0.0f;
    if (has_property_manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder params("root/common/params", fw::common_property_manager_id);
        fade_in_left_ = params.float_value("attach_scene_ambients_fade_in_time", 0.0f);
    }
    if (!holder_) {
        // A scene without a level file keeps its loaded groups, silent.
        for (auto& [name, group] : groups_)
            for (auto& [sound, element] : group->elements) element->ambient_id = -1;
        return;
    }
    holder_->value("groups", "",
                   properties::make_property_value_updater<std::string>([this](const std::string& value) { set_groups(value); }));
}

void SoundsSceneObject::set_groups(const std::string& value) {
    auto old = std::move(groups_);
    groups_.clear();
    fades_.clear();
    if (ambients_) ambients_->clear();
    if (!holder_) return;
    for (const std::string& name : kolta::split_semicolon_list(value)) {
        if (name.empty() || groups_.count(name)) continue;
        std::shared_ptr<SoundGroup> group;
        if (auto found = old.find(name); found != old.end()) {
            group = found->second;
        } else {
            group = std::make_shared<SoundGroup>();
        }
        groups_[name] = group;
        group->holder = make_scene_holder(holder_->path() + "/" + name, holder_->manager_id());
        if (!group->holder) continue;
        group->holder->value("sounds", "",
                             properties::make_property_value_updater<std::string>(
                                 [this, name](const std::string& sounds) { set_group_sounds(name, sounds); }));
    }
}

void SoundsSceneObject::drop_ambient(SoundGroupElement& element) {
    if (element.ambient_id != -1 && ambients_) ambients_->remove(element.ambient_id);
    element.ambient_id = -1;
}

void SoundsSceneObject::set_group_sounds(const std::string& group_name, const std::string& value) {
    const auto found = groups_.find(group_name);
    if (found == groups_.end()) return;
    SoundGroup& group = *found->second;
    auto old = std::move(group.elements);
    group.elements.clear();
    // Sounds that play now stop before the list is rebuilt: a looping one would otherwise
    // play on for ever with no element that owns it.
    for (auto& [sound, element] : old) drop_ambient(*element);
    BrevinorScene* brevinor = brevinor_scene();
    const auto resources = brevinor ? brevinor->scene_resources() : nullptr;
    for (const std::string& sound : kolta::split_semicolon_list(value)) {
        if (sound.empty() || group.elements.count(sound)) continue;
        std::shared_ptr<SoundGroupElement> element;
        bool reused = false;
        if (auto kept = old.find(sound); kept != old.end()) {
            element = kept->second;
            reused = true;
        } else {
            element = std::make_shared<SoundGroupElement>();
        }
        group.elements[sound] = element;
        if (group.holder) {
            element->holder = make_scene_holder(group.holder->path() + "/" + sound, group.holder->manager_id());
            if (element->holder) {
                element->start_delay = element->holder->point_value("start_delay", {0, 0},
                                                                    properties::make_value_updater(&element->start_delay));
                element->delay = element->holder->point_value("delay", {0, 0}, properties::make_value_updater(&element->delay));
            }
        }
        element->ambient_id = -1;
        if (!reused) element->timer = random_delay(element->start_delay);
        if (is_design_mode() && brevinor && (!resources || resources->resource_kind(sound_resource(sound)) == ResourceKind::none))
            kolta::fw::ensure_sound_file(scene_objects_path(brevinor->name(), "") + "/sounds/" + sound + ".wav");
    }
}

void SoundsSceneObject::update(float dt) {
    if (!ambients_) return;
    ambients_->update(dt);
    BrevinorScene* brevinor = brevinor_scene();
    const auto resources = brevinor ? brevinor->scene_resources() : nullptr;
    for (auto& [group_name, group] : groups_) {
        if (!group->enabled) continue;
        for (auto& [sound, element] : group->elements) {
            if (element->ambient_id == -1) {
                element->timer -= dt;
                if (element->timer > 0.0f) continue;
                const bool loop = element->delay.x == 0 && element->delay.y == 0;
                const int32_t id = resources ? ambients_->play(sound_resource(sound), *resources, loop) : -1;
                element->ambient_id = id;
                if (id != -1) ambients_->set_volume(id, group->volume);
                element->timer = random_delay(element->delay);
                if (id != -1 && fade_in_left_ > 0.0f)
                    fades_.push_back(Fade{id, 0.0f, group->volume, fade_in_left_, fade_in_left_});
            } else if (!ambients_->is_playing(element->ambient_id)) {
                ambients_->remove(element->ambient_id);
                element->ambient_id = -1;
            }
        }
    }
    for (auto it = fades_.begin(); it != fades_.end();) {
        it->time_left -= dt;
        if (it->time_left <= 0.0f) {
            ambients_->set_volume(it->ambient_id, it->end);
            it = fades_.erase(it);
            continue;
        }
        const float volume = it->start + (1.0f - it->time_left / it->duration) * (it->end - it->start);
        ambients_->set_volume(it->ambient_id, std::clamp(volume, 0.0f, 1.0f));
        ++it;
    }
    if (fade_in_left_ > 0.0f) fade_in_left_ = std::max(0.0f, fade_in_left_ - dt);
}

void SoundsSceneObject::enable_sound_group(const std::string& name, bool enable) {
    const auto found = groups_.find(name);
    if (found == groups_.end() || found->second->enabled == enable) return;
    SoundGroup& group = *found->second;
    group.enabled = enable;
    if (enable) return;
    for (auto& [sound, element] : group.elements) {
        if (element->ambient_id == -1) continue;
        drop_ambient(*element);
        element->timer = random_delay(element->delay);
    }
}

void SoundsSceneObject::set_sound_group_volume(const std::string& name, float volume, float time) {
    const auto found = groups_.find(name);
    if (found == groups_.end() || found->second->volume == volume) return;
    SoundGroup& group = *found->second;
    if (ambients_) {
        for (auto& [sound, element] : group.elements) {
            if (element->ambient_id == -1) continue;
            if (time > 0.0f) {
                fades_.push_back(Fade{element->ambient_id, group.volume, volume, time, time});
            } else {
                ambients_->set_volume(element->ambient_id, volume);
            }
        }
    }
    group.volume = volume;
}

std::shared_ptr<AmbientSoundsManager> SoundsSceneObject::take_ambients() {
    fades_.clear();
    return std::move(ambients_);
}

void SoundsSceneObject::on_detached() {
    holder_.reset();
    for (auto& [name, group] : groups_) {
        for (auto& [sound, element] : group->elements) {
            drop_ambient(*element);
            element->holder.reset();
        }
        group->holder.reset();
    }
    fades_.clear();
    ambients_.reset();
}

}  // namespace kolta::fw_game::lw_engine
