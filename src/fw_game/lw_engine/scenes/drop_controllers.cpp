#include "fw_game/lw_engine/scenes/drop_controllers.h"

#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/math/vector2.h"

namespace kolta::fw_game::lw_engine {

void DropControllersHolder::drop(const ObjectRef& reference, math::Point2<int> target, float time,
                                 const Tangents& tangents, bool click_enabled) {
    auto object = reference.lock();
    if (!object) return;
    object->set_position_saveable(true);
    const math::Point2<int> start = object->position();
    auto flight = std::make_shared<ArcController>(
        ArcController::Point{static_cast<float>(start.x), static_cast<float>(start.y)},
        ArcController::Point{static_cast<float>(target.x), static_cast<float>(target.y)}, time);
    flight->on_position = [reference](ArcController::Point point) {
        if (auto moved = reference.lock()) moved->set_position(math::round_to_point({point.x, point.y}));
    };
    if (tangents.x_ra) flight->set_x_ra(*tangents.x_ra);
    if (tangents.x_rb) flight->set_x_rb(*tangents.x_rb);
    if (tangents.y_ra) flight->set_y_ra(*tangents.y_ra);
    if (tangents.y_rb) flight->set_y_rb(*tangents.y_rb);
    flights_[flight] = Flight{reference, target, click_enabled};
    controllers_.add(flight);
}

void DropControllersHolder::update(float dt) {
    controllers_.update(dt);
    for (auto it = flights_.begin(); it != flights_.end();) {
        auto controller = it->first.lock();
        if (controller && !controller->is_finished()) {
            ++it;
            continue;
        }
        if (auto object = it->second.object.lock()) object->set_position(it->second.target);
        it = flights_.erase(it);
    }
}

void DropControllersHolder::break_drop(const RenderableSceneObject* object) {
    for (auto it = flights_.begin(); it != flights_.end(); ++it) {
        auto live = it->second.object.lock();
        if (!live || live.get() != object) continue;
        if (auto controller = it->first.lock()) {
            controller->finish();
            flights_.erase(it);
        }
        return;
    }
}

bool DropControllersHolder::is_dropping(const RenderableSceneObject* object, bool* click_enabled) const {
    for (const auto& [controller, flight] : flights_) {
        auto live = flight.object.lock();
        if (!live || live.get() != object) continue;
        if (click_enabled) *click_enabled = flight.click_enabled;
        return true;
    }
    return false;
}

void DropControllersHolder::stop_all() {
    controllers_.finish_all();
    flights_.clear();
}

void DropControllersHolder::save(io::OStream& s) const {
    s << uint32_t(0) << uint32_t(flights_.size());
    for (const auto& [controller, flight] : flights_) {
        s << uint32_t(1) << flight.object.lock() << flight.target.x << flight.target.y;
        io::write_byte(s, flight.click_enabled);
    }
}

void DropControllersHolder::load(io::IStream& s) {
    stop_all();
    if (!read_block_version(s, 0)) return;
    uint32_t count = 0;
    if (!io::read_array_count(s, count, logic::kMinReferenceBytes + 12)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        uint32_t element_version = 0;
        std::shared_ptr<RenderableSceneObject> object;
        math::Point2<int> target{0, 0};
        bool click_enabled = false;
        s >> element_version;
        if (s.ok() && element_version > 1) {
            s.set_state(io::Stream::failbit);
            return;
        }
        s >> object >> target.x >> target.y;
        if (element_version >= 1) io::read_byte(s, click_enabled);
        s.keep_alive().add(object);
        // A loaded scene never continues a flight.
        if (s.ok() && object) object->set_position(target);
    }
}

}  // namespace kolta::fw_game::lw_engine
