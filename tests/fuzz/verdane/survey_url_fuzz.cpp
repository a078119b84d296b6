// Reads arbitrary bytes as the "survey.url" shortcut and checks what it gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "verdane/game/startup/survey_url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto url = kolta::verdane::read_survey_url(text);
    // An address is one line of the input.
    if (url && (url->size() > size || url->find('\n') != std::string::npos)) std::abort();
    return 0;
}
