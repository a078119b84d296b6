#include "kolta/io/array_io.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kolta::io {
namespace {

TEST(StringContainers, ListsAndSetsRoundTripAndDamagedCountsFail) {
    std::stringbuf buffer;
    OStream out(&buffer);
    out << std::list<std::string>{"b", "a", "b"} << std::set<std::string>{"z", "y"};
    write_u64(out, 0x0102030405060708ull);
    IStream in(&buffer);
    std::list<std::string> list{"stale"};
    std::set<std::string> set{"stale"};
    std::uint64_t value = 0;
    in >> list >> set;
    read_u64(in, value);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(list, (std::list<std::string>{"b", "a", "b"}));
    EXPECT_EQ(set, (std::set<std::string>{"y", "z"}));
    EXPECT_EQ(value, 0x0102030405060708ull);

    // The marker count, then a count that cannot fit in the bytes left.
    std::stringbuf marked(std::string("\xFE\xFF\xFF\xFF\x01\0\0\0\x01\0\0\0x\xF0\xFF\xFF\xFF", 17));
    IStream damaged(&marked);
    damaged >> list;
    EXPECT_EQ(list, (std::list<std::string>{"x"}));
    damaged >> set;
    EXPECT_FALSE(damaged.ok());
    EXPECT_TRUE(set.empty());
}

}  // namespace
}  // namespace kolta::io

namespace kolta::io {
namespace {

TEST(StringContainers, ASetTakesTheMarkerValueAsItsCount) {
    // A vector reads 0xFFFFFFFE as the marker before the real count; a set as the count
    // itself, which the bytes left cannot hold.
    const std::string bytes("\xFE\xFF\xFF\xFF\x02\0\0\0\x01\0\0\0a\x01\0\0\0b", 18);
    std::stringbuf for_vector(bytes);
    IStream vector_in(&for_vector);
    std::vector<std::string> strings;
    vector_in >> strings;
    EXPECT_TRUE(vector_in.ok());
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b"}));
    std::stringbuf for_set(bytes);
    IStream set_in(&for_set);
    std::set<std::string> set{"stale"};
    set_in >> set;
    EXPECT_FALSE(set_in.ok());
    EXPECT_TRUE(set.empty());
}

TEST(NameAmountTables, RoundTripAndAnEmptyTableIsFourBytes) {
    std::stringbuf empty;
    OStream empty_out(&empty);
    empty_out << std::map<std::string, float>{};
    EXPECT_EQ(empty.str(), std::string(4, '\0'));

    std::stringbuf buffer;
    OStream out(&buffer);
    out << std::map<std::string, float>{{"hungry", 1.5f}, {"attack", -2.0f}};
    IStream in(&buffer);
    std::map<std::string, float> table{{"stale", 1.0f}};
    in >> table;
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(table, (std::map<std::string, float>{{"attack", -2.0f}, {"hungry", 1.5f}}));

    // A key read twice keeps the last amount; a count the bytes cannot hold fails.
    std::stringbuf twice(std::string("\x02\0\0\0\x01\0\0\0k\0\0\x80\x3f\x01\0\0\0k\0\0\0\x40", 22));
    IStream twice_in(&twice);
    twice_in >> table;
    EXPECT_EQ(table, (std::map<std::string, float>{{"k", 2.0f}}));
    std::stringbuf damaged(std::string("\xF0\xFF\xFF\x0F", 4));
    IStream damaged_in(&damaged);
    damaged_in >> table;
    EXPECT_FALSE(damaged_in.ok());
    EXPECT_TRUE(table.empty());
}

TEST(EightByteValues, PointsAndSizesAreTheirTwoFieldsAndAFailedStreamReadsNothing) {
    std::stringbuf buffer;
    OStream out(&buffer);
    out << math::Point2<int>{-3, 7} << math::Dimensions2<int>{60, 40} << math::Vector2<float>{1.5f, 2.0f};
    EXPECT_EQ(buffer.str().size(), 24u);
    EXPECT_EQ(buffer.str().substr(0, 8), std::string("\xFD\xFF\xFF\xFF\x07\0\0\0", 8));
    IStream in(&buffer);
    math::Point2<int> p;
    math::Dimensions2<int> d;
    math::Vector2<float> v;
    in >> p >> d >> v;
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(p, (math::Point2<int>{-3, 7}));
    EXPECT_EQ(d, (math::Dimensions2<int>{60, 40}));
    EXPECT_EQ(v.x, 1.5f);
    math::Point2<int> untouched{1, 2};
    in >> untouched;
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(untouched, (math::Point2<int>{1, 2}));
}

}  // namespace
}  // namespace kolta::io
