#include <gtest/gtest.h>

#include "framework/image_files/image_fixtures.h"
#include "framework/image_files/image_lib.h"

namespace {

const std::vector<std::uint32_t> kPixels = {0xFF102030, 0x80405060, 0x00708090,
                                            0xFFA0B0C0, 0x11223344, 0xFEDCBA98};

std::unique_ptr<ImageLib::Image> LoadBytes(const fixtures::ScratchFolder& folder,
                                           const std::string& bytes) {
    const std::string path = folder / "picture.tga";
    fixtures::WriteFile(path, bytes);
    return ImageLib::LoadTga(path);
}

TEST(TgaFile, ReadsBottomRowFirstFiles) {
    fixtures::ScratchFolder folder("tga_plain");
    auto image = LoadBytes(folder, fixtures::Tga(3, 2, kPixels));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->bits, kPixels);
}

TEST(TgaFile, FirstStoredRowBecomesTheBottomRow) {
    fixtures::ScratchFolder folder("tga_bottom");
    std::string bytes = fixtures::Tga(1, 2, {0xFF000001, 0xFF000002});
    // Stored: bottom row (2) first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[18]), 2);
    auto image = LoadBytes(folder, bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits[1], 0xFF000002u);
}

TEST(TgaFile, TopLeftOriginAndImageIdAreHonoured) {
    fixtures::ScratchFolder folder("tga_top");
    auto image = LoadBytes(folder, fixtures::Tga(3, 2, kPixels, 32, true, 2, 0, "identity"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits, kPixels);
}

TEST(TgaFile, RefusesWhatItCannotReadRightly) {
    fixtures::ScratchFolder folder("tga_refused");
    const std::string good = fixtures::Tga(3, 2, kPixels);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"24-bit", fixtures::Tga(3, 2, kPixels, 24)},
        {"run-length", fixtures::Tga(3, 2, kPixels, 32, false, 10)},
        {"colour-mapped", fixtures::Tga(3, 2, kPixels, 32, false, 1, 1)},
        {"truncated pixels", good.substr(0, good.size() - 1)},
        {"truncated header", good.substr(0, 17)},
        {"zero width", fixtures::Tga(0, 2, {})},
        {"empty", std::string()},
    };
    for (const Case& c : cases) EXPECT_FALSE(LoadBytes(folder, c.bytes)) << c.what;
    EXPECT_FALSE(ImageLib::LoadTga(folder / "missing.tga"));
}

}  // namespace
