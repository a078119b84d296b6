// The farm's objects as shared references in saved games: one object per group of owners,
// of its own class, and the containers that carry them.
#include <gtest/gtest.h>

#include <sstream>

#include "kolta/io/ptr_io.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/obstacle.h"
#include "verdane/game/items/items.h"

namespace kolta::verdane {
namespace {

using farm_fakes::text;
using farm_fakes::u32;


int occurrences(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

class SavedReferences : public ::testing::Test {
protected:
    void SetUp() override { register_farm_classes(); }
    std::stringbuf buffer{std::ios::in | std::ios::out};
};

TEST_F(SavedReferences, AnItemWithTwoOwnersIsWrittenOnceAndReadsBackAsOneObjectOfItsClass) {
    auto water = std::make_shared<Water>();
    std::shared_ptr<InventoryItem> first = water;
    std::shared_ptr<InventoryItem> second = water;
    {
        io::OStream out(&buffer);
        out.write_header();
        out << first << second;
        ASSERT_TRUE(out.ok());
    }
    const std::string bytes = buffer.str();
    EXPECT_EQ(occurrences(bytes, text("class kolta::verdane::Water")), 1);
    // One count record: "long", 4 bytes, always 0.
    EXPECT_EQ(occurrences(bytes, text("long") + u32(4) + u32(0)), 1);
    EXPECT_EQ(water.use_count(), 3) << "the stream's table let its references go";

    io::IStream in(&buffer);
    in.read_header();
    std::shared_ptr<InventoryItem> a, b;
    in >> a >> b;
    ASSERT_TRUE(in.ok());
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::dynamic_pointer_cast<Water>(a));
}

TEST_F(SavedReferences, AnEmptyObstacleReferenceReadsBackEmpty) {
    {
        io::OStream out(&buffer);
        out.write_header();
        out << std::shared_ptr<Obstacle>();
    }
    io::IStream in(&buffer);
    in.read_header();
    auto obstacle = std::make_shared<Obstacle>();
    in >> obstacle;
    EXPECT_TRUE(in.ok());
    EXPECT_FALSE(obstacle);
}

TEST_F(SavedReferences, ListsVectorsAndTablesKeepSharingAndTheMarker) {
    auto shared = std::make_shared<Obstacle>(PointI{1, 2}, SizeI{3, 4});
    std::list<std::shared_ptr<Obstacle>> list{shared, nullptr, shared};
    std::vector<std::shared_ptr<Obstacle>> vector{shared};
    std::map<int, std::shared_ptr<InventoryItem>> table{{7, std::make_shared<Product>("rose", "loc")}, {-1, nullptr}};
    {
        io::OStream out(&buffer);
        out.write_header();
        out << list << vector << table;
        ASSERT_TRUE(out.ok());
    }
    io::IStream in(&buffer);
    in.read_header();
    std::list<std::shared_ptr<Obstacle>> list_in{std::make_shared<Obstacle>()};
    std::vector<std::shared_ptr<Obstacle>> vector_in;
    std::map<int, std::shared_ptr<InventoryItem>> table_in{{3, nullptr}};
    in >> list_in >> vector_in >> table_in;
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(list_in.size(), 3u);
    EXPECT_EQ(list_in.front(), list_in.back());
    EXPECT_FALSE(*std::next(list_in.begin()));
    ASSERT_EQ(vector_in.size(), 1u);
    EXPECT_EQ(vector_in[0], list_in.front());
    EXPECT_EQ(vector_in[0]->position(), (PointI{1, 2}));
    ASSERT_EQ(table_in.size(), 2u);
    auto rose = std::dynamic_pointer_cast<Product>(table_in.at(7));
    ASSERT_TRUE(rose);
    EXPECT_EQ(rose->name(), "rose");
    EXPECT_FALSE(table_in.at(-1));
}

TEST_F(SavedReferences, AListCountMarkerAndARepeatedTableKey) {
    // A list whose count is the marker, then 3 empty references.
    std::string empty_ref;
    {
        std::stringbuf one{std::ios::in | std::ios::out};
        io::OStream out(&one);
        out << std::shared_ptr<Obstacle>();
        empty_ref = one.str();
    }
    std::stringbuf marked(u32(0xFFFFFFFE) + u32(3) + empty_ref + empty_ref + empty_ref);
    io::IStream list_in(&marked);
    std::list<std::shared_ptr<Obstacle>> list;
    list_in >> list;
    EXPECT_TRUE(list_in.ok());
    EXPECT_EQ(list.size(), 3u);

    // The same key twice: the value read last stays.
    auto first = std::make_shared<Water>();
    auto last = std::make_shared<Product>("tulip", "loc");
    std::stringbuf twice{std::ios::in | std::ios::out};
    {
        io::OStream out(&twice);
        out << std::uint32_t(2) << std::int32_t(5) << std::shared_ptr<InventoryItem>(first) << std::int32_t(5)
            << std::shared_ptr<InventoryItem>(last);
    }
    io::IStream table_in(&twice);
    std::map<int, std::shared_ptr<InventoryItem>> table;
    table_in >> table;
    ASSERT_TRUE(table_in.ok());
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(5)->name(), "tulip");
}

TEST_F(SavedReferences, ADamagedListCountFailsWithoutReservingIt) {
    std::stringbuf damaged(u32(0xFFFFFFF0));
    io::IStream in(&damaged);
    std::vector<std::shared_ptr<Obstacle>> vector;
    in >> vector;
    EXPECT_FALSE(in.ok());
    EXPECT_LE(vector.size(), 1u);
    EXPECT_LT(vector.capacity(), 16u);
}

}  // namespace
}  // namespace kolta::verdane
