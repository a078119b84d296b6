#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

#include "framework/image_files/image_fixtures.h"
#include "framework/image_files/image_lib.h"

namespace {

// A fixture compressed by libjpeg with any number of components and colour space.
void WriteJpeg(const std::string& path, int width, int height, int components,
               J_COLOR_SPACE space, const std::vector<unsigned char>& samples) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + y * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(d) > tolerance) return false;
    }
    return true;
}

TEST(JpegFile, SaveAndLoadGiveOpaqueNearColours) {
    fixtures::ScratchFolder folder("jpeg_round");
    ImageLib::Image image(16, 16);
    for (auto& p : image.bits) p = 0x40C08040;  // alpha is dropped on saving
    ASSERT_TRUE(ImageLib::SaveJpeg(folder / "a.jpg", image, 95));
    auto loaded = ImageLib::LoadJpeg(folder / "a.jpg");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 16);
    EXPECT_EQ(loaded->height, 16);
    for (std::uint32_t p : loaded->bits) ASSERT_TRUE(Near(p, 0xFFC08040, 3)) << std::hex << p;
}

TEST(JpegFile, GreyscaleGivesOpaqueGrey) {
    fixtures::ScratchFolder folder("jpeg_grey");
    WriteJpeg(folder / "g.jpg", 8, 8, 1, JCS_GRAYSCALE, std::vector<unsigned char>(64, 0x70));
    auto image = ImageLib::LoadJpeg(folder / "g.jpg");
    ASSERT_TRUE(image);
    for (std::uint32_t p : image->bits) {
        ASSERT_EQ(p >> 24, 0xFFu);
        ASSERT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        ASSERT_EQ(p & 0xFF, (p >> 16) & 0xFF);
        ASSERT_TRUE(Near(p, 0xFF707070, 2));
    }
}

TEST(JpegFile, CmykIsRefused) {
    fixtures::ScratchFolder folder("jpeg_cmyk");
    WriteJpeg(folder / "c.jpg", 8, 8, 4, JCS_CMYK, std::vector<unsigned char>(256, 0x20));
    EXPECT_FALSE(ImageLib::LoadJpeg(folder / "c.jpg"));
}

TEST(JpegFile, BrokenFilesGiveNothing) {
    fixtures::ScratchFolder folder("jpeg_broken");
    const std::string cases[] = {std::string(), "\xFF\xD8", "not a jpeg",
                                 std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\xFF\xFF\xFF", 11)};
    for (const std::string& bytes : cases) {
        fixtures::WriteFile(folder / "bad.jpg", bytes);
        EXPECT_FALSE(ImageLib::LoadJpeg(folder / "bad.jpg")) << bytes.size();
    }
    EXPECT_FALSE(ImageLib::LoadJpeg(folder / "missing.jpg"));
}

TEST(JpegFile, TruncatedFileStillDecodesWhatIsThere) {
    fixtures::ScratchFolder folder("jpeg_truncated");
    ImageLib::Image image(32, 32);
    for (auto& p : image.bits) p = 0xFF808080;
    ASSERT_TRUE(ImageLib::SaveJpeg(folder / "a.jpg", image, 90));
    std::ifstream in(folder / "a.jpg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fixtures::WriteFile(folder / "cut.jpg", bytes.substr(0, bytes.size() - 10));
    auto cut = ImageLib::LoadJpeg(folder / "cut.jpg");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 32);
}

}  // namespace
