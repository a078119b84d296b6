#include "fw_game/lw_engine/objects/tasks/items_by_type.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

TEST(ItemsByTypeRecord, NeedsTheLimitOnlyWhenTheCountReachesIt) {
    const struct {
        uint32_t count, limit, needed;
    } rows[] = {{7, 5, 5}, {3, 5, 3}, {7, 0, 7}, {0, 0, 0}};
    for (const auto& row : rows) {
        ItemsByType items("key", row.count, row.limit);
        EXPECT_EQ(items.needed(), row.needed) << row.count << "," << row.limit;
        EXPECT_EQ(items.remaining(), row.needed);
        EXPECT_EQ(items.current(), 0u);
    }
}

TEST(ItemsByTypeRecord, TakesDownToZeroAndRoundTrips) {
    register_engine_classes();
    auto items = std::make_shared<ItemsByType>("coin", 2, 0);
    items->take_one();
    EXPECT_EQ(items->current(), 1u);
    items->take_one();
    items->take_one();
    EXPECT_EQ(items->remaining(), 0u) << "stays at 0";
    items->take_one();
    auto read = read_reference<ItemsByType>(saved_reference(items));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->type_name(), "coin");
    EXPECT_EQ(read->count(), 2u);
    EXPECT_EQ(read->needed(), 2u);
    EXPECT_EQ(read->remaining(), 0u);
}

}  // namespace
