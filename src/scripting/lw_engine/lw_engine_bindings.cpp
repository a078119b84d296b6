#include "scripting/lw_engine/lw_engine_bindings.h"

#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/renderables/lua_object_controller.h"
#include "fw_game/lw_engine/objects/renderables/lua_renderables.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "kolta/config/config_keys.h"
#include "kolta/log.h"
#include "kolta/profiler.h"
#include "scripting/lua_control_wrapper.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_properties.h"
#include "scripting/lua_state.h"
#include "scripting/luabind_support.h"
#include "scripting/lw_engine/lua_engine_host.h"
#include "scripting/lw_engine/lua_graphics.h"
#include "scripting/lw_engine/lua_script_wrappers.h"
#include "scripting/lw_engine/lua_way_nodes.h"

namespace kolta::fw_game::lw_engine {
namespace {

using luabind::bases;
using luabind::class_;
using luabind::constructor;
using luabind::def;
using scripting::WholeNumber;
using Position = math::Point2<float>;
using Dimensions = math::Dimensions2<int>;
using Renderable = LuaRenderableWrapperBase;
using RenderablePtr = std::shared_ptr<LuaRenderableWrapperBase>;
using ObjectController = LuaObjectController<RenderableSceneObject>;
using RenderableController = LuaObjectController<LuaRenderableWrapperBase>;
using StreamPtr = std::shared_ptr<LuaIOStreamWrapper>;

// An empty handle is nil to scripts.
luabind::object object_or_nil(lua_State* state, const LuaObjectHandle& handle) {
    if (!handle.lock()) return luabind::object();
    return luabind::object(state, handle);
}

// Graphics.
void graphics_rgb(LuaGraphicsWrapper& g, WholeNumber r, WholeNumber gr, WholeNumber b) { g.set_color(r, gr, b); }
void graphics_rgba(LuaGraphicsWrapper& g, WholeNumber r, WholeNumber gr, WholeNumber b, WholeNumber a) {
    g.set_color(r, gr, b, a);
}
void graphics_color(LuaGraphicsWrapper& g, const LuaColor& c) { g.set_color(c); }
void graphics_line(LuaGraphicsWrapper& g, WholeNumber x1, WholeNumber y1, WholeNumber x2, WholeNumber y2) {
    g.draw_line(x1, y1, x2, y2);
}
void graphics_rect(LuaGraphicsWrapper& g, WholeNumber x, WholeNumber y, WholeNumber w, WholeNumber h) {
    g.draw_rect(x, y, w, h);
}
void graphics_fill(LuaGraphicsWrapper& g, WholeNumber x, WholeNumber y, WholeNumber w, WholeNumber h) {
    g.fill_rect(x, y, w, h);
}
void graphics_text(LuaGraphicsWrapper& g, WholeNumber x, WholeNumber y, const std::string& text) {
    g.draw_text(x, y, text);
}
void graphics_text_size(LuaGraphicsWrapper& g, WholeNumber x, WholeNumber y, const std::string& text, WholeNumber size) {
    g.draw_text(x, y, text, size);
}

// Way networks; indices below 1 wrap to huge unsigned ones and fail the range check.
LuaWayNode way_node(const LuaWayNodeWay& way, WholeNumber i) { return way.node(unsigned(i.value)); }
LuaWayNode map_node(LuaWayNodesMap& map, WholeNumber i) { return map.node(unsigned(i.value)); }
LuaWayNode map_link(LuaWayNodesMap& map, const LuaWayNode& node, WholeNumber i) {
    return map.get_link(node, unsigned(i.value));
}

// Sound.
void sound_play(LuaSoundWrapper& s) { s.play(false); }
void sound_play_looped(LuaSoundWrapper& s, bool looped) { s.play(looped); }

// Renderables.
void renderable_rgb(Renderable& r, WholeNumber red, WholeNumber green, WholeNumber blue) {
    r.set_color(LuaColor(double(red.value), double(green.value), double(blue.value), 255));
}
void renderable_rgba(Renderable& r, WholeNumber red, WholeNumber green, WholeNumber blue, WholeNumber alpha) {
    r.set_color(LuaColor(double(red.value), double(green.value), double(blue.value), double(alpha.value)));
}
void renderable_attach_to_interface(Renderable& r, WholeNumber layer) { r.attach_to_interface(layer); }
void renderable_set_deep_level(Renderable& r, WholeNumber level) { r.set_deep_level(level); }
void text_rgb(LuaTextRenderableWrapper& t, WholeNumber r, WholeNumber g, WholeNumber b) { t.set_text_color(r, g, b); }
void text_rgba(LuaTextRenderableWrapper& t, WholeNumber r, WholeNumber g, WholeNumber b, WholeNumber a) {
    t.set_text_color(r, g, b, a);
}
void text_max_width(LuaTextRenderableWrapper& t, WholeNumber w) { t.set_max_width(w); }
void text_line_offset(LuaTextRenderableWrapper& t, WholeNumber o) { t.set_line_offset(o); }

// Object.
void object_position(LuaObjectHandle& o, const Position& p) { o.set_position(p); }
void object_position_saveable(LuaObjectHandle& o, const Position& p, bool s) { o.set_position(p, s); }
void object_alpha(LuaObjectHandle& o, float a) { o.set_alpha(a); }
void object_alpha_saveable(LuaObjectHandle& o, float a, bool s) { o.set_alpha(a, s); }
void object_scale(LuaObjectHandle& o, float v) { o.set_scale(v); }
void object_scale_saveable(LuaObjectHandle& o, float v, bool s) { o.set_scale(v, s); }
void object_angle(LuaObjectHandle& o, float d) { o.set_angle(d); }
void object_angle_centre(LuaObjectHandle& o, float d, const Position& c) { o.set_angle(d, c); }
void object_angle_saveable(LuaObjectHandle& o, float d, const Position& c, bool s) { o.set_angle(d, c, s); }
void object_deep_level(LuaObjectHandle& o, WholeNumber l) { o.set_deep_level(l); }
void object_deep_level_saveable(LuaObjectHandle& o, WholeNumber l, bool s) { o.set_deep_level(l, s); }
bool object_equal(const LuaObjectHandle& a, const LuaObjectHandle& b) { return a == b; }
bool object_crossing(const LuaObjectHandle& o, const LuaObjectHandle& other) { return o.is_crossing(other, 8); }
bool object_crossing_accurate(const LuaObjectHandle& o, const LuaObjectHandle& other) { return o.is_crossing(other, 1); }
void object_show(LuaObjectHandle& o) { o.show(); }
void object_show_time(LuaObjectHandle& o, float t) { o.show(t); }
void object_hide(LuaObjectHandle& o) { o.hide(); }
void object_hide_time(LuaObjectHandle& o, float t) { o.hide(t); }
void object_hide_remove(LuaObjectHandle& o, float t, bool r) { o.hide(t, r); }
std::string object_point_name(const LuaObjectHandle& o, WholeNumber i) {
    return i.value < 1 ? std::string() : o.animation_point_name(unsigned(std::min<std::int64_t>(i.value, 1 << 30)));
}

// Script callbacks: the bound defaults do nothing (the two questions of mini games
// answer true). A Lua class overrides them; the engine calls the override when there is
// one, and a script calling a name its class does not define gets the default.
void default_none(LuaScriptWrapperBase*) {}
void default_update(LuaScriptWrapperBase*, float) {}
void default_draw(LuaScriptWrapperBase*, LuaGraphicsWrapper*) {}
void default_stream(LuaScriptWrapperBase*, StreamPtr) {}
void default_button(LuaSceneScriptWrapper*, const std::string&) {}
void default_use_item(LuaSceneScriptWrapper*, const std::string&, const std::string&) {}
bool default_update_complete(LuaSceneMiniGameWrapper*, float) { return true; }
void default_complete(LuaSceneMiniGameWrapper*) {}
bool default_can_complete(const LuaSceneMiniGameWrapper*) { return true; }
void default_event(LuaGameScriptWrapper*, const std::string&) {}
void default_custom_event(LuaGameScriptWrapper*, const LuaNamedProperties*) {}

// Scene scripts.
std::map<std::string, std::vector<std::shared_ptr<ProfileBlock>>>& profile_blocks() {
    static std::map<std::string, std::vector<std::shared_ptr<ProfileBlock>>> blocks;
    return blocks;
}
bool lua_profile() { return kolta::fw::settings::config_keys().debug_lua_profile.get(); }
void begin_profile_block(LuaSceneScriptWrapper&, const std::string& name) {
    if (!lua_profile()) return;
    auto entry = profile_blocks().try_emplace(name).first;
    entry->second.push_back(std::make_shared<ProfileBlock>(entry->first.c_str()));
}
void end_profile_block(LuaSceneScriptWrapper&, const std::string& name) {
    if (!lua_profile()) return;
    auto entry = profile_blocks().find(name);
    if (entry != profile_blocks().end() && !entry->second.empty()) entry->second.pop_back();
}
std::shared_ptr<LuaProperties> script_properties(LuaSceneScriptWrapper& s, const std::string& name) {
    return s.properties(name);
}
std::shared_ptr<LuaProperties> script_properties_root(LuaSceneScriptWrapper& s) { return s.properties(""); }
std::string param_1(const LuaSceneScriptWrapper& s) { return s.param(1); }
std::string param_2(const LuaSceneScriptWrapper& s) { return s.param(2); }
std::string param_3(const LuaSceneScriptWrapper& s) { return s.param(3); }
void capture_object(LuaSceneScriptWrapper& s, const LuaObjectHandle& o) {
    if (s.owner()) s.owner()->capture_object(o);
}
void release_capture(LuaSceneScriptWrapper& s, const LuaObjectHandle& o) {
    if (s.owner()) s.owner()->release_capture(o);
}
void begin_rotate(LuaSceneScriptWrapper& s, const LuaObjectHandle& o, const Position& c) {
    if (s.owner()) s.owner()->begin_rotate(o, c);
}
void end_rotate(LuaSceneScriptWrapper& s, const LuaObjectHandle& o) {
    if (s.owner()) s.owner()->end_rotate(o);
}
void set_angle_target(LuaSceneScriptWrapper& s, const LuaObjectHandle& o, float angle, const Position& c, float speed) {
    if (s.owner()) s.owner()->set_angle_target(o, degrees_to_radians(angle), c, degrees_to_radians(speed));
}
void reset_angle_target(LuaSceneScriptWrapper& s, const LuaObjectHandle& o) {
    if (s.owner()) s.owner()->reset_angle_target(o);
}
bool have_angle_target(const LuaSceneScriptWrapper& s, const LuaObjectHandle& o) {
    return s.owner() && s.owner()->have_angle_target(o);
}
std::shared_ptr<LuaSceneWrapper> script_scene(const LuaSceneScriptWrapper& s) { return s.scene_face(); }
std::string script_name(const LuaSceneScriptWrapper& s) { return s.name(); }
void script_remove(LuaSceneScriptWrapper& s) { s.remove(); }
RenderablePtr script_add_renderable(LuaSceneScriptWrapper& s, const std::string& n) { return s.add_renderable(n); }
RenderablePtr script_add_game_renderable(LuaSceneScriptWrapper& s, const std::string& n) {
    return s.add_game_renderable(n);
}
RenderablePtr script_add_text(LuaSceneScriptWrapper& s) { return s.add_text_renderable(); }
std::shared_ptr<RenderableController> script_renderable_controller(LuaSceneScriptWrapper& s, const RenderablePtr& r) {
    return s.create_controller(r);
}
std::shared_ptr<ObjectController> script_object_controller(LuaSceneScriptWrapper& s, const LuaObjectHandle& o) {
    return s.create_controller(o);
}

// Global scripts.
std::shared_ptr<LuaGameWrapper> global_game(const LuaGameScriptWrapper& s) { return s.game_face(); }
void global_remove(LuaGameScriptWrapper& s) { s.remove(); }
RenderablePtr global_add_renderable(LuaGameScriptWrapper& s, const std::string& n) { return s.add_renderable(n); }
RenderablePtr global_add_control(LuaGameScriptWrapper& s, const LuaControlWrapper& c) {
    return s.add_control_renderable(c);
}
RenderablePtr global_add_text(LuaGameScriptWrapper& s) { return s.add_text_renderable(); }
std::shared_ptr<RenderableController> global_controller(LuaGameScriptWrapper& s, const RenderablePtr& r) {
    return s.create_controller(r);
}
void global_listen(LuaGameScriptWrapper& s, const std::string& type) { s.listen_event(type); }
void global_listen_custom(LuaGameScriptWrapper& s, const std::string& name) { s.listen_custom_event(name); }

// Controllers.
template <class C>
void move3(C& c, const Position& p, float d, float delay) {
    c.move(p, d, delay);
}
template <class C>
void move2(C& c, const Position& p, float d) {
    c.move(p, d, 0);
}
template <class C>
void alpha3(C& c, float v, float d, float delay) {
    c.alpha(v, d, delay);
}
template <class C>
void alpha2(C& c, float v, float d) {
    c.alpha(v, d, 0);
}
template <class C>
void scale3(C& c, float v, float d, float delay) {
    c.scale(v, d, delay);
}
template <class C>
void scale2(C& c, float v, float d) {
    c.scale(v, d, 0);
}
template <class C>
void angle3(C& c, float v, float d, float delay) {
    c.angle(v, d, delay);
}
template <class C>
void angle2(C& c, float v, float d) {
    c.angle(v, d, 0);
}

template <class C>
class_<C, std::shared_ptr<C>> controller_class(const char* name) {
    return class_<C, std::shared_ptr<C>>(name)
        .def("move", &move3<C>)
        .def("move", &move2<C>)
        .def("alpha", &alpha3<C>)
        .def("alpha", &alpha2<C>)
        .def("scale", &scale3<C>)
        .def("scale", &scale2<C>)
        .def("angle", &angle3<C>)
        .def("angle", &angle2<C>)
        .def("set_time", &C::set_time)
        .def("set_move_loop", &C::set_move_loop)
        .def("set_alpha_loop", &C::set_alpha_loop)
        .def("set_scale_loop", &C::set_scale_loop)
        .def("set_angle_loop", &C::set_angle_loop)
        .def("set_rotation_center", &C::set_rotation_center)
        .def("remove", &C::remove)
        .def("pause", &C::pause)
        .def("resume", &C::resume)
        .def("time", &C::time)
        .def("total_time", &C::total_time);
}

// Scene.
luabind::object scene_overed(const LuaSceneWrapper& s, lua_State* L) { return object_or_nil(L, s.overed_object()); }
luabind::object scene_object_index(const LuaSceneWrapper& s, WholeNumber i, lua_State* L) {
    if (i.value < 1 || i.value > 0xFFFFFFFFll) return luabind::object();
    return object_or_nil(L, s.object(unsigned(i.value)));
}
luabind::object scene_object_name(const LuaSceneWrapper& s, const std::string& name, lua_State* L) {
    return object_or_nil(L, s.object(name));
}
luabind::object scene_object_point(const LuaSceneWrapper& s, const Position& p, lua_State* L) {
    return object_or_nil(L, s.object(p));
}
std::shared_ptr<LuaSoundWrapper> scene_play(LuaSceneWrapper& s, const std::string& name) { return s.play_sound(name); }
std::shared_ptr<LuaSoundWrapper> scene_play_looped(LuaSceneWrapper& s, const std::string& name, bool looped) {
    return s.play_sound(name, looped);
}
void scene_show_dialog(LuaSceneWrapper& s, const std::string& name) { s.show_dialog(name); }
void scene_show_dialog_common(LuaSceneWrapper& s, const std::string& name, bool common) { s.show_dialog(name, common); }
void scene_min_deep_level(LuaSceneWrapper& s, WholeNumber level) { s.set_objects_min_deep_level(level); }

// Game.
LuaControlWrapper game_control(const LuaGameWrapper& g, const std::string& name) {
    return LuaControlWrapper(g.control(name));
}

// Mini game.
void check_enter_skip(LuaSceneMiniGameWrapper& m) { m.check_enter_skip(); }

Position screen_offset() { return wide_screen_offset(); }
bool screen_mode() { return is_wide_screen(); }

void register_classes(lua_State* state) {
    // Parenthesised: luabind joins its scopes with commas. Bases come first.
    luabind::module(state)[(
        class_<LuaGraphicsWrapper>("Graphics")
            .def("set_color", &graphics_rgb)
            .def("set_color", &graphics_rgba)
            .def("set_color", &graphics_color)
            .def("draw_line", &graphics_line)
            .def("draw_rect", &graphics_rect)
            .def("fill_rect", &graphics_fill)
            .def("draw_text", &graphics_text)
            .def("draw_text", &graphics_text_size),
        class_<LuaWayNodeWay, std::shared_ptr<LuaWayNodeWay>>("WayNodeWay")
            .def("nodes_count", &LuaWayNodeWay::nodes_count)
            .def("node", &way_node)
            .def("length", &LuaWayNodeWay::length)
            .def("debug_draw", &LuaWayNodeWay::debug_draw),
        class_<LuaWayNode>("WayNode")
            .def(constructor<const Position&>())
            .def(constructor<float, float>())
            .def("position", &LuaWayNode::position)
            .def("__tostring", &LuaWayNode::to_string),
        class_<LuaWayNodesMap>("WayNodesMap")
            .def(constructor<>())
            .def("add_node", &LuaWayNodesMap::add_node)
            .def("remove_node", &LuaWayNodesMap::remove_node)
            .def("link", &LuaWayNodesMap::link)
            .def("unlink", &LuaWayNodesMap::unlink)
            .def("occupy", &LuaWayNodesMap::occupy)
            .def("free", &LuaWayNodesMap::free)
            .def("occupied", &LuaWayNodesMap::occupied)
            .def("linked", &LuaWayNodesMap::linked)
            .def("links_count", &LuaWayNodesMap::links_count)
            .def("get_link", &map_link)
            .def("nodes_count", &LuaWayNodesMap::nodes_count)
            .def("node", &map_node)
            .def("find_way", &LuaWayNodesMap::find_way)
            .def("debug_draw", &LuaWayNodesMap::debug_draw),
        class_<LuaSoundWrapper, std::shared_ptr<LuaSoundWrapper>>("Sound")
            .def("play", &sound_play_looped)
            .def("play", &sound_play)
            .def("stop", &LuaSoundWrapper::stop)
            .def("fade_out", &LuaSoundWrapper::fade_out)
            .def("length", &LuaSoundWrapper::length)
            .def("playing", &LuaSoundWrapper::playing)
            .def("__tostring", &LuaSoundWrapper::name),
        class_<Renderable, RenderablePtr>("Renderable")
            .def("show", &Renderable::show)
            .def("hide", &Renderable::hide)
            .def("set_above_interface", &Renderable::set_above_interface)
            .def("attach_to_interface", &renderable_attach_to_interface)
            .def("remove", &Renderable::remove)
            .def("set_deep_level", &renderable_set_deep_level)
            .def("set_position", &Renderable::set_position)
            .def("set_alpha", &Renderable::set_alpha)
            .def("set_color", &Renderable::set_color)
            .def("set_color", &renderable_rgba)
            .def("set_color", &renderable_rgb)
            .def("set_scale", &Renderable::set_scale)
            .def("set_angle", &Renderable::set_angle_degrees)
            .def("set_draw_mode", &Renderable::set_draw_mode)
            .def("set_colorop", &Renderable::set_colorop)
            .def("set_alphaop", &Renderable::set_alphaop)
            .def("deep_level", &Renderable::deep_level)
            .def("position", &Renderable::position)
            .def("dimensions", &Renderable::dimensions)
            .def("alpha", &Renderable::alpha)
            .def("color", &Renderable::color)
            .def("scale", &Renderable::scale)
            .def("angle", &Renderable::angle)
            .def("rotation_center", &Renderable::rotation_center)
            .def("visible", &Renderable::visible)
            .def("inside", &Renderable::inside)
            .def("exist", &Renderable::exist)
            .def("time", &Renderable::time)
            .def("play_time", &Renderable::play_time)
            .def("set_time", &Renderable::set_time)
            .def("set_play_k", &Renderable::set_play_k)
            .def("pause", &Renderable::pause)
            .def("resume", &Renderable::resume),
        class_<LuaTextRenderableWrapper, bases<Renderable>, std::shared_ptr<LuaTextRenderableWrapper>>(
            "TextRenderable")
            .def("set_text_key", &LuaTextRenderableWrapper::set_text_key)
            .def("set_max_width", &text_max_width)
            .def("set_lines_h_align", &LuaTextRenderableWrapper::set_lines_h_align)
            .def("set_h_align", &LuaTextRenderableWrapper::set_h_align)
            .def("set_v_align", &LuaTextRenderableWrapper::set_v_align)
            .def("set_font", &LuaTextRenderableWrapper::set_font)
            .def("set_color", &text_rgb)
            .def("set_color", &text_rgba)
            .def("set_line_offset", &text_line_offset)
            .def("set_dimensions", &LuaTextRenderableWrapper::set_dimensions),
        class_<LuaObjectHandle>("Object")
            .def("set_position", &object_position)
            .def("set_position", &object_position_saveable)
            .def("set_position_saveable", &LuaObjectHandle::set_position_saveable)
            .def("set_alpha", &object_alpha)
            .def("set_alpha", &object_alpha_saveable)
            .def("set_alpha_saveable", &LuaObjectHandle::set_alpha_saveable)
            .def("set_scale", &object_scale)
            .def("set_scale", &object_scale_saveable)
            .def("set_scale_saveable", &LuaObjectHandle::set_scale_saveable)
            .def("set_angle", &object_angle)
            .def("set_angle", &object_angle_centre)
            .def("set_angle", &object_angle_saveable)
            .def("set_angle_saveable", &LuaObjectHandle::set_angle_saveable)
            .def("set_deep_level", &object_deep_level)
            .def("set_deep_level", &object_deep_level_saveable)
            .def("set_deep_level_saveable", &LuaObjectHandle::set_deep_level_saveable)
            .def("set_cursor", &LuaObjectHandle::set_cursor)
            .def("set_state", &LuaObjectHandle::set_state)
            .def("apply_alpha", &LuaObjectHandle::apply_alpha)
            .def("apply_image", &LuaObjectHandle::apply_image)
            .def("enable_blink", &LuaObjectHandle::enable_blink)
            .def("disable_blink", &LuaObjectHandle::disable_blink)
            .def("is_crossing", &object_crossing)
            .def("is_crossing_accurate", &object_crossing_accurate)
            .def("inside", &LuaObjectHandle::inside)
            .def("showing", &LuaObjectHandle::showing)
            .def("hiding", &LuaObjectHandle::hiding)
            .def("show", &object_show)
            .def("show", &object_show_time)
            .def("hide", &object_hide)
            .def("hide", &object_hide_time)
            .def("hide", &object_hide_remove)
            .def("hide_shadow", &LuaObjectHandle::hide_shadow)
            .def("show_shadow", &LuaObjectHandle::show_shadow)
            .def("drop", &LuaObjectHandle::drop)
            .def("break_drop", &LuaObjectHandle::break_drop)
            .def("is_dropping", &LuaObjectHandle::is_dropping)
            .def("name", &LuaObjectHandle::name)
            .def("visible", &LuaObjectHandle::visible)
            .def("position", &LuaObjectHandle::position)
            .def("dimensions", &LuaObjectHandle::dimensions)
            .def("safe_position", &LuaObjectHandle::safe_position)
            .def("safe_dimensions", &LuaObjectHandle::safe_dimensions)
            .def("hint_offset", &LuaObjectHandle::hint_offset)
            .def("alpha", &LuaObjectHandle::alpha)
            .def("scale", &LuaObjectHandle::scale)
            .def("angle", &LuaObjectHandle::angle)
            .def("rotation_center", &LuaObjectHandle::rotation_center)
            .def("deep_level", &LuaObjectHandle::deep_level)
            .def("state", &LuaObjectHandle::state)
            .def("pixel", &LuaObjectHandle::pixel)
            .def("prepare_new_rotation_center", &LuaObjectHandle::prepare_new_rotation_center)
            .def("set_animation_time", &LuaObjectHandle::set_animation_time)
            .def("pause_animation", &LuaObjectHandle::pause_animation)
            .def("animation_paused", &LuaObjectHandle::animation_paused)
            .def("animation_time", &LuaObjectHandle::animation_time)
            .def("animation_play_time", &LuaObjectHandle::animation_play_time)
            .def("animation_points_count", &LuaObjectHandle::animation_points_count)
            .def("animation_point_name", &object_point_name)
            .def("animation_point", &LuaObjectHandle::animation_point)
            .def("set_animation_texture", &LuaObjectHandle::set_animation_texture)
            .def("is_animation", &LuaObjectHandle::is_animation)
            .def("__tostring", &LuaObjectHandle::name)
            .def("__eq", &object_equal),
        class_<LuaScriptWrapperBase, LuaSceneScriptWrapper>("Script")
            .def(constructor<>())
            .def("on_create", &default_none, &default_none)
            .def("on_attach", &default_none, &default_none)
            .def("on_detach", &default_none, &default_none)
            .def("on_update", &default_update, &default_update)
            .def("on_mouse_move", &default_none, &default_none)
            .def("on_lb_down", &default_none, &default_none)
            .def("on_lb_up", &default_none, &default_none)
            .def("on_debug_draw", &default_draw, &default_draw)
            .def("on_button", &default_button, &default_button)
            .def("on_use_inventory_item", &default_use_item, &default_use_item)
            .def("save", &default_stream, &default_stream)
            .def("load", &default_stream, &default_stream)
            .def("serialize", &default_stream, &default_stream)
            .def("properties", &script_properties)
            .def("properties", &script_properties_root)
            .def("begin_profile_block", &begin_profile_block)
            .def("end_profile_block", &end_profile_block)
            .def("param_1", &param_1)
            .def("param_2", &param_2)
            .def("param_3", &param_3)
            .def("capture_object", &capture_object)
            .def("release_capture", &release_capture)
            .def("begin_rotate", &begin_rotate)
            .def("end_rotate", &end_rotate)
            .def("set_angle_target", &set_angle_target)
            .def("reset_angle_target", &reset_angle_target)
            .def("have_angle_target", &have_angle_target)
            .def("scene", &script_scene)
            .def("remove", &script_remove)
            .def("name", &script_name)
            .def("add_renderable", &script_add_renderable)
            .def("add_game_renderable", &script_add_game_renderable)
            .def("add_text_renderable", &script_add_text)
            .def("create_controller", &script_renderable_controller)
            .def("create_controller", &script_object_controller),
        class_<LuaSceneMiniGameWrapper, bases<LuaScriptWrapperBase>>("MiniGame")
            .def(constructor<>())
            .def("on_update_complete", &default_update_complete, &default_update_complete)
            .def("on_complete", &default_complete, &default_complete)
            .def("can_complete", &default_can_complete, &default_can_complete)
            .def("complete", &LuaSceneMiniGameWrapper::complete)
            .def("is_complete", &LuaSceneMiniGameWrapper::is_complete)
            .def("check_enter_skip", &check_enter_skip),
        class_<LuaGameScriptWrapper, bases<LuaScriptWrapperBase>>("GlobalScript")
            .def(constructor<>())
            .def("on_create", &default_none, &default_none)
            .def("on_attach", &default_none, &default_none)
            .def("on_detach", &default_none, &default_none)
            .def("on_update", &default_update, &default_update)
            .def("on_mouse_move", &default_none, &default_none)
            .def("on_lb_down", &default_none, &default_none)
            .def("on_lb_up", &default_none, &default_none)
            .def("on_debug_draw", &default_draw, &default_draw)
            .def("save", &default_stream, &default_stream)
            .def("load", &default_stream, &default_stream)
            .def("serialize", &default_stream, &default_stream)
            .def("on_event", &default_event, &default_event)
            .def("on_custom_event", &default_custom_event, &default_custom_event)
            .def("game", &global_game)
            .def("remove", &global_remove)
            .def("add_renderable", &global_add_renderable)
            .def("add_renderable", &global_add_control)
            .def("add_text_renderable", &global_add_text)
            .def("create_controller", &global_controller)
            .def("listen_event", &global_listen)
            .def("listen_custom_event", &global_listen_custom),
        controller_class<ObjectController>("LuaObjectController"),
        controller_class<RenderableController>("LuaRenderableController"),
        class_<LuaSceneWrapper, std::shared_ptr<LuaSceneWrapper>>("Scene")
            .def("game", &LuaSceneWrapper::game)
            .def("cursor_position", &LuaSceneWrapper::cursor_position)
            .def("overed_object", &scene_overed)
            .def("objects_count", &LuaSceneWrapper::objects_count)
            .def("object", &scene_object_index)
            .def("object", &scene_object_name)
            .def("object", &scene_object_point)
            .def("item_in_hand", &LuaSceneWrapper::item_in_hand)
            .def("item_in_hand_target", &LuaSceneWrapper::item_in_hand_target)
            .def("reset_item_in_hand", &LuaSceneWrapper::reset_item_in_hand)
            .def("sound", &LuaSceneWrapper::sound)
            .def("name", &LuaSceneWrapper::name)
            .def("is_hos", &LuaSceneWrapper::is_hos)
            .def("play_sound", &scene_play_looped)
            .def("play_sound", &scene_play)
            .def("show_interface", &LuaSceneWrapper::show_interface)
            .def("begin_show_interface", &LuaSceneWrapper::begin_show_interface)
            .def("hide_interface", &LuaSceneWrapper::hide_interface)
            .def("begin_hide_interface", &LuaSceneWrapper::begin_hide_interface)
            .def("set_permanent_cursor", &LuaSceneWrapper::set_permanent_cursor)
            .def("show_dialog", &scene_show_dialog_common)
            .def("show_dialog", &scene_show_dialog)
            .def("open_container", &LuaSceneWrapper::open_container)
            .def("close_container", &LuaSceneWrapper::close_container)
            .def("cancel_input_event", &LuaSceneWrapper::cancel_input_event)
            .def("set_cursor", &LuaSceneWrapper::set_cursor)
            .def("enable_input", &LuaSceneWrapper::enable_input)
            .def("execute_action", &LuaSceneWrapper::execute_action)
            .def("set_hint", &LuaSceneWrapper::set_hint)
            .def("set_mark", &LuaSceneWrapper::set_mark)
            .def("reset_mark", &LuaSceneWrapper::reset_mark)
            .def("set_global_mark", &LuaSceneWrapper::set_global_mark)
            .def("reset_global_mark", &LuaSceneWrapper::reset_global_mark)
            .def("have_mark", &LuaSceneWrapper::have_mark)
            .def("have_global_mark", &LuaSceneWrapper::have_global_mark)
            .def("enter_music_mode", &LuaSceneWrapper::enter_music_mode)
            .def("set_objects_min_deep_level", &scene_min_deep_level)
            .def("reset_objects_min_deep_level", &LuaSceneWrapper::reset_objects_min_deep_level)
            .def("enable_close_container", &LuaSceneWrapper::enable_close_container),
        class_<LuaGameWrapper, std::shared_ptr<LuaGameWrapper>>("Game")
            .def("current_scene", &LuaGameWrapper::current_scene)
            .def("control", &game_control)
            .def("hint_energy", &LuaGameWrapper::hint_energy)
            .def("game_info", &LuaGameWrapper::game_info)
            .def("charge_hint", &LuaGameWrapper::charge_hint)
            .def("hint_charge_time", &LuaGameWrapper::hint_charge_time)
            .def("hint_hidden_mode", &LuaGameWrapper::hint_hidden_mode)
            .def("press_hint_button", &LuaGameWrapper::press_hint_button)
            .def("item_in_inventory", &LuaGameWrapper::item_in_inventory)
            .def("set_global_mark", &LuaGameWrapper::set_global_mark)
            .def("reset_global_mark", &LuaGameWrapper::reset_global_mark)
            .def("have_global_mark", &LuaGameWrapper::have_global_mark),
        def("wide_screen_offset", &screen_offset),
        def("wide_screen_mode", &screen_mode))
    ];
}

}  // namespace

bool register_lw_engine_bindings() {
    lua_State* state = scripting::lua_state();
    if (!state) {
        scripting::lua_error_log().stream() << "The scene engine's bindings need a Lua state\n";
        return false;
    }
    std::string error;
    const bool registered = scripting::run_protected(state, register_classes, &error);
    if (!registered) scripting::lua_error_log().stream() << "The scene engine's bindings failed: " << error << '\n';
    if (registered) install_lua_engine_host();
    return registered;
}

}  // namespace kolta::fw_game::lw_engine
