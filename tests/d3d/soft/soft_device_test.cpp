// Pixels of the software device against small hand-computed cases.
#include "d3d/soft_device.h"
#include "d3d/soft/soft_test_device.h"
#include "d3d/vertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace kolta::g::d3d::soft {
namespace {

class RecordingPresenter : public Presenter {
public:
    void present(const uint32_t* pixels, int width, int height, int pitch) override {
        frames.emplace_back();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frames.back().push_back(pixels[size_t(y) * (pitch / 4) + x]);
    }
    std::vector<std::vector<uint32_t>> frames;
};

class SoftDeviceTest : public ::testing::Test {
protected:
    void make(UINT w, UINT h) {
        api = std::make_shared<SoftApi>();
        presenter = std::make_shared<RecordingPresenter>();
        api->set_presenter(presenter);
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = w;
        pp.BackBufferHeight = h;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.BackBufferCount = 1;
        pp.Windowed = 1;
        pp.SwapEffect = D3DSWAPEFFECT_FLIP;
        ASSERT_EQ(D3D_OK, api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr,
                                            D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device));
        width = int(w);
        height = int(h);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetFVF(kTLFVF);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    }

    void SetUp() override { make(4, 4); }

    // An A8R8G8B8 render target of w x h bound as the target, cleared to colour.
    std::shared_ptr<dev::Surface> bind_argb_target(UINT w, UINT h, D3DCOLOR color) {
        std::shared_ptr<dev::Texture> t;
        EXPECT_EQ(D3D_OK, device->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                                D3DPOOL_DEFAULT, &t));
        std::shared_ptr<dev::Surface> s;
        t->GetSurfaceLevel(0, &s);
        EXPECT_EQ(D3D_OK, device->SetRenderTarget(0, s.get()));
        device->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0);
        targets.push_back(t);
        width = int(w);
        height = int(h);
        return s;
    }

    std::shared_ptr<dev::Texture> texture(int w, int h, D3DFORMAT format,
                                          const std::vector<uint32_t>& argb) {
        std::shared_ptr<dev::Texture> t;
        EXPECT_EQ(D3D_OK, device->CreateTexture(UINT(w), UINT(h), 1, 0, format, D3DPOOL_MANAGED, &t));
        D3DLOCKED_RECT lr;
        EXPECT_EQ(D3D_OK, t->LockRect(0, &lr, nullptr, 0));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch;
                uint32_t c = argb[size_t(y * w + x)];
                if (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8)
                    std::memcpy(p + 4 * x, &c, 4);
                else {
                    uint16_t v = uint16_t(c);
                    std::memcpy(p + 2 * x, &v, 2);
                }
            }
        t->UnlockRect(0);
        return t;
    }

    uint32_t pixel(int x, int y) {
        std::shared_ptr<dev::Surface> s;
        device->GetRenderTarget(0, &s);
        D3DLOCKED_RECT lr;
        EXPECT_EQ(D3D_OK, s->LockRect(&lr, nullptr, D3DLOCK_READONLY));
        uint32_t v;
        std::memcpy(&v, static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + 4 * x, 4);
        s->UnlockRect();
        return v;
    }

    std::vector<uint32_t> pixels() {
        std::vector<uint32_t> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(pixel(x, y));
        return out;
    }

    // Quad from (x0, y0) to (x1, y1) as a strip, texture coordinates u0..u1, v0..v1.
    void quad(float x0, float y0, float x1, float y1, D3DCOLOR c, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1) {
        TLVertex v[4] = {{x0, y0, 0, 1, c, 0, u0, v0, u0, v0},
                         {x1, y0, 0, 1, c, 0, u1, v0, u1, v0},
                         {x0, y1, 0, 1, c, 0, u0, v1, u0, v1},
                         {x1, y1, 0, 1, c, 0, u1, v1, u1, v1}};
        ASSERT_EQ(D3D_OK, device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TLVertex)));
    }

    // The same quad as a list of two triangles (never takes the quad fast path).
    void quad_list(float x0, float y0, float x1, float y1, D3DCOLOR c, float u0 = 0,
                   float v0 = 0, float u1 = 1, float v1 = 1) {
        TLVertex a{x0, y0, 0, 1, c, 0, u0, v0, u0, v0}, b{x1, y0, 0, 1, c, 0, u1, v0, u1, v0};
        TLVertex d{x0, y1, 0, 1, c, 0, u0, v1, u0, v1}, e{x1, y1, 0, 1, c, 0, u1, v1, u1, v1};
        TLVertex v[6] = {a, b, d, d, b, e};
        ASSERT_EQ(D3D_OK, device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, v, sizeof(TLVertex)));
    }

    std::shared_ptr<SoftApi> api;
    std::shared_ptr<RecordingPresenter> presenter;
    std::shared_ptr<dev::Device> device;
    std::vector<std::shared_ptr<dev::Texture>> targets;
    int width = 0, height = 0;
};

// Which pixels a quad covers: centres inside, or on its top or left edge.
TEST_F(SoftDeviceTest, QuadCoversPixelCentresByTopLeftRule) {
    struct Case {
        float x0, y0, x1, y1;
        int left, top, right, bottom;  // covered pixels, right and bottom exclusive
    } cases[] = {
        {-0.5f, -0.5f, 1.5f, 1.5f, 0, 0, 2, 2},  // the callers' shifted quad
        {0.0f, 0.0f, 2.0f, 2.0f, 0, 0, 2, 2},    // centres on the left and top edges count
        {0.5f, 0.5f, 2.5f, 2.5f, 1, 1, 3, 3},
        {0.2f, 0.2f, 0.8f, 0.8f, 0, 0, 0, 0},    // holds no centre
        {1.0f, 0.0f, 1.0f, 4.0f, 0, 0, 0, 0},    // zero width
    };
    for (const Case& c : cases) {
        for (bool list : {false, true}) {
            device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
            if (list)
                quad_list(c.x0, c.y0, c.x1, c.y1, 0xFFFFFFFF);
            else
                quad(c.x0, c.y0, c.x1, c.y1, 0xFFFFFFFF);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    bool in = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                    EXPECT_EQ(in ? 0xFFFFFFFFu : 0xFF000000u, pixel(x, y))
                        << c.x0 << "," << c.y0 << " pixel " << x << "," << y << " list " << list;
                }
        }
    }
}

// Triangles sharing an edge write each pixel on it exactly once.
TEST_F(SoftDeviceTest, SharedEdgesAreCoveredOnce) {
    make(8, 8);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // A fan of four triangles around the centre (4, 4), corners on pixel centres.
    TLVertex v[6] = {{4, 4, 0, 1, 0xFF101010, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0xFF101010, 0, 0, 0, 0, 0},
                     {8, 0, 0, 1, 0xFF101010, 0, 0, 0, 0, 0}, {8, 8, 0, 1, 0xFF101010, 0, 0, 0, 0, 0},
                     {0, 8, 0, 1, 0xFF101010, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0xFF101010, 0, 0, 0, 0, 0}};
    ASSERT_EQ(D3D_OK, device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 4, v, sizeof(TLVertex)));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(0xFF101010u, pixel(x, y)) << x << "," << y;
}

TEST_F(SoftDeviceTest, PointSamplingHitsTexelCentres) {
    auto t = texture(2, 2, D3DFMT_A8R8G8B8, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF});
    device->SetTexture(0, t.get());
    for (bool list : {false, true}) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        if (list)
            quad_list(-0.5f, -0.5f, 1.5f, 1.5f, 0xFFFFFFFF);
        else
            quad(-0.5f, -0.5f, 1.5f, 1.5f, 0xFFFFFFFF);
        EXPECT_EQ(0xFF0000FFu, pixel(0, 0));
        EXPECT_EQ(0xFF00FF00u, pixel(1, 0));
        EXPECT_EQ(0xFFFF0000u, pixel(0, 1));
        EXPECT_EQ(0xFFFFFFFFu, pixel(1, 1));
        EXPECT_EQ(0xFF000000u, pixel(2, 0));
    }
    // Scaled by two: each texel covers two pixels.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    quad(-0.5f, -0.5f, 3.5f, 3.5f, 0xFFFFFFFF);
    EXPECT_EQ(0xFF0000FFu, pixel(1, 1));
    EXPECT_EQ(0xFF00FF00u, pixel(2, 0));
    EXPECT_EQ(0xFFFFFFFFu, pixel(3, 3));
}

// Linear filtering weighs the two nearest texel centres: pixel i of a 4-pixel quad over
// a 2-texel row samples at texel coordinate i/2 - 0.25.
TEST_F(SoftDeviceTest, LinearSamplingWeighsTexelCentres) {
    auto t = texture(2, 1, D3DFMT_A8R8G8B8, {0xFF000000, 0xFFFFFFFF});
    device->SetTexture(0, t.get());
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    quad(-0.5f, -0.5f, 3.5f, 0.5f, 0xFFFFFFFF);
    // weights 0, 64, 192, 256 (clamped) of 256 on the white texel
    const uint32_t expected[4] = {0, (255 * 64 * 256 + 32768) >> 16, (255 * 192 * 256 + 32768) >> 16,
                                  255};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(expected[x], pixel(x, 0) & 0xFF) << x;
}

TEST_F(SoftDeviceTest, WrapAndClampAddressing) {
    auto t = texture(2, 1, D3DFMT_A8R8G8B8, {0xFF0000AA, 0xFF0000BB});
    device->SetTexture(0, t.get());
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    quad(-0.5f, -0.5f, 3.5f, 0.5f, 0xFFFFFFFF, 0, 0, 2, 1);
    EXPECT_EQ(0xAAu, pixel(0, 0) & 0xFF);
    EXPECT_EQ(0xBBu, pixel(1, 0) & 0xFF);
    EXPECT_EQ(0xAAu, pixel(2, 0) & 0xFF);
    EXPECT_EQ(0xBBu, pixel(3, 0) & 0xFF);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    quad_list(-0.5f, -0.5f, 3.5f, 0.5f, 0xFFFFFFFF, 0, 0, 2, 1);
    EXPECT_EQ(0xAAu, pixel(0, 0) & 0xFF);
    EXPECT_EQ(0xBBu, pixel(1, 0) & 0xFF);
    EXPECT_EQ(0xBBu, pixel(2, 0) & 0xFF);
    EXPECT_EQ(0xBBu, pixel(3, 0) & 0xFF);
}

TEST_F(SoftDeviceTest, TextureFormatsDecode) {
    struct Case {
        D3DFORMAT format;
        uint32_t stored;
        uint32_t expected;
    } cases[] = {
        {D3DFMT_A8R8G8B8, 0x80123456, 0x80123456},
        {D3DFMT_X8R8G8B8, 0x00123456, 0xFF123456},
        {D3DFMT_R5G6B5, 0xF800, 0xFFFF0000},
        {D3DFMT_R5G6B5, 0x07E0, 0xFF00FF00},
        {D3DFMT_R5G6B5, 0x8410, 0xFF848284},  // 10000 100000 10000
        {D3DFMT_A4R4G4B4, 0x8F1E, 0x88FF11EE},
    };
    bind_argb_target(1, 1, 0);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    for (const Case& c : cases) {
        auto t = texture(1, 1, c.format, {c.stored});
        device->SetTexture(0, t.get());
        quad(-0.5f, -0.5f, 0.5f, 0.5f, 0xFFFFFFFF);
        EXPECT_EQ(c.expected, pixel(0, 0)) << c.format;
    }
}

struct BlendCase {
    const char* name;
    D3DCOLOR dst, src;
    DWORD src_blend, dest_blend, op;
    bool separate;
    DWORD src_alpha, dest_alpha, op_alpha;
    D3DCOLOR expected;
};

TEST_F(SoftDeviceTest, BlendFactorsAndOperations) {
    const BlendCase cases[] = {
        {"replace", 0x40506070, 0x80C86432, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD, false, 0, 0, 0,
         0x80C86432},
        // 200*128/255 = 100.4 -> 100, 80*127/255 = 39.8 -> 40
        {"alpha", 0x40505050, 0x80C8C8C8, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, false,
         0, 0, 0, 0x608C8C8C},
        {"additive", 0x40C85050, 0x80C8C8C8, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD, false, 0,
         0, 0, 0x80FFB4B4},
        // multiply: dst * src colour
        {"multiply", 0xFF808080, 0xFF804020, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD, false, 0,
         0, 0, 0xFF402010},
        {"premultiplied", 0x80404040, 0x80202020, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD,
         false, 0, 0, 0, 0xC0404040},
        {"dest alpha", 0x80000000, 0xFFFF0000, D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, D3DBLENDOP_ADD,
         false, 0, 0, 0, 0xC0800000},
        {"max alpha", 0xC0202020, 0x40FF0000, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD,
         true, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MAX, 0xC0581818},
        {"revsubtract", 0xFF808080, 0xFF102030, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT,
         false, 0, 0, 0, 0x00706050},
        {"subtract clamps", 0xFF808080, 0xFF102030, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_SUBTRACT,
         false, 0, 0, 0, 0x00000000},
        {"min", 0x80408020, 0x40804010, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MIN, false, 0, 0, 0,
         0x40404010},
    };
    for (const BlendCase& c : cases) {
        bind_argb_target(1, 1, c.dst);
        device->SetTexture(0, nullptr);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetRenderState(D3DRS_SRCBLEND, c.src_blend);
        device->SetRenderState(D3DRS_DESTBLEND, c.dest_blend);
        device->SetRenderState(D3DRS_BLENDOP, c.op);
        device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, c.separate);
        if (c.separate) {
            device->SetRenderState(D3DRS_SRCBLENDALPHA, c.src_alpha);
            device->SetRenderState(D3DRS_DESTBLENDALPHA, c.dest_alpha);
            device->SetRenderState(D3DRS_BLENDOPALPHA, c.op_alpha);
        }
        quad(-0.5f, -0.5f, 0.5f, 0.5f, c.src);
        EXPECT_EQ(c.expected, pixel(0, 0)) << c.name;
    }
}

struct StageCase {
    const char* name;
    DWORD color_op, alpha_op;
    D3DCOLOR texel, diffuse, expected;
};

TEST_F(SoftDeviceTest, StageOperations) {
    const StageCase cases[] = {
        // 0x80 * 0x80 / 255 = 64.25 -> 0x40
        {"modulate", D3DTOP_MODULATE, D3DTOP_MODULATE, 0x80FF8040, 0xFF8080FF, 0x80804040},
        {"selectarg1", D3DTOP_SELECTARG1, D3DTOP_SELECTARG1, 0x80FF8040, 0xFF8080FF, 0x80FF8040},
        {"selectarg2", D3DTOP_SELECTARG2, D3DTOP_SELECTARG2, 0x80FF8040, 0xFF8080FF, 0xFF8080FF},
        {"add saturates", D3DTOP_ADD, D3DTOP_ADD, 0x80FF8040, 0x40808020, 0xC0FFFF60},
    };
    bind_argb_target(1, 1, 0);
    for (const StageCase& c : cases) {
        auto t = texture(1, 1, D3DFMT_A8R8G8B8, {c.texel});
        device->SetTexture(0, t.get());
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_COLOROP, c.color_op);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alpha_op);
        quad(-0.5f, -0.5f, 0.5f, 0.5f, c.diffuse);
        EXPECT_EQ(c.expected, pixel(0, 0)) << c.name;
    }
}

// The second stage as an alpha mask: colour passes, alpha is multiplied by the mask's,
// read through the second texture-coordinate set.
TEST_F(SoftDeviceTest, MaskStageMultipliesAlpha) {
    bind_argb_target(2, 1, 0);
    auto image = texture(1, 1, D3DFMT_A8R8G8B8, {0xFFC08040});
    auto mask = texture(2, 1, D3DFMT_A8R8G8B8, {0x80FFFFFF, 0x00000000});
    device->SetTexture(0, image.get());
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTexture(1, mask.get());
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    // Both pixels sample the one image texel; the mask's two texels differ.
    TLVertex v[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0.5f, 0.5f, 0, 0},
                     {1.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0.5f, 0.5f, 1, 0},
                     {-0.5f, 0.5f, 0, 1, 0xFFFFFFFF, 0, 0.5f, 0.5f, 0, 1},
                     {1.5f, 0.5f, 0, 1, 0xFFFFFFFF, 0, 0.5f, 0.5f, 1, 1}};
    ASSERT_EQ(D3D_OK, device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TLVertex)));
    EXPECT_EQ(0x80C08040u, pixel(0, 0));
    EXPECT_EQ(0x00C08040u, pixel(1, 0));
}

TEST_F(SoftDeviceTest, AlphaTestDiscardsPixels) {
    struct Case {
        DWORD func, ref;
        D3DCOLOR color;
        bool written;
    } cases[] = {
        {D3DCMP_GREATER, 0, 0x00FFFFFF, false},   {D3DCMP_GREATER, 0, 0x01FFFFFF, true},
        {D3DCMP_GREATER, 128, 0x80FFFFFF, false}, {D3DCMP_GREATEREQUAL, 128, 0x80FFFFFF, true},
        {D3DCMP_LESS, 128, 0x7FFFFFFF, true},     {D3DCMP_NEVER, 0, 0xFFFFFFFF, false},
    };
    bind_argb_target(1, 1, 0);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    for (const Case& c : cases) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x12345678, 1.0f, 0);
        device->SetRenderState(D3DRS_ALPHAFUNC, c.func);
        device->SetRenderState(D3DRS_ALPHAREF, c.ref);
        quad(-0.5f, -0.5f, 0.5f, 0.5f, c.color);
        EXPECT_EQ(c.written ? c.color : 0x12345678u, pixel(0, 0)) << c.func << " " << c.ref;
    }
}

// EXP fog: f = e^(-density * depth); depth 1 for screen-space vertices with 1/w = 1.
TEST_F(SoftDeviceTest, ExpFogMixesTowardsFogColour) {
    device->SetRenderState(D3DRS_FOGENABLE, 1);
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_EXP);
    device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_EXP);
    device->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FF);
    device->SetRenderState(D3DRS_FOGDENSITY, float_dword(std::log(2.0f)));
    quad(-0.5f, -0.5f, 0.5f, 0.5f, 0xFFFF0000);
    // f = 0.5 -> 128 of 255: red 255*128/255 = 128, blue 255*127/255 = 127
    EXPECT_EQ(0xFF80007Fu, pixel(0, 0));
    device->SetRenderState(D3DRS_FOGENABLE, 0);
    quad(-0.5f, -0.5f, 0.5f, 0.5f, 0xFFFF0000);
    EXPECT_EQ(0xFFFF0000u, pixel(0, 0));
}

TEST_F(SoftDeviceTest, ScissorLimitsDrawing) {
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
    RECT r{1, 1, 3, 2};
    device->SetScissorRect(&r);
    quad(-0.5f, -0.5f, 3.5f, 3.5f, 0xFFFFFFFF);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ((x >= 1 && x < 3 && y == 1) ? 0xFFFFFFFFu : 0xFF000000u, pixel(x, y));
}

TEST_F(SoftDeviceTest, CullModesDropWindings) {
    // (0,0) (4,0) (0,4) is clockwise on the screen.
    TLVertex cw[3] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0}, {4, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0},
                      {0, 4, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0}};
    TLVertex ccw[3] = {cw[0], cw[2], cw[1]};
    struct Case {
        DWORD cull;
        bool cw_drawn, ccw_drawn;
    } cases[] = {{D3DCULL_NONE, true, true}, {D3DCULL_CW, false, true}, {D3DCULL_CCW, true, false}};
    for (const Case& c : cases) {
        device->SetRenderState(D3DRS_CULLMODE, c.cull);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, cw, sizeof(TLVertex));
        EXPECT_EQ(c.cw_drawn, pixel(0, 0) == 0xFFFFFFFFu) << c.cull;
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, ccw, sizeof(TLVertex));
        EXPECT_EQ(c.ccw_drawn, pixel(0, 0) == 0xFFFFFFFFu) << c.cull;
    }
}

// World, view and projection, then the viewport: clip-space -1..1 spans the viewport
// from its first pixel centre's edge, pixel centres at integers.
TEST_F(SoftDeviceTest, TransformAndViewport) {
    make(6, 6);
    device->SetFVF(kFVF3);
    D3DVIEWPORT9 vp{1, 1, 4, 4, 0.0f, 1.0f};
    ASSERT_EQ(D3D_OK, device->SetViewport(&vp));
    Vertex3 v[4] = {{-1, 1, 0.5f, 0xFFFFFFFF, 0, 0, 0, 0, 0}, {1, 1, 0.5f, 0xFFFFFFFF, 0, 0, 0, 0, 0},
                    {-1, -1, 0.5f, 0xFFFFFFFF, 0, 0, 0, 0, 0}, {1, -1, 0.5f, 0xFFFFFFFF, 0, 0, 0, 0, 0}};
    ASSERT_EQ(D3D_OK, device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex3)));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ((x >= 1 && x < 5 && y >= 1 && y < 5) ? 0xFFFFFFFFu : 0xFF000000u, pixel(x, y))
                << x << "," << y;
    // A world translation of half the clip-space width moves it by a quarter of the
    // viewport: 1 pixel; the viewport clips the rest.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    D3DMATRIX world;
    for (int i = 0; i < 4; ++i)
        world.m[i][i] = 1;
    world.m[3][0] = 0.5f;
    world.m[3][1] = 0.5f;  // up: one pixel towards the top
    device->SetTransform(D3DTS_WORLD, &world);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex3));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ((x >= 2 && x < 5 && y >= 1 && y < 4) ? 0xFFFFFFFFu : 0xFF000000u, pixel(x, y))
                << x << "," << y;
    // A perspective projection: w = z, so z = 2 halves the picture.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    D3DMATRIX identity;
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1;
    device->SetTransform(D3DTS_WORLD, &identity);
    D3DMATRIX projection;
    projection.m[0][0] = projection.m[1][1] = 1;
    projection.m[2][2] = 0.5f;
    projection.m[2][3] = 1;  // w = z
    device->SetTransform(D3DTS_PROJECTION, &projection);
    for (auto& p : v)
        p.z = 2;
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex3));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ((x >= 2 && x < 4 && y >= 2 && y < 4) ? 0xFFFFFFFFu : 0xFF000000u, pixel(x, y))
                << x << "," << y;
}

TEST_F(SoftDeviceTest, LinesLightOnePixelPerStep) {
    TLVertex v[2] = {{0, 1, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0}, {3, 1, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0}};
    device->SetRenderState(D3DRS_LASTPIXEL, 0);
    device->DrawPrimitiveUP(D3DPT_LINESTRIP, 1, v, sizeof(TLVertex));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(x < 3 ? 0xFFFFFFFFu : 0xFF000000u, pixel(x, 1)) << x;
    device->SetRenderState(D3DRS_LASTPIXEL, 1);
    device->DrawPrimitiveUP(D3DPT_LINESTRIP, 1, v, sizeof(TLVertex));
    EXPECT_EQ(0xFFFFFFFFu, pixel(3, 1));
    EXPECT_EQ(0xFF000000u, pixel(0, 0));
}

TEST_F(SoftDeviceTest, ClearHonoursRectanglesAndScissor) {
    D3DRECT r{1, 1, 3, 2};
    device->Clear(1, &r, D3DCLEAR_TARGET, 0xFF112233, 1.0f, 0);
    EXPECT_EQ(0xFF112233u, pixel(1, 1));
    EXPECT_EQ(0xFF112233u, pixel(2, 1));
    EXPECT_EQ(0xFF000000u, pixel(3, 1));
    EXPECT_EQ(0xFF000000u, pixel(1, 2));
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
    RECT s{0, 0, 1, 1};
    device->SetScissorRect(&s);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    EXPECT_EQ(0xFFFFFFFFu, pixel(0, 0));
    EXPECT_EQ(0xFF112233u, pixel(1, 1));
}

// What is written through a lock of a render target is what the device draws from and
// reads back afterwards.
TEST_F(SoftDeviceTest, RenderTargetLockWritesTakeEffect) {
    std::shared_ptr<dev::Texture> rt;
    ASSERT_EQ(D3D_OK, device->CreateTexture(2, 2, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                            D3DPOOL_DEFAULT, &rt));
    std::shared_ptr<dev::Surface> s;
    rt->GetSurfaceLevel(0, &s);
    D3DLOCKED_RECT lr;
    RECT one{1, 0, 2, 1};
    ASSERT_EQ(D3D_OK, s->LockRect(&lr, &one, 0));
    uint32_t value = 0xFFABCDEF;
    std::memcpy(lr.pBits, &value, 4);
    ASSERT_EQ(D3D_OK, s->UnlockRect());

    std::shared_ptr<dev::Texture> copy;
    ASSERT_EQ(D3D_OK, device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy));
    std::shared_ptr<dev::Surface> cs;
    copy->GetSurfaceLevel(0, &cs);
    ASSERT_EQ(D3D_OK, device->GetRenderTargetData(s.get(), cs.get()));
    ASSERT_EQ(D3D_OK, cs->LockRect(&lr, nullptr, D3DLOCK_READONLY));
    uint32_t read;
    std::memcpy(&read, static_cast<uint8_t*>(lr.pBits) + 4, 4);
    cs->UnlockRect();
    EXPECT_EQ(0xFFABCDEFu, read);

    device->SetTexture(0, rt.get());
    quad(-0.5f, -0.5f, 1.5f, 1.5f, 0xFFFFFFFF);
    EXPECT_EQ(0xFFABCDEFu, pixel(1, 0));
}

TEST_F(SoftDeviceTest, StretchRectScalesIntoTheBackBuffer) {
    std::shared_ptr<dev::Texture> rt;
    ASSERT_EQ(D3D_OK, device->CreateTexture(2, 2, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                            D3DPOOL_DEFAULT, &rt));
    std::shared_ptr<dev::Surface> s, back;
    rt->GetSurfaceLevel(0, &s);
    device->SetRenderTarget(0, s.get());
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    device->GetBackBuffer(0, 0, &back);
    RECT dst{2, 2, 4, 4};
    ASSERT_EQ(D3D_OK, device->StretchRect(s.get(), nullptr, back.get(), &dst, D3DTEXF_LINEAR));
    device->SetRenderTarget(0, back.get());
    EXPECT_EQ(0xFF00FF00u, pixel(3, 3));
    EXPECT_EQ(0xFF000000u, pixel(1, 1));
}

TEST_F(SoftDeviceTest, PresentHandsTheBackBufferToThePresenter) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
    ASSERT_EQ(D3D_OK, device->Present(nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(1u, presenter->frames.size());
    EXPECT_EQ(16u, presenter->frames[0].size());
    EXPECT_EQ(0xFF102030u, presenter->frames[0][5]);
}

TEST_F(SoftDeviceTest, SimulatedLossAndReset) {
    auto soft = api->last_device();
    ASSERT_TRUE(soft);
    std::shared_ptr<dev::Texture> t;
    ASSERT_EQ(D3D_OK, device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &t));
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    soft->simulate_loss();
    EXPECT_EQ(D3DERR_DEVICELOST, device->Present(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(D3DERR_DEVICELOST, device->TestCooperativeLevel());
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 4;
    pp.BackBufferHeight = 4;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = 1;
    EXPECT_EQ(D3DERR_DEVICELOST, device->Reset(&pp));
    soft->simulate_restorable();
    EXPECT_EQ(D3DERR_DEVICENOTRESET, device->TestCooperativeLevel());
    // A default-pool texture still alive blocks the reset.
    EXPECT_EQ(D3DERR_INVALIDCALL, device->Reset(&pp));
    t.reset();
    soft->fail_next_reset(D3DERR_DEVICELOST);
    EXPECT_EQ(D3DERR_DEVICELOST, device->Reset(&pp));
    EXPECT_EQ(D3D_OK, device->Reset(&pp));
    EXPECT_EQ(D3D_OK, device->TestCooperativeLevel());
    EXPECT_EQ(D3D_OK, device->Present(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(1, soft->presented_frames());
}

TEST_F(SoftDeviceTest, BadCallsAreRefused) {
    std::shared_ptr<dev::Texture> t;
    EXPECT_EQ(D3DERR_INVALIDCALL,
              device->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t));
    EXPECT_EQ(D3DERR_INVALIDCALL, device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &t));
    EXPECT_EQ(D3DERR_INVALIDCALL, device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET,
                                                        D3DFMT_R5G6B5, D3DPOOL_DEFAULT, &t));
    EXPECT_FALSE(t);
    EXPECT_EQ(D3DERR_INVALIDCALL, device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1));
    EXPECT_EQ(D3DERR_INVALIDCALL, device->SetRenderState(D3DRENDERSTATETYPE(300), 1));
    EXPECT_EQ(D3DERR_INVALIDCALL, device->EndScene());
    ASSERT_EQ(D3D_OK, device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t));
    D3DLOCKED_RECT lr;
    RECT outside{2, 2, 5, 3};
    EXPECT_EQ(D3DERR_INVALIDCALL, t->LockRect(0, &lr, &outside, 0));
}

TEST_F(SoftDeviceTest, DrawFromVertexBufferStream) {
    std::shared_ptr<dev::VertexBuffer> vb;
    ASSERT_EQ(D3D_OK, device->CreateVertexBuffer(sizeof(TLVertex) * 3, D3DUSAGE_DYNAMIC, 0,
                                                 D3DPOOL_DEFAULT, &vb));
    void* data = nullptr;
    ASSERT_EQ(D3D_OK, vb->Lock(0, 0, &data, D3DLOCK_DISCARD));
    TLVertex v[3] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0}, {4, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0},
                     {0, 4, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0}};
    std::memcpy(data, v, sizeof v);
    vb->Unlock();
    device->SetStreamSource(0, vb.get(), 0, sizeof(TLVertex));
    ASSERT_EQ(D3D_OK, device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1));
    EXPECT_EQ(0xFFFFFFFFu, pixel(0, 0));
    EXPECT_EQ(0xFF000000u, pixel(3, 3));
    // Reading past the buffer draws nothing.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    EXPECT_EQ(D3D_OK, device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1));
    EXPECT_EQ(0xFF000000u, pixel(0, 0));
}

}  // namespace
}  // namespace kolta::g::d3d::soft
