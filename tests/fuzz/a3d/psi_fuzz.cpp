// ".psi" emitter records: any 128 bytes drive the emitter without undefined behaviour,
// and the pool never passes 500 particles.
#include <cstddef>
#include <cstdint>

#include "kolta/fw/a3d/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kolta::fw::hgeParticleSystem;
    hgeParticleSystem::Info info;
    hgeParticleSystem::parse_info(data, size, info);
    hgeParticleSystem emitter(info, 60);
    emitter.set_track_bounds(true);
    emitter.start_at(10, 20);
    for (int i = 0; i < 8; ++i) {
        emitter.update(0.02f);
        emitter.move_to(10.0f + float(i), 20, i % 2 == 0);
    }
    if (emitter.alive() < 0 || emitter.alive() > hgeParticleSystem::max_particles) __builtin_trap();
    return 0;
}
