// Image textures on the software device: uploading a 1024x768 image whose bits changed
// (every piece copied again, no new textures), and asking again when nothing changed
// (no copy at all).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/fakes.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/texture_data.h"

namespace {

struct Scene {
    Scene() {
        host = std::make_unique<fw_test::WindowedHost>();
        host->width_ = 64;
        host->height_ = 64;
        d3d = host->GetD3DInterface();
        attached = d3d->AttachWindow(1, false);
        image = std::make_unique<Fw::MemoryImage>();
        std::vector<uint32_t> bits(1024 * 768);
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = uint32_t(i * 2654435761u) | 0x01000000u;
        image->SetBits(bits.data(), 1024, 768, true);
        image->mPurgeRequested = false;
    }
    ~Scene() {
        image.reset();
        host.reset();
    }
    std::unique_ptr<fw_test::WindowedHost> host;
    Fw::D3DInterface* d3d = nullptr;
    bool attached = false;
    std::unique_ptr<Fw::MemoryImage> image;
};

void BM_ReuploadChangedImage(benchmark::State& state) {
    Scene scene;
    if (!scene.attached) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        scene.image->OnBitsChanged();
        benchmark::DoNotOptimize(scene.d3d->EnsureImageTexture(scene.image.get()));
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_ReuploadChangedImage);

void BM_EnsureUnchangedImage(benchmark::State& state) {
    Scene scene;
    if (!scene.attached) {
        state.SkipWithError("no device");
        return;
    }
    scene.d3d->EnsureImageTexture(scene.image.get());
    for (auto _ : state) benchmark::DoNotOptimize(scene.d3d->EnsureImageTexture(scene.image.get()));
}
BENCHMARK(BM_EnsureUnchangedImage);

}  // namespace
