#pragma once
// The Direct3D layer's start-up registrations: the saved class names of its shader data.
namespace kolta::g::d3d {

void register_d3d();

}  // namespace kolta::g::d3d
