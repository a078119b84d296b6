// Integer lists over arbitrary text: whatever reads, written back as "a; b; c", reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "properties/value_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> numbers;
    kolta::parse_int_list(text, numbers);
    if (numbers.size() > size) __builtin_trap();
    std::string written;
    for (std::size_t i = 0; i < numbers.size(); ++i) written += (i ? "; " : "") + std::to_string(numbers[i]);
    std::vector<int> again;
    kolta::parse_int_list(written, again);
    if (again != numbers) __builtin_trap();
    return 0;
}
