// The device font on the software device: texture sizes, the layout of its characters,
// its texels, and a device that fits the texture smaller than asked.
#include "d3d/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/fakes.h"
#include "d3d/soft_device.h"
#include "d3d/texture.h"
#include "g/pel_fmt.h"
#include "g/pixel.h"
#include "platform/system_font.h"

namespace kolta::g::d3d {
namespace {

class FontTest : public ::testing::Test {
protected:
    void start(soft::AdapterConfig config = soft::default_adapter_config()) {
        auto api = std::make_shared<soft::SoftApi>(config);
        set_direct3d_create([api](UINT) { return api; });
        init();
        DeviceModeRequest r;
        r.full_screen = 0;
        r.depth_class = 0;
        DeviceMode mode;
        mode.create(r);
        device.create(mode);
    }
    void TearDown() override {
        device.free();
        exit();
        fake::use_software_direct3d();
    }
    // The texels of a glyph's rectangle that hold ink (white with some alpha).
    int inked_texels(Font& font, const GlyphRect& glyph) {
        std::unique_ptr<Surface> surface = font.texture()->surface(0);
        kolta::g::Image::Lock lock(surface.get(), kolta::g::Image::lock_read);
        surface->lock(lock, nullptr, kolta::g::Image::lock_read);
        int inked = 0;
        const int w = surface->width(), h = surface->height();
        for (int y = static_cast<int>(glyph.top * h); y < static_cast<int>(glyph.bottom * h); ++y)
            for (int x = static_cast<int>(glyph.left * w); x < static_cast<int>(glyph.right * w); ++x) {
                std::uint16_t value = 0;
                std::memcpy(&value, lock.bits + y * lock.pitch + x * 2, 2);
                if (value != 0 && (value & 0x0FFF) == 0x0FFF) ++inked;
            }
        surface->unlock(lock);
        return inked;
    }
    Device device;
};

TEST_F(FontTest, TheTextureSideFollowsThePointSize) {
    start();
    struct Case {
        int points;
        unsigned side;
    } cases[] = {{20, 256}, {21, 512}, {40, 512}, {41, 1024}};
    for (const Case& c : cases) {
        Font font;
        font.create(&device, "Arial", c.points, 0, 0, 65, 70);
        EXPECT_EQ(font.texture()->width(), c.side) << c.points;
        EXPECT_EQ(font.texture()->height(), c.side) << c.points;
        EXPECT_EQ(font.texture()->d3d_format(), D3DFMT_A4R4G4B4);
    }
}

TEST_F(FontTest, TheDeviceFontHoldsItsRangeInRowsOnePixelApart) {
    start();
    Font* font = device.font();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->glyphs().size(), 97u);
    EXPECT_NE(font->glyph(128), GlyphRect{});
    EXPECT_EQ(font->glyph(129), GlyphRect{});
    EXPECT_EQ(font->glyph(31), GlyphRect{});
    EXPECT_EQ(font->glyph(1000), GlyphRect{});
    EXPECT_GT(font->space_width(), 0.0f);
    const float pixel = 1.0f / 256.0f;
    bool wrapped = false;
    for (int code = 33; code <= 128; ++code) {
        const GlyphRect before = font->glyph(static_cast<std::uint16_t>(code - 1));
        const GlyphRect now = font->glyph(static_cast<std::uint16_t>(code));
        if (now.top == before.top) {
            // Characters on a row are one pixel apart.
            EXPECT_NEAR(now.left, before.right + pixel, 1e-6f) << code;
        } else {
            // A new row starts one pixel below the row above, at the left edge.
            wrapped = true;
            EXPECT_NEAR(now.top, before.bottom + pixel, 1e-6f) << code;
            EXPECT_EQ(now.left, 0.0f);
            EXPECT_GT(before.right + (now.right - now.left) + pixel, 1.0f) << code;
        }
        EXPECT_LE(now.right, 1.0f);
    }
    EXPECT_TRUE(wrapped);
    // Ink is white with alpha; the gap between characters is transparent black.
    const GlyphRect m = font->glyph('M');
    EXPECT_GT(inked_texels(*font, m), 20);
    EXPECT_EQ(inked_texels(*font, GlyphRect{m.right, m.top, m.right + pixel, m.bottom}), 0);
    EXPECT_EQ(inked_texels(*font, font->glyph(' ')), 0);
}

TEST_F(FontTest, RebuildingKeepsEarlierMapEntries) {
    start();
    Font font;
    font.create(&device, "Arial", 11, 0, 0, 65, 66);
    const GlyphRect a = font.glyph(65);
    font.create(&device, "Arial", 30, 0, 0, 65, 70);
    EXPECT_EQ(font.glyphs().size(), 6u);
    EXPECT_EQ(font.glyphs().at(65), a);
    EXPECT_EQ(font.texture()->width(), 512u);
}

TEST_F(FontTest, ATextureFittedSmallerHoldsTheWholeLayoutWithoutOverrun) {
    soft::AdapterConfig config = soft::default_adapter_config();
    config.max_texture_size = 256;
    start(config);
    Font font;
    // 1024 asked, 256 given: the layout and the texels follow the texture's own size.
    font.create(&device, "Arial", 60, 1, 0, 32, 128);
    ASSERT_EQ(font.texture()->width(), 256u);
    for (int code = 32; code <= 128; ++code) {
        const GlyphRect g = font.glyph(static_cast<std::uint16_t>(code));
        EXPECT_LE(g.right, 1.0f) << code;
    }
    EXPECT_GT(inked_texels(font, font.glyph('M')), 20);
}

TEST(FontTexels, CoverageBecomesAlphaInTheTargetFormatPitchAndSize) {
    platform::Coverage coverage(3, 3);
    coverage.pixels = {255, 15, 255, 128, 16, 255, 255, 255, 255};
    struct Case {
        int type;
        int texel;
        std::uint32_t full, sixteen, half;
    } cases[] = {
        {kolta::g::type_rgba4444, 2, 0xFFFF, 0x1FFF, 0x8FFF},
        {kolta::g::type_rgba8888, 4, 0xFFFFFFFF, 0x11FFFFFF, 0x88FFFFFF},
    };
    for (const Case& c : cases) {
        // Two columns, two rows, a pitch with padding that must stay untouched.
        const int pitch = 2 * c.texel + 3;
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(pitch) * 3, 0xAB);
        write_font_texels(coverage, bits.data(), pitch, kolta::g::PelFmt(c.type), 2, 2);
        const auto at = [&](int x, int y) {
            std::uint32_t value = 0;
            std::memcpy(&value, bits.data() + y * pitch + x * c.texel, static_cast<std::size_t>(c.texel));
            return value;
        };
        EXPECT_EQ(at(0, 0), c.full) << c.type;
        EXPECT_EQ(at(1, 0), 0u) << c.type;  // below 16: transparent black
        EXPECT_EQ(at(0, 1), c.half) << c.type;
        EXPECT_EQ(at(1, 1), c.sixteen) << c.type;
        EXPECT_EQ(bits[2 * c.texel], 0xAB) << c.type;             // padding of the first row
        EXPECT_EQ(bits[2 * static_cast<std::size_t>(pitch)], 0xAB) << c.type;  // the third row is outside
    }
}

}  // namespace
}  // namespace kolta::g::d3d
