#pragma once
// A configurable picture of a control: an image spot whose rectangle, image, scale,
// centring and mirroring are read from a layout node of the language properties and
// follow design-mode edits. The control draws the spot. Main thread only.
#include <memory>
#include <string>

namespace kolta::fw {
class Control;
class ImageSpot;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::verdane {

class VDResourceManager;

class ImageSpotProp {
public:
    // The farm's resource manager loads the image unless resources are given.
    ImageSpotProp(fw::Control& control, const std::string& path, const std::string& name,
                  std::shared_ptr<VDResourceManager> resources = nullptr);
    ~ImageSpotProp();
    ImageSpotProp(const ImageSpotProp&) = delete;
    ImageSpotProp& operator=(const ImageSpotProp&) = delete;

    const std::shared_ptr<fw::ImageSpot>& spot() const { return spot_; }
    const std::string& name() const { return name_; }
    // Writes "dimensions", which resizes the spot.
    void set_dimensions(int width, int height);

private:
    std::string name_;
    std::shared_ptr<fw::ImageSpot> spot_;
    std::unique_ptr<fw::PropertySpotHolder> holder_;
};

}  // namespace kolta::verdane
