#pragma once
// What the design tools that rewrite a scene share: setting a scene object's property in
// its scene's database (listeners told, so the running object takes the value), the texts
// of points, and the check that a name from level data or a designer's prompt may stand
// as one part of a file path. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::lw_engine {

class RenderableSceneObject;

// The game window the tools cover and cut to (1024 by 768 without an application).
math::Dimensions2<int> design_window_size();
// A picture of the size with every pixel the ARGB value.
std::shared_ptr<Fw::MemoryImage> filled_picture(int width, int height, uint32_t argb);

// "x; y".
std::string point_text(const math::Point2<int>& point);
// Sets the property of the object's set to the text, creating it when missing; a value
// that stays the same is left untouched. False when the object has no set to write to.
bool set_object_value(const RenderableSceneObject& object, const std::string& name, const std::string& text);
// The property's text, or fallback when the object or the property is missing.
std::string object_value(const RenderableSceneObject& object, const std::string& name, const std::string& fallback);

}  // namespace kolta::fw_game::lw_engine
