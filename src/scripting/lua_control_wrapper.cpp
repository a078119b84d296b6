#include "scripting/lua_control_wrapper.h"

#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/vector2.h"

namespace kolta::fw_game {

namespace {

math::Point2<float> to_float(const math::Point2<int>& p) { return {float(p.x), float(p.y)}; }

}  // namespace

LuaControlWrapper::LuaControlWrapper(fw::Control* control) : control_(control), watcher_(control) {}

fw::Control* LuaControlWrapper::control() const { return watcher_.is_alive() ? control_ : nullptr; }

bool LuaControlWrapper::valid() const { return control() != nullptr; }

void LuaControlWrapper::show() {
    if (fw::Control* c = control()) c->set_visible(true);
}

void LuaControlWrapper::hide() {
    if (fw::Control* c = control()) c->hide();
}

void LuaControlWrapper::set_position(const math::Point2<float>& position) {
    if (fw::Control* c = control()) c->set_position(math::round_to_point(math::Vector2<float>(position.x, position.y)));
}

math::Point2<float> LuaControlWrapper::absolute_position() const {
    const fw::Control* c = control();
    return c ? to_float(c->get_absolute_position()) : math::Point2<float>(0, 0);
}

math::Point2<float> LuaControlWrapper::position() const {
    const fw::Control* c = control();
    return c ? to_float(c->get_position()) : math::Point2<float>(0, 0);
}

math::Dimensions2<int> LuaControlWrapper::dimensions() const {
    const fw::Control* c = control();
    return c ? c->get_dimensions() : math::Dimensions2<int>(0, 0);
}

bool LuaControlWrapper::visible() const {
    const fw::Control* c = control();
    return c && c->is_visible();
}

}  // namespace kolta::fw_game
