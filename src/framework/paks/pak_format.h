#pragma once
// The pak archive file format, shared by the reader and the writer.
//
// The whole file is scrambled: every byte is exclusive-or'ed with pak_scramble_byte.
// Unscrambled, it holds (little-endian):
//   magic (4) = pak_magic, version (4) = pak_version,
//   directory records: flags (1), name length (1), name (ANSI, "\" separators),
//                      size (4), last-write file time (8);
//   an end byte with pak_end_of_directory set,
//   the data of the entries, one after another in directory order.
#include <cstdint>

namespace Fw {

constexpr std::uint32_t pak_magic = 0xBAC04AC0;
constexpr std::uint32_t pak_version = 0;
constexpr std::uint8_t pak_end_of_directory = 0x80;
constexpr unsigned char pak_scramble_byte = 0xF7;

}  // namespace Fw
