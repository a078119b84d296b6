#pragma once
// Text conversions at the platform boundary.
//
// wchar_t is 32 bits here; every wide text that crosses a file, a stream, a pak or the
// network is 16-bit little-endian units. The narrow "ANSI code page" of the system is
// windows-1251.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// windows-1251 <-> wide. Characters that the code page lacks become '?'.
std::wstring ansi_to_wide(std::string_view text);
std::string wide_to_ansi(std::wstring_view text);
wchar_t ansi_char_to_wide(unsigned char c);
// The code page byte of c, or 0 when the code page has no such character.
unsigned char wide_char_to_ansi(wchar_t c);

// UTF-8 <-> wide. Invalid sequences become U+FFFD.
std::wstring utf8_to_wide(std::string_view text);
std::string wide_to_utf8(std::wstring_view text);

// Wide text <-> 16-bit units (UTF-16; characters beyond the first plane become pairs).
std::u16string wide_to_utf16(std::wstring_view text);
std::wstring utf16_to_wide(std::u16string_view text);

// 16-bit little-endian units on disk.
std::string wide_to_utf16le_bytes(std::wstring_view text);
// Reads count units from bytes (2 * count bytes must be present).
std::wstring utf16le_bytes_to_wide(const void* bytes, std::size_t count);

// Lower-casing of ASCII letters only, as file-name comparisons need.
std::string ascii_lower(std::string_view text);
bool iequals_ascii(std::string_view a, std::string_view b);

}  // namespace platform
