#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/fonts/text_fixtures.h"
#include "framework/widgets/widget.h"

namespace {

using text_test::Drawn;
using text_test::BigImage;
using text_test::FakeFont;


struct Fixture : text_test::TextContext {
    Fw::Widget widget;
    explicit Fixture(int widget_width) { widget.Resize(0, 0, widget_width, 50); }
};

TEST(WidgetText, CenteredLine) {
    struct Case {
        int widget_width;
        std::wstring text;
        int x;
    };
    for (const Case& c : {Case{100, L"AB", 40}, Case{101, L"AB", 40}, Case{10, L"AB", -5}, Case{100, L"", 50}}) {
        Fixture f(c.widget_width);
        const Fw::Rect area = f.widget.WriteCenteredLine(&f.g, 30, c.text);
        const int width = FakeFont().StringWidth(c.text);
        EXPECT_EQ(area, (Fw::Rect{c.x, 30 - 8, width, 12})) << c.widget_width;
        ASSERT_EQ(f.drawn().size(), 1u);
        EXPECT_EQ(f.drawn()[0].x, c.x);
        EXPECT_EQ(f.drawn()[0].y, 30);
    }
}

TEST(WidgetText, CenteredLineWithShadow) {
    struct Case {
        Fw::Point offset;
        Fw::Rect area;
    };
    const Fw::Color red(255, 0, 0), shadow(0, 0, 0, 128);
    for (const Case& c : {Case{{2, 3}, {40, 22, 22, 15}}, Case{{-2, -3}, {38, 19, 22, 15}},
                          Case{{0, 0}, {40, 22, 20, 12}}}) {
        Fixture f(100);
        const Fw::Rect area = f.widget.WriteCenteredLine(&f.g, 30, L"AB", red, shadow, c.offset);
        EXPECT_EQ(area, c.area) << c.offset.mX;
        ASSERT_EQ(f.drawn().size(), 2u);
        EXPECT_EQ(f.drawn()[0].x, 40 + c.offset.mX);
        EXPECT_EQ(f.drawn()[0].y, 30 + c.offset.mY);
        EXPECT_EQ(f.drawn()[0].color, shadow);
        EXPECT_EQ(f.drawn()[1].x, 40);
        EXPECT_EQ(f.drawn()[1].color, red);
        EXPECT_EQ(f.g.GetColor(), red);
    }
}

TEST(WidgetText, CenteredLineWithoutAFontDrawsNothing) {
    BigImage image;
    Fw::Graphics g(&image);
    Fw::Widget widget;
    EXPECT_EQ(widget.WriteCenteredLine(&g, 10, L"AB"), Fw::Rect{});
}

TEST(WidgetText, WriteStringSwitchesColourCodesOnForTheCall) {
    Fixture f(100);
    f.g.mWriteColoredString = false;
    EXPECT_EQ(f.widget.WriteString(&f.g, L"A^FF0000^B", 0, 10, 100, 1), 20);
    EXPECT_FALSE(f.g.mWriteColoredString);
    ASSERT_EQ(f.drawn().size(), 2u);
    EXPECT_EQ(f.drawn()[0].x, 80);
    EXPECT_EQ(f.drawn()[1].color, Fw::Color(255, 0, 0));

    f.drawn().clear();
    EXPECT_EQ(f.widget.WriteString(&f.g, L"ABCD", 0, 10, -1, -1, false, 1, 2), 20);
    EXPECT_TRUE(f.drawn().empty());
}

TEST(WidgetText, WordWrappedAndItsHeight) {
    Fixture f(100);
    f.g.mWriteColoredString = false;
    EXPECT_EQ(f.widget.WriteWordWrapped(&f.g, Fw::Rect{0, 0, 35, 0}, L"AA ^FF0000^BB"), 25);
    EXPECT_FALSE(f.g.mWriteColoredString);
    ASSERT_EQ(f.drawn().size(), 2u);
    EXPECT_EQ(f.drawn()[1].text, L"BB");
    EXPECT_EQ(f.widget.GetWordWrappedHeight(&f.g, 50, L"AAA BBB"), 25);
    EXPECT_EQ(f.widget.GetWordWrappedHeight(&f.g, 50, L"AAA BBB", 20), 31);
}

}  // namespace
