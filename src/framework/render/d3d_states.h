#pragma once
// Setting a device state means: compare with the device's cache and call the setter
// only when the value differs, so repeated draws of one kind cost no state calls.
#include "d3d/device.h"

namespace Fw::d3d_states {

using namespace kolta::g::d3d;

inline constexpr DWORD TRUE = 1;
inline constexpr DWORD FALSE = 0;

inline void render(Device* device, D3DRENDERSTATETYPE state, DWORD value) {
    if (device->render_state(state) != value) device->set_render_state(state, value);
}

inline void stage(Device* device, DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
    if (device->texture_stage_state(stage, state) != value)
        device->set_texture_stage_state(stage, state, value);
}

inline void sampler(Device* device, DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) {
    if (device->sampler_state(sampler, state) != value) device->set_sampler_state(sampler, state, value);
}

inline void texture(Device* device, DWORD stage, dev::Texture* texture) {
    if (device->texture(stage) != texture) device->set_texture(stage, texture);
}

inline void fvf(Device* device, DWORD value) {
    if (device->fvf() != value) device->set_fvf(value);
}

}  // namespace Fw::d3d_states
