#include "resources/app_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace kolta::fw {
namespace {

std::string field_at(const std::vector<char>& bytes, std::size_t offset) {
    if (offset + VersionBlock::kFieldSize > bytes.size()) return {};
    return std::string(bytes.data() + offset, strnlen(bytes.data() + offset, VersionBlock::kFieldSize));
}

TEST(VersionBlock, TheExecutableHoldsTheBlockBetweenItsMarkers) {
    std::ifstream file(platform::executable_path(), std::ios::binary);
    ASSERT_TRUE(file);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Taken from the block itself, so that this test adds no second copy of the text.
    const std::string begin = version_field(version_block(), version_begin_marker);
    ASSERT_EQ(begin.size(), 31u);
    bool found = false;
    for (auto it = bytes.begin(); !found; ++it) {
        it = std::search(it, bytes.end(), begin.begin(), begin.end());
        if (it == bytes.end()) break;
        const std::size_t at = static_cast<std::size_t>(it - bytes.begin());
        found = bytes[at + 31] == '\0' && field_at(bytes, at + 32) == "2.036" && field_at(bytes, at + 64) == "4330" &&
                field_at(bytes, at + 96) == "24730" && field_at(bytes, at + 128) == "koltrane93_version_marker_end__";
    }
    EXPECT_TRUE(found);
}

TEST(VersionBlock, GettersReadTheFields) {
    EXPECT_STREQ(app_version(), "2.036");
    EXPECT_STREQ(app_build(), "4330");
    EXPECT_STREQ(app_revision(), "24730");
}

TEST(VersionBlock, AnEmptyOrUnterminatedFieldReadsAsEmpty) {
    VersionBlock block{};
    std::strcpy(block.fields[version_text], "2.036");
    EXPECT_STREQ(version_field(block, revision_text), "");
    std::memset(block.fields[build_text], 'x', VersionBlock::kFieldSize);
    EXPECT_STREQ(version_field(block, build_text), "");
    EXPECT_STREQ(version_field(block, version_text), "2.036");
}

}  // namespace
}  // namespace kolta::fw
