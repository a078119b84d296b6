#pragma once
// A process-wide table of named memory blocks: the stand-in for the named shared-memory
// mappings through which the modules of one process find each other's objects (the pak
// interface publishes itself in one). A block is created zero-filled on its first request
// and lives until the process ends; every later request by the same name gets the same
// block. Names carry the process id, so two processes never share a block.
#include <cstddef>
#include <string>

namespace platform {

// The block of the given name; created with size zero bytes when it does not exist yet.
// A later request may ask for a smaller size, never a larger one (null then). Thread-safe.
void* named_block(const std::string& name, std::size_t size);

// The id of the running process.
int current_process_id();

}  // namespace platform
