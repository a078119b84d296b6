#include <gtest/gtest.h>

#include "framework/fonts/font_data.h"
#include "framework/image_files/image_fixtures.h"
#include "framework/images/memory_image.h"

namespace {

class FakeHost : public Fw::FontDataHost {
public:
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string& path) override {
        requests.push_back(path);
        if (path.find("missing") != std::string::npos) return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>();
        image->Create(64, 32);
        return image;
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }

    std::vector<std::string> requests;
    std::vector<std::string> errors;
};

// A descriptor as UTF-16 little-endian with its byte-order mark.
std::string Utf16(const std::wstring& text) {
    std::string out = "\xFF\xFE";
    for (wchar_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return out;
}

struct Loaded {
    FakeHost host;
    Fw::FontData data;
    std::string path;
    std::unique_ptr<fixtures::ScratchFolder> folder;

    explicit Loaded(const std::string& text) {
        folder = std::make_unique<fixtures::ScratchFolder>("font_data");
        path = *folder / "fonts/font.txt";
        fixtures::WriteFile(path, text);
        data.LoadFromFile(&host, path);
    }
    Fw::FontLayer& Layer(const wchar_t* name) { return *data.layer_names.at(name); }
    std::string Error(std::size_t i) const {
        const std::string& e = host.errors.at(i);
        const std::size_t start = e.find("\r\n") + 2;
        return e.substr(start, e.find(" on Line") - start);
    }
};

TEST(FontData, LayersAndTheirSettings) {
    Loaded f(
        "SetDefaultPointSize 12;\n"
        "CreateLayer Face;\n"
        "layersetimage face 'face.png';\n"
        "LayerSetDrawMode FACE 1;\n"
        "LayerSetColorMult Face (1 0.5 0 1);\n"
        "LayerSetColorAdd Face (0 0 0.2 0);\n"
        "LayerPointRange Face 10 20;\n"
        "LayerSetPointSize Face 14;\n"
        "LayerSetAscent Face 9;\n"
        "LayerSetAscentPadding Face 2;\n"
        "LayerSetLineSpacingOffset Face -1;\n"
        "LayerSetOffset Face (3, -4);\n"
        "LayerSetSpacing Face 1;\n"
        "LayerSetBaseOrder Face -1;\n"
        "LayerSetDefaultHeight Face 11;\n"
        "LayerRequireTags Face ('bold' \"Big\");\n"
        "LayerExcludeTags Face ('small');\n");
    ASSERT_TRUE(f.data.initialised) << (f.host.errors.empty() ? "" : f.host.errors[0]);
    const Fw::FontLayer& l = f.Layer(L"FACE");
    EXPECT_EQ(f.data.default_point_size, 12);
    ASSERT_TRUE(l.image);
    EXPECT_EQ(f.host.requests, (std::vector<std::string>{*f.folder / "fonts/face.png"}));
    EXPECT_EQ(l.draw_mode, 1);
    EXPECT_EQ(std::vector<int>(l.color_mult, l.color_mult + 4), (std::vector<int>{255, 127, 0, 255}));
    EXPECT_EQ(std::vector<int>(l.color_add, l.color_add + 4), (std::vector<int>{0, 0, 51, 0}));
    EXPECT_EQ(l.min_point_size, 10);
    EXPECT_EQ(l.max_point_size, 20);
    EXPECT_EQ(l.point_size, 14);
    EXPECT_EQ(l.ascent, 9);
    EXPECT_EQ(l.ascent_padding, 2);
    EXPECT_EQ(l.line_spacing_offset, -1);
    EXPECT_EQ(l.offset_x, 3);
    EXPECT_EQ(l.offset_y, -4);
    EXPECT_EQ(l.spacing, 1);
    EXPECT_EQ(l.base_order, -1);
    EXPECT_EQ(l.default_height, 11);
    EXPECT_EQ(l.required_tags, (std::vector<std::wstring>{L"BOLD", L"BIG"}));
    EXPECT_EQ(l.excluded_tags, (std::vector<std::wstring>{L"SMALL"}));
}

TEST(FontData, CharacterCommands) {
    Loaded f(Utf16(
        L"CreateLayer a;\n"
        L"LayerSetImage a face.png;\n"
        L"Define chars ('A' 'B' 'C');\n"
        L"CreateHorzSpanRectList rects (10 2 0 30) (5 7 9);\n"
        L"LayerSetImageMap a chars rects;\n"
        L"LayerSetCharOffsets a ('A' 'B') ((1 2) (3 -1));\n"
        L"LayerSetCharWidths a chars (6 8 10);\n"
        L"LayerSetCharOrders a ('C') (5);\n"
        L"LayerSetKerningPairs a ('AB' 'CA') (-2 200);\n"
        L"SetCharMap ('x' '\x0401') ('A' 'B');\n"));
    ASSERT_TRUE(f.data.initialised) << (f.host.errors.empty() ? "" : f.host.errors[0]);
    Fw::FontLayer& l = f.Layer(L"A");
    EXPECT_EQ(l.Char(L'A').image_rect, (Fw::Rect{10, 2, 5, 30}));
    EXPECT_EQ(l.Char(L'B').image_rect, (Fw::Rect{15, 2, 7, 30}));
    EXPECT_EQ(l.Char(L'C').image_rect, (Fw::Rect{22, 2, 9, 30}));
    EXPECT_EQ(l.Char(L'A').offset_x, 1);
    EXPECT_EQ(l.Char(L'A').offset_y, 2);
    EXPECT_EQ(l.Char(L'B').offset_y, -1);
    EXPECT_EQ(l.Char(L'C').width, 10);
    EXPECT_EQ(l.Char(L'C').order, 5);
    EXPECT_EQ(l.Char(L'A').kerning.at(L'B'), -2);
    EXPECT_EQ(l.Char(L'C').kerning.at(L'A'), -56);
    EXPECT_EQ(f.data.char_map['x'], 'A');
    EXPECT_EQ(f.data.char_map[0x01], 'B');
    // The default height is computed when the map is set, before the offsets came.
    EXPECT_EQ(l.default_height, 30);
    EXPECT_TRUE(l.FindBlock(L'A'));
    EXPECT_FALSE(l.FindBlock(0x0400));
    EXPECT_EQ(l.FindChar(0x0441), &l.Char(L'A'));
}

TEST(FontData, ErrorsOfTheCommands) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"Nonsense 1", "Unknown Command"},
        {"CreateLayer", "Invalid Number of Parameters"},
        {"CreateLayer a; LayerSetDrawMode a 2", "Invalid Paramater Type"},
        {"CreateLayer a; LayerSetDrawMode b 1", "Undefined Layer"},
        {"CreateLayer a; LayerSetOffset a (1 2 3)", "Invalid Paramater Type"},
        {"CreateLayer a; LayerSetColorAdd a (1 2 3)", "Invalid Paramater Type"},
        {"CreateLayer a; LayerSetCharWidths a ('x' 'y' 'z') (1 2)", "List Size Mismatch"},
        {"CreateLayer a; LayerSetImageMap a ('x') ((0 0 1 1))", "Layer image not set"},
        {"CreateLayer a; LayerSetImage a missing.png", "Failed to Load Image"},
        {"CreateLayer a; LayerSetImage a f.png; LayerSetImageMap a ('x') ((0 0 65 1))",
         "Image rectangle out of bounds"},
        {"CreateLayer a; LayerSetImage a f.png; LayerSetImageMap a ('x') ((-1 0 1 1))",
         "Image rectangle out of bounds"},
        {"Define 5x 1", "Invalid Paramater Type"},
        {"Define 'x' 1", "Invalid Paramater Type"},
        {"Define x (y)", "Unable to Dereference \"y\""},
        {"SetDefaultPointSize (1)", "Invalid Paramater Type"},
        {"SetDefaultPointSize twelve", "Invalid Paramater Type"},
        {"CreateLayer a; LayerSetCharWidths a x (1)", "Unable to Dereference \"x\""},
        {"(CreateLayer) a", "Missing Command"},
        // Spans whose starts would leave the int range.
        {"CreateHorzSpanRectList rects (2147483000 0 0 16) (1000 5)", "Invalid Paramater Type"},
        {"CreateHorzSpanRectList rects (-2147483000 0 0 16) (-1000 5)", "Invalid Paramater Type"},
        {"CreateHorzSpanRectList rects (0 0 0 16) (2147483647 1)", "Invalid Paramater Type"},
    };
    for (const Case& c : cases) {
        Loaded f(c.text);
        EXPECT_FALSE(f.data.initialised) << c.text;
        ASSERT_FALSE(f.host.errors.empty()) << c.text;
        EXPECT_EQ(f.Error(0), c.error) << c.text;
    }
}

TEST(FontData, ErrorMessageNamesTheFileLineAndCommand) {
    Loaded f("# comment\n\nCreateLayer a;\nLayerSetDrawMode a\n   7;");
    ASSERT_EQ(f.host.errors.size(), 1u);
    EXPECT_EQ(f.host.errors[0], "Font Descriptor Error in " + f.path +
                                    "\r\nInvalid Paramater Type on Line 4:\r\n\r\nLayerSetDrawMode a\n7");
}

TEST(FontData, UndefinedLayerGivesTwoMessages) {
    Loaded f("LayerSetAscent nowhere 3");
    ASSERT_EQ(f.host.errors.size(), 2u);
    EXPECT_EQ(f.Error(0), "Undefined Layer");
    EXPECT_EQ(f.Error(1), "Invalid Paramater Type");
}

TEST(FontData, GoodEntriesOfAWalkAreAppliedBeforeTheError) {
    Loaded f("CreateLayer a; LayerSetCharWidths a ('x' 'yy' 'z') (1 2 3)");
    EXPECT_FALSE(f.data.initialised);
    EXPECT_EQ(f.Error(0), "Invalid Paramater Type");
    EXPECT_EQ(f.Layer(L"A").Char(L'x').width, 1);
    EXPECT_EQ(f.Layer(L"A").Char(L'z').width, 3);
}

TEST(FontData, MismatchAppliesNothing) {
    Loaded f("CreateLayer a; LayerSetCharWidths a ('x' 'y' 'z') (1 2)");
    EXPECT_FALSE(f.Layer(L"A").FindBlock(L'x'));
}

TEST(FontData, SecondLayerOfTheSameNameIsReportedAndTheReadGoesOn) {
    Loaded f("CreateLayer a; CreateLayer A; LayerSetAscent a 4; CreateLayerFrom b a; LayerSetAscent b 6");
    EXPECT_TRUE(f.data.initialised);
    ASSERT_EQ(f.host.errors.size(), 1u);
    EXPECT_EQ(f.Error(0), "Layer Already Exists");
    EXPECT_EQ(f.data.layers.size(), 3u);
    EXPECT_EQ(f.data.layers.front().ascent, 4);
    EXPECT_EQ(f.Layer(L"B").ascent, 6);
    EXPECT_EQ(f.Layer(L"A").ascent, 4);
}

TEST(FontData, QuotedLayerNamesKeepTheirQuotes) {
    Loaded f("CreateLayer 'q'; LayerSetAscent 'q' 5; LayerSetAscent q 1");
    EXPECT_EQ(f.Layer(L"'Q'").ascent, 5);
    EXPECT_EQ(f.Error(0), "Undefined Layer");
}

TEST(FontData, DefinesRedefinedAndSelfReferences) {
    Loaded f("Define x 5; Define x x; Define y (1 x); Define z y");
    EXPECT_TRUE(f.data.initialised);
    EXPECT_EQ(Fw::DescParserW::ElementToText(f.data.LookupDefine(L"x")), L"x");
    EXPECT_EQ(Fw::DescParserW::ElementToText(f.data.LookupDefine(L"Y")), L"(1, x)");
    EXPECT_EQ(Fw::DescParserW::ElementToText(f.data.LookupDefine(L"z")), L"(1, x)");
}

TEST(FontData, KerningStopsAtACharacterWithoutData) {
    Loaded f("CreateLayer a; LayerSetCharWidths a ('x') (1); LayerSetKerningPairs a ('xy' 'qz' 'xz') (1 2 3)");
    EXPECT_TRUE(f.data.initialised);
    const Fw::FontLayer& l = f.Layer(L"A");
    // "q" shares the block of "x", so the walk goes on; a code of another block would end it.
    EXPECT_EQ(l.FindChar(L'x')->kerning.size(), 2u);
    Loaded g(Utf16(L"CreateLayer a; LayerSetCharWidths a ('x') (1); LayerSetKerningPairs a ('xy' '\x0401z' 'xz') (1 2 3)"));
    EXPECT_TRUE(g.data.initialised);
    EXPECT_EQ(g.Layer(L"A").FindChar(L'x')->kerning.size(), 1u);
}

TEST(FontData, ImagesAreCachedPerPath) {
    Loaded f("CreateLayer a; CreateLayer b; LayerSetImage a img.png; LayerSetImage b 'img.png'");
    EXPECT_EQ(f.host.requests.size(), 1u);
    EXPECT_EQ(f.Layer(L"A").image, f.Layer(L"B").image);
}

TEST(FontData, ImageMapEndingAtTheImageEdgeIsAccepted) {
    Loaded f("CreateLayer a; LayerSetImage a f.png; LayerSetImageMap a ('x' 'y') ((60 0 4 32) (0 30 1 2))");
    EXPECT_TRUE(f.data.initialised);
    EXPECT_EQ(f.Layer(L"A").default_height, 32);
}

TEST(FontData, LoadingTwiceIsRefused) {
    Loaded f("CreateLayer a");
    EXPECT_FALSE(f.data.LoadFromFile(&f.host, f.path));
}

TEST(FontData, FromImageAndWidths) {
    fixtures::ScratchFolder folder("font_widths");
    fixtures::WriteFile(folder / "w.txt", "4 9\nA 3 B 5\nc 2\n");
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(10, 12);
    Fw::FontData data;
    ASSERT_TRUE(data.LoadFromImageAndWidths(image, folder / "w.txt"));
    EXPECT_TRUE(data.initialised);
    const Fw::FontLayer& l = *data.layer_names.at(L"");
    EXPECT_EQ(l.ascent, 9);
    EXPECT_EQ(l.default_height, 12);
    EXPECT_EQ(l.FindChar(L' ')->width, 4);
    EXPECT_EQ(l.FindChar(L'A')->image_rect, (Fw::Rect{0, 0, 3, 12}));
    EXPECT_EQ(l.FindChar(L'B')->image_rect, (Fw::Rect{3, 0, 5, 12}));
    EXPECT_EQ(l.FindChar(L'c')->image_rect, (Fw::Rect{8, 0, 2, 12}));
    EXPECT_EQ(data.char_map['a'], 'A');
    EXPECT_EQ(data.char_map['b'], 'B');
    EXPECT_EQ(data.char_map['C'], 'c');
    EXPECT_EQ(data.char_map['d'], 'd');
    EXPECT_FALSE(data.LoadFromImageAndWidths(image, folder / "w.txt"));

    Fw::FontData missing;
    EXPECT_FALSE(missing.LoadFromImageAndWidths(image, folder / "none.txt"));
    EXPECT_FALSE(missing.initialised);
}

}  // namespace
