#pragma once
// The texture-stage and sampler states a device starts with, shared by the device wrapper's
// record of states and the software device. The two differ only where said.
#include <cstddef>

#include "d3d/d3d9_types.h"

namespace kolta::g::d3d {

// Fills count states of one stage; the wrapper records coordinate set 0 for every stage, the
// software device starts each stage on the set of its own number.
void default_stage_states(DWORD* states, std::size_t count, DWORD stage, DWORD texcoord_index);

// Fills count states of one sampler.
void default_sampler_states(DWORD* states, std::size_t count, DWORD border_color);

}  // namespace kolta::g::d3d
