#include <gtest/gtest.h>

#include "framework/image_files/image_lib.h"
#include "framework/image_files/image_png_writer.h"
#include "framework/image_files/image_fixtures.h"
#include "framework/images/memory_image.h"

namespace {

TEST(ImagePngWriter, WritesTheLockedPixelsIntoNewFolders) {
    fixtures::ScratchFolder folder("png_writer");
    auto texture = std::make_shared<Fw::MemoryImage>();
    const std::uint32_t bits[6] = {0xFF000001, 0xFF000002, 0xFF000003,
                                   0x80000004, 0x80000005, 0x80000006};
    texture->SetBits(bits, 3, 2, true);
    ASSERT_TRUE(Fw::WriteImageAsPng(*texture, folder / "shots/one/a.png"));
    auto loaded = ImageLib::LoadPng(folder / "shots/one/a.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bits, std::vector<std::uint32_t>(bits, bits + 6));

    // A sub-image writes its rectangle of the parent.
    Fw::MemoryImage part;
    part.SetAtlasParent(texture, Fw::Rect{1, 0, 2, 2});
    ASSERT_TRUE(Fw::WriteImageAsPng(part, folder / "part.png"));
    loaded = ImageLib::LoadPng(folder / "part.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bits, (std::vector<std::uint32_t>{0xFF000002, 0xFF000003, 0x80000005, 0x80000006}));

    Fw::MemoryImage empty;
    EXPECT_FALSE(Fw::WriteImageAsPng(empty, folder / "empty.png"));
}

}  // namespace
