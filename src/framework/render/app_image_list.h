#pragma once
// The application's list of memory images: every memory image joins at construction
// and leaves at destruction, under the Direct3D interface's lock; leaving also drops the
// image's texture data. The application owns one and registers it as the process-wide
// list.
#include <cstdint>
#include <functional>
#include <set>

#include "framework/images/memory_image.h"

namespace Fw {

class D3DInterface;

class AppImageList : public MemoryImageList {
public:
    explicit AppImageList(D3DInterface* d3d) : d3d_(d3d) {}
    ~AppImageList() override;

    void AddMemoryImage(MemoryImage* image) override;
    void RemoveMemoryImage(MemoryImage* image) override;
    void RemoveImageData(MemoryImage* image) override;
    Color ReadTexturePixel(MemoryImage* image, int32_t x, int32_t y) override;

    // After a display or device change: every image's OnDisplayChanged, under the lock.
    void ReinitAllImages();
    // Calls the operation on every listed image, under the device's lock.
    void ForEachImage(const std::function<void(MemoryImage*)>& operation);
    // Drops every texture and forgets every image (the images stay alive, unlisted).
    void Detach();
    size_t size() const { return images_.size(); }
    bool contains(MemoryImage* image) const { return images_.count(image) != 0; }

private:
    D3DInterface* d3d_;
    std::set<MemoryImage*> images_;
};

}  // namespace Fw
