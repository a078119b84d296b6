#include "platform/c_locale.h"

#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace platform {
namespace {

locale_t c_locale() {
    static locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// Switches the calling thread to the C locale for one call.
class CLocaleScope {
public:
    CLocaleScope() : previous_(::uselocale(c_locale())) {}
    ~CLocaleScope() { ::uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

}  // namespace

std::string vformat_c(const char* format, va_list args) {
    CLocaleScope scope;
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, n);
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(n);
    return out;
}

std::string format_c(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vformat_c(format, args);
    va_end(args);
    return out;
}

std::wstring vwformat_c(const wchar_t* format, va_list args) {
    CLocaleScope scope;
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        int n = std::vswprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (n >= 0) return std::wstring(buffer.data(), n);
        // vswprintf fails both on a too small buffer and on a bad format: give up at 1 MB.
        if (buffer.size() >= (1u << 20)) return {};
        buffer.resize(buffer.size() * 4);
    }
}

std::wstring wformat_c(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring out = vwformat_c(format, args);
    va_end(args);
    return out;
}

double strtod_c(const char* text, char** end) { return ::strtod_l(text, end, c_locale()); }

double atof_c(const char* text) { return text ? strtod_c(text, nullptr) : 0.0; }

}  // namespace platform
