#pragma once
// What the benchmarks that draw frames share: a test application over the platform's
// fakes with the software device attached at a size, and pictures made from pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/fakes.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"

namespace bench {

// The application lives as long as this object; device() is null, and the benchmark is
// skipped with an error, when no software device could be attached.
class SoftwareScreen {
public:
    SoftwareScreen(benchmark::State& state, const char* name, int width = 1024, int height = 768)
        : app_(std::make_unique<fw_test::TestApp>(name)) {
        app_->width_ = width;
        app_->height_ = height;
        device_ = app_->GetD3DInterface();
        if (!device_->AttachWindow(1, false)) {
            state.SkipWithError("no software device");
            device_ = nullptr;
        }
    }
    Fw::D3DInterface* device() const { return device_; }
    fw_test::TestApp& app() const { return *app_; }

private:
    std::unique_ptr<fw_test::TestApp> app_;
    Fw::D3DInterface* device_ = nullptr;
};

// A picture of width x height ARGB pixels, row after row.
inline std::shared_ptr<Fw::MemoryImage> picture_of(const std::vector<uint32_t>& pixels, int width,
                                                   int height) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

inline std::shared_ptr<Fw::MemoryImage> solid_picture(int width, int height, uint32_t argb) {
    return picture_of(std::vector<uint32_t>(size_t(width) * size_t(height), argb), width, height);
}

}  // namespace bench
