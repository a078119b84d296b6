#pragma once
// The framework's text helpers: blanks, letter case, narrow and wide text, digit
// groups and printf-style formatting. The process stays in the C locale, so case
// mappings change A to Z only and narrow/wide conversion is byte for byte.
#include <cstdint>
#include <string>

namespace Fw {

// Without leading and trailing space, tab, line feed, vertical tab, form feed and
// carriage return.
std::string TrimBlanks(const std::string& text);
std::wstring UpperW(const std::wstring& text);
std::string Lower(const std::string& text);
// Each byte becomes the character of the same value (0 to 255); no code page.
std::wstring Widen(const std::string& text);
// Characters 0 to 255 become the byte of the same value; any other character makes
// the whole result empty.
std::string Narrow(const std::wstring& text);
// "1,234,567"; 0 gives "0"; a negative number gives an empty text.
std::wstring GroupDigits(int value);

// printf-style in the C locale, of any length.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for wide text; as in the C library here, "%s" takes a narrow string and
// "%ls" a wide one.
std::wstring FormatTextW(const wchar_t* format, ...);

// The symbolic name of a COM or Direct3D result code ("D3DERR_DEVICELOST"); unknown
// codes give their hexadecimal form.
std::string DirectXResultName(std::int32_t result);

}  // namespace Fw
