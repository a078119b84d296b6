#pragma once
// Directory searches on disk with the wildcard rules the data code was written for:
// "*" and "?" in the last component, matched without regard to ASCII letter case, "\"
// or "/" as separators, and a case-insensitive match of the folders leading to it.
#include <cstdint>
#include <string_view>

namespace platform {

constexpr std::uint32_t file_attribute_hidden = 0x2;
constexpr std::uint32_t file_attribute_directory = 0x10;
constexpr std::uint32_t file_attribute_normal = 0x80;

// One search result, laid out like the system's find record: times are file times
// (100-nanosecond ticks since 1 January 1601 UTC).
struct FindData {
    std::uint32_t attributes = 0;
    std::uint64_t creation_time = 0;
    std::uint64_t last_access_time = 0;
    std::uint64_t last_write_time = 0;
    std::uint32_t file_size_high = 0;
    std::uint32_t file_size_low = 0;
    char file_name[260] = {};
    char alternate_file_name[14] = {};
};

class DiskSearch;

// Starts a search and writes the first result; null when nothing matches. The matches
// are taken when the search starts, in case-insensitive name order ("." and ".." included
// where the pattern matches them, as the system lists them).
DiskSearch* find_first_file(std::string_view pattern, FindData& data);
// Writes the next result; false when there is none.
bool find_next_file(DiskSearch* search, FindData& data);
void find_close(DiskSearch* search);

// "*" any run of characters, "?" any one character; ASCII letters match either case.
// "*.*" matches every name.
bool wildcard_match(std::string_view pattern, std::string_view name);

// The last-write time of a file or folder as a file time; 0 when it cannot be read.
std::uint64_t file_write_time(std::string_view path);

// Seconds and nanoseconds since 1970 as a file time.
std::uint64_t unix_time_to_file_time(std::int64_t seconds, std::int64_t nanoseconds);

}  // namespace platform
