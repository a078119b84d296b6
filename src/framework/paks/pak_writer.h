#pragma once
// Writes pak archives (the format of pak_format.h) for the data build and for tests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Fw {

struct PakWriterEntry {
    // The name as stored: ANSI bytes, "\" separators, at most 255 bytes.
    std::string name;
    // The contents: the file at source_path when it is set, else data.
    std::string source_path;
    std::string data;
    // Last-write file time.
    std::uint64_t time = 0;
};

// Writes the entries in the given order to path (through path + ".tmp" and a rename).
// False, with the reason in error, on a bad name, an archive beyond 2 GB or an I/O error.
bool WritePak(const std::string& path, const std::vector<PakWriterEntry>& entries, std::string& error);

// The files below folder, named relative to it with "\" separators (UTF-8 names become
// ANSI bytes), in key order; include decides on each relative name ("/" separators).
bool CollectPakFolder(const std::string& folder, const std::function<bool(const std::string&)>& include,
                      std::vector<PakWriterEntry>& entries, std::string& error);

// Dates every entry written after latest (a file time) by latest, as a reproducible build
// clamps its files' dates to SOURCE_DATE_EPOCH: two checkouts of one commit then pack the
// same bytes, whenever their files were written.
void ClampPakTimes(std::vector<PakWriterEntry>& entries, std::uint64_t latest);

}  // namespace Fw
