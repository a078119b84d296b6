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
