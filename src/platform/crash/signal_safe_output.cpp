#include "platform/crash/signal_safe_output.h"

#include <unistd.h>

#include <cstddef>

namespace platform::signal_safe {

void put(int fd, const char* text) {
    if (fd < 0 || !text) return;
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void put_hex(int fd, std::uintptr_t value, int width) {
    char reversed[2 * sizeof(value)];
    int n = 0;
    do {
        reversed[n++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (n < width && n < static_cast<int>(sizeof reversed)) reversed[n++] = '0';
    char digits[2 * sizeof(value) + 1];
    int p = 0;
    while (n > 0) digits[p++] = reversed[--n];
    digits[p] = '\0';
    put(fd, digits);
}

void put_decimal(int fd, long value) {
    char reversed[24];
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int p = 0;
    if (negative) digits[p++] = '-';
    while (n > 0) digits[p++] = reversed[--n];
    digits[p] = '\0';
    put(fd, digits);
}

}  // namespace platform::signal_safe
