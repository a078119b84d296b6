// The Direct3D interface over the recording fake device: device creation and the
// texture limits it takes from the capabilities, the per-context and per-frame state,
// the blend table, device loss and the result check.
#include "framework/render/d3d_interface.h"

#include <gtest/gtest.h>

#include "d3d_fixture.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"

namespace fw_test {
namespace {

using namespace kolta::g::d3d;
using Fw::Color;
using Fw::Graphics;
using Fw::MemoryImage;

class D3DInterfaceTest : public D3DFixture {};

std::shared_ptr<MemoryImage> filled_image(int w, int h, uint32_t argb) {
    auto image = std::make_shared<MemoryImage>();
    std::vector<uint32_t> bits(size_t(w) * size_t(h), argb);
    image->SetBits(bits.data(), w, h, true);
    return image;
}

TEST_F(D3DInterfaceTest, BeforeAttachingTheDefaultsHold) {
    make();
    EXPECT_EQ(d3d->GetLogicalWidth(), 640);
    EXPECT_EQ(d3d->GetLogicalHeight(), 480);
    EXPECT_EQ(d3d->GetRefreshRate(), 60);
    EXPECT_EQ(d3d->GetMillisecondsPerFrame(), 16);
    EXPECT_TRUE(d3d->IsFullScreen());
    EXPECT_FALSE(d3d->HasDevice());
    EXPECT_EQ(Fw::GetTextureLimits().max_width, 64);
    // Nothing can be drawn without a device.
    EXPECT_FALSE(d3d->ApplyDrawState(nullptr));
}

TEST_F(D3DInterfaceTest, AttachCreatesTheDeviceViewportAndScreenImage) {
    make();
    ASSERT_TRUE(attach());
    EXPECT_TRUE(d3d->HasDevice());
    EXPECT_EQ(d3d->GetLogicalWidth(), 1024);
    EXPECT_EQ(d3d->GetClientWidth(), 1024);
    EXPECT_FALSE(d3d->IsFullScreen());
    ASSERT_NE(d3d->GetScreenImage(), nullptr);
    EXPECT_EQ(d3d->GetScreenImage()->GetWidth(), 1024);
    EXPECT_EQ(d3d->GetScreenRect(), (Fw::Rect{0, 0, 1024, 768}));
    auto& j = journal();
    auto viewport = std::find(j.begin(), j.end(), "SetViewport(0,0,1024,768)");
    ASSERT_NE(viewport, j.end());
    EXPECT_NE(std::find(viewport, j.end(), "Clear(0,1,0)"), j.end());
}

TEST_F(D3DInterfaceTest, StatesAreSentOnceInOrderAtCreationAndAgainAfterAReset) {
    make();
    ASSERT_TRUE(attach());
    auto sent_between = [&](const std::string& from, const std::string& to) {
        auto& j = journal();
        auto begin = std::find(j.begin(), j.end(), from);
        auto end = std::find(begin, j.end(), to);
        std::vector<std::string> states;
        for (auto it = begin; it != end; ++it)
            if (it->rfind("RS(", 0) == 0) states.push_back(*it);
        return states;
    };
    std::vector<std::string> expected;
    for (const auto& d : render_state_defaults()) expected.push_back(rs(d.state, d.value));
    EXPECT_EQ(sent_between("CreateDevice(0,1,36)", "SetViewport(0,0,1024,768)"), expected);

    journal().clear();
    device->present_results.push_back(D3DERR_DEVICELOST);
    device->cooperative_results = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
    d3d->GetDevice()->present();
    auto after_reset = sent_between("Reset", "no such call");
    ASSERT_GE(after_reset.size(), expected.size());
    // The device's own cache comes back in full after the reset.
    for (const auto& d : render_state_defaults())
        EXPECT_EQ(std::count(after_reset.begin(), after_reset.end(), rs(d.state, d.value)), 1)
            << "state " << d.state;
}

TEST_F(D3DInterfaceTest, ThePerfHudAdapterIsChosenEvenWhenNotFirst) {
    // The mode is looked up on the default adapter, which has a reference device too.
    auto first = adapter();
    first.ref_back_buffers = {D3DFMT_X8R8G8B8};
    auto perf = adapter("NVIDIA PerfHUD");
    perf.ref_back_buffers = {D3DFMT_X8R8G8B8};
    make({first, perf});
    ASSERT_TRUE(attach());
    EXPECT_EQ(count("CreateDevice(1,2,"), 1);
}

TEST_F(D3DInterfaceTest, WithoutPerfHudAdapterZeroIsUsed) {
    make({adapter(), adapter("second")});
    ASSERT_TRUE(attach());
    EXPECT_EQ(count("CreateDevice(0,1,"), 1);
}

struct LimitCase {
    DWORD max_width, max_height, aspect, caps;
    int want_max_width, want_max_height, want_min, want_aspect;
    bool want_pow2;
};

TEST_F(D3DInterfaceTest, TextureLimitsFollowTheCapabilities) {
    const LimitCase cases[] = {
        {0, 0, 0, 0, 64, 64, 64, 1, false},
        {4096, 4096, 0, 0, 2048, 2048, 2, 65536, false},
        {1024, 512, 8, D3DPTEXTURECAPS_POW2, 1024, 512, 2, 8, true},
        {2048, 2048, 0, D3DPTEXTURECAPS_NONPOW2CONDITIONAL, 2048, 2048, 2, 65536, true},
    };
    for (const auto& c : cases) {
        auto a = adapter();
        a.max_texture_width = c.max_width;
        a.max_texture_height = c.max_height;
        a.max_texture_aspect_ratio = c.aspect;
        a.texture_caps = c.caps;
        make({a});
        ASSERT_TRUE(attach());
        const Fw::TextureLimits& l = Fw::GetTextureLimits();
        EXPECT_EQ(l.max_width, c.want_max_width) << c.max_width;
        EXPECT_EQ(l.max_height, c.want_max_height) << c.max_width;
        EXPECT_EQ(l.min_width, c.want_min) << c.max_width;
        EXPECT_EQ(l.min_height, c.want_min) << c.max_width;
        EXPECT_EQ(l.max_aspect_ratio, c.want_aspect) << c.max_width;
        EXPECT_EQ(l.pow2_required, c.want_pow2) << c.max_width;
        EXPECT_EQ(l.usable_formats, 7);
        app.reset();
    }
}

TEST_F(D3DInterfaceTest, ARefreshRateOfZeroUsesTheDefaultRate) {
    auto a = adapter();
    a.desktop.RefreshRate = 0;
    make({a});
    ASSERT_TRUE(attach());
    EXPECT_EQ(d3d->GetRefreshRate(), Fw::kDefaultRefreshRate);
    EXPECT_EQ(d3d->GetMillisecondsPerFrame(), 1000 / Fw::kDefaultRefreshRate);

    auto b = adapter();
    b.desktop.RefreshRate = 75;
    make({b});
    ASSERT_TRUE(attach());
    EXPECT_EQ(d3d->GetRefreshRate(), 75);
    EXPECT_EQ(d3d->GetMillisecondsPerFrame(), 13);
}

TEST_F(D3DInterfaceTest, NoSystemObjectMeansNoDevice) {
    kolta::g::d3d::set_direct3d_create([](UINT) { return std::shared_ptr<dev::Api>(); });
    app = std::make_unique<FakeHost>();
    d3d = app->GetD3DInterface();
    EXPECT_EQ(d3d->GetDirect3D(), nullptr);
    EXPECT_FALSE(d3d->AttachWindow(1, false));
    EXPECT_FALSE(d3d->HasDevice());
}

TEST_F(D3DInterfaceTest, ContextStateIsSentInOrderAndOnlyWhenItChanges) {
    make();
    ASSERT_TRUE(attach());
    MemoryImage target;
    target.Create(100, 100);
    Graphics g(&target);
    g.SetClip(10, 20, 30, 40);
    g.SetFogEnabled(true);
    g.SetFogColor(Color(1, 2, 3, 4));
    g.SetFogDensity(0.5f);
    g.SetTwoSided(false);
    g.SetWrapU(true);
    g.mAlphaTest = true;
    g.mAlphaRef = 7;
    g.mAlphaFunc = D3DCMP_GREATER;
    journal().clear();
    ASSERT_TRUE(d3d->ApplyDrawState(&g));
    // Only what differs from the device's cache is sent: clipping, the stage-0 colour
    // op, counter-clockwise culling, U wrapping and the disabled second stage already
    // hold at creation.
    const std::vector<std::string> expected = {
        rs(D3DRS_FOGENABLE, 1),
        rs(D3DRS_FOGVERTEXMODE, D3DFOG_EXP),
        rs(D3DRS_FOGTABLEMODE, D3DFOG_EXP),
        rs(D3DRS_FOGCOLOR, 0x04010203u),
        rs(D3DRS_FOGDENSITY, 0x3F000000u),
        rs(D3DRS_RANGEFOGENABLE, 1),
        tss(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
        rs(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
        rs(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
        rs(D3DRS_SCISSORTESTENABLE, 1),
        "SetScissorRect(10,20,40,60)",
        ss(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP),
        ss(1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP),
        ss(1, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP),
        rs(D3DRS_ALPHATESTENABLE, 1),
        rs(D3DRS_ALPHAREF, 7),
        rs(D3DRS_ALPHAFUNC, D3DCMP_GREATER),
    };
    EXPECT_EQ(journal(), expected);

    journal().clear();
    ASSERT_TRUE(d3d->ApplyDrawState(&g));
    EXPECT_TRUE(journal().empty());

    // Another context without fog switches it off again.
    Graphics plain(&target);
    journal().clear();
    ASSERT_TRUE(d3d->ApplyDrawState(&plain));
    EXPECT_EQ(count(rs(D3DRS_FOGENABLE, 0)), 1);
    EXPECT_EQ(count(rs(D3DRS_CULLMODE, D3DCULL_NONE)), 1);
    EXPECT_EQ(count(rs(D3DRS_ALPHATESTENABLE, 0)), 1);
    EXPECT_EQ(count(ss(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP)), 1);
}

TEST_F(D3DInterfaceTest, WithoutAContextTheDefaultsApply) {
    make();
    ASSERT_TRUE(attach());
    ASSERT_TRUE(d3d->ApplyDrawState(nullptr));
    Device* dev = d3d->GetDevice();
    EXPECT_EQ(dev->render_state(D3DRS_CULLMODE), DWORD(D3DCULL_NONE));
    EXPECT_EQ(dev->texture_stage_state(0, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(dev->texture_stage_state(0, D3DTSS_ALPHAOP), DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(dev->render_state(D3DRS_SRCBLEND), DWORD(D3DBLEND_SRCALPHA));
    EXPECT_EQ(dev->render_state(D3DRS_DESTBLEND), DWORD(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(dev->render_state(D3DRS_ALPHATESTENABLE), 0u);
    EXPECT_EQ(dev->render_state(D3DRS_SCISSORTESTENABLE), 0u);
    for (DWORD s = 0; s < 2; ++s) {
        EXPECT_EQ(dev->sampler_state(s, D3DSAMP_ADDRESSU), DWORD(D3DTADDRESS_CLAMP));
        EXPECT_EQ(dev->sampler_state(s, D3DSAMP_ADDRESSV), DWORD(D3DTADDRESS_CLAMP));
    }
}

TEST_F(D3DInterfaceTest, TheMaskImageFeedsTheSecondStage) {
    make();
    ASSERT_TRUE(attach());
    auto mask = filled_image(8, 8, 0x80FFFFFFu);
    MemoryImage target;
    target.Create(16, 16);
    Graphics g(&target);
    g.SetMaskImage(mask.get());
    g.SetMaskWrapV(true);
    journal().clear();
    ASSERT_TRUE(d3d->ApplyDrawState(&g));
    ASSERT_NE(mask->mTextureData, nullptr);
    Device* dev = d3d->GetDevice();
    EXPECT_EQ(dev->texture(1), mask->mTextureData->pieces[0].texture.get());
    EXPECT_EQ(dev->texture_stage_state(1, D3DTSS_TEXCOORDINDEX), 1u);
    EXPECT_EQ(dev->texture_stage_state(1, D3DTSS_COLORARG1), DWORD(D3DTA_TEXTURE));
    EXPECT_EQ(dev->texture_stage_state(1, D3DTSS_COLORARG2), DWORD(D3DTA_CURRENT));
    EXPECT_EQ(dev->texture_stage_state(1, D3DTSS_COLOROP), DWORD(D3DTOP_SELECTARG2));
    EXPECT_EQ(dev->texture_stage_state(1, D3DTSS_ALPHAARG1), DWORD(D3DTA_CURRENT));
    EXPECT_EQ(dev->texture_stage_state(1, D3DTSS_ALPHAARG2), DWORD(D3DTA_TEXTURE));
    EXPECT_EQ(dev->texture_stage_state(1, D3DTSS_ALPHAOP), DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(dev->sampler_state(1, D3DSAMP_ADDRESSV), DWORD(D3DTADDRESS_WRAP));

    g.SetMaskImage(nullptr);
    ASSERT_TRUE(d3d->ApplyDrawState(&g));
    EXPECT_EQ(dev->texture(1), nullptr);
    EXPECT_EQ(dev->texture_stage_state(1, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));
    EXPECT_EQ(dev->texture_stage_state(1, D3DTSS_ALPHAOP), DWORD(D3DTOP_DISABLE));
}

TEST_F(D3DInterfaceTest, WhileMinimisedNothingIsDrawnAndNoStateChanges) {
    make();
    ASSERT_TRUE(attach());
    app->SetMinimised(true);
    journal().clear();
    EXPECT_FALSE(d3d->ApplyDrawState(nullptr));
    EXPECT_FALSE(d3d->PrepareDraw(nullptr));
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(d3d->IsInScene());
}

TEST_F(D3DInterfaceTest, TheFirstDrawOfAFrameOpensTheSceneAndSetsTheFixedState) {
    make();
    ASSERT_TRUE(attach());
    MemoryImage target;
    target.Create(10, 10);
    Graphics g(&target);
    g.SetAlphaOp(D3DTOP_SELECTARG1);
    g.SetWrapU(true);
    journal().clear();
    ASSERT_TRUE(d3d->PrepareDraw(&g));
    EXPECT_TRUE(d3d->IsInScene());
    EXPECT_EQ(d3d->GetSceneCount(), 1);
    EXPECT_EQ(count("BeginScene"), 1);
    Device* dev = d3d->GetDevice();
    EXPECT_EQ(dev->render_state(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(dev->render_state(D3DRS_LIGHTING), 0u);
    EXPECT_EQ(dev->render_state(D3DRS_ZENABLE), 0u);
    EXPECT_EQ(dev->render_state(D3DRS_FILLMODE), DWORD(D3DFILL_SOLID));
    EXPECT_EQ(dev->render_state(D3DRS_ALPHATESTENABLE), 1u);
    EXPECT_EQ(dev->render_state(D3DRS_ALPHAFUNC), DWORD(D3DCMP_GREATER));
    EXPECT_EQ(dev->sampler_state(0, D3DSAMP_MINFILTER), DWORD(D3DTEXF_POINT));
    EXPECT_EQ(dev->texture_stage_state(0, D3DTSS_COLORARG2), DWORD(D3DTA_DIFFUSE));
    // The fixed state comes after the context's on the first draw of a frame.
    EXPECT_EQ(dev->texture_stage_state(0, D3DTSS_ALPHAOP), DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(dev->sampler_state(0, D3DSAMP_ADDRESSU), DWORD(D3DTADDRESS_CLAMP));
    EXPECT_EQ(g.GetViewport()[2], 1024.0f);
    EXPECT_EQ(g.GetViewport()[3], 768.0f);
    EXPECT_FALSE(Fw::D3DInterface::linear_filtering());

    // Later draws apply the context again and open no second scene.
    ASSERT_TRUE(d3d->PrepareDraw(&g));
    EXPECT_EQ(count("BeginScene"), 1);
    EXPECT_EQ(dev->texture_stage_state(0, D3DTSS_ALPHAOP), DWORD(D3DTOP_SELECTARG1));
    EXPECT_EQ(dev->sampler_state(0, D3DSAMP_ADDRESSU), DWORD(D3DTADDRESS_WRAP));
}

struct BlendCase {
    int mode;
    bool with_context;
    DWORD src, dest;
};

TEST_F(D3DInterfaceTest, TheBlendFactorsFollowTheDrawMode) {
    make();
    ASSERT_TRUE(attach());
    MemoryImage target;
    target.Create(10, 10);
    Graphics g(&target);
    g.mSrcBlend = D3DBLEND_ONE;
    g.mDestBlend = D3DBLEND_ZERO;
    const BlendCase cases[] = {
        {0, true, D3DBLEND_ONE, D3DBLEND_ZERO},
        {0, false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
        {1, true, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
        {2, false, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
        // Other modes leave the factors as they are (those of the multiply above).
        {7, true, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
    };
    Device* dev = d3d->GetDevice();
    for (const auto& c : cases) {
        d3d->ApplyBlendForDraw(c.mode, Color(255, 255, 255), nullptr, c.with_context ? &g : nullptr);
        EXPECT_EQ(dev->render_state(D3DRS_SRCBLEND), c.src) << c.mode;
        EXPECT_EQ(dev->render_state(D3DRS_DESTBLEND), c.dest) << c.mode;
    }
}

TEST_F(D3DInterfaceTest, OnlyPowerOfTwoImagesWrap) {
    make();
    ASSERT_TRUE(attach());
    MemoryImage target;
    target.Create(10, 10);
    Graphics g(&target);
    g.SetWrapU(true);
    g.SetWrapV(true);
    g.SetMaskWrapU(true);
    Device* dev = d3d->GetDevice();
    MemoryImage pow2, odd;
    pow2.Create(64, 128);
    odd.Create(60, 64);

    d3d->ApplyBlendForDraw(0, Color(), &pow2, &g);
    EXPECT_EQ(dev->sampler_state(0, D3DSAMP_ADDRESSU), DWORD(D3DTADDRESS_WRAP));
    EXPECT_EQ(dev->sampler_state(0, D3DSAMP_ADDRESSV), DWORD(D3DTADDRESS_WRAP));
    EXPECT_EQ(dev->sampler_state(1, D3DSAMP_ADDRESSU), DWORD(D3DTADDRESS_WRAP));
    EXPECT_EQ(dev->sampler_state(1, D3DSAMP_ADDRESSV), DWORD(D3DTADDRESS_CLAMP));

    d3d->ApplyBlendForDraw(0, Color(), &odd, &g);
    for (DWORD s = 0; s < 2; ++s) {
        EXPECT_EQ(dev->sampler_state(s, D3DSAMP_ADDRESSU), DWORD(D3DTADDRESS_CLAMP));
        EXPECT_EQ(dev->sampler_state(s, D3DSAMP_ADDRESSV), DWORD(D3DTADDRESS_CLAMP));
    }

    // Without an image the address modes stay.
    d3d->ApplyBlendForDraw(0, Color(), &pow2, &g);
    d3d->ApplyBlendForDraw(1, Color(), nullptr, &g);
    EXPECT_EQ(dev->sampler_state(0, D3DSAMP_ADDRESSU), DWORD(D3DTADDRESS_WRAP));
}

TEST_F(D3DInterfaceTest, LinearFilteringSetsTheThreeFiltersOnlyOnChange) {
    make();
    ASSERT_TRUE(attach());
    Device* dev = d3d->GetDevice();
    ASSERT_TRUE(d3d->PrepareDraw(nullptr));
    journal().clear();
    Fw::D3DInterface::set_linear_filtering(dev, true);
    const std::vector<std::string> expected = {ss(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR),
                                               ss(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR),
                                               ss(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR)};
    EXPECT_EQ(journal(), expected);
    journal().clear();
    Fw::D3DInterface::set_linear_filtering(dev, true);
    EXPECT_TRUE(journal().empty());
    Fw::D3DInterface::set_linear_filtering(dev, false);
    EXPECT_EQ(dev->sampler_state(0, D3DSAMP_MAGFILTER), DWORD(D3DTEXF_POINT));
}

TEST_F(D3DInterfaceTest, ASavedRenderStateIsRestoredOnLeavingItsScope) {
    make();
    ASSERT_TRUE(attach());
    Device* dev = d3d->GetDevice();
    dev->set_render_state(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    {
        Fw::D3DInterface::SavedRenderState saved(dev, D3DRS_SRCBLEND);
        dev->set_render_state(D3DRS_SRCBLEND, D3DBLEND_ONE);
    }
    EXPECT_EQ(dev->render_state(D3DRS_SRCBLEND), DWORD(D3DBLEND_SRCALPHA));
}

TEST_F(D3DInterfaceTest, CheckDXErrorRecordsRegistersAndLogsFailures) {
    make();
    EXPECT_FALSE(d3d->CheckDXError(D3D_OK, "Lock Texture"));
    EXPECT_FALSE(d3d->CheckDXError(1, "Lock Texture"));
    EXPECT_TRUE(store.values.empty());

    EXPECT_TRUE(d3d->CheckDXError(D3DERR_INVALIDCALL, "Lock Texture"));
    EXPECT_EQ(Fw::D3DInterface::LastErrorText(), "Lock Texture: D3DERR_INVALIDCALL");
    EXPECT_EQ(Fw::D3DInterface::LastErrorCode(), D3DERR_INVALIDCALL);
    bool found = false;
    for (const auto& [key, value] : store.values) {
        if (key.find("Zido3V") != std::string::npos && key.find("RuntimeError") != std::string::npos) {
            found = true;
            EXPECT_EQ(value.data, "Lock Texture: D3DERR_INVALIDCALL");
        }
    }
    EXPECT_TRUE(found);

    // Attaching clears the text.
    ASSERT_TRUE(attach());
    EXPECT_EQ(Fw::D3DInterface::LastErrorText(), "");
}

TEST_F(D3DInterfaceTest, DeviceLossReleasesEveryTextureAndTheyComeBackLazily) {
    make();
    ASSERT_TRUE(attach());
    auto image = filled_image(16, 16, 0xFF102030u);
    ASSERT_TRUE(d3d->EnsureImageTexture(image.get()));
    ASSERT_NE(image->mTextureData, nullptr);
    EXPECT_EQ(d3d->GetTexturedImages().count(image.get()), 1u);
    const int made = count("CreateTexture(");

    device->present_results.push_back(D3DERR_DEVICELOST);
    device->cooperative_results = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
    d3d->GetDevice()->present();
    EXPECT_EQ(count("Reset"), 1);
    EXPECT_EQ(image->mTextureData, nullptr);
    EXPECT_TRUE(d3d->GetTexturedImages().empty());

    ASSERT_TRUE(d3d->EnsureImageTexture(image.get()));
    EXPECT_EQ(count("CreateTexture("), made + 1);
    EXPECT_EQ(d3d->GetTexturedImages().count(image.get()), 1u);
}

TEST_F(D3DInterfaceTest, ReleasingTheDeviceDropsTexturesAndDestroyingAnImageLeavesTheSet) {
    make();
    ASSERT_TRUE(attach());
    auto image = filled_image(4, 4, 0xFFFFFFFFu);
    ASSERT_TRUE(d3d->EnsureImageTexture(image.get()));
    d3d->ReleaseDevice();
    EXPECT_EQ(image->mTextureData, nullptr);
    EXPECT_FALSE(d3d->HasDevice());
    EXPECT_FALSE(d3d->EnsureImageTexture(image.get()));

    ASSERT_TRUE(attach());
    ASSERT_TRUE(d3d->EnsureImageTexture(image.get()));
    MemoryImage* raw = image.get();
    image.reset();
    EXPECT_EQ(d3d->GetTexturedImages().count(raw), 0u);
}

TEST_F(D3DInterfaceTest, TheCursorPositionIsStoredAsAPair) {
    make();
    d3d->SetCursorPosition(100, 200);
    EXPECT_EQ(d3d->CursorX(), 100);
    EXPECT_EQ(d3d->CursorY(), 200);
}

}  // namespace
}  // namespace fw_test
