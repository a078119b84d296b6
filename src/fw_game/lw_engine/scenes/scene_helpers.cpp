#include "fw_game/lw_engine/scenes/scene_helpers.h"

#include "fw_game/base_renderable.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"

namespace kolta::fw_game::lw_engine {

void RotationsHolder::rotate(const ObjectRef& reference, float target, math::Vector2<float> centre, float time) {
    auto object = reference.lock();
    if (!object) return;
    object->set_angle_saveable(true);
    if (time <= 0.0f) {
        object->set_angle(target, centre);
        rotations_.erase(object.get());
        return;
    }
    rotations_[object.get()] = Rotation{reference, object->angle(), target, centre, time, time};
}

void RotationsHolder::update(float dt) {
    for (auto it = rotations_.begin(); it != rotations_.end();) {
        Rotation& rotation = it->second;
        auto object = rotation.object.lock();
        if (!object) {
            it = rotations_.erase(it);
            continue;
        }
        rotation.remaining -= dt;
        if (rotation.remaining <= 0.0f) {
            object->set_angle(rotation.target, rotation.centre);
            it = rotations_.erase(it);
            continue;
        }
        const float progress = 1.0f - rotation.remaining / rotation.time;
        object->set_angle(rotation.start + (rotation.target - rotation.start) * progress, rotation.centre);
        ++it;
    }
}

void RotationsHolder::save(io::OStream& s) const {
    s << uint32_t(0) << uint32_t(rotations_.size());
    for (const auto& [key, rotation] : rotations_) {
        s << uint32_t(0) << rotation.object.lock() << rotation.start << rotation.target << rotation.centre.x
          << rotation.centre.y << rotation.time << rotation.remaining;
    }
}

void RotationsHolder::load(io::IStream& s) {
    rotations_.clear();
    if (!read_block_version(s, 0)) return;
    uint32_t count = 0;
    if (!io::read_array_count(s, count, logic::kMinReferenceBytes + 28)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        uint32_t element_version = 0;
        std::shared_ptr<RenderableSceneObject> object;
        Rotation rotation;
        s >> element_version >> object >> rotation.start >> rotation.target >> rotation.centre.x >>
            rotation.centre.y >> rotation.time >> rotation.remaining;
        s.keep_alive().add(object);
        // A loaded scene never continues a rotation.
        if (s.ok() && object) object->set_angle(rotation.target, rotation.centre);
    }
}

void SubScenesHolder::update() {
    if (!groups_.empty() || !scene_) return;
    std::vector<std::shared_ptr<RenderableSceneObject>> objects;
    scene_->collect_renderable_objects(objects);
    for (const auto& object : objects) {
        groups_[object->sub_scene()].push_back(Entry{object, object->is_visible()});
        if (object->sub_scene() != current_) object->set_visible(false);
    }
}

void SubScenesHolder::show_sub_scene(const std::string& name) {
    if (name == current_) return;
    auto sweep = [](std::vector<Entry>& entries, auto&& visit) {
        for (auto it = entries.begin(); it != entries.end();) {
            auto object = it->object.lock();
            if (!object || !object->scene()) {
                it = entries.erase(it);
                continue;
            }
            visit(*it, *object);
            ++it;
        }
    };
    if (auto group = groups_.find(current_); group != groups_.end()) {
        sweep(group->second, [](Entry& entry, RenderableSceneObject& object) {
            entry.visible = object.is_visible();
            object.set_visible(false);
        });
    }
    if (auto group = groups_.find(name); group != groups_.end()) {
        sweep(group->second, [](Entry& entry, RenderableSceneObject& object) {
            if (entry.visible) object.set_visible(true);
        });
    }
    current_ = name;
}

void SubScenesHolder::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_string(s, current_);
    s << uint32_t(groups_.size());
    for (const auto& [name, entries] : groups_) {
        io::write_string(s, name);
        s << uint32_t(entries.size());
        for (const auto& entry : entries) {
            s << uint32_t(0) << entry.object.lock();
            io::write_byte(s, entry.visible);
        }
    }
}

void SubScenesHolder::load(io::IStream& s) {
    groups_.clear();
    if (!read_block_version(s, 0)) return;
    io::read_string(s, current_);
    uint32_t group_count = 0;
    if (!io::read_array_count(s, group_count, 8)) return;
    for (uint32_t g = 0; g < group_count && s.ok(); ++g) {
        std::string name;
        io::read_string(s, name);
        uint32_t count = 0;
        if (!io::read_array_count(s, count, logic::kMinReferenceBytes + 5)) return;
        auto& entries = groups_[name];
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            uint32_t element_version = 0;
            std::shared_ptr<RenderableSceneObject> object;
            bool visible = false;
            s >> element_version >> object;
            io::read_byte(s, visible);
            s.keep_alive().add(object);
            if (s.ok()) entries.push_back(Entry{object, visible});
        }
    }
}

void RenderablesHolder::add(std::shared_ptr<BaseRenderable> renderable, int control_layer, int second,
                            const std::string& group) {
    if (dispatcher_) dispatcher_->dispatch(logic::AddRenderableAction(renderable, control_layer, second));
    groups_[group].push_back(std::move(renderable));
}

void RenderablesHolder::remove_finished() {
    for (auto it = groups_.begin(); it != groups_.end();) {
        auto& list = it->second;
        std::erase_if(list, [](const auto& renderable) { return renderable->is_finished(); });
        it = list.empty() ? groups_.erase(it) : std::next(it);
    }
}

void RenderablesHolder::finish_all() {
    for (const auto& [name, list] : groups_) {
        for (const auto& renderable : list) renderable->finish();
    }
    groups_.clear();
}

void RenderablesHolder::collect(std::vector<std::shared_ptr<BaseRenderable>>& out) const {
    out.clear();
    for (const auto& [name, list] : groups_) out.insert(out.end(), list.begin(), list.end());
}

}  // namespace kolta::fw_game::lw_engine
