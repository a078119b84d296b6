#include "fw_game/lw_engine/scenes/lua_script_faces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "fw_game/image_effects.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/renderables/lua_renderables.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"

namespace kolta::fw_game::lw_engine {
namespace {

constexpr float pi = 3.1415927f;

math::Point2<float> as_floats(math::Point2<int> p) { return {float(p.x), float(p.y)}; }

NamedProperties record(const std::string& kind, std::initializer_list<std::pair<const char*, std::string>> values) {
    NamedProperties result(kind);
    for (const auto& [key, value] : values) result.parameters[key] = value;
    return result;
}

std::shared_ptr<SceneObjectRenderable> image_renderable(const RenderableSceneObject& object) {
    return std::dynamic_pointer_cast<SceneObjectRenderable>(object.renderable());
}

std::shared_ptr<Animation3dSceneObjectRenderable> animation_renderable(const RenderableSceneObject& object) {
    return std::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(object.renderable());
}

std::shared_ptr<Fw::MemoryImage> scene_image(const RenderableSceneObject& object, const std::string& name) {
    auto resources = scene_resources_of_object(object);
    return resources ? std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(name)) : nullptr;
}

// The object's picture for overlap tests: the click mask of a material object that has
// one, else the drawn image; its top-left corner in the scene.
struct OverlapPicture {
    std::shared_ptr<InputMaskImage> mask;
    std::shared_ptr<Fw::MemoryImage> image;
    math::Point2<int> corner{0, 0};
    int width = 0;
    int height = 0;

    bool opaque(int x, int y) const {
        if (mask) return mask->bit(x, y);
        return x >= 0 && y >= 0 && x < width && y < height && image_pixel_visible(*image, {x, y});
    }
};

bool overlap_picture(const RenderableSceneObject& object, OverlapPicture& out) {
    out.corner = object.position();
    if (auto* material = dynamic_cast<const MaterialSceneObject*>(&object)) {
        if ((out.mask = material->input_mask())) {
            out.corner = {out.corner.x + material->input_offset().x, out.corner.y + material->input_offset().y};
            out.width = out.mask->GetWidth();
            out.height = out.mask->GetHeight();
            return true;
        }
    }
    auto renderable = image_renderable(object);
    out.image = renderable ? renderable->image() : nullptr;
    if (!out.image) return false;
    out.width = out.image->GetWidth();
    out.height = out.image->GetHeight();
    return true;
}

template <class T>
std::shared_ptr<T> find_game_face(logic::BaseGame* game) {
    if (!game) return nullptr;
    for (const auto& object : game->objects())
        if (auto face = std::dynamic_pointer_cast<T>(object)) return face;
    return nullptr;
}

}  // namespace

std::string action_number(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f", double(value));
    return text;
}

std::string action_flag(bool value) { return value ? "true" : "false"; }

std::string action_point(const math::Point2<float>& point) {
    const auto p = round_point(point);
    return std::to_string(p.x) + "; " + std::to_string(p.y);
}

void dispatch_script_action(BrevinorScene* scene, NamedProperties action) {
    if (!scene) {
        kolta::channels::warning().stream() << "Script action \"" << action.name << "\" needs a scene; none\n";
        return;
    }
    std::vector<std::shared_ptr<NamedProperties>> list{std::make_shared<NamedProperties>(std::move(action))};
    dispatch_custom_actions(list, *scene);
}

// Sound.

LuaSoundWrapper::~LuaSoundWrapper() { stop(); }

BrevinorScene* LuaSoundWrapper::scene() const {
    auto face = scene_.lock();
    return face ? face->scene() : nullptr;
}

void LuaSoundWrapper::play(bool looped) {
    stop();
    if (BrevinorScene* s = scene()) handle_ = play_scene_sound(name_, *s, looped);
}

void LuaSoundWrapper::stop() {
    if (handle_ != 0) kolta::fw::a3d::sound_backend().stop_sound(handle_);
    handle_ = 0;
}

void LuaSoundWrapper::fade_out() {
    if (handle_ != 0) kolta::fw::a3d::sound_backend().fade_out_sound(handle_, true, 0.02);
    handle_ = 0;
}

float LuaSoundWrapper::length() const {
    BrevinorScene* s = scene();
    return s ? scene_sound_length(name_, *s) : 0.0f;
}

bool LuaSoundWrapper::playing() const {
    return handle_ != 0 && kolta::fw::a3d::sound_backend().is_sound_playing(handle_);
}

// Object.

BrevinorScene* LuaObjectHandle::scene_of(const RenderableSceneObject& object) const { return object.brevinor_scene(); }

void LuaObjectHandle::dispatch(NamedProperties action) {
    auto object = lock();
    dispatch_script_action(object ? scene_of(*object) : nullptr, std::move(action));
}

void LuaObjectHandle::set_position(const math::Point2<float>& position, bool saveable) {
    if (auto o = lock()) {
        o->set_position(position);
        if (saveable) o->set_position_saveable();
    }
}
void LuaObjectHandle::set_position_saveable() {
    if (auto o = lock()) o->set_position_saveable();
}
void LuaObjectHandle::set_alpha(float alpha, bool saveable) {
    if (auto o = lock()) {
        o->set_alpha(alpha);
        if (saveable) o->set_alpha_saveable();
    }
}
void LuaObjectHandle::set_alpha_saveable() {
    if (auto o = lock()) o->set_alpha_saveable();
}
void LuaObjectHandle::set_scale(float scale, bool saveable) {
    if (auto o = lock()) {
        o->set_scale(scale);
        if (saveable) o->set_scale_saveable();
    }
}
void LuaObjectHandle::set_scale_saveable() {
    if (auto o = lock()) o->set_scale_saveable();
}
void LuaObjectHandle::set_angle(float degrees) {
    if (auto o = lock()) o->set_angle(degrees_to_radians(degrees));
}
void LuaObjectHandle::set_angle(float degrees, const math::Point2<float>& centre, bool saveable) {
    if (auto o = lock()) {
        o->set_angle(degrees_to_radians(degrees), math::Vector2<float>{centre.x, centre.y});
        if (saveable) o->set_angle_saveable();
    }
}
void LuaObjectHandle::set_angle_saveable() {
    if (auto o = lock()) o->set_angle_saveable();
}
void LuaObjectHandle::set_deep_level(int level, bool saveable) {
    if (auto o = lock()) {
        o->set_deep_level(level);
        if (saveable) o->set_deep_level_saveable();
    }
}
void LuaObjectHandle::set_deep_level_saveable() {
    if (auto o = lock()) o->set_deep_level_saveable();
}

std::string LuaObjectHandle::name() const {
    auto o = lock();
    return o ? o->name() : std::string();
}
bool LuaObjectHandle::visible() const {
    auto o = lock();
    return o && o->is_visible();
}
math::Point2<float> LuaObjectHandle::position() const {
    auto o = lock();
    return o ? o->float_position() : math::Point2<float>{0, 0};
}
math::Dimensions2<int> LuaObjectHandle::dimensions() const {
    auto o = lock();
    return o ? o->dimensions() : math::Dimensions2<int>{0, 0};
}
math::Point2<float> LuaObjectHandle::safe_position() const {
    auto o = lock();
    if (!o) return {0, 0};
    auto* material = dynamic_cast<MaterialSceneObject*>(o.get());
    if (material && material->input_mask())
        return {o->float_position().x + float(material->input_offset().x),
                o->float_position().y + float(material->input_offset().y)};
    return o->float_position();
}
math::Dimensions2<int> LuaObjectHandle::safe_dimensions() const {
    auto o = lock();
    if (!o) return {0, 0};
    auto* material = dynamic_cast<MaterialSceneObject*>(o.get());
    if (material && material->input_mask())
        return {material->input_mask()->GetWidth(), material->input_mask()->GetHeight()};
    return o->dimensions();
}
math::Point2<float> LuaObjectHandle::hint_offset() const {
    auto o = lock();
    return o ? math::Point2<float>{float(o->hint_offset().x), float(o->hint_offset().y)} : math::Point2<float>{0, 0};
}
float LuaObjectHandle::alpha() const {
    auto o = lock();
    return o ? o->alpha() : 0.0f;
}
float LuaObjectHandle::scale() const {
    auto o = lock();
    return o ? o->scale() : 0.0f;
}
float LuaObjectHandle::angle() const {
    auto o = lock();
    return o ? o->angle() / pi * 180.0f : 0.0f;
}
math::Point2<float> LuaObjectHandle::rotation_center() const {
    auto o = lock();
    return o ? math::Point2<float>{o->rotation_center().x, o->rotation_center().y} : math::Point2<float>{0, 0};
}
int LuaObjectHandle::deep_level() const {
    auto o = lock();
    return o ? o->deep_level() : 0;
}
std::string LuaObjectHandle::state() const {
    auto o = lock();
    return o ? o->state() : std::string();
}
bool LuaObjectHandle::inside(const math::Point2<float>& point) const {
    auto o = lock();
    auto* material = dynamic_cast<MaterialSceneObject*>(o.get());
    return material && material->inside(round_point(point));
}
bool LuaObjectHandle::showing() const {
    auto o = lock();
    BrevinorScene* scene = o ? scene_of(*o) : nullptr;
    return scene && scene->fade_controllers().is_showing(o.get());
}
bool LuaObjectHandle::hiding() const {
    auto o = lock();
    BrevinorScene* scene = o ? scene_of(*o) : nullptr;
    return scene && scene->fade_controllers().is_hiding(o.get());
}
bool LuaObjectHandle::is_dropping() const {
    auto o = lock();
    BrevinorScene* scene = o ? scene_of(*o) : nullptr;
    return scene && scene->drop_controllers().is_dropping(o.get());
}

bool LuaObjectHandle::is_crossing(const LuaObjectHandle& other, int step) const {
    auto a = lock(), b = other.lock();
    if (!a || !b || step < 1) return false;
    OverlapPicture pa, pb;
    if (!overlap_picture(*a, pa) || !overlap_picture(*b, pb)) return false;
    const int left = std::max(pa.corner.x, pb.corner.x), top = std::max(pa.corner.y, pb.corner.y);
    const int right = std::min(pa.corner.x + pa.width, pb.corner.x + pb.width);
    const int bottom = std::min(pa.corner.y + pa.height, pb.corner.y + pb.height);
    for (int y = top; y < bottom; y += step)
        for (int x = left; x < right; x += step)
            if (pa.opaque(x - pa.corner.x, y - pa.corner.y) && pb.opaque(x - pb.corner.x, y - pb.corner.y))
                return true;
    return false;
}

void LuaObjectHandle::prepare_new_rotation_center(const math::Point2<float>& c) {
    auto o = lock();
    if (!o) return;
    const float a = o->angle();
    const auto rotate = [](float x, float y, float phi) {
        return math::Point2<float>{x * std::cos(phi) - y * std::sin(phi), x * std::sin(phi) + y * std::cos(phi)};
    };
    const auto p = o->float_position();
    const auto r = o->rotation_center();
    const math::Point2<float> origin{p.x + r.x, p.y + r.y};
    const auto d1 = rotate(p.x - origin.x, p.y - origin.y, a);
    const math::Point2<float> corner{origin.x + d1.x, origin.y + d1.y};
    const auto d2 = rotate(p.x + c.x - origin.x, p.y + c.y - origin.y, a);
    const math::Point2<float> centre{origin.x + d2.x, origin.y + d2.y};
    const auto d3 = rotate(corner.x - centre.x, corner.y - centre.y, -a);
    o->set_position(math::Point2<float>{centre.x + d3.x, centre.y + d3.y});
    o->set_angle(a, math::Vector2<float>{c.x, c.y});
}

void LuaObjectHandle::hide_shadow() {
    auto o = lock();
    if (auto r = o ? image_renderable(*o) : nullptr) r->set_shadow_visible(false);
}
void LuaObjectHandle::show_shadow() {
    auto o = lock();
    if (auto r = o ? image_renderable(*o) : nullptr) r->set_shadow_visible(true);
}

void LuaObjectHandle::apply_alpha(const math::Point2<float>& offset, const std::string& image_name,
                                  const std::string& mode) {
    auto o = lock();
    auto r = o ? image_renderable(*o) : nullptr;
    if (!r || !r->image()) return;
    auto mask = scene_image(*o, image_name);
    if (!mask) return;
    int32_t code = -1;
    if (mode == "mul") code = alpha_mask_mul;
    if (mode == "add") code = alpha_mask_add;
    if (mode == "sub") code = alpha_mask_sub;
    if (mode == "rep") code = alpha_mask_rep;
    auto image = r->image();
    if (code >= 0) apply_alpha_mask(*image, *mask, round_point(offset), code);
    r->set_image(image);
}

void LuaObjectHandle::apply_image(const math::Point2<float>& offset, const std::string& image_name) {
    auto o = lock();
    auto r = o ? image_renderable(*o) : nullptr;
    if (!r || !r->image()) return;
    auto stamp = scene_image(*o, image_name);
    if (!stamp) return;
    auto image = r->image();
    {
        Fw::Graphics graphics(image.get());
        const auto at = round_point(offset);
        graphics.DrawImage(stamp.get(), at.x, at.y);
    }
    r->set_image(image);
}

LuaColor LuaObjectHandle::pixel(const math::Point2<float>& point) const {
    auto o = lock();
    auto r = o ? image_renderable(*o) : nullptr;
    if (!r || !r->image()) return LuaColor(0, 0, 0, 0);
    const auto p = round_point(point);
    auto& image = *r->image();
    if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight()) return LuaColor(0, 0, 0, 0);
    const Fw::Color c = image.get_pixel(p.x, p.y);
    return LuaColor(c.mRed, c.mGreen, c.mBlue, c.mAlpha);
}

void LuaObjectHandle::set_animation_time(float seconds) {
    if (auto o = lock()) o->set_animation_time(seconds);
}
bool LuaObjectHandle::animation_paused() const {
    auto o = lock();
    return o && o->animation_paused();
}
float LuaObjectHandle::animation_time() const {
    auto o = lock();
    auto a = o ? animation_renderable(*o) : nullptr;
    return a ? a->time() : -1.0f;
}
float LuaObjectHandle::animation_play_time() const {
    auto o = lock();
    auto a = o ? animation_renderable(*o) : nullptr;
    return a && a->animation() ? a->play_time() : -1.0f;
}
unsigned LuaObjectHandle::animation_points_count() const {
    auto o = lock();
    auto a = o ? animation_renderable(*o) : nullptr;
    return a ? unsigned(a->points_count()) : 0u;
}
std::string LuaObjectHandle::animation_point_name(unsigned index) const {
    auto o = lock();
    auto a = o ? animation_renderable(*o) : nullptr;
    if (!a || index < 1 || index > unsigned(a->points_count())) return {};
    return a->point_name(int(index - 1));
}
math::Point2<float> LuaObjectHandle::animation_point(const std::string& name) const {
    auto o = lock();
    auto a = o ? animation_renderable(*o) : nullptr;
    if (!a || !a->animation()) return {0, 0};
    const auto v = a->animation()->get_object_position(name, a->time());
    return {v.x, v.y};
}
void LuaObjectHandle::set_animation_texture(const std::string& material, const std::string& image_name) {
    auto o = lock();
    auto a = o ? animation_renderable(*o) : nullptr;
    if (!a) return;
    auto resources = scene_resources_of_object(*o);
    if (!resources) return;
    a->render().set_texture(material, resources->image(image_name));
}
int LuaObjectHandle::is_animation() const {
    auto o = lock();
    auto a = o ? animation_renderable(*o) : nullptr;
    return a && a->animation() ? 1 : 0;
}

void LuaObjectHandle::show(float show_time) {
    dispatch(record("show_object", {{"name", name()}, {"show_time", action_number(show_time)}}));
}
void LuaObjectHandle::hide(float hide_time, bool remove_on_hide) {
    dispatch(record("hide_object", {{"name", name()},
                                    {"hide_time", action_number(hide_time)},
                                    {"remove_on_hide", action_flag(remove_on_hide)}}));
}
void LuaObjectHandle::drop(const math::Point2<float>& position, float time, float x_ra, float x_rb, float y_ra,
                           float y_rb) {
    dispatch(record("drop_object", {{"name", name()},
                                    {"position", action_point(position)},
                                    {"click_enabled", "false"},
                                    {"time", action_number(time)},
                                    {"x_ra", action_number(x_ra)},
                                    {"x_rb", action_number(x_rb)},
                                    {"y_ra", action_number(y_ra)},
                                    {"y_rb", action_number(y_rb)}}));
}
void LuaObjectHandle::break_drop() { dispatch(record("break_drop", {{"name", name()}})); }
void LuaObjectHandle::set_cursor(const std::string& cursor) {
    dispatch(record("set_object_cursor", {{"name", name()}, {"cursor", cursor}}));
}
void LuaObjectHandle::set_state(const std::string& state) {
    dispatch(record("set_object_state", {{"object_name", name()}, {"state_name", state}}));
}
void LuaObjectHandle::enable_blink() {
    dispatch(record("enable_blink", {{"object_name", name()}, {"enable", "true"}}));
}
void LuaObjectHandle::disable_blink() {
    dispatch(record("enable_blink", {{"object_name", name()}, {"enable", "false"}}));
}
void LuaObjectHandle::pause_animation(bool pause) {
    dispatch(record("pause_animation", {{"name", name()}, {"pause", action_flag(pause)}}));
}

// Game.

std::shared_ptr<ScriptHintFace> LuaGameWrapper::hint() const {
    if (auto kept = hint_object_.lock()) return kept;
    if (hint_missing_ || !game_) return nullptr;
    auto found = find_game_face<ScriptHintFace>(game_);
    if (!found) hint_missing_ = true;
    hint_object_ = found;
    return found;
}

std::shared_ptr<ScriptInfoFace> LuaGameWrapper::info() const {
    if (auto kept = info_object_.lock()) return kept;
    if (info_missing_ || !game_) return nullptr;
    auto found = find_game_face<ScriptInfoFace>(game_);
    if (!found) info_missing_ = true;
    info_object_ = found;
    return found;
}

BrevinorScene* LuaGameWrapper::scene() const {
    auto* game = dynamic_cast<BrevinorGame*>(game_);
    return game ? dynamic_cast<BrevinorScene*>(game->current_scene().get()) : nullptr;
}

std::shared_ptr<LuaSceneWrapper> LuaGameWrapper::current_scene() const {
    BrevinorScene* current = scene();
    return lua_scene_wrapper(current);
}

fw::Control* LuaGameWrapper::control(const std::string& name) const {
    if (name != "inventory") return nullptr;
    auto inventory = find_game_face<ScriptInventoryFace>(game_);
    return inventory ? inventory->inventory_control() : nullptr;
}

bool LuaGameWrapper::item_in_inventory(const std::string& name) const {
    auto inventory = find_game_face<ScriptInventoryFace>(game_);
    return inventory && inventory->has_inventory_item(name);
}

float LuaGameWrapper::hint_energy() const {
    auto h = hint();
    return h ? h->energy() : 0.0f;
}

void LuaGameWrapper::charge_hint(float amount) {
    if (auto h = hint()) h->charge(amount);
}

float LuaGameWrapper::hint_charge_time() const {
    auto h = hint();
    return h ? h->charge_time() : 0.0f;
}

bool LuaGameWrapper::hint_hidden_mode() const {
    auto h = hint();
    return h ? h->hidden_mode() : true;
}

std::string LuaGameWrapper::game_info() const {
    auto i = info();
    return i ? i->info_text() : std::string();
}

void LuaGameWrapper::press_hint_button() {
    if (!game_ || !game_->session()) return;
    static const logic::ActionType type("hint_button_pressed");
    game_->action_dispatcher().dispatch(logic::BaseAction(type));
}

void LuaGameWrapper::set_global_mark(const std::string& name) {
    dispatch_script_action(scene(), record("set_global_mark", {{"name", name}}));
}

void LuaGameWrapper::reset_global_mark(const std::string& name) {
    dispatch_script_action(scene(), record("reset_global_mark", {{"name", name}}));
}

bool LuaGameWrapper::have_global_mark(const std::string& name) const {
    auto* game = dynamic_cast<BrevinorGame*>(game_);
    return game && game->has_global_mark(name);
}

// Scene.

void LuaSceneWrapper::detach_scene() {
    fade_out_sounds();
    scene_ = nullptr;
    objects_.clear();
}

void LuaSceneWrapper::fade_out_sounds() {
    for (const auto& sound : sounds_) sound->fade_out();
    sounds_.clear();
}

std::shared_ptr<ScriptInputFace> LuaSceneWrapper::input() const {
    return scene_ ? std::dynamic_pointer_cast<ScriptInputFace>(scene_->input_handler()) : nullptr;
}

void LuaSceneWrapper::dispatch_named(const std::string& kind, const std::string& key, const std::string& value) {
    NamedProperties action(kind);
    if (!key.empty()) action.parameters[key] = value;
    dispatch_script_action(scene_, std::move(action));
}

std::shared_ptr<LuaGameWrapper> LuaSceneWrapper::game() const {
    return scene_ ? lua_game_wrapper(scene_->game()) : nullptr;
}

std::string LuaSceneWrapper::name() const { return scene_ ? scene_->name() : std::string(); }

bool LuaSceneWrapper::is_hos() const {
    if (!scene_) return false;
    for (const auto& object : scene_->objects())
        if (dynamic_cast<NecessaryObjectsByNameSceneObject*>(object.get())) return true;
    return false;
}

math::Point2<float> LuaSceneWrapper::cursor_position() const {
    auto handler = input();
    return handler ? as_floats(handler->script_cursor_position()) : math::Point2<float>{0, 0};
}

LuaObjectHandle LuaSceneWrapper::overed_object() const {
    auto handler = input();
    return LuaObjectHandle(handler ? handler->script_overed_object() : nullptr);
}

unsigned LuaSceneWrapper::objects_count() {
    objects_.clear();
    if (!scene_) return 0;
    std::vector<std::shared_ptr<RenderableSceneObject>> found;
    scene_->collect_renderable_objects(found);
    for (const auto& object : found) objects_.push_back(object);
    return unsigned(objects_.size());
}

LuaObjectHandle LuaSceneWrapper::object(unsigned index) const {
    if (index < 1 || index > objects_.size()) return {};
    return LuaObjectHandle(objects_[index - 1]);
}

LuaObjectHandle LuaSceneWrapper::object(const std::string& name) const {
    return scene_ ? LuaObjectHandle(find_renderable_scene_object(*scene_, name)) : LuaObjectHandle();
}

LuaObjectHandle LuaSceneWrapper::object(const math::Point2<float>& point) const {
    if (!scene_) return {};
    const auto p = round_point(point);
    for (size_t i = scene_->ordered_objects_size(); i-- > 0;) {
        auto object = scene_->ordered_object(i).lock();
        if (object && object->is_visible() && object->inside(p)) return LuaObjectHandle(object);
    }
    return {};
}

std::string LuaSceneWrapper::item_in_hand() const {
    auto handler = input();
    return handler ? handler->script_item_in_hand() : std::string();
}

std::string LuaSceneWrapper::item_in_hand_target() const {
    auto handler = input();
    return handler ? handler->script_item_in_hand_target() : std::string();
}

void LuaSceneWrapper::reset_item_in_hand(bool flag) {
    if (auto handler = input()) handler->script_reset_item_in_hand(flag);
}

std::shared_ptr<LuaSoundWrapper> LuaSceneWrapper::sound(const std::string& name) {
    auto made = std::make_shared<LuaSoundWrapper>(weak_from_this(), name);
    if (scene_) sounds_.push_back(made);
    return made;
}

std::shared_ptr<LuaSoundWrapper> LuaSceneWrapper::play_sound(const std::string& name, bool looped) {
    auto made = sound(name);
    made->play(looped);
    return made;
}

bool LuaSceneWrapper::have_mark(const std::string& name) const {
    auto holder = scene_ ? scene_->key_holder() : nullptr;
    return holder && holder->has_mark(name);
}

bool LuaSceneWrapper::have_global_mark(const std::string& name) const {
    auto* game = scene_ ? dynamic_cast<BrevinorGame*>(scene_->game()) : nullptr;
    return game && game->has_global_mark(name);
}

void LuaSceneWrapper::cancel_input_event() {
    if (auto handler = input()) handler->script_cancel_input_event();
}

void LuaSceneWrapper::set_cursor(const std::string& name) {
    if (auto handler = input()) handler->script_set_cursor(name);
}

void LuaSceneWrapper::show_interface() { dispatch_named("show_interface", "instantly", "true"); }
void LuaSceneWrapper::begin_show_interface() { dispatch_named("show_interface", "instantly", "false"); }
void LuaSceneWrapper::hide_interface() { dispatch_named("hide_interface", "instantly", "true"); }
void LuaSceneWrapper::begin_hide_interface() { dispatch_named("hide_interface", "instantly", "false"); }
void LuaSceneWrapper::set_permanent_cursor(const std::string& cursor) {
    dispatch_named("set_permanent_cursor", "cursor_name", cursor);
}
void LuaSceneWrapper::show_dialog(const std::string& name, bool common) {
    dispatch_script_action(scene_, record("show_dialog", {{"name", name}, {"common", action_flag(common)}}));
}
void LuaSceneWrapper::open_container(const std::string& name) { dispatch_named("open_container", "name", name); }
void LuaSceneWrapper::close_container(const std::string& name) { dispatch_named("close_container", "name", name); }
void LuaSceneWrapper::enable_input(bool enable) { dispatch_named("enable_input", "enable", action_flag(enable)); }
void LuaSceneWrapper::enable_close_container(bool enable) {
    dispatch_named("enable_close_container", "enable", action_flag(enable));
}
void LuaSceneWrapper::execute_action(const std::string& name) { dispatch_named("execute", "name", name); }
void LuaSceneWrapper::set_hint(const std::string& name) { dispatch_named("set_hint", "name", name); }
void LuaSceneWrapper::set_mark(const std::string& name) { dispatch_named("set_mark", "name", name); }
void LuaSceneWrapper::reset_mark(const std::string& name) { dispatch_named("reset_mark", "name", name); }
void LuaSceneWrapper::set_global_mark(const std::string& name) { dispatch_named("set_global_mark", "name", name); }
void LuaSceneWrapper::reset_global_mark(const std::string& name) {
    dispatch_named("reset_global_mark", "name", name);
}
void LuaSceneWrapper::enter_music_mode(const std::string& mode) { dispatch_named("enter_music_mode", "mode", mode); }
void LuaSceneWrapper::set_objects_min_deep_level(int level) {
    dispatch_named("set_objects_min_deep_level", "deep_level", std::to_string(level));
}
void LuaSceneWrapper::reset_objects_min_deep_level() { dispatch_named("reset_objects_min_deep_level", "", ""); }

namespace {

std::map<const BrevinorGame*, std::shared_ptr<LuaGameWrapper>>& game_faces() {
    static std::map<const BrevinorGame*, std::shared_ptr<LuaGameWrapper>> faces;
    return faces;
}

std::map<const BrevinorScene*, std::shared_ptr<LuaSceneWrapper>>& scene_faces() {
    static std::map<const BrevinorScene*, std::shared_ptr<LuaSceneWrapper>> faces;
    return faces;
}

}  // namespace

std::shared_ptr<LuaGameWrapper> lua_game_wrapper(logic::BaseGame* game) {
    auto* engine_game = dynamic_cast<BrevinorGame*>(game);
    if (!engine_game) return nullptr;
    auto& face = game_faces()[engine_game];
    if (!face) face = std::make_shared<LuaGameWrapper>(engine_game);
    return face;
}

std::shared_ptr<LuaSceneWrapper> lua_scene_wrapper(logic::BaseScene* scene) {
    auto* engine_scene = dynamic_cast<BrevinorScene*>(scene);
    if (!engine_scene) return nullptr;
    auto& face = scene_faces()[engine_scene];
    if (!face) face = std::make_shared<LuaSceneWrapper>(engine_scene);
    return face;
}

void forget_lua_game_wrapper(const BrevinorGame* game) {
    auto found = game_faces().find(game);
    if (found == game_faces().end()) return;
    found->second->detach_game();
    game_faces().erase(found);
}

void forget_lua_scene_wrapper(const BrevinorScene* scene) {
    auto found = scene_faces().find(scene);
    if (found == scene_faces().end()) return;
    found->second->detach_scene();
    scene_faces().erase(found);
}

void fade_out_script_sounds(const BrevinorScene* scene) {
    auto found = scene_faces().find(scene);
    if (found != scene_faces().end()) found->second->fade_out_sounds();
}

const logic::ActionType& game_button_open_action() {
    static const logic::ActionType type("game_button_open");
    return type;
}

const logic::ActionType& skipable_block_skipped_action() {
    static const logic::ActionType type("skipable_block_skipped");
    return type;
}

math::Point2<float> wide_screen_offset() { return as_floats(fw::get_game_area_offset()); }

}  // namespace kolta::fw_game::lw_engine
