#include <gtest/gtest.h>

#include "framework/image_files/image_fixtures.h"
#include "framework/image_files/image_lib.h"
#include "framework/paks/pak_interface.h"
#include "framework/paks/pak_writer.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

void WriteTga(const std::string& path, int w, int h, const Pixels& pixels) {
    fixtures::WriteFile(path, fixtures::Tga(w, h, pixels));
}

void WritePng(const std::string& path, int w, int h, const Pixels& pixels) {
    ImageLib::Image image(w, h);
    image.bits = pixels;
    ASSERT_TRUE(ImageLib::SavePng(path, image));
}

TEST(ImageLib, PathWithoutExtensionTriesFormatsInTableOrder) {
    fixtures::ScratchFolder folder("lib_order");
    WritePng(folder / "pic.png", 1, 1, {0xFF0000FF});
    fixtures::WriteFile(folder / "pic.gif",
                        fixtures::Gif({0x00FF00, 0}, {{1, 1, {0}, {}, false, -1, 8, {}}}));
    auto image = ImageLib::LoadImageFile(folder / "pic", false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits[0], 0xFF00FF00u);  // the GIF: ".gif" comes before ".png"
    // With the GIF unreadable, the PNG is next.
    fixtures::WriteFile(folder / "pic.gif", "broken");
    image = ImageLib::LoadImageFile(folder / "pic", false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits[0], 0xFF0000FFu);
}

TEST(ImageLib, ExtensionMatchesIgnoringCaseAndReadsTheTableSpelling) {
    fixtures::ScratchFolder folder("lib_case");
    WritePng(folder / "pic.png", 1, 1, {0xFF123456});
    auto image = ImageLib::LoadImageFile(folder / "pic.PNG", false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits[0], 0xFF123456u);
    EXPECT_FALSE(ImageLib::LoadImageFile(folder / "pic.bmp", false));
    EXPECT_FALSE(ImageLib::LoadImageFile(folder / "pic.tga", false));
}

TEST(ImageLib, DotsInFolderNamesAreNoExtension) {
    fixtures::ScratchFolder folder("lib_dots");
    WriteTga(folder / "v1.2/pic.tga", 1, 1, {0xFF010203});
    auto image = ImageLib::LoadImageFile(folder / "v1.2/pic", false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits[0], 0xFF010203u);
}

TEST(ImageLib, SeparateAlphaImages) {
    const Pixels colour = {0xFF102030, 0x80405060};
    const Pixels alpha_a = {0xFFFFFF11, 0x000000EE};
    const Pixels alpha_b = {0xFF000077, 0xFF000088};
    struct Case {
        const char* what;
        bool prefixed;   // "_pic.tga"
        bool suffixed;   // "pic_.tga"
        bool has_colour;
        const char* request;
        bool look_for_alpha;
        Pixels expected;
    };
    const Case cases[] = {
        {"prefixed", true, false, true, "pic.tga", true, {0x11102030, 0xEE405060}},
        {"suffixed", false, true, true, "pic.tga", true, {0x77102030, 0x88405060}},
        {"prefixed wins", true, true, true, "pic.tga", true, {0x11102030, 0xEE405060}},
        {"no lookup", true, true, true, "pic.tga", false, colour},
        {"none there", false, false, true, "pic.tga", true, colour},
        {"alpha only", false, true, false, "pic", true, {0x77FFFFFF, 0x88FFFFFF}},
        {"alpha only, unknown extension", false, true, false, "pic.bmp", true,
         {0x77FFFFFF, 0x88FFFFFF}},
        {"no extension", true, false, true, "pic", true, {0x11102030, 0xEE405060}},
    };
    for (const Case& c : cases) {
        fixtures::ScratchFolder folder("lib_alpha");
        if (c.has_colour) WriteTga(folder / "pic.tga", 2, 1, colour);
        if (c.prefixed) WriteTga(folder / "_pic.tga", 2, 1, alpha_a);
        if (c.suffixed) WriteTga(folder / "pic_.tga", 2, 1, alpha_b);
        auto image = ImageLib::LoadImageFile(folder / c.request, c.look_for_alpha);
        ASSERT_TRUE(image) << c.what;
        EXPECT_EQ(image->bits, c.expected) << c.what;
    }
}

TEST(ImageLib, AlphaImageInAnotherFormat) {
    fixtures::ScratchFolder folder("lib_alpha_png");
    WriteTga(folder / "pic.tga", 1, 1, {0xFF112233});
    WritePng(folder / "pic_.png", 1, 1, {0xFF0000AB});
    auto image = ImageLib::LoadImageFile(folder / "pic.tga", true);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits[0], 0xAB112233u);
}

TEST(ImageLib, AlphaImageOfAnotherSizeIsDropped) {
    fixtures::ScratchFolder folder("lib_alpha_size");
    WriteTga(folder / "pic.tga", 2, 1, {0xFF000001, 0xFF000002});
    WriteTga(folder / "_pic.tga", 2, 2, Pixels(4, 0));
    auto image = ImageLib::LoadImageFile(folder / "pic.tga", true);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits, (Pixels{0xFF000001, 0xFF000002}));
}

TEST(ImageLib, ResolveFindsTheFilesWithoutDecoding) {
    fixtures::ScratchFolder folder("lib_resolve");
    fixtures::WriteFile(folder / "pic.png", "not decoded");
    fixtures::WriteFile(folder / "_pic.png", "not decoded");
    auto files = ImageLib::ResolveImageFiles(folder / "pic", true);
    EXPECT_EQ(files.image, folder / "pic.png");
    EXPECT_EQ(files.alpha, folder / "_pic.png");

    files = ImageLib::ResolveImageFiles(folder / "pic", false);
    EXPECT_EQ(files.image, folder / "pic.png");
    EXPECT_EQ(files.alpha, "");

    fixtures::WriteFile(folder / "other.jpg", "x");
    fixtures::WriteFile(folder / "other_.webp", "x");
    files = ImageLib::ResolveImageFiles(folder / "other.JPG", true);
    EXPECT_EQ(files.image, folder / "other.jpg");
    EXPECT_EQ(files.alpha, folder / "other_.webp");

    files = ImageLib::ResolveImageFiles(folder / "nothing", true);
    EXPECT_EQ(files.image, "");
    EXPECT_EQ(files.alpha, "");
}

TEST(ImageLib, SizeLimits) {
    EXPECT_TRUE(ImageLib::IsAcceptableSize(1, 1));
    EXPECT_TRUE(ImageLib::IsAcceptableSize(8192, 8192));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(0, 5));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(5, -1));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(65536, 1));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(65535, 65535));
}

TEST(ImageLib, HasAlpha) {
    ImageLib::Image image(2, 1);
    image.bits = {0xFF000000, 0xFFFFFFFF};
    EXPECT_FALSE(image.HasAlpha());
    image.bits[1] = 0xFEFFFFFF;
    EXPECT_TRUE(image.HasAlpha());
    EXPECT_FALSE(ImageLib::Image().HasAlpha());
}

// The loaders read a pak entry in place (PNG in pieces, JPEG whole): the same pixels as
// the disk file, and a cut-off entry fails as the cut-off file does.
TEST(ImageLib, PakEntriesDecodeLikeTheirDiskFiles) {
    fixtures::ScratchFolder folder("lib_pak");
    ImageLib::Image image(37, 23);
    for (std::size_t i = 0; i < image.bits.size(); ++i) {
        image.bits[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    ASSERT_TRUE(ImageLib::SavePng(folder / "a.png", image));
    ASSERT_TRUE(ImageLib::SaveJpeg(folder / "a.jpg", image, 90));
    const auto from_disk_png = ImageLib::LoadImageFile(folder / "a.png", false);
    const auto from_disk_jpg = ImageLib::LoadImageFile(folder / "a.jpg", false);
    ASSERT_TRUE(from_disk_png && from_disk_jpg);

    std::vector<Fw::PakWriterEntry> entries;
    for (const char* name : {"a.png", "a.jpg"}) {
        std::ifstream in(folder / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        entries.push_back({std::string("pics\\") + name, "", bytes, 0});
        entries.push_back({std::string("cut\\") + name, "", bytes.substr(0, bytes.size() * 3 / 4), 0});
    }
    std::string error;
    ASSERT_TRUE(Fw::WritePak(folder / "images.pak", entries, error)) << error;
    // The archive's own interface serves the data files, whatever an earlier test published.
    struct Withdrawn {
        PakInterface* published = WithdrawPublishedPakInterface();
        ~Withdrawn() { RestorePublishedPakInterface(published); }
    } withdrawn;
    PakInterface paks;
    ASSERT_EQ(&kolta::data_files(), &paks);
    ASSERT_TRUE(paks.MountPak(folder / "images.pak"));
    const auto in_pak_png = ImageLib::LoadImageFile("pics/a.png", false);
    const auto in_pak_jpg = ImageLib::LoadImageFile("PICS\\A.JPG", false);
    ASSERT_TRUE(in_pak_png && in_pak_jpg);
    EXPECT_EQ(in_pak_png->bits, from_disk_png->bits);
    EXPECT_EQ(in_pak_jpg->bits, from_disk_jpg->bits);
    EXPECT_FALSE(ImageLib::LoadImageFile("cut/a.png", false));
    // A cut-off JPEG decodes with its missing end filled in, as from the disk.
    const auto cut_jpg = ImageLib::LoadImageFile("cut/a.jpg", false);
    ASSERT_TRUE(cut_jpg);
    EXPECT_EQ(cut_jpg->width, 37);
}

}  // namespace
