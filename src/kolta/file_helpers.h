#pragma once
// Small file-system helpers beside the stream buffers. Paths take "\" or "/" and any
// letter case for what already exists.
#include <cstdint>
#include <string>

namespace kolta {

// Deletes a file (not a folder).
bool delete_file(const std::string& path);
// Creates the folders leading to new_path, then moves the file there; false when
// new_path already exists.
bool move_file(const std::string& existing_path, const std::string& new_path);
// True for files and folders alike.
bool file_exists(const std::string& path);
// The last write time as a file time (100-nanosecond ticks since 1601); 0 when it
// cannot be read.
std::uint64_t file_write_time(const std::string& path);

}  // namespace kolta
