#pragma once
// The six method controllers of animations: keyed colours and floats handed to one
// setter of a material, the fog, a morph or a camera.
#include "g/linear_controller.h"
#include "kolta/fw/a3d/fog.h"
#include "kolta/fw/a3d/rgba_f.h"
#include "kolta/fw/a3d/scene.h"

namespace kolta::fw::a3d {

using MaterialColorController = g::MethodLinearController<Material, RgbaF, &Material::set_diffuse_color>;
using FogColorController = g::MethodLinearController<Fog, RgbaF, &Fog::set_color>;
using MorphTimeController = g::MethodLinearController<MeshMorph, float, &MeshMorph::set_morph_time>;
using MaterialAlphaController = g::MethodLinearController<Material, float, &Material::set_alpha>;
using FogDensityController = g::MethodLinearController<Fog, float, &Fog::set_density>;
using CameraFovController = g::MethodLinearController<Camera, float, &Camera::set_fov>;

using ColorTrack = g::LinearInterpolator<g::LinearKey<RgbaF>>;
using FloatTrack = g::LinearInterpolator<g::LinearKey<float>>;

}  // namespace kolta::fw::a3d
