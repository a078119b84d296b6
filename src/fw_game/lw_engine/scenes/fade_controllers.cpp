#include "fw_game/lw_engine/scenes/fade_controllers.h"

#include "fw_game/logic/base_scene.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"

namespace kolta::fw_game::lw_engine {

namespace {
template <class Map>
typename Map::const_iterator find_live(const Map& map, const RenderableSceneObject* object) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (auto live = it->first.lock(); live && live.get() == object) return it;
    }
    return map.end();
}

void stop(const std::weak_ptr<RenderableSceneObjectFadeController>& controller) {
    if (auto running = controller.lock()) running->finish();
}
}  // namespace

void FadeControllersHolder::show(const ObjectRef& reference, float time) {
    auto object = reference.lock();
    if (!object) return;
    if (auto mark = remove_marks_.find(reference); mark != remove_marks_.end() && mark->second) return;
    const float start = object->is_visible() ? object->renderable()->alpha() : 0.0f;
    if (auto hide = hiding_.find(reference); hide != hiding_.end()) {
        stop(hide->second);
        hiding_.erase(hide);
        remove_marks_.erase(reference);
    }
    object->set_visible(true);
    if (!object->renderable()) return;
    if (time > 0.0f && !showing_.count(reference)) {
        auto fade = std::make_shared<RenderableSceneObjectFadeController>(start, object->alpha(), time);
        fade->set_on_done([this, reference] { on_show_finished(reference); });
        showing_[reference] = fade;
        object->add_controller(fade);
    } else {
        object->renderable()->set_alpha(object->alpha());
    }
}

void FadeControllersHolder::hide(const ObjectRef& reference, float time, bool remove_on_hide) {
    auto object = reference.lock();
    if (!object) return;
    if (auto show = showing_.find(reference); show != showing_.end()) {
        stop(show->second);
        showing_.erase(show);
    }
    if (hiding_.count(reference)) return;
    if (time > 0.0f && object->renderable()) {
        auto fade = std::make_shared<RenderableSceneObjectFadeController>(object->renderable()->alpha(), 0.0f, time);
        fade->set_on_done([this, reference] { on_hide_finished(reference); });
        hiding_[reference] = fade;
        remove_marks_[reference] = remove_on_hide;
        object->add_controller(fade);
        return;
    }
    object->set_visible(false);
    if (remove_on_hide) removal_queue_.push_back(reference);
}

void FadeControllersHolder::on_show_finished(const ObjectRef& object) { showing_.erase(object); }

void FadeControllersHolder::on_hide_finished(const ObjectRef& reference) {
    hiding_.erase(reference);
    const auto mark = remove_marks_.find(reference);
    const bool remove = mark != remove_marks_.end() && mark->second;
    if (remove) removal_queue_.push_back(reference);
    if (auto object = reference.lock()) {
        if (object->renderable()) object->renderable()->set_alpha(object->alpha());
        object->set_visible(false);
    }
    remove_marks_.erase(reference);
}

bool FadeControllersHolder::is_showing(const RenderableSceneObject* object) const {
    return find_live(showing_, object) != showing_.end();
}

bool FadeControllersHolder::is_hiding(const RenderableSceneObject* object) const {
    return find_live(hiding_, object) != hiding_.end();
}

bool FadeControllersHolder::is_removed_on_hide(const ObjectRef& object) const {
    const auto mark = remove_marks_.find(object);
    return mark != remove_marks_.end() && mark->second;
}

void FadeControllersHolder::update(float) {
    while (!removal_queue_.empty()) {
        const ObjectRef reference = removal_queue_.front();
        removal_queue_.erase(removal_queue_.begin());
        auto object = reference.lock();
        if (object && object->scene()) object->scene()->remove_object(object.get());
    }
}

void FadeControllersHolder::on_object_removed(RenderableSceneObject* object) {
    if (!object) return;
    if (auto show = find_live(showing_, object); show != showing_.end()) {
        stop(show->second);
        showing_.erase(show);
    }
    if (auto hide = find_live(hiding_, object); hide != hiding_.end()) {
        stop(hide->second);
        const ObjectRef reference = hide->first;
        hiding_.erase(hide);
        object->set_visible(false);
        remove_marks_.erase(reference);
    }
}

void FadeControllersHolder::complete_hides() {
    for (const auto& [reference, controller] : hiding_) {
        if (is_removed_on_hide(reference)) removal_queue_.push_back(reference);
        if (auto object = reference.lock()) object->set_visible(false);
        stop(controller);
    }
    hiding_.clear();
    remove_marks_.clear();
}

void FadeControllersHolder::save(io::OStream& s) const {
    s << uint32_t(1) << uint32_t(remove_marks_.size());
    for (const auto& [reference, remove] : remove_marks_) {
        s << reference.lock() << uint32_t(0);
        io::write_byte(s, remove);
    }
    s << uint32_t(removal_queue_.size());
    for (const auto& reference : removal_queue_) s << reference.lock();
}

void FadeControllersHolder::load(io::IStream& s) {
    showing_.clear();
    hiding_.clear();
    remove_marks_.clear();
    removal_queue_.clear();
    uint32_t version = 0;
    if (!read_block_version(s, 1, &version)) return;
    uint32_t count = 0;
    if (version == 0) {
        if (!io::read_plain_count(s, count, logic::kMinReferenceBytes)) return;
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            std::shared_ptr<RenderableSceneObject> object;
            s >> object;
            s.keep_alive().add(object);
            if (s.ok() && object) remove_marks_[object] = false;
        }
    } else {
        if (!io::read_plain_count(s, count, logic::kMinReferenceBytes + 5)) return;
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            std::shared_ptr<RenderableSceneObject> object;
            uint32_t element_version = 0;
            bool remove = false;
            s >> object >> element_version;
            io::read_byte(s, remove);
            s.keep_alive().add(object);
            if (s.ok() && object) remove_marks_[object] = remove;
        }
        if (!io::read_array_count(s, count, logic::kMinReferenceBytes)) return;
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            std::shared_ptr<RenderableSceneObject> object;
            s >> object;
            s.keep_alive().add(object);
            if (s.ok() && object) removal_queue_.push_back(object);
        }
    }
    settle_loaded_marks();
}

void FadeControllersHolder::settle_loaded_marks() {
    for (const auto& [reference, remove] : remove_marks_) {
        auto object = reference.lock();
        if (!object) continue;
        object->set_visible(false);
        if (remove) removal_queue_.push_back(reference);
    }
    remove_marks_.clear();
}

}  // namespace kolta::fw_game::lw_engine
