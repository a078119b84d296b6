#pragma once
// The record a game keeps for each of its save slots: the saved game's difficulty and
// day, and the last-write time of its file as a file time (100 ns steps since 1601, low
// half first).
#include <cstdint>
#include <ctime>
#include <string_view>

namespace kolta::verdane {

struct SlotInfo {
    std::int32_t difficulty = 0;
    std::int32_t game_day = 0;
    std::uint32_t save_time_low = 0;
    std::uint32_t save_time_high = 0;
    // Not in the slot table's file: set when the slot's saved-game file was found not to
    // read, so that the screens list it as damaged instead of offering a game.
    bool damaged = false;

    // A slot holds no game while the high half of its save time is 0.
    static bool is_empty(const SlotInfo& slot) { return slot.save_time_high == 0; }

    std::uint64_t save_time() const { return (std::uint64_t(save_time_high) << 32) | save_time_low; }
    void set_save_time(std::uint64_t file_time) {
        save_time_low = static_cast<std::uint32_t>(file_time);
        save_time_high = static_cast<std::uint32_t>(file_time >> 32);
    }
    // Takes the save time from the slot's saved-game file; 0 (empty) when it has none.
    void take_save_time_of(std::string_view path);
};

// A file time in the local calendar (the save screens show day, month, year, hour and
// minute of a slot); the epoch for times before 1970.
std::tm file_time_to_local(std::uint64_t file_time);

}  // namespace kolta::verdane
