#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

#include "framework/image_files/image_fixtures.h"
#include "framework/image_files/image_lib.h"

namespace {

struct PngSpec {
    int width = 1;
    int height = 1;
    int colour_type = PNG_COLOR_TYPE_RGB_ALPHA;
    int bit_depth = 8;
    int interlace = PNG_INTERLACE_NONE;
    std::vector<std::string> rows;  // raw row bytes as libpng wants them
    std::vector<png_color> palette;
    std::vector<png_byte> transparency;
};

// A fixture written by libpng itself, in any colour type and depth.
void WritePng(const std::string& path, const PngSpec& spec) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.colour_type,
                 spec.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty()) {
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    }
    if (!spec.transparency.empty()) {
        png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()),
                     nullptr);
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const std::string& r : spec.rows) {
        rows.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(r.data())));
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

TEST(PngFile, SaveAndLoadKeepEveryPixel) {
    fixtures::ScratchFolder folder("png_round");
    ImageLib::Image image(3, 2);
    image.bits = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0x11223344, 0xFEDCBA98};
    ASSERT_TRUE(ImageLib::SavePng(folder / "a.png", image));
    auto loaded = ImageLib::LoadPng(folder / "a.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->bits, image.bits);
}

TEST(PngFile, ColourTypesArriveAsArgb) {
    struct Case {
        const char* what;
        PngSpec spec;
        std::vector<std::uint32_t> expected;
    };
    PngSpec grey;
    grey.width = 2;
    grey.colour_type = PNG_COLOR_TYPE_GRAY;
    grey.rows = {std::string("\x40\xC0", 2)};
    PngSpec grey_alpha;
    grey_alpha.colour_type = PNG_COLOR_TYPE_GRAY_ALPHA;
    grey_alpha.rows = {std::string("\x40\x80", 2)};
    PngSpec rgb;
    rgb.colour_type = PNG_COLOR_TYPE_RGB;
    rgb.rows = {std::string("\x11\x22\x33", 3)};
    PngSpec palette;
    palette.width = 3;
    palette.colour_type = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    palette.transparency = {0, 128};
    palette.rows = {std::string("\x00\x01\x02", 3)};
    PngSpec low_bit_grey;
    low_bit_grey.width = 4;
    low_bit_grey.colour_type = PNG_COLOR_TYPE_GRAY;
    low_bit_grey.bit_depth = 2;
    low_bit_grey.rows = {std::string("\x1B", 1)};  // 0, 1, 2, 3
    PngSpec sixteen;
    sixteen.width = 2;
    sixteen.colour_type = PNG_COLOR_TYPE_RGB_ALPHA;
    sixteen.bit_depth = 16;
    sixteen.rows = {std::string("\x12\x34\x56\x78\x9A\xBC\xFF\xFF"
                                "\x01\x02\x03\x04\x05\x06\x80\x00", 16)};

    const Case cases[] = {
        {"grey", grey, {0xFF404040, 0xFFC0C0C0}},
        {"grey with alpha", grey_alpha, {0x80404040}},
        {"rgb", rgb, {0xFF112233}},
        {"palette with tRNS", palette, {0x00FF0000, 0x8000FF00, 0xFF0000FF}},
        {"2-bit grey", low_bit_grey, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
        {"16-bit", sixteen, {0xFF12569A, 0x80010305}},
    };
    fixtures::ScratchFolder folder("png_types");
    for (const Case& c : cases) {
        WritePng(folder / "t.png", c.spec);
        auto image = ImageLib::LoadPng(folder / "t.png");
        ASSERT_TRUE(image) << c.what;
        EXPECT_EQ(image->bits, c.expected) << c.what;
    }
}

TEST(PngFile, InterlacedFilesAreReadWhole) {
    fixtures::ScratchFolder folder("png_interlaced");
    PngSpec spec;
    spec.width = 9;
    spec.height = 9;
    spec.colour_type = PNG_COLOR_TYPE_RGB;
    spec.interlace = PNG_INTERLACE_ADAM7;
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < 9; ++y) {
        std::string row;
        for (int x = 0; x < 9; ++x) {
            row += static_cast<char>(x * 20);
            row += static_cast<char>(y * 20);
            row += static_cast<char>(x + y);
            expected.push_back(0xFF000000u | (x * 20) << 16 | (y * 20) << 8 | (x + y));
        }
        spec.rows.push_back(row);
    }
    WritePng(folder / "i.png", spec);
    auto image = ImageLib::LoadPng(folder / "i.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits, expected);
}

TEST(PngFile, BrokenFilesGiveNothing) {
    fixtures::ScratchFolder folder("png_broken");
    ImageLib::Image image(4, 4);
    ASSERT_TRUE(ImageLib::SavePng(folder / "good.png", image));
    std::ifstream in(folder / "good.png", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string corrupt = good;
    corrupt[20] ^= 0x55;  // inside the header chunk: its checksum no longer matches
    const std::string cases[] = {good.substr(0, good.size() / 2), good.substr(0, 8), corrupt,
                                 "not a png at all", std::string()};
    for (const std::string& bytes : cases) {
        fixtures::WriteFile(folder / "bad.png", bytes);
        EXPECT_FALSE(ImageLib::LoadPng(folder / "bad.png")) << bytes.size();
    }
    EXPECT_FALSE(ImageLib::LoadPng(folder / "missing.png"));
}

TEST(PngFile, SavingToAMissingFolderFails) {
    fixtures::ScratchFolder folder("png_save_fail");
    ImageLib::Image image(1, 1);
    EXPECT_FALSE(ImageLib::SavePng(folder / "no/such/folder/a.png", image));
}

}  // namespace
