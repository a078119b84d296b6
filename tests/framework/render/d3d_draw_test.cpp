// The Direct3D interface's scenes and primitives on the recording fake device: where
// quads land, when scenes open and close, when triangle batches are drawn, clipping to
// the clip rectangle and to texture pieces, and the blend swap of premultiplied images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "d3d/batch_renderer.h"
#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/soft_device.h"
#include "d3d/fakes.h"
#include "framework/fakes.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/texture_data.h"

namespace {

using namespace kolta::g::d3d;
using Fw::Color;
using Fw::MemoryImage;
using Fw::Rect;
using Fw::TriVertex;
using TL = _D3DTLVERTEX;

using DrawApp = fw_test::WindowedHost;

class D3dDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        api = std::make_shared<fake::FakeApi>();
        fake::FakeAdapter a;
        a.modes = {{1024, 768, 60, D3DFMT_X8R8G8B8}};
        a.desktop = {1024, 768, 60, D3DFMT_X8R8G8B8};
        api->adapters = {a};
        auto held = api;
        set_direct3d_create([held](UINT) { return held; });
        app = std::make_unique<DrawApp>();
        app->width_ = 1024;
        app->height_ = 768;
        d3d = app->GetD3DInterface();
        ASSERT_TRUE(d3d->AttachWindow(1, false));
        device = api->last_device;
        d = d3d->GetDevice();
        api->journal->clear();
    }
    void TearDown() override {
        images.clear();
        app.reset();
        fake::use_software_direct3d();
    }

    MemoryImage* image(int w, int h, uint32_t argb = 0xFF204060u) {
        auto img = std::make_unique<MemoryImage>();
        std::vector<uint32_t> bits(size_t(w) * size_t(h), argb);
        img->SetBits(bits.data(), w, h, true);
        images.push_back(std::move(img));
        return images.back().get();
    }
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& s : *api->journal)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    size_t count(const std::string& call) const {
        return size_t(std::count(api->journal->begin(), api->journal->end(), call));
    }
    std::vector<TL> up(size_t i) const {
        const auto& bytes = device->up_vertices.at(i);
        std::vector<TL> out(bytes.size() / sizeof(TL));
        std::memcpy(static_cast<void*>(out.data()), bytes.data(), out.size() * sizeof(TL));
        return out;
    }
    // Index of the first journal entry equal to call at or after from; -1 when none.
    long find(const std::string& call, long from = 0) const {
        const auto& j = *api->journal;
        auto it = std::find(j.begin() + from, j.end(), call);
        return it == j.end() ? -1 : long(it - j.begin());
    }

    std::shared_ptr<fake::FakeApi> api;
    std::shared_ptr<fake::FakeDevice> device;
    std::unique_ptr<DrawApp> app;
    std::vector<std::unique_ptr<MemoryImage>> images;
    Fw::D3DInterface* d3d = nullptr;
    Device* d = nullptr;
};

TEST_F(D3dDrawTest, TheFirstDrawOpensTheSceneAndTheFrameEndClosesIt) {
    Color red(255, 0, 0);
    d3d->FillSolidRect(Rect{0, 0, 4, 4}, red, 0, nullptr);
    d3d->FillSolidRect(Rect{4, 0, 4, 4}, red, 0, nullptr);
    EXPECT_EQ(1u, count("BeginScene"));
    EXPECT_TRUE(d3d->IsInScene());
    EXPECT_EQ(1, d3d->GetSceneCount());
    EXPECT_TRUE(d3d->GetBatchRenderer()->active());
    app->draws_since_frame_end_ = 1;
    EXPECT_TRUE(d3d->FinishFrame());
    long end = find("EndScene");
    long present = find("Present");
    ASSERT_GE(end, 0);
    EXPECT_GT(present, end);
    EXPECT_EQ("Clear(0,1,0)", api->journal->back());  // no borders: the whole viewport
    EXPECT_FALSE(d3d->IsInScene());
    EXPECT_EQ(0, d3d->GetSceneCount());
    EXPECT_FALSE(d3d->GetBatchRenderer()->active());
    EXPECT_TRUE(only("DrawPrimitive(").empty());  // the interface's own batch never draws
}

TEST_F(D3dDrawTest, ScenesNestAndOnlyTheOutermostBeginsAndEnds) {
    d3d->OpenScene();
    d3d->OpenScene();
    d3d->FillSolidRect(Rect{0, 0, 4, 4}, Color(1, 2, 3), 0, nullptr);  // counts one more
    EXPECT_EQ(3, d3d->GetSceneCount());
    d3d->CloseScene();
    d3d->CloseScene();
    EXPECT_EQ(0u, count("EndScene"));
    app->draws_since_frame_end_ = 1;
    d3d->FinishFrame();
    EXPECT_EQ(1u, count("BeginScene"));
    EXPECT_EQ(1u, count("EndScene"));
    // A close without an open changes nothing.
    d3d->CloseScene();
    EXPECT_EQ(0, d3d->GetSceneCount());
}

TEST_F(D3dDrawTest, FilledRectanglesSitHalfAPixelUpAndLeft) {
    d3d->FillSolidRect(Rect{10, 20, 30, 40}, Color(255, 128, 0, 200), 0, nullptr);
    ASSERT_EQ(1u, device->up_vertices.size());
    auto v = up(0);
    ASSERT_EQ(4u, v.size());
    const float expected[4][2] = {{9.5f, 19.5f}, {39.5f, 19.5f}, {9.5f, 59.5f}, {39.5f, 59.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i][0], v[i].x);
        EXPECT_EQ(expected[i][1], v[i].y);
        EXPECT_EQ(0.0f, v[i].z);
        EXPECT_EQ(1.0f, v[i].rhw);
        EXPECT_EQ(0xC8FF8000u, v[i].diffuse);
    }
    EXPECT_EQ(1u, count("DrawPrimitiveUP(5,2,40)"));
}

TEST_F(D3dDrawTest, LinesArePlainStrips) {
    d3d->DrawSolidLine(1.0, 2.0, 30.0, 2.0, Color(0, 0, 255), 0, nullptr);
    EXPECT_EQ(1u, count("DrawPrimitiveUP(3,1,40)"));
    auto v = up(0);
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ(1.0f, v[0].x);
    EXPECT_EQ(30.0f, v[1].x);
    EXPECT_EQ(0xFF0000FFu, v[1].diffuse);
}

TEST_F(D3dDrawTest, PolygonsNeedThreePointsAndAreClippedWhenAsked) {
    Fw::Point two[2] = {{0, 0}, {5, 5}};
    d3d->FillSolidPolygon(two, 2, nullptr, Color(), 0, 0, 0, nullptr);
    EXPECT_TRUE(only("DrawPrimitiveUP").empty());
    Fw::Point tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    d3d->FillSolidPolygon(tri, 3, nullptr, Color(), 0, 5, 6, nullptr);
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitiveUP(6,1,40)"}), only("DrawPrimitiveUP"));
    auto v = up(0);
    EXPECT_EQ(15.0f, v[1].x);  // offset applied, no half-pixel shift
    EXPECT_EQ(6.0f, v[1].y);
    // Wholly outside the clip rectangle: nothing.
    Rect clip{100, 100, 10, 10};
    d3d->FillSolidPolygon(tri, 3, &clip, Color(), 0, 0, 0, nullptr);
    EXPECT_EQ(1u, only("DrawPrimitiveUP").size());
    // Crossing it: the clipped fan.
    Rect half{0, 0, 5, 20};
    d3d->FillSolidPolygon(tri, 3, &half, Color(), 0, 0, 0, nullptr);
    ASSERT_EQ(2u, device->up_vertices.size());
    for (const TL& p : up(1)) EXPECT_LE(p.x, 5.0f);
}

TEST_F(D3dDrawTest, NothingIsDrawnWhileMinimised) {
    app->SetMinimised(true);
    d3d->FillSolidRect(Rect{0, 0, 4, 4}, Color(), 0, nullptr);
    d3d->DrawTexturedRect(image(4, 4), 0, 0, Rect{0, 0, 4, 4}, Color(), 0, nullptr, false);
    EXPECT_TRUE(api->journal->empty());
    app->SetMinimised(false);
}

TEST_F(D3dDrawTest, AnImageOfTwoPiecesDrawsTwoQuadsThatMeet) {
    // 2100 pixels wide: a 2048 piece and a 52 piece.
    MemoryImage* img = image(2100, 4);
    d3d->DrawTexturedRect(img, 100, 10, Rect{2040, 0, 20, 4}, Color(255, 255, 255), 0, nullptr,
                          false);
    ASSERT_NE(nullptr, img->mTextureData);
    ASSERT_EQ(2u, img->mTextureData->pieces.size());
    ASSERT_EQ(2u, device->up_vertices.size());
    auto a = up(0), b = up(1);
    EXPECT_EQ(99.5f, a[0].x);
    EXPECT_EQ(107.5f, a[1].x);
    EXPECT_EQ(107.5f, b[0].x);  // no gap
    EXPECT_EQ(119.5f, b[1].x);
    EXPECT_EQ(9.5f, a[0].y);
    EXPECT_EQ(13.5f, a[2].y);
    EXPECT_FLOAT_EQ(2040.0f / 2048.0f, a[0].tu);
    EXPECT_FLOAT_EQ(1.0f, a[1].tu);
    EXPECT_FLOAT_EQ(0.0f, b[0].tu);
    EXPECT_FLOAT_EQ(12.0f / 52.0f, b[1].tu);
    EXPECT_EQ(a[1].tu, a[1].tu2);
    // Each quad binds its own piece.
    EXPECT_EQ(2u, count("SetTexture(0,texture)"));
}

TEST_F(D3dDrawTest, MatrixDrawsAreClippedOnlyWhenACornerLeavesTheRectangle) {
    MemoryImage* img = image(8, 8);
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Rect clip{0, 0, 100, 100};
    d3d->DrawTexturedMatrix(img, &clip, Color(255, 255, 255), 0, Rect{0, 0, 8, 8}, identity, false,
                            nullptr, 10, 10, false);
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitiveUP(5,2,40)"}), only("DrawPrimitiveUP"));
    auto v = up(0);
    // Not centred: shifted by half a pixel; corners (l,t) (l,b) (r,t) (r,b).
    EXPECT_EQ(9.5f, v[0].x);
    EXPECT_EQ(17.5f, v[1].y);
    EXPECT_EQ(17.5f, v[2].x);
    EXPECT_EQ(0.0f, v[1].tu);
    EXPECT_EQ(1.0f, v[1].tv);
    api->journal->clear();
    d3d->DrawTexturedMatrix(img, &clip, Color(255, 255, 255), 0, Rect{0, 0, 8, 8}, identity, false,
                            nullptr, 96, 10, false);
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitiveUP(6,2,40)"}), only("DrawPrimitiveUP"));
    auto c = up(1);
    for (const TL& p : c) EXPECT_LE(p.x, 100.0f);
    // The uv follow the cut: at x = 100 the texture is (100 - 95.5) / 8 across.
    float max_tu = 0;
    for (const TL& p : c) max_tu = std::max(max_tu, p.tu);
    EXPECT_FLOAT_EQ(4.5f / 8.0f, max_tu);
    // Centred: no half-pixel shift, laid around the position.
    api->journal->clear();
    d3d->DrawTexturedMatrix(img, nullptr, Color(255, 255, 255), 0, Rect{0, 0, 8, 8}, identity,
                            false, nullptr, 50, 50, true);
    auto centred = up(2);
    EXPECT_EQ(46.0f, centred[0].x);
    EXPECT_EQ(54.0f, centred[3].y);
}

TEST_F(D3dDrawTest, MirroredStretchedAndRotatedBuildTheirMatrices) {
    MemoryImage* img = image(8, 4);
    d3d->DrawTexturedMirrored(img, 20, 30, Rect{0, 0, 8, 4}, Color(255, 255, 255), 0, nullptr,
                              false);
    auto m = up(0);
    // The left source edge lands on the right.
    EXPECT_EQ(27.5f, m[0].x);
    EXPECT_EQ(19.5f, m[2].x);
    EXPECT_EQ(0.0f, m[0].tu);
    d3d->DrawTexturedStretched(img, Rect{10, 10, 16, 12}, Rect{0, 0, 8, 4}, Rect{0, 0, 1024, 768},
                               Color(255, 255, 255), 0, false, nullptr, false);
    auto s = up(1);
    EXPECT_EQ(9.5f, s[0].x);
    EXPECT_EQ(25.5f, s[3].x);
    EXPECT_EQ(21.5f, s[3].y);
    // Mirrored and stretched: the left source edge on the right again.
    d3d->DrawTexturedStretched(img, Rect{10, 10, 16, 12}, Rect{0, 0, 8, 4}, Rect{0, 0, 1024, 768},
                               Color(255, 255, 255), 0, true, nullptr, true);
    auto sm = up(2);
    EXPECT_EQ(25.5f, sm[0].x);
    EXPECT_EQ(0.0f, sm[0].tu);
    EXPECT_EQ(9.5f, sm[3].x);
    d3d->DrawTexturedRotated(img, 100, 100, Rect{0, 0, 8, 4}, Color(255, 255, 255), 0,
                             3.14159265358979 / 2, 0, 0, Rect{0, 0, 1024, 768}, nullptr);
    auto r = up(3);
    // A quarter turn about the top-left corner: (8, 0) goes to (0, -8).
    EXPECT_NEAR(99.5f, r[2].x, 1e-4);
    EXPECT_NEAR(91.5f, r[2].y, 1e-4);
}

TEST_F(D3dDrawTest, PremultipliedImagesInOpaqueWhiteAddTheirColourAndTheBlendComesBack) {
    MemoryImage* img = image(4, 4);
    img->SetPremultiplied(true);
    d3d->DrawTexturedRect(img, 0, 0, Rect{0, 0, 4, 4}, Color(255, 255, 255, 255), 0, nullptr,
                          false);
    long one = find("RS(19,2)");
    long draw = find("DrawPrimitiveUP(5,2,40)");
    long back = find("RS(19,5)", draw);
    ASSERT_GE(one, 0);
    EXPECT_GT(draw, one);
    EXPECT_GT(back, draw);
    EXPECT_EQ(DWORD(D3DBLEND_SRCALPHA), d->render_state(D3DRS_SRCBLEND));
    // Any other colour keeps the blend.
    api->journal->clear();
    d3d->DrawTexturedRect(img, 0, 0, Rect{0, 0, 4, 4}, Color(255, 255, 255, 254), 0, nullptr,
                          false);
    EXPECT_EQ(-1, find("RS(19,2)"));
    // And a plain image in white too.
    img->SetPremultiplied(false);
    d3d->DrawTexturedRect(img, 0, 0, Rect{0, 0, 4, 4}, Color(255, 255, 255, 255), 0, nullptr,
                          false);
    EXPECT_EQ(-1, find("RS(19,2)"));
}

std::vector<TriVertex> Triangles(int n, float u0, float u1) {
    std::vector<TriVertex> out;
    for (int i = 0; i < n; ++i) {
        TriVertex a, b, c;
        a.x = float(i);
        b.x = float(i) + 1;
        c.x = float(i);
        c.y = 1;
        a.u = u0;
        b.u = u1;
        c.u = u0;
        c.v = 0.5f;
        out.insert(out.end(), {a, b, c});
    }
    return out;
}

void DrawTriangles(Fw::D3DInterface* d3d, const std::vector<TriVertex>& t, Fw::Image* image,
                   const Color& color = Color(255, 255, 255)) {
    Fw::TriangleDraw draw;
    draw.color = color;
    draw.image = image;
    d3d->DrawTexturedTriangles(reinterpret_cast<const TriVertex(*)[3]>(t.data()), int32_t(t.size() / 3), draw);
}

TEST_F(D3dDrawTest, OneHundredAndFiftyTrianglesOnOnePieceAreTwoBatches) {
    MemoryImage* img = image(16, 16);
    DrawTriangles(d3d, Triangles(150, 0.0f, 1.0f), img);
    auto draws = only("DrawPrimitive(");
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ("DrawPrimitive(4,1,100)", draws[0]);
    EXPECT_EQ("DrawPrimitive(4,302,50)", draws[1]);
}

TEST_F(D3dDrawTest, TriangleVerticesTakeTheOffsetsColoursAndMappings) {
    MemoryImage* img = image(16, 16);
    std::vector<TriVertex> t = Triangles(1, 0.0f, 1.0f);
    t[1].color = 0x80112233u;
    t[1].u2 = 1.0f;
    Fw::TriangleDraw draw;
    draw.color = Color(10, 20, 30, 40);
    draw.image = img;
    draw.offset_x = 5;
    draw.offset_y = 7;
    draw.uv = {0.5f, 0.25f, 0.5f, 0.5f};
    draw.mask_uv = {0.1f, 0.2f, 2.0f, 3.0f};
    d3d->DrawTexturedTriangles(reinterpret_cast<const TriVertex(*)[3]>(t.data()), 1, draw);
    ASSERT_EQ(1u, only("DrawPrimitive(").size());
    // The batch wrote into a pooled buffer of its own (the interface's batch holds the
    // first one locked for the scene); read the three vertices back from it.
    auto& list = d->texture_context().dynamic_vertex_buffers;
    ASSERT_EQ(2u, list.size());
    auto* raw = static_cast<fake::FakeVertexBuffer*>(list.back()->buffer());
    const TL* v = reinterpret_cast<const TL*>(raw->bytes.data() + sizeof(TL));
    EXPECT_EQ(5.0f, v[0].x);
    EXPECT_EQ(8.0f, v[2].y);
    EXPECT_EQ(0x280A141Eu, v[0].diffuse);  // colour 0 means the draw colour
    EXPECT_EQ(0x80112233u, v[1].diffuse);
    EXPECT_FLOAT_EQ(1.0f, v[1].tu);    // 0.5 + 0.5 x 1
    EXPECT_FLOAT_EQ(0.5f, v[2].tv);    // 0.25 + 0.5 x 0.5
    EXPECT_FLOAT_EQ(2.1f, v[1].tu2);   // 0.1 + 2 x 1
}

TEST_F(D3dDrawTest, TrianglesAreClippedToTheTexturePiecesTheyCross) {
    MemoryImage* img = image(2100, 4);  // pieces of 2048 and 52 columns
    // Inside the first piece only: its bounding box covers one piece.
    DrawTriangles(d3d, Triangles(1, 0.1f, 0.2f), img);
    EXPECT_EQ(1u, only("DrawPrimitive(").size());
    ASSERT_NE(nullptr, img->mTextureData);
    EXPECT_EQ(img->mTextureData->pieces[0].texture.get(), d->texture(0));
    // Across both pieces: one draw per piece, the second with the edge piece bound.
    api->journal->clear();
    DrawTriangles(d3d, Triangles(1, 0.9f, 1.0f), img);
    auto draws = only("DrawPrimitive(");
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(img->mTextureData->pieces[1].texture.get(), d->texture(0));
    // Only in the edge piece.
    api->journal->clear();
    DrawTriangles(d3d, Triangles(1, 0.99f, 1.0f), img);
    EXPECT_EQ(1u, only("DrawPrimitive(").size());
    EXPECT_EQ(img->mTextureData->pieces[1].texture.get(), d->texture(0));
}

TEST_F(D3dDrawTest, TrianglesWithoutAnImageAreDrawnInTheirColours) {
    MemoryImage* img = image(4, 4);
    d3d->DrawTexturedRect(img, 0, 0, Rect{0, 0, 4, 4}, Color(), 0, nullptr, false);
    ASSERT_NE(nullptr, d->texture(0));
    api->journal->clear();
    DrawTriangles(d3d, Triangles(2, 0.0f, 1.0f), nullptr, Color(1, 2, 3));
    EXPECT_EQ(nullptr, d->texture(0));
    EXPECT_NE(-1, find("SetTexture(0,null)"));
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,1,2)"}), only("DrawPrimitive("));
    // Through the screen image and a drawing context as well.
    api->journal->clear();
    Fw::Graphics g(d3d->GetScreenImage());
    std::vector<TriVertex> t = Triangles(1, 0.0f, 1.0f);
    g.DrawTrianglesTex(nullptr, reinterpret_cast<const TriVertex(*)[3]>(t.data()), 1);
    g.end_draw();
    EXPECT_EQ(1u, only("DrawPrimitive(").size());
}

TEST_F(D3dDrawTest, WireframeStaysOnUntilTheNextFrame) {
    app->wireframe_ = true;
    DrawTriangles(d3d, Triangles(1, 0.0f, 1.0f), image(4, 4));
    EXPECT_EQ(DWORD(D3DFILL_WIREFRAME), d->render_state(D3DRS_FILLMODE));
    app->wireframe_ = false;
    app->draws_since_frame_end_ = 1;
    d3d->FinishFrame();
    d3d->FillSolidRect(Rect{0, 0, 1, 1}, Color(), 0, nullptr);
    EXPECT_EQ(DWORD(D3DFILL_SOLID), d->render_state(D3DRS_FILLMODE));
}

TEST_F(D3dDrawTest, ThreeDTrianglesSetTheTransformsAndResetTheTextureFlags) {
    MemoryImage* img = image(4, 4);
    Fw::Graphics g(img);
    std::vector<TriVertex> t = Triangles(1, 0.0f, 1.0f);
    const TriVertex* pointers[1] = {t.data()};
    Fw::TriangleDraw draw;
    draw.image = img;
    draw.graphics = &g;
    d3d->DrawTexturedTriangles3D(pointers, 1, draw);
    EXPECT_NE(-1, find("SetTransform(256)"));
    EXPECT_NE(-1, find("SetTransform(3)"));
    EXPECT_NE(-1, find("SetTransform(2)"));
    EXPECT_NE(-1, find("SetTransform(16)"));
    EXPECT_NE(-1, find("TSS(0,24,3)"));
    EXPECT_EQ(1u, only("DrawPrimitive(").size());
    EXPECT_EQ(0u, d->texture_stage_state(0, D3DTSS_TEXTURETRANSFORMFLAGS));
    EXPECT_NE(-1, find("SetFVF(706)"));  // untransformed vertices
}

}  // namespace
