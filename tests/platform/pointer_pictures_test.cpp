// The window system's pointers kept for the pictures they were made from.
#include "platform/pointer_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::PointerPictures;

std::vector<std::uint32_t> picture(std::uint32_t colour) { return std::vector<std::uint32_t>(6, colour); }

TEST(PointerPictures, APictureFindsThePointerMadeFromItOnlyWithTheSameSizeAndHotSpot) {
    PointerPictures<int> kept(4);
    const auto red = picture(0xFFFF0000), green = picture(0xFF00FF00);
    EXPECT_EQ(kept.find(red.data(), 3, 2, 1, 1), 0);
    EXPECT_EQ(kept.keep(red.data(), 3, 2, 1, 1, 10), 0);
    EXPECT_EQ(kept.keep(green.data(), 3, 2, 1, 1, 20), 0);
    EXPECT_EQ(kept.find(red.data(), 3, 2, 1, 1), 10);
    EXPECT_EQ(kept.find(green.data(), 3, 2, 1, 1), 20);
    // The same words as another size or with the hot spot elsewhere are another pointer.
    EXPECT_EQ(kept.find(red.data(), 2, 3, 1, 1), 0);
    EXPECT_EQ(kept.find(red.data(), 3, 2, 0, 1), 0);
    // One word changed is another picture.
    auto almost = red;
    almost[5] = 0xFFFF0001;
    EXPECT_EQ(kept.find(almost.data(), 3, 2, 1, 1), 0);
}

TEST(PointerPictures, TheLeastLatelyUsedIsDroppedForTheCallerToFree) {
    PointerPictures<int> kept(2);
    const auto a = picture(1), b = picture(2), c = picture(3);
    kept.keep(a.data(), 3, 2, 0, 0, 1);
    kept.keep(b.data(), 3, 2, 0, 0, 2);
    EXPECT_EQ(kept.find(a.data(), 3, 2, 0, 0), 1);  // a is now the most lately used
    EXPECT_EQ(kept.keep(c.data(), 3, 2, 0, 0, 3), 2);
    EXPECT_EQ(kept.find(b.data(), 3, 2, 0, 0), 0);
    EXPECT_EQ(kept.find(a.data(), 3, 2, 0, 0), 1);
    EXPECT_EQ(kept.size(), 2u);
    const std::vector<int> all = kept.take_all();
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(kept.size(), 0u);
    EXPECT_EQ(kept.find(a.data(), 3, 2, 0, 0), 0);
}

}  // namespace
