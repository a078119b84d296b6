#pragma once
// SDL's own memory from large blocks (platform/large_blocks.h): the picture SDL keeps for
// a window drawn without a renderer is a whole screen of fresh memory, and in small pages
// its first touch costs a fault for each of them.

namespace platform {

// Makes SDL allocate from large blocks from now on. SDL frees every block with the
// functions it has at the time, so they change only while SDL holds no block of its own;
// true when SDL allocates from large blocks after the call.
bool route_sdl_memory_to_large_blocks();

}  // namespace platform
