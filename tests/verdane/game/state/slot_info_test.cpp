#include "verdane/game/state/slot_info.h"

#include <gtest/gtest.h>

namespace kolta::verdane {
namespace {

TEST(SlotInfo, OnlyTheHighHalfOfTheSaveTimeMarksASlotInUse) {
    SlotInfo fresh;
    EXPECT_TRUE(SlotInfo::is_empty(fresh));
    SlotInfo low_only;
    low_only.save_time_low = 12345;
    low_only.difficulty = 1;
    low_only.game_day = 9;
    EXPECT_TRUE(SlotInfo::is_empty(low_only));
    SlotInfo saved;
    saved.set_save_time(0x01DA000000000001ull);
    EXPECT_FALSE(SlotInfo::is_empty(saved));
    EXPECT_EQ(saved.save_time_low, 1u);
    EXPECT_EQ(saved.save_time(), 0x01DA000000000001ull);

    // A file that is not there leaves the slot empty.
    SlotInfo missing;
    missing.take_save_time_of("no_such_folder/game.sav");
    EXPECT_TRUE(SlotInfo::is_empty(missing));
}

TEST(SlotInfo, FileTimesBecomeLocalCalendarTimes) {
    // 2001-09-09 01:46:40 UTC; the local calendar moves it by at most a day.
    const std::uint64_t file_time = 116444736000000000ull + 1000000000ull * 10000000ull;
    const std::tm local = file_time_to_local(file_time);
    EXPECT_EQ(local.tm_year, 101);
    EXPECT_EQ(local.tm_mon, 8);
    EXPECT_NEAR(local.tm_mday, 9, 1);
    // Before 1970 reads as the epoch rather than a negative time.
    EXPECT_LE(file_time_to_local(5).tm_year, 70);
}

}  // namespace
}  // namespace kolta::verdane
