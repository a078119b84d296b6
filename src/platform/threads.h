#pragma once
// Thread scheduling stand-ins.
namespace platform {

// Background workers (resource loaders) run below the normal priority of the process.
void lower_thread_priority();

}  // namespace platform
