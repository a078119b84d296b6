#include "scripting/lw_engine/lua_script_scene_object.h"

#include <cmath>

#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/nearest_scene_hint.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "fw_game/lw_engine/scenes/scene_actions.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "scripting/lw_engine/lua_game_scripts.h"
#include "scripting/lw_engine/script_objects.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr float two_pi = 6.2831855f;

template <class Record>
void drop_gone(LuaScriptSceneObject::Records<Record>& records) {
    std::erase_if(records, [](const auto& entry) {
        auto object = entry.second.object.lock();
        return !object || !object->scene();
    });
}

template <class Record, class Make>
void put_record(LuaScriptSceneObject::Records<Record>& records, const LuaObjectHandle& handle, Make make) {
    auto object = handle.lock();
    if (!object) return;
    records[object.get()] = {object, make(*object)};
}

template <class Record>
void erase_record(LuaScriptSceneObject::Records<Record>& records, const LuaObjectHandle& handle) {
    if (auto object = handle.lock()) records.erase(object.get());
}

void write_point(io::OStream& s, const math::Point2<float>& point) { s << point.x << point.y; }
void read_point(io::IStream& s, math::Point2<float>& point) { s >> point.x >> point.y; }

void write_record(io::OStream& s, const LuaScriptSceneObject::CaptureRecord& r) {
    s << uint32_t(0) << r.offset_x << r.offset_y;
    io::write_byte(s, r.saveable);
}
void read_record(io::IStream& s, LuaScriptSceneObject::CaptureRecord& r) {
    uint32_t version = 0;
    s >> version >> r.offset_x >> r.offset_y;
    io::read_byte(s, r.saveable);
}
void write_record(io::OStream& s, const LuaScriptSceneObject::RotationRecord& r) {
    s << uint32_t(0);
    write_point(s, r.centre);
    write_point(s, r.start_cursor);
    s << r.start_angle;
    io::write_byte(s, r.saveable);
}
void read_record(io::IStream& s, LuaScriptSceneObject::RotationRecord& r) {
    uint32_t version = 0;
    s >> version;
    read_point(s, r.centre);
    read_point(s, r.start_cursor);
    s >> r.start_angle;
    io::read_byte(s, r.saveable);
}
void write_record(io::OStream& s, const LuaScriptSceneObject::AngleTargetRecord& r) {
    s << uint32_t(0) << r.target_angle << r.speed;
    write_point(s, r.centre);
    io::write_byte(s, r.saveable);
}
void read_record(io::IStream& s, LuaScriptSceneObject::AngleTargetRecord& r) {
    uint32_t version = 0;
    s >> version >> r.target_angle >> r.speed;
    read_point(s, r.centre);
    io::read_byte(s, r.saveable);
}

template <class Record>
void write_records(io::OStream& s, const LuaScriptSceneObject::Records<Record>& records) {
    s << uint32_t(records.size());
    for (const auto& entry : records) {
        s << entry.second.object.lock();
        write_record(s, entry.second.record);
    }
}

template <class Record>
void read_records(io::IStream& s, LuaScriptSceneObject::Records<Record>& records) {
    records.clear();
    uint32_t count = 0;
    // Each entry is at least an empty reference and the record's version.
    if (!io::read_array_count(s, count, 8)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<RenderableSceneObject> object;
        s >> object;
        Record record;
        read_record(s, record);
        if (!s.ok() || !object) continue;
        s.keep_alive().add(object);
        records[object.get()] = {object, record};
    }
}

math::Vector2<float> as_vector(const math::Point2<float>& point) { return {point.x, point.y}; }

}  // namespace

LuaScriptSceneObject::LuaScriptSceneObject() = default;

LuaScriptSceneObject::LuaScriptSceneObject(std::string name, std::string class_name)
    : ScriptSceneObject(std::move(name)), script_class_(std::move(class_name)) {}

LuaScriptSceneObject::~LuaScriptSceneObject() {
    if (debug_renderable_) debug_renderable_->finish();
}

float LuaScriptSceneObject::wrap_angle(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    // fmod, not repeated steps: a huge angle must not hang the frame.
    float wrapped = std::fmod(angle, two_pi);
    if (wrapped < 0) wrapped += two_pi;
    return wrapped >= two_pi ? 0.0f : wrapped;
}

void LuaScriptSceneObject::set_params(std::string param_1, std::string param_2, std::string param_3) {
    param_1_ = std::move(param_1);
    param_2_ = std::move(param_2);
    param_3_ = std::move(param_3);
}

std::string LuaScriptSceneObject::script_param(int index) const {
    switch (index) {
        case 1:
            return param_1_;
        case 2:
            return param_2_;
        case 3:
            return param_3_;
        default:
            return {};
    }
}

void LuaScriptSceneObject::create_script() {
    if (script_ || removed_) return;
    const luabind::object made = create_script_object(scene_script_function_prefix, script_class_);
    auto* script = script_wrapper_as<LuaSceneScriptWrapper>(made);
    if (!script) return;
    script->adopt();
    attached_ = false;
    script_ = std::shared_ptr<LuaSceneScriptWrapper>(script, [](LuaSceneScriptWrapper* held) { held->release(); });
    script_->set_owner(this, name());
}

void LuaScriptSceneObject::on_attached() {
    ScriptSceneObject::on_attached();
    create_script();
}

void LuaScriptSceneObject::init_properties() {
    if (!script_) return;
    if (is_design_mode()) {
        debug_renderable_ = std::make_shared<LuaDebugDrawRenderable>(std::weak_ptr<LuaScriptWrapperBase>(script_));
        if (scene() && scene()->game() && scene()->game()->session())
            action_dispatcher().dispatch(logic::AddRenderableAction(debug_renderable_, 0, 3));
    }
    if (!created_) {
        script_->on_create();
        created_ = true;
    }
    script_->on_attach();
    attached_ = true;
}

void LuaScriptSceneObject::on_detached() {
    ScriptSceneObject::on_detached();
    if (debug_renderable_) {
        debug_renderable_->finish();
        debug_renderable_.reset();
    }
    if (script_) script_->on_detach();
    attached_ = false;
}

void LuaScriptSceneObject::update(float dt) {
    ScriptSceneObject::update(dt);
    if (removed_) {
        // Keeps this object alive until the removal has returned.
        auto self = shared_self();
        if (scene()) scene()->remove_object(this);
        script_.reset();
        return;
    }
    drop_gone_records();
    for (auto it = angle_targets_.begin(); it != angle_targets_.end();) {
        auto object = it->second.object.lock();
        const AngleTargetRecord& record = it->second.record;
        const float now = object->angle();
        float next = now;
        if (record.target_angle > now)
            next = std::min(now + dt * record.speed, record.target_angle);
        else if (record.target_angle < now)
            next = std::max(now - dt * record.speed, record.target_angle);
        object->set_angle(next, as_vector(record.centre));
        if (record.saveable) object->set_angle_saveable();
        if (next == record.target_angle)
            it = angle_targets_.erase(it);
        else
            ++it;
    }
    if (script_) script_->on_update(dt);
}

void LuaScriptSceneObject::drop_gone_records() const {
    drop_gone(captured_);
    drop_gone(rotating_);
    drop_gone(angle_targets_);
}

math::Point2<float> LuaScriptSceneObject::cursor() const {
    BrevinorScene* own = brevinor_scene();
    auto face = own ? lua_scene_wrapper(own) : nullptr;
    return face ? face->cursor_position() : math::Point2<float>{0, 0};
}

void LuaScriptSceneObject::on_mouse_move(math::Point2<int> point) {
    if (!attached_) return;
    drop_gone_records();
    for (auto& entry : captured_) {
        auto object = entry.second.object.lock();
        const CaptureRecord& record = entry.second.record;
        object->set_position(math::Point2<int>{point.x + record.offset_x, point.y + record.offset_y});
        if (record.saveable) object->set_position_saveable();
    }
    for (auto& entry : rotating_) {
        auto object = entry.second.object.lock();
        const RotationRecord& record = entry.second.record;
        const math::Point2<int> position = object->position();
        const float kx = float(position.x) + record.centre.x, ky = float(position.y) + record.centre.y;
        const auto angle_of = [&](float x, float y) { return std::atan2(-(x - kx), -(y - ky)); };
        const float angle = wrap_angle(record.start_angle + angle_of(record.start_cursor.x, record.start_cursor.y) -
                                       angle_of(float(point.x), float(point.y)));
        object->set_angle(angle, as_vector(record.centre));
        if (record.saveable) object->set_angle_saveable();
    }
    if (script_ && !removed_) script_->on_mouse_move();
}

void LuaScriptSceneObject::on_lb_down(math::Point2<int>) {
    if (script_ && attached_ && !removed_) script_->on_lb_down();
}

void LuaScriptSceneObject::on_lb_up(math::Point2<int>) {
    if (script_ && attached_ && !removed_) script_->on_lb_up();
}

void LuaScriptSceneObject::capture_object(const LuaObjectHandle& object) {
    const math::Point2<float> at = cursor();
    const int32_t x = int32_t(std::lround(at.x)), y = int32_t(std::lround(at.y));
    put_record(captured_, object, [&](const RenderableSceneObject& o) {
        return CaptureRecord{o.position().x - x, o.position().y - y, false};
    });
}

void LuaScriptSceneObject::release_capture(const LuaObjectHandle& object) { erase_record(captured_, object); }

void LuaScriptSceneObject::begin_rotate(const LuaObjectHandle& object, const math::Point2<float>& centre) {
    const math::Point2<float> at = cursor();
    put_record(rotating_, object,
               [&](const RenderableSceneObject& o) { return RotationRecord{centre, at, o.angle(), false}; });
}

void LuaScriptSceneObject::end_rotate(const LuaObjectHandle& object) { erase_record(rotating_, object); }

void LuaScriptSceneObject::set_angle_target(const LuaObjectHandle& object, float angle,
                                            const math::Point2<float>& centre, float speed) {
    put_record(angle_targets_, object,
               [&](const RenderableSceneObject&) { return AngleTargetRecord{angle, speed, centre, false}; });
}

void LuaScriptSceneObject::reset_angle_target(const LuaObjectHandle& object) { erase_record(angle_targets_, object); }

bool LuaScriptSceneObject::have_angle_target(const LuaObjectHandle& object) const {
    drop_gone_records();
    auto held = object.lock();
    return held && angle_targets_.count(held.get()) != 0;
}

void LuaScriptSceneObject::save(io::OStream& s) const {
    drop_gone_records();
    s << version;
    ScriptSceneObject::save(s);
    io::write_string(s, name());
    io::write_string(s, script_class_);
    io::write_byte(s, created_);
    io::write_byte(s, removed_);
    write_records(s, captured_);
    write_records(s, rotating_);
    write_records(s, angle_targets_);
    io::write_string(s, param_1_);
    io::write_string(s, param_2_);
    io::write_string(s, param_3_);
    const bool with_state = script_ && !removed_;
    io::write_byte(s, with_state);
    if (with_state) script_->save(s);
}

void LuaScriptSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    if (!read_block_version(s, version, &v)) return;
    ScriptSceneObject::load(s);
    std::string saved_name;
    io::read_string(s, saved_name);
    set_name(saved_name);
    if (v >= 3)
        io::read_string(s, script_class_);
    else
        script_class_ = saved_name;
    created_ = true;
    if (v >= 1) io::read_byte(s, created_);
    io::read_byte(s, removed_);
    read_records(s, captured_);
    read_records(s, rotating_);
    read_records(s, angle_targets_);
    if (v >= 2) {
        io::read_string(s, param_1_);
        io::read_string(s, param_2_);
        io::read_string(s, param_3_);
    }
    script_.reset();
    bool with_state = false;
    io::read_byte(s, with_state);
    if (!s.ok() || !with_state) return;
    create_script();
    if (!script_) {
        // The state has no length of its own: without its script the rest cannot be read.
        kolta::channels::error().stream() << "Script " << name() << " of class " << script_class_
                                          << " cannot be made: the saved scene is not read further\n";
        s.set_state(io::Stream::failbit);
        return;
    }
    script_->load(s);
}

std::string completable_mini_game(BrevinorScene& scene) {
    for (size_t i = 0; i < scene.script_objects_size(); ++i) {
        auto object = std::dynamic_pointer_cast<LuaScriptSceneObject>(scene.script_object(i).lock());
        auto* game = object ? dynamic_cast<LuaSceneMiniGameWrapper*>(object->script().get()) : nullptr;
        if (game && !game->is_complete() && game->can_complete()) return object->name();
    }
    return {};
}

void register_lua_script_scene_object() {
    set_completable_mini_game_query(completable_mini_game);
    register_engine_class<LuaScriptSceneObject>("LuaScriptSceneObject");
    scene_object_makers().script = [](const std::string& name, const std::string& class_name,
                                      const std::string& param_1, const std::string& param_2,
                                      const std::string& param_3) -> std::shared_ptr<ScriptSceneObject> {
        auto made = std::make_shared<LuaScriptSceneObject>(name, class_name);
        made->set_params(param_1, param_2, param_3);
        return made;
    };
}

}  // namespace kolta::fw_game::lw_engine
