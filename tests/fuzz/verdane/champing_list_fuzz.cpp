// Arbitrary bytes as the challenge list: every challenge read has a name that is either
// refused (no file, locked) or a plain file name under the challenges' folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "verdane/screens/menus/champing_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& challenge : kolta::verdane::parse_champing_list(text)) {
        const std::string file = kolta::verdane::champing_file(challenge.champing_name);
        const bool safe = kolta::verdane::is_safe_champing_name(challenge.champing_name);
        if (safe != !file.empty()) std::abort();
        if (!safe && kolta::verdane::champing_unlocked(challenge, 1000000, 1000000, true)) std::abort();
        // A safe name is one file name in the folder: "C9." gives "C9..xml", which stays there.
        if (safe && (file != "xml/champings/" + challenge.champing_name + ".xml" ||
                     challenge.champing_name.find("..") != std::string::npos ||
                     challenge.champing_name.find_first_of("/\\") != std::string::npos))
            std::abort();
    }
    return 0;
}
