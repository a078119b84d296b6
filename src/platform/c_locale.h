#pragma once
// Number formatting and parsing in the C locale, whatever the process locale is.
#include <cstdarg>
#include <string>
#include <string_view>

namespace platform {

// printf-style formatting in the C locale.
std::string format_c(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat_c(const char* format, va_list args);
std::wstring wformat_c(const wchar_t* format, ...);
std::wstring vwformat_c(const wchar_t* format, va_list args);

// strtod/atof in the C locale: parses the longest prefix, 0 when there is none.
double strtod_c(const char* text, char** end = nullptr);
double atof_c(const char* text);

}  // namespace platform
