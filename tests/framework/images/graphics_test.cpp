#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/transform.h"

namespace {

using Fw::Color;
using Fw::Graphics;
using Fw::Rect;

std::string text(const Rect& r) {
    std::ostringstream out;
    out << r.mX << "," << r.mY << "," << r.mWidth << "," << r.mHeight;
    return out.str();
}

// A destination that records the operations the context hands it.
class RecordingImage : public Fw::Image {
public:
    RecordingImage(int32_t w, int32_t h) {
        mWidth = w;
        mHeight = h;
    }
    void FillRect(const Rect& r, const Color&, int32_t) override { calls.push_back("fill " + text(r)); }
    void DrawRect(const Rect& r, const Color&, int32_t) override { calls.push_back("rect " + text(r)); }
    void DrawLine(double x1, double y1, double x2, double y2, const Color&, int32_t) override {
        std::ostringstream out;
        out << "line " << x1 << "," << y1 << "," << x2 << "," << y2;
        calls.push_back(out.str());
    }
    void FillSpans(const Fw::Span* spans, int32_t count, const Color&, int32_t) override {
        std::ostringstream out;
        out << "spans";
        for (int32_t i = 0; i < count; ++i) out << " " << spans[i].y << ":" << spans[i].x << "+" << spans[i].width;
        calls.push_back(out.str());
    }
    void Blit(Image* source, int32_t x, int32_t y, const Rect& s, const Color& c, int32_t) override {
        std::ostringstream out;
        out << "blit " << source->mName << " " << x << "," << y << " " << text(s) << " " << std::hex << c.ToARGB();
        calls.push_back(out.str());
    }
    void BlitStretched(Image* source, const Rect& d, const Rect& s, const Rect& clip, const Color&, int32_t,
                       bool) override {
        calls.push_back("stretch " + source->mName + " " + text(d) + " " + text(s) + " " + text(clip));
    }
    void BlitMirrored(Image* source, int32_t x, int32_t y, const Rect& s, const Color&, int32_t) override {
        std::ostringstream out;
        out << "mirror " << source->mName << " " << x << "," << y << " " << text(s);
        calls.push_back(out.str());
    }
    void BlitRotated(Image* source, float x, float y, const Rect& s, const Rect&, const Color&, int32_t, double angle,
                     float cx, float cy) override {
        std::ostringstream out;
        out << "rotate " << source->mName << " " << x << "," << y << " " << text(s) << " " << angle << " " << cx << ","
            << cy;
        calls.push_back(out.str());
    }
    void BlitMatrix(Image* source, float x, float y, const float* m, const Rect&, const Color&, int32_t, const Rect& s,
                    bool) override {
        std::ostringstream out;
        out << "matrix " << source->mName << " " << x << "," << y << " " << m[0] << "," << m[4];
        calls.push_back(out.str());
    }
    void begin_draw() override { calls.push_back("begin"); }
    void end_draw() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

std::shared_ptr<Fw::Image> named_image(const std::string& name, int32_t w, int32_t h) {
    auto image = std::make_shared<Fw::Image>();
    image->mName = name;
    image->mWidth = w;
    image->mHeight = h;
    return image;
}

TEST(Graphics, BeginsAndEndsDrawingOnItsImage) {
    RecordingImage dest(100, 100);
    {
        Graphics g(&dest);
        EXPECT_EQ(dest.GetDrawingContext(), &g);
        Graphics copy(g);
        EXPECT_FALSE(copy.IsDrawing());
        EXPECT_EQ(dest.GetDrawingContext(), &copy);
    }
    EXPECT_EQ(dest.calls, (std::vector<std::string>{"begin", "end"}));
}

TEST(Graphics, ContextOverNoImageClipsEverythingAway) {
    Graphics g(nullptr);
    EXPECT_EQ(g.GetClipRect(), (Rect{0, 0, 0, 0}));
    g.FillRect(0, 0, 10, 10);  // reaches the empty image, which draws nothing
    auto image = named_image("a", 4, 4);
    g.DrawImage(image.get(), 0, 0);
}

TEST(Graphics, TranslationTruncationDiffersBetweenImagesAndFills) {
    RecordingImage dest(100, 100);
    auto image = named_image("a", 4, 4);
    Graphics g(&dest);
    g.TranslateF(0.5f, 0);
    g.DrawImage(image.get(), 10, 0);
    g.FillRect(10, 0, 2, 2);
    g.TranslateF(-1.0f, 0);  // -0.5
    g.DrawImage(image.get(), 10, 0);
    g.FillRect(10, 0, 2, 2);
    EXPECT_EQ(dest.calls, (std::vector<std::string>{"begin", "blit a 10,0 0,0,4,4 ffffffff", "fill 10,0,2,2",
                                                     "blit a 10,0 0,0,4,4 ffffffff", "fill 9,0,2,2"}));
}

TEST(Graphics, ClipAndColourRules) {
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.SetClip(0, 0, 5, 5);
    g.DrawRect(0, 0, 10, 10);  // reaches outside: four strips, each clipped
    g.SetClip(0, 0, 50, 50);
    g.DrawRect(1, 2, 3, 4);
    g.SetColor(Color(1, 2, 3, 0));
    g.FillRect(0, 0, 5, 5);  // alpha 0 draws nothing
    g.DrawRect(0, 0, 5, 5);
    EXPECT_EQ(dest.calls, (std::vector<std::string>{"begin", "fill 0,0,5,1", "fill 0,0,0,0", "fill 0,1,1,4",
                                                     "fill 0,0,0,0", "rect 1,2,3,4"}));
}

TEST(Graphics, LineClipper) {
    struct Case {
        double x1, y1, x2, y2;
        bool visible;
        double ex1, ey1, ex2, ey2;
    };
    const Rect clip{0, 0, 10, 10};
    const Case cases[] = {
        {5, 5, 5, 20, true, 5, 5, 5, 9},
        {5, 20, 5, 5, true, 5, 5, 5, 9},
        {-10, 0, -1, 5, false, 0, 0, 0, 0},
        {-5, 5, 15, 5, true, 0, 5, 9, 5},
        {0, 0, 20, 20, true, 0, 0, 9, 9},
        {12, 0, 15, 3, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(Fw::ClipLine(clip, x1, y1, x2, y2), c.visible);
        if (!c.visible) continue;
        EXPECT_DOUBLE_EQ(x1, c.ex1);
        EXPECT_DOUBLE_EQ(y1, c.ey1);
        EXPECT_DOUBLE_EQ(x2, c.ex2);
        EXPECT_DOUBLE_EQ(y2, c.ey2);
    }
}

TEST(Graphics, IntersectionOfDisjointRectanglesIsEmpty) {
    EXPECT_EQ(Fw::IntersectRects(Rect{0, 0, 5, 5}, Rect{10, 10, 5, 5}), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(Fw::IntersectRects(Rect{0, 0, 5, 5}, Rect{5, 0, 5, 5}), (Rect{5, 0, 0, 5}));
    EXPECT_EQ(Fw::IntersectRects(Rect{0, 0, 5, 5}, Rect{2, 3, 5, 5}), (Rect{2, 3, 3, 2}));
}

TEST(Graphics, ImageDrawsClipResolveAndScale) {
    RecordingImage dest(100, 100);
    auto atlas = named_image("atlas", 64, 64);
    auto sub = named_image("sub", 0, 0);
    sub->SetAtlasParent(atlas, Rect{16, 8, 10, 10});
    Graphics g(&dest);
    g.SetClip(0, 0, 50, 50);
    g.DrawImage(sub.get(), 45, -2);                    // clipped on the right and top, resolved into the atlas
    g.DrawImage(sub.get(), 0, 0, Rect{0, 0, 11, 10});  // one pixel wider than the image: nothing
    g.DrawImage(sub.get(), 60, 0);                     // wholly outside
    g.SetColorizeImages(true);
    g.SetColor(Color(1, 2, 3, 4));
    g.DrawImage(sub.get(), 0, 0, Rect{2, 2, 4, 4});
    g.mScaleX = 2.0f;
    g.mScaleY = 0.5f;
    g.DrawImage(sub.get(), 3, 4);
    EXPECT_EQ(dest.calls, (std::vector<std::string>{"begin", "blit atlas 45,0 16,10,5,8 ffffffff",
                                                     "blit atlas 0,0 18,10,4,4 4010203",
                                                     "stretch atlas 6,2,20,5 16,8,10,10 0,0,50,50"}));
}

TEST(Graphics, MirroredDrawTakesTheVisiblePartFromTheMirroredSide) {
    RecordingImage dest(100, 100);
    auto image = named_image("m", 10, 4);
    Graphics g(&dest);
    g.SetClip(0, 0, 6, 100);
    g.DrawImageMirrored(image.get(), 2, 0, true);  // columns 2..5 visible: the source's right part mirrored
    EXPECT_EQ(dest.calls, (std::vector<std::string>{"begin", "mirror m 2,0 6,0,4,4"}));
}

TEST(Graphics, PolygonFillScanConvertsASquare) {
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    const Fw::Point square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
    g.FillPolygon(square, 4, false);
    EXPECT_EQ(dest.calls, (std::vector<std::string>{"begin", "spans 1:1+3 2:1+3 3:1+3"}));

    dest.calls.clear();
    const Fw::Point triangle[] = {{0, 0}, {8, 0}, {0, 8}};
    g.SetClip(0, 0, 100, 2);
    g.FillPolygon(triangle, 3, true);  // the image declines, so spans are used; clipped to two rows
    EXPECT_EQ(dest.calls, (std::vector<std::string>{"spans 0:0+8 1:0+7"}));
}

TEST(Graphics, StateStackRestoresAndIgnoresAnEmptyStack) {
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.RestoreState();
    EXPECT_EQ(g.GetClipRect(), (Rect{0, 0, 100, 100}));
    g.SaveState();
    g.SetClip(1, 1, 2, 2);
    g.SetColor(Color(9, 9, 9));
    g.Translate(5, 5);
    g.RestoreState();
    EXPECT_EQ(g.GetClipRect(), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(g.GetColor(), Color());
    EXPECT_EQ(g.mTransX, 0.0f);
}

TEST(Graphics, TransformsTakeTheCheapestOperation) {
    RecordingImage dest(200, 200);
    auto image = named_image("t", 10, 6);
    Graphics g(&dest);
    Fw::Transform moved;
    moved.Translate(3, 4);
    g.DrawImageWithTransform(image.get(), moved, 50, 50);  // centred on (53, 54)
    Fw::Transform mirrored;
    mirrored.Scale(-1, 1);
    g.DrawImageWithTransform(image.get(), mirrored, 50, 50);
    Fw::Transform turned;
    turned.RotateRad(1.5f);
    g.DrawImageWithTransform(image.get(), turned, 50, 50);
    Fw::Transform complex;
    complex.Scale(2, 2);
    complex.RotateRad(1.0f);
    complex.Scale(3, 1);
    g.DrawImageWithTransform(image.get(), complex, 50, 50);
    ASSERT_EQ(dest.calls.size(), 5u);
    EXPECT_EQ(dest.calls[1].rfind("blit t 48,51 0,0,10,6", 0), 0u) << dest.calls[1];
    EXPECT_EQ(dest.calls[2], "mirror t 45,47 0,0,10,6");
    EXPECT_EQ(dest.calls[3], "rotate t 45,47 0,0,10,6 1.5 5,3");
    EXPECT_EQ(dest.calls[4].rfind("matrix t 50,50", 0), 0u) << dest.calls[4];
}

TEST(Graphics, NineSliceTilesEdgesAndMiddle) {
    RecordingImage dest(200, 200);
    auto image = named_image("n", 9, 9);
    Graphics g(&dest);
    g.DrawImageNineSlice(Rect{0, 0, 13, 9}, image.get());
    std::vector<std::string> expected = {
        "begin",
        "blit n 0,0 0,0,3,3 ffffffff", "blit n 10,0 6,0,3,3 ffffffff",
        "blit n 0,6 0,6,3,3 ffffffff", "blit n 10,6 6,6,3,3 ffffffff",
        // top and bottom edges: 7 pixels wide, tiled by 3 and clipped
        "blit n 3,0 3,0,3,3 ffffffff", "blit n 3,6 3,6,3,3 ffffffff",
        "blit n 6,0 3,0,3,3 ffffffff", "blit n 6,6 3,6,3,3 ffffffff",
        "blit n 9,0 3,0,1,3 ffffffff", "blit n 9,6 3,6,1,3 ffffffff",
        // left and right edges
        "blit n 0,3 0,3,3,3 ffffffff", "blit n 10,3 6,3,3,3 ffffffff",
        // middle
        "blit n 3,3 3,3,3,3 ffffffff", "blit n 6,3 3,3,3,3 ffffffff", "blit n 9,3 3,3,1,3 ffffffff",
    };
    EXPECT_EQ(dest.calls, expected);
    EXPECT_EQ(dest.GetDrawingContext(), &g);
}

}  // namespace
