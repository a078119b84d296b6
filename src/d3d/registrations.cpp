#include "d3d/registrations.h"

#include "d3d/shaders.h"

namespace kolta::g::d3d {

void register_d3d() { register_shader_classes(); }

}  // namespace kolta::g::d3d
