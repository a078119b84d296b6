#include "verdane/game/state/slot_info.h"

#include "platform/find_files.h"

namespace kolta::verdane {

void SlotInfo::take_save_time_of(std::string_view path) { set_save_time(platform::file_write_time(path)); }

std::tm file_time_to_local(std::uint64_t file_time) {
    // 100 ns steps between 1601 and 1970.
    constexpr std::uint64_t unix_epoch = 116444736000000000ull;
    const std::time_t seconds =
        file_time > unix_epoch ? static_cast<std::time_t>((file_time - unix_epoch) / 10000000ull) : 0;
    // The save screens call it on the main thread only.
    const std::tm* local = std::localtime(&seconds);
    return local ? *local : std::tm{};
}

}  // namespace kolta::verdane
