#include "kolta/string_sets.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitSemicolonSet, SortedUniqueTrimmedAndReplacesTheContent) {
    using Set = std::set<std::string>;
    Set out{"stale"};
    kolta::split_semicolon_set(" text_b ; image;text_b; ;", out);
    EXPECT_EQ(out, (Set{"image", "text_b"}));
    kolta::split_semicolon_set("", out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
