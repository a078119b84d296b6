#include <gtest/gtest.h>

#include "framework/image_files/atlas_link_registry.h"
#include "framework/image_files/image_fixtures.h"
#include "framework/images/memory_image.h"

namespace {

// A 100 x 60 texture whose pixel (x, y) is 0xFF000000 | x << 8 | y.
void WriteTexture(const std::string& path) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) pixels.push_back(0xFF000000u | x << 8 | y);
    }
    fixtures::WriteFile(path, fixtures::Tga(100, 60, pixels));
}

std::uint32_t Pixel(Fw::Image& image, int x, int y) {
    const Fw::Color c = image.get_pixel(x, y);
    return static_cast<std::uint32_t>(c.mAlpha) << 24 | c.mRed << 16 | c.mGreen << 8 | c.mBlue;
}

class AtlasLinks : public ::testing::Test {
protected:
    void TearDown() override { Fw::AtlasLinkRegistry::Instance().clear(); }
    Fw::AtlasLinkRegistry& registry = Fw::AtlasLinkRegistry::Instance();
};

TEST_F(AtlasLinks, SubImageSharesTheTexture) {
    fixtures::ScratchFolder folder("atlas_basic");
    WriteTexture(folder / "gfx/atlas.tga");
    fixtures::WriteFile(folder / "gfx/button.ilnk", "texture=atlas.tga\r\nrect=10, 20, 64, 32\r\n");
    auto image = registry.get_image(folder / "gfx/button.png", true);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 64);
    EXPECT_EQ(image->GetHeight(), 32);
    EXPECT_TRUE(image->mHoldsAtlasReference);
    EXPECT_EQ(Pixel(*image, 0, 0), 0xFF000000u | 10 << 8 | 20);
    EXPECT_EQ(Pixel(*image, 5, 3), 0xFF000000u | 15 << 8 | 23);
    EXPECT_TRUE(registry.has_link(folder / "gfx/button.ilnk"));
}

TEST_F(AtlasLinks, TwoLinksLoadTheTextureOnceAndReleaseIt) {
    fixtures::ScratchFolder folder("atlas_shared");
    WriteTexture(folder / "atlas.tga");
    fixtures::WriteFile(folder / "a.ilnk", "texture=atlas.tga\r\nrect=0,0,5,5");
    fixtures::WriteFile(folder / "b.ilnk", "rect=5,5,5,5\r\ntexture=atlas.tga");
    auto a = registry.get_image(folder / "a.png", true);
    auto b = registry.get_image(folder / "b.png", true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetAtlasParent(), b->GetAtlasParent());
    const std::string texture = folder / "atlas.tga";
    EXPECT_EQ(registry.texture_use_count(texture), 2);
    a.reset();
    EXPECT_EQ(registry.texture_use_count(texture), 1);
    std::weak_ptr<Fw::Image> parent = b->GetAtlasParent();
    b.reset();
    EXPECT_EQ(registry.texture_use_count(texture), 0);
    EXPECT_TRUE(parent.expired());
    auto again = registry.get_image(folder / "a.png", true);
    ASSERT_TRUE(again);
    EXPECT_EQ(registry.texture_use_count(texture), 1);
}

TEST_F(AtlasLinks, ParentStepsInTheTextureName) {
    fixtures::ScratchFolder folder("atlas_parents");
    WriteTexture(folder / "top/atlas.tga");
    fixtures::WriteFile(folder / "top/one/two/pic.ilnk", "texture=..\\..\\atlas.tga\r\nrect=1,2,3,4");
    auto image = registry.get_image(folder / "top/one/two/pic.png", false);
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixel(*image, 0, 0), 0xFF000000u | 1 << 8 | 2);
}

TEST_F(AtlasLinks, MissingLinkOrTextureGivesNothing) {
    fixtures::ScratchFolder folder("atlas_missing");
    EXPECT_FALSE(registry.get_image(folder / "none.png", true));
    EXPECT_FALSE(registry.has_link(folder / "none.ilnk"));
    fixtures::WriteFile(folder / "bad.ilnk", "texture=nothing.tga\r\nrect=0,0,1,1");
    EXPECT_FALSE(registry.get_image(folder / "bad.png", true));
    EXPECT_TRUE(registry.has_link(folder / "bad.ilnk"));
    // A link file that appears later is found on the next call.
    WriteTexture(folder / "atlas.tga");
    fixtures::WriteFile(folder / "none.ilnk", "texture=atlas.tga\r\nrect=0,0,1,1");
    EXPECT_TRUE(registry.get_image(folder / "none.png", true));
}

TEST(AtlasLinkFile, LinesAndTheirEnds) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"abc\ndef", {"ab", "def"}},       // LF-only files lose the last character
        {"a\r\n\nb", {"a", "", "b"}},      // a lone LF is an empty line
        {"\n\n", {"", "", ""}},
        {"", {""}},
        {std::string(1100, 'x'), {std::string(1024, 'x')}},
    };
    for (const Case& c : cases) EXPECT_EQ(Fw::SplitLinkLines(c.bytes), c.lines) << c.bytes;
}

TEST(AtlasLinkFile, RectLines) {
    struct Case {
        const char* line;
        Fw::Rect expected;
    };
    const Fw::Rect previous{7, 7, 7, 7};
    const Case cases[] = {
        {"rect=10, 20, 64, 32", {10, 20, 64, 32}},
        {"rect= 1 ;2;3;-4;", {1, 2, 3, -4}},
        {"rect=1,2,3", previous},
        {"rect=1,2,3,4,5", previous},
        {"rect=1,2,x,4", previous},
        {"rect=1 2 3 4", previous},
        {"Rect=1,2,3,4", previous},
        {"other=1", previous},
    };
    for (const Case& c : cases) {
        Fw::AtlasLink link;
        link.rect = previous;
        link.ApplyLine(c.line);
        EXPECT_EQ(link.rect, c.expected) << c.line;
    }
    Fw::AtlasLink link;
    link.ApplyLine("texture=sub/atlas.png");
    EXPECT_EQ(link.texture, "sub/atlas.png");
}

TEST(AtlasLinkFile, TexturePaths) {
    struct Case {
        const char* image;
        const char* texture;
        const char* expected;
    };
    const Case cases[] = {
        {"gfx/ui/button.png", "atlas.png", "gfx/ui/atlas.png"},
        {"gfx/ui/button.png", "..\\atlas.png", "gfx/atlas.png"},
        // Out of folders: the walk stops and the rest of the name stays as it is.
        {"gfx/ui/button.png", "..\\..\\..\\atlas.png", "..\\atlas.png"},
        {"gfx/ui/button.png", "..\\..\\atlas.png", "atlas.png"},
        {"button.png", "atlas.png", "atlas.png"},
        {"gfx/button.png", "", "gfx/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fw::AtlasTexturePath(c.image, c.texture), c.expected) << c.image << " " << c.texture;
    }
}

TEST(AspectRatio, StoredReduced) {
    struct Case {
        int a, b, numerator, denominator;
    };
    const Case cases[] = {
        {1024, 768, 4, 3}, {1280, 720, 16, 9}, {5, 0, 1, 0}, {0, 0, 0, 0}, {7, 7, 1, 1},
    };
    for (const Case& c : cases) {
        Fw::AspectRatio r(c.a, c.b);
        EXPECT_EQ(r.numerator(), c.numerator) << c.a << ":" << c.b;
        EXPECT_EQ(r.denominator(), c.denominator) << c.a << ":" << c.b;
    }
    EXPECT_EQ(Fw::AspectRatio(), Fw::AspectRatio(3, 3));
    EXPECT_FALSE(Fw::AspectRatio(4, 3) == Fw::AspectRatio(16, 9));
}

}  // namespace
