#pragma once
// Text output that a signal handler may use: no allocation, no lock, write(2) only.
#include <cstdint>

namespace platform::signal_safe {

void put(int fd, const char* text);
// Upper-case hexadecimal digits, at least width of them, no prefix.
void put_hex(int fd, std::uintptr_t value, int width);
void put_decimal(int fd, long value);

}  // namespace platform::signal_safe
