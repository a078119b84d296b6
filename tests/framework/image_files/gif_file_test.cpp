#include <gtest/gtest.h>

#include "framework/image_files/image_fixtures.h"
#include "framework/image_files/image_lib.h"
#include "kolta/log_channels.h"

using fixtures::GifFrame;

namespace {

const std::vector<std::uint32_t> kPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

std::unique_ptr<ImageLib::Image> LoadBytes(const fixtures::ScratchFolder& folder,
                                           const std::string& bytes) {
    const std::string path = folder / "picture.gif";
    fixtures::WriteFile(path, bytes);
    return ImageLib::LoadGif(path);
}

GifFrame Frame(int w, int h, std::vector<int> indices) {
    GifFrame f;
    f.width = w;
    f.height = h;
    f.indices = std::move(indices);
    return f;
}

TEST(GifFile, DecodesPixelsFromTheGlobalTable) {
    fixtures::ScratchFolder folder("gif_plain");
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {Frame(3, 2, {0, 1, 2, 3, 2, 1})}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    const std::vector<std::uint32_t> expected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                                 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00};
    EXPECT_EQ(image->bits, expected);
}

TEST(GifFile, Gif87aIsReadToo) {
    fixtures::ScratchFolder folder("gif_87");
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {Frame(1, 1, {3})}, {}, "GIF87a"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits[0], 0xFFFFFFFFu);
}

TEST(GifFile, TransparentIndexGivesTransparentBlack) {
    fixtures::ScratchFolder folder("gif_transparent");
    GifFrame f = Frame(2, 2, {0, 1, 0, 2});
    f.transparent = 0;
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {f}));
    ASSERT_TRUE(image);
    const std::vector<std::uint32_t> expected = {0, 0xFF00FF00, 0, 0xFF0000FF};
    EXPECT_EQ(image->bits, expected);
}

TEST(GifFile, LocalTableReplacesTheGlobalOne) {
    fixtures::ScratchFolder folder("gif_local");
    GifFrame f = Frame(2, 1, {0, 1});
    f.local_table = {0x123456, 0x654321};
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {f}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits[0], 0xFF123456u);
    EXPECT_EQ(image->bits[1], 0xFF654321u);
}

TEST(GifFile, IndicesPastTheTableAndMissingTablesGiveTransparentBlack) {
    fixtures::ScratchFolder folder("gif_past_table");
    // A two-entry table and indices 0..3.
    auto image = LoadBytes(folder, fixtures::Gif({0x111111, 0x222222}, {Frame(4, 1, {0, 1, 2, 3})}));
    ASSERT_TRUE(image);
    const std::vector<std::uint32_t> expected = {0xFF111111, 0xFF222222, 0, 0};
    EXPECT_EQ(image->bits, expected);

    auto no_table = LoadBytes(folder, fixtures::Gif({}, {Frame(2, 1, {0, 5})}));
    ASSERT_TRUE(no_table);
    EXPECT_EQ(no_table->bits, (std::vector<std::uint32_t>{0, 0}));
}

TEST(GifFile, InterlacedRowsFollowTheFourPasses) {
    struct Case {
        int height;
        std::vector<int> order;
    };
    const Case cases[] = {
        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
        {2, {0, 1}},
        {3, {0, 2, 1}},
        {1, {0}},
    };
    fixtures::ScratchFolder folder("gif_interlace");
    std::vector<std::uint32_t> table(16);
    for (int i = 0; i < 16; ++i) table[i] = static_cast<std::uint32_t>(i);
    for (const Case& c : cases) {
        // The k-th decoded row holds index k.
        std::vector<int> indices;
        for (int k = 0; k < c.height; ++k) indices.push_back(k);
        GifFrame f = Frame(1, c.height, indices);
        f.interlaced = true;
        auto image = LoadBytes(folder, fixtures::Gif(table, {f}));
        ASSERT_TRUE(image) << c.height;
        for (int k = 0; k < c.height; ++k) {
            EXPECT_EQ(image->bits[c.order[k]], 0xFF000000u | k) << c.height << " row " << c.order[k];
        }
    }
}

TEST(GifFile, OnlyTheFirstFrameOfAnAnimationIsRead) {
    fixtures::ScratchFolder folder("gif_animated");
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {Frame(2, 1, {0, 1}), Frame(3, 3, {2, 2, 2, 2, 2, 2, 2, 2, 2})}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
}

TEST(GifFile, CommentAndApplicationExtensionsAreSkipped) {
    fixtures::ScratchFolder folder("gif_extensions");
    std::string extensions = "\x21\xFE";
    extensions += "\x03" "abc" "\x02" "de";
    extensions.push_back(0);
    extensions += "\x21\xFF\x0B" "NETSCAPE2.0" "\x03\x01";
    extensions.push_back(0);
    extensions.push_back(0);
    extensions.push_back(0);
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {Frame(2, 1, {1, 2})}, extensions));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits, (std::vector<std::uint32_t>{0xFF00FF00, 0xFF0000FF}));
}

TEST(GifFile, RepeatedStringCodeDecodesToPreviousPlusItsFirstCharacter) {
    fixtures::ScratchFolder folder("gif_kwkwk");
    // m = 2: clear 4, end 5, first free 6. Codes: clear, 1, 6 (not yet in the table),
    // end. Code 6 stands for "1 1".
    fixtures::GifCodeWriter w;
    w.Put(4, 3);
    w.Put(1, 3);
    w.Put(6, 3);
    w.Put(5, 3);
    GifFrame f = Frame(3, 1, {});
    f.minimum_code_size = 2;
    f.data = w.Finish();
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {f}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits, (std::vector<std::uint32_t>(3, 0xFF00FF00)));
}

TEST(GifFile, AFullTableWithoutClearStopsDecoding) {
    fixtures::ScratchFolder folder("gif_full_table");
    // 3,838 entries fit after the first code; the code after them stops decoding.
    const int width = 100;
    const int height = 50;
    std::vector<int> indices(static_cast<std::size_t>(width) * height, 1);
    GifFrame f = Frame(width, height, {});
    f.data = fixtures::LiteralLzw(8, indices, 0);
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {f}));
    ASSERT_TRUE(image);
    const int decoded = 1 + (4096 - 258);
    for (int i = 0; i < width * height; ++i) {
        ASSERT_EQ(image->bits[i], i < decoded ? 0xFF00FF00u : 0u) << i;
    }
}

TEST(GifFile, TruncatedDataLeavesTheRestZero) {
    fixtures::ScratchFolder folder("gif_truncated");
    GifFrame f = Frame(4, 4, std::vector<int>(16, 3));
    std::string bytes = fixtures::Gif(kPalette, {f});
    // Cut inside the image data: only the clear code and the first pixels survive.
    const std::size_t data_start = bytes.size() - 1 - fixtures::LiteralLzw(8, f.indices).size();
    bytes.resize(data_start + 1 + 4);
    bytes[data_start] = 4;  // one sub-block of 4 bytes, then the end of the file
    auto image = LoadBytes(folder, bytes);
    ASSERT_TRUE(image);
    // 4 bytes = 32 bits = the clear code and two 9-bit codes (three would need 36).
    EXPECT_EQ(image->bits[0], 0xFFFFFFFFu);
    EXPECT_EQ(image->bits[1], 0xFFFFFFFFu);
    for (int i = 2; i < 16; ++i) EXPECT_EQ(image->bits[i], 0u) << i;
}

TEST(GifFile, EarlyEndCodeAndBadCodesStopDecoding) {
    fixtures::ScratchFolder folder("gif_bad_code");
    fixtures::GifCodeWriter w;
    w.Put(4, 3);
    w.Put(2, 3);
    w.Put(7, 3);  // beyond the next free code 6
    GifFrame f = Frame(3, 1, {});
    f.minimum_code_size = 2;
    f.data = w.Finish();
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {f}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits, (std::vector<std::uint32_t>{0xFF0000FF, 0, 0}));
}

TEST(GifFile, CodeChainsThatLoopAreRefused) {
    fixtures::ScratchFolder folder("gif_loop");
    // m = 2: clear 4, end 5, first free 6. After the clear, code 6 is used before it is
    // defined; entry 6 then points at itself and the next 6 walked its chain for ever.
    struct Case {
        const char* what;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"self-referencing entry", {4, 6, 1, 6, 5}},
        {"undefined code first", {4, 6, 5}},
        {"undefined code at the start", {6, 1, 5}},
    };
    for (const Case& c : cases) {
        fixtures::GifCodeWriter w;
        for (int code : c.codes) w.Put(code, 3);
        GifFrame f = Frame(4, 4, {});
        f.minimum_code_size = 2;
        f.data = w.Finish();
        const std::string bytes = fixtures::Gif(kPalette, {f});
        EXPECT_FALSE(LoadBytes(folder, bytes)) << c.what;
    }
}

TEST(GifFile, RefusedFiles) {
    fixtures::ScratchFolder folder("gif_refused");
    GifFrame big_code = Frame(1, 1, {0});
    big_code.minimum_code_size = 12;
    big_code.data = std::string("\x01\x00\x00", 3);
    const std::string cases[] = {
        fixtures::Gif(kPalette, {Frame(1, 1, {0})}, {}, "GIF90a"),  // signature
        fixtures::Gif(kPalette, {}),                                 // trailer, no image
        fixtures::Gif(kPalette, {Frame(1, 1, {0})}).substr(0, 13),   // ends before an image
        fixtures::Gif(kPalette, {Frame(0, 1, {})}),                  // width 0
        fixtures::Gif(kPalette, {Frame(1, 0, {})}),                  // height 0
        fixtures::Gif(kPalette, {big_code}),                         // code size above 11
        std::string("GIF8"),
        std::string(),
    };
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(LoadBytes(folder, bytes)) << bytes.size();
    }
    EXPECT_FALSE(ImageLib::LoadGif(folder / "missing.gif"));
}

TEST(GifFile, SizesAreUnsignedAndOverLargeSizesAreRefused) {
    fixtures::ScratchFolder folder("gif_sizes");
    // 40,000 x 1 reads as unsigned and decodes; 65,535 x 65,535 is past the pixel cap.
    GifFrame wide = Frame(40000, 1, {});
    wide.data = fixtures::LiteralLzw(8, {1, 2});
    auto image = LoadBytes(folder, fixtures::Gif(kPalette, {wide}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 40000);
    EXPECT_EQ(image->bits[1], 0xFF0000FFu);
    EXPECT_EQ(image->bits[2], 0u);
    GifFrame huge = Frame(65535, 65535, {});
    huge.data = fixtures::LiteralLzw(8, {1});
    EXPECT_FALSE(LoadBytes(folder, fixtures::Gif(kPalette, {huge})));
}

// The file with another logical screen size.
std::string WithScreen(std::string bytes, unsigned width, unsigned height) {
    std::string size;
    fixtures::PutU16(size, width);
    fixtures::PutU16(size, height);
    return bytes.replace(6, 4, size);
}

TEST(GifFile, AnImageWhollyOutsideItsScreenIsRefusedBeforeDecoding) {
    fixtures::ScratchFolder folder("gif_screen");
    const struct {
        int left, top, width, height;
        unsigned screen_width, screen_height;
        bool loads;
    } cases[] = {
        {0, 0, 2, 2, 4, 4, true},
        {3, 3, 2, 2, 4, 4, true},           // partly inside: the whole image is read
        {0, 0, 8, 8, 4, 4, true},           // larger than the screen
        {4, 0, 2, 2, 4, 4, false},          // just right of it
        {0, 4, 2, 2, 4, 4, false},          // just below it
        {9000, 0, 63407, 1034, 93, 256, false},
        {9000, 9000, 2, 2, 0, 0, true},     // no screen: nothing to be outside of
    };
    for (const auto& c : cases) {
        GifFrame f = Frame(c.width, c.height, {});
        f.left = c.left;
        f.top = c.top;
        f.data = fixtures::LiteralLzw(8, {1, 2, 3});
        kolta::testing::CapturedLog log("gif_screen.log");
        std::unique_ptr<ImageLib::Image> image;
        {
            kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
            image = LoadBytes(folder, WithScreen(fixtures::Gif(kPalette, {f}), c.screen_width, c.screen_height));
            log.stream().flush();
        }
        const std::string where = std::to_string(c.left) + "," + std::to_string(c.top);
        EXPECT_EQ(image != nullptr, c.loads) << where;
        if (image) {
            EXPECT_EQ(image->width, c.width) << where;
            EXPECT_EQ(image->bits[0], 0xFF00FF00u) << where;
            EXPECT_EQ(log.text(), "") << where;
        } else {
            EXPECT_NE(log.text().find("picture.gif\" refused: its image of " + std::to_string(c.width) + "x" +
                                      std::to_string(c.height) + " at " + where + " lies outside its " +
                                      std::to_string(c.screen_width) + "x" + std::to_string(c.screen_height) + " screen"),
                      std::string::npos)
                << log.text();
        }
    }
}

}  // namespace
