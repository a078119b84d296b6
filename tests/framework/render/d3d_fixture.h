#pragma once
// A fake host whose Direct3D interface runs on the scripted recording fake device, for
// the interface's state, texture and device-loss tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/fakes.h"
#include "d3d/soft_device.h"
#include "framework/fakes.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/texture_data.h"

namespace fw_test {


using kolta::g::d3d::fake::use_software_direct3d;

class D3DFixture : public ::testing::Test {
protected:
    using FakeAdapter = kolta::g::d3d::fake::FakeAdapter;

    static FakeAdapter adapter(const char* description = "fake adapter") {
        FakeAdapter a;
        a.description = description;
        a.desktop = {1024, 768, 60, kolta::g::d3d::D3DFMT_X8R8G8B8};
        a.modes = {{1024, 768, 60, kolta::g::d3d::D3DFMT_X8R8G8B8}};
        a.texture_formats.insert(kolta::g::d3d::D3DFMT_A4R4G4B4);
        return a;
    }

    // Makes the host (and so the interface) on the given adapters.
    void make(std::vector<FakeAdapter> adapters = {adapter()}) {
        // One interface at a time: the device layer's system object is process-wide.
        app.reset();
        api = std::make_shared<kolta::g::d3d::fake::FakeApi>();
        api->adapters = std::move(adapters);
        auto held = api;
        kolta::g::d3d::set_direct3d_create([held](kolta::g::d3d::UINT) { return held; });
        app = std::make_unique<FakeHost>();
        app->SetSettingsStore(&store);
        app->registry_key_ = "Koltrane93\\D3DTest";
        app->width_ = 1024;
        app->height_ = 768;
        d3d = app->GetD3DInterface();
    }

    bool attach() {
        bool ok = d3d->AttachWindow(1, false);
        device = api->last_device;
        if (device) device->lockable_textures = true;
        return ok;
    }

    void TearDown() override {
        app.reset();
        Fw::GetTextureLimits() = Fw::TextureLimits{};
        use_software_direct3d();
    }

    std::vector<std::string>& journal() { return *api->journal; }
    int count(const std::string& prefix) const {
        return int(std::count_if(api->journal->begin(), api->journal->end(), [&](const std::string& s) {
            return s.compare(0, prefix.size(), prefix) == 0;
        }));
    }
    static std::string rs(int state, unsigned value) {
        return "RS(" + std::to_string(state) + "," + std::to_string(value) + ")";
    }
    static std::string tss(int stage, int state, unsigned value) {
        return "TSS(" + std::to_string(stage) + "," + std::to_string(state) + "," + std::to_string(value) + ")";
    }
    static std::string ss(int sampler, int state, unsigned value) {
        return "SS(" + std::to_string(sampler) + "," + std::to_string(state) + "," + std::to_string(value) + ")";
    }

    MemorySettingsStore store;
    std::shared_ptr<kolta::g::d3d::fake::FakeApi> api;
    std::shared_ptr<kolta::g::d3d::fake::FakeDevice> device;
    std::unique_ptr<FakeHost> app;
    Fw::D3DInterface* d3d = nullptr;
};

}  // namespace fw_test
