// The layer's device over the scripted recording fake: the states it sends and when,
// the present/lost/reset state machine, palettes and the resource helpers.
#include "d3d/device.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "d3d/excd3d.h"
#include "d3d/resources.h"
#include "d3d/soft_device.h"
#include "fake_device_test.h"

namespace kolta::g::d3d {
namespace {

using fake::FakeDevice;

class DeviceTest : public fake::FakeDeviceTest {
protected:
    void create() {
        create_device();
        fake_device = api->last_device;
    }
    std::vector<std::string> from(const std::string& first) {
        auto& j = *api->journal;
        auto it = std::find(j.begin(), j.end(), first);
        return std::vector<std::string>(it, j.end());
    }
    // The calls that send the cached state, in the order a device gets them at creation.
    std::vector<std::string> expected_render_states() {
        std::vector<std::string> out;
        for (const auto& d : render_state_defaults())
            out.push_back("RS(" + std::to_string(d.state) + "," + std::to_string(d.value) + ")");
        return out;
    }

    std::shared_ptr<FakeDevice> fake_device;
};

TEST_F(DeviceTest, CreationSendsEveryStateOnceInOrder) {
    create();
    auto calls = from("CreateDevice(0,1,32)");
    ASSERT_FALSE(calls.empty());
    std::vector<std::string> expected = {"CreateDevice(0,1,32)"};
    auto rs = expected_render_states();
    EXPECT_EQ(103u, rs.size());
    expected.insert(expected.end(), rs.begin(), rs.end());
    for (int s = 0; s < 2; ++s) {  // the fake has two blend stages
        const char* ts[] = {"1,4", "2,2", "3,1", "4,2", "5,2", "6,1", "7,0", "8,0", "9,0",
                            "10,0", "11,0", "22,0", "23,0", "24,0", "26,1", "27,1", "28,1", "32,0"};
        for (const char* t : ts) {
            std::string v = t;
            if (s == 1 && (v == "1,4" || v == "4,2"))
                v = v.substr(0, v.find(',')) + ",1";  // colour and alpha ops disabled
            expected.push_back("TSS(" + std::to_string(s) + "," + v + ")");
        }
        const char* ss[] = {"1,1", "2,1", "3,1", "4,15", "5,1", "6,1", "7,0", "8,0", "9,0",
                            "10,1", "11,0", "12,0", "13,0"};
        for (const char* t : ss)
            expected.push_back("SS(" + std::to_string(s) + "," + t + ")");
    }
    expected.push_back("SetTexture(0,null)");
    expected.push_back("SetTexture(1,null)");
    EXPECT_EQ(expected, calls);
    EXPECT_EQ(0u, device.counters().render_states);
}

TEST_F(DeviceTest, TheDeviceFontIsMadeWhenFirstAskedFor) {
    create();
    const std::size_t made = api->journal->size();
    Font* font = device.font();
    // A4R4G4B4 is not among the fake's texture formats, so A8R8G8B8 stands in for it.
    ASSERT_GT(api->journal->size(), made);
    EXPECT_EQ((*api->journal)[made], "CreateTexture(256,256,1,0,21,1)");
    // Asked again, the device neither makes it again nor tries to.
    const std::size_t asked = api->journal->size();
    EXPECT_EQ(device.font(), font);
    EXPECT_EQ(api->journal->size(), asked);
    device.free();
    EXPECT_EQ(device.font(), nullptr);
}

TEST_F(DeviceTest, CreateRetriesOnceThenThrows) {
    api->create_results = {E_FAIL, D3D_OK};
    create();
    EXPECT_TRUE(device.device());
    device.free();
    api->create_results = {E_FAIL, D3DERR_NOTAVAILABLE};
    DeviceMode mode;
    DeviceModeRequest r;
    r.full_screen = 0;
    r.depth_class = 0;
    mode.create(r);
    EXPECT_THROW(device.create(mode), ExcD3d);
    EXPECT_FALSE(device.device());
}

TEST_F(DeviceTest, SettersCacheAndCount) {
    create();
    device.begin_scene();
    device.set_render_state(D3DRS_ALPHABLENDENABLE, 1);
    device.set_texture_stage_state(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device.set_sampler_state(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    EXPECT_EQ(1u, device.render_state(D3DRS_ALPHABLENDENABLE));
    EXPECT_EQ(DWORD(D3DTOP_SELECTARG2), device.texture_stage_state(1, D3DTSS_COLOROP));
    EXPECT_EQ(1u, device.counters().render_states);
    EXPECT_EQ(1u, device.counters().stage_states);
    EXPECT_EQ(1u, device.counters().sampler_states);
    device.draw_primitive(D3DPT_LINELIST, 0, 4);
    device.draw_primitive(D3DPT_TRIANGLESTRIP, 0, 10);
    EXPECT_EQ(2u, device.counters().draw_calls);
    EXPECT_EQ(10u, device.counters().triangles);
    device.end_scene();
    device.begin_scene();
    EXPECT_EQ(0u, device.counters().draw_calls);
}

TEST_F(DeviceTest, RenderTargetWithoutDepthTurnsZOff) {
    create();
    ASSERT_EQ(1u, device.render_state(D3DRS_ZENABLE));
    api->journal->clear();
    device.set_render_target(nullptr, nullptr);
    EXPECT_EQ((std::vector<std::string>{"SetRenderTarget(0,null)", "SetDepthStencilSurface(null)",
                                        "RS(7,0)", "RS(14,0)"}),
              *api->journal);
    api->journal->clear();
    device.set_render_target(nullptr, nullptr);
    EXPECT_EQ(2u, api->journal->size());
}

TEST_F(DeviceTest, PresentWhileStillLost) {
    create();
    auto vb = device.dynamic_vertex_buffer(0, 40, 10, 0);
    vb->lock(0, 40, D3DLOCK_DISCARD);
    vb->unlock();
    fake_device->present_results = {D3DERR_DEVICELOST};
    fake_device->cooperative_results = {D3DERR_DEVICELOST};
    EXPECT_NO_THROW(device.present());
    EXPECT_TRUE(device.lost());
    EXPECT_EQ(40u, vb->append_position());  // not marked full
    fake_device->present_results = {};
    device.present();
    EXPECT_EQ(vb->size(), vb->append_position());
}

TEST_F(DeviceTest, LossThenResetSendsTheCachesAgain) {
    create();
    device.set_render_state(D3DRS_ALPHABLENDENABLE, 1);
    device.set_sampler_state(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    RECT r{1, 2, 3, 4};
    device.set_scissor_rect(r);
    PALETTEENTRY pal[256] = {};
    device.pal_add(pal);
    int released = 0;
    device.set_video_mem_handler([&] { ++released; });
    api->journal->clear();
    fake_device->present_results = {D3DERR_DEVICELOST};
    fake_device->cooperative_results = {D3DERR_DEVICENOTRESET, D3D_OK};
    device.present();
    EXPECT_FALSE(device.lost());
    EXPECT_EQ(1, released);
    auto& j = *api->journal;
    ASSERT_GE(j.size(), 4u);
    EXPECT_EQ("Present", j[0]);
    EXPECT_EQ("TestCooperativeLevel", j[1]);
    EXPECT_EQ("TestCooperativeLevel", j[2]);
    auto reset = std::find(j.begin(), j.end(), "Reset");
    ASSERT_NE(j.end(), reset);
    // After the reset: stage and sampler states, textures, render states, palettes.
    std::vector<std::string> after(reset + 1, j.end());
    ASSERT_EQ(2u * 31 + 2 + 103 + 1, after.size());
    EXPECT_EQ("TSS(0,1,4)", after[0]);
    EXPECT_EQ("SS(0,1,3)", after[18]);
    EXPECT_EQ("SetTexture(0,null)", after[62]);
    EXPECT_EQ("RS(7,1)", after[64]);
    EXPECT_NE(after.end(), std::find(after.begin(), after.end(), "RS(27,1)"));
    EXPECT_EQ("SetPaletteEntries(0)", after.back());
    // The scissor cache was cleared: (0,0,0,0) is skipped, anything else is sent.
    j.clear();
    device.set_scissor_rect(RECT{});
    EXPECT_TRUE(j.empty());
    device.set_scissor_rect(r);
    EXPECT_EQ((std::vector<std::string>{"SetScissorRect(1,2,3,4)"}), j);
}

TEST_F(DeviceTest, RestoreWhileLostChangesNothing) {
    create();
    fake_device->cooperative_results = {D3DERR_DEVICELOST};
    api->journal->clear();
    EXPECT_EQ(D3DERR_DEVICELOST, device.restore());
    EXPECT_EQ((std::vector<std::string>{"TestCooperativeLevel"}), *api->journal);
}

TEST_F(DeviceTest, ResetAnsweringLostStillCompletes) {
    create();
    fake_device->reset_results = {D3DERR_DEVICELOST};
    EXPECT_EQ(D3D_OK, device.restore());
    EXPECT_FALSE(device.lost());
}

TEST_F(DeviceTest, PresentFailureThrows) {
    create();
    fake_device->present_results = {E_FAIL};
    EXPECT_THROW(device.present(), ExcD3d);
    fake_device->present_results = {D3DERR_DEVICELOST};
    fake_device->cooperative_results = {E_OUTOFMEMORY};
    EXPECT_THROW(device.present(), ExcD3d);
}

TEST_F(DeviceTest, Palettes) {
    create();
    PALETTEENTRY pal[256] = {};
    for (int i = 0; i < Device::max_palettes; ++i)
        ASSERT_EQ(i, device.pal_add(pal));
    try {
        device.pal_add(pal);
        ADD_FAILURE();
    } catch (const kolta::Exception& e) {
        EXPECT_STREQ("d3d::TextureContext::pal_add. No more space for palette.", e.what());
    }
    device.pal_remove(5);
    EXPECT_EQ(5, device.pal_add(pal));
}

TEST_F(DeviceTest, MixedVertexProcessingFollowsShaderVersion) {
    api->adapters[0].hal_dev_caps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    api->adapters[0].vertex_shader_version = D3DVS_VERSION(1, 1);
    exit();
    init();
    create();
    ASSERT_EQ(D3DVS_VERSION(1, 1), device.vertex_shader_version());
    api->journal->clear();
    device.set_vertex_shader(nullptr, D3DVS_VERSION(2, 0));
    auto& j = *api->journal;
    ASSERT_FALSE(j.empty());
    EXPECT_EQ("SetSoftwareVertexProcessing(1)", j[0]);
    EXPECT_EQ("SetVertexShader(null)", j.back());
    EXPECT_GT(j.size(), 100u);  // every state sent again
    j.clear();
    device.set_vertex_shader(nullptr, D3DVS_VERSION(1, 1));
    EXPECT_EQ("SetSoftwareVertexProcessing(0)", j[0]);
}

TEST_F(DeviceTest, DynamicVertexBufferPool) {
    create();
    auto first = device.dynamic_vertex_buffer(0, 40, 3000, 0);
    EXPECT_EQ(400512u, first->size());
    EXPECT_EQ(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, first->usage());
    first->lock(0, 40, 0);
    EXPECT_EQ(0u, first->append_position());  // a lock without flags keeps it
    auto second = device.dynamic_vertex_buffer(0, 40, 3000, 0);
    EXPECT_NE(first, second);
    first->unlock();
    auto third = device.dynamic_vertex_buffer(0, 40, 12000, 0);
    EXPECT_EQ(480000u, third->size());
    EXPECT_EQ(third, device.texture_context().dynamic_vertex_buffers[0]);
}

TEST_F(DeviceTest, VertexBufferInitRoundsUp) {
    VertexBuffer b(nullptr);
    b.init(100, 0, D3DPOOL_DEFAULT);
    EXPECT_EQ(128u, b.size());
    b.init(0, 0, D3DPOOL_DEFAULT);
    EXPECT_EQ(0u, b.size());
}

TEST_F(DeviceTest, AdjustTextureSize) {
    create();
    D3DCAPS9& caps = const_cast<D3DCAPS9&>(*device.caps());
    struct Case {
        DWORD texture_caps, max_w, max_h, ratio;
        UINT w, h, out_w, out_h;
    } cases[] = {
        {0, 2048, 2048, 0, 0, 0, 4, 4},
        {D3DPTEXTURECAPS_POW2, 2048, 2048, 0, 300, 1, 512, 1},
        {D3DPTEXTURECAPS_POW2, 2000, 2000, 0, 1500, 1500, 1024, 1024},
        {D3DPTEXTURECAPS_SQUAREONLY, 2048, 2048, 0, 512, 128, 512, 512},
        {D3DPTEXTURECAPS_SQUAREONLY, 4096, 2048, 0, 4096, 128, 128, 128},
        {0, 2048, 2048, 8, 1024, 16, 128, 16},
    };
    for (const Case& c : cases) {
        caps.TextureCaps = c.texture_caps;
        caps.MaxTextureWidth = c.max_w;
        caps.MaxTextureHeight = c.max_h;
        caps.MaxTextureAspectRatio = c.ratio;
        UINT w = c.w, h = c.h;
        device.adjust_texture_size(w, h);
        EXPECT_EQ(c.out_w, w) << c.w << "x" << c.h;
        EXPECT_EQ(c.out_h, h) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace kolta::g::d3d
