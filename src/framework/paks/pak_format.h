#pragma once
// The pak archive file format, shared by the reader and the writer.
//
// The whole file is scrambled: every byte is exclusive-or'ed with pak_scramble_byte.
// Unscrambled, it holds (little-endian):
//   magic (4) = pak_magic, version (4) = pak_version,
//   directory records: flags (1), name length (1), name (ANSI, "\" separators),
//                      size (4), last-write file time (8);
//   an end byte with pak_end_of_directory set,
//   the data of the entries, one after another in directory order,
//   the directory check (8, our writer's addition): pak_check_magic (4) and the CRC-32
//   of the unscrambled bytes from the magic to the end byte (4). A reader finds a
//   damaged name or time with it; archives without it are read unchecked.
#include <cstdint>

namespace Fw {

constexpr std::uint32_t pak_magic = 0xBAC04AC0;
constexpr std::uint32_t pak_version = 0;
constexpr std::uint8_t pak_end_of_directory = 0x80;
constexpr unsigned char pak_scramble_byte = 0xF7;
constexpr std::uint32_t pak_check_magic = 0x4B434843;  // "CHCK"
constexpr std::uint64_t pak_check_size = 8;

}  // namespace Fw
