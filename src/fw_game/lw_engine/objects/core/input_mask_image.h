#pragma once
// Click masks: an image file whose alpha marks the clickable pixels, kept as one bit per
// pixel (InputMaskImage) and loaded through the resource system as a resource of its own
// type ("kolta::fw_game::lw_engine::input_mask_image"). The scene's resources hand the
// mask "inputs/<object>_input" to the material object of that name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/image.h"
#include "resources/resource.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::lw_engine {

// Set bits read as black with alpha 255, every other pixel as alpha 0.
class InputMaskImage : public Fw::Image {
public:
    InputMaskImage() = default;
    ~InputMaskImage() override;

    // Pixel (x, y) is clickable when its alpha is not 0.
    void init(Fw::Image& source);
    int64_t GetMemorySize() override { return 108; }
    // A mask is never read or written through a lock: no pixel memory.
    void do_lock(Lock& lock, const Fw::Rect& rect, int32_t mode) override;
    void do_unlock(Lock&) override {}
    Fw::Color do_get_pixel(int32_t x, int32_t y) override;

    // Inside the mask (as unsigned comparisons) and set.
    bool bit(int32_t x, int32_t y) const {
        if (uint32_t(x) >= uint32_t(mWidth) || uint32_t(y) >= uint32_t(mHeight)) return false;
        const size_t index = size_t(x) + size_t(y) * size_t(mWidth);
        return (bits_[index >> 6] >> (index & 63)) & 1u;
    }
    uint32_t bit_count() const { return bit_count_; }
    // 0xFF000000 where set, 0 elsewhere; none for an empty mask.
    std::shared_ptr<Fw::MemoryImage> to_image() const;

private:
    std::vector<uint64_t> bits_;
    uint32_t bit_count_ = 0;
};

const std::string& input_mask_resource_type();

class ResourceInputMask : public resources::Resource {
public:
    ResourceInputMask(const std::string& file, const std::string& options);
    ~ResourceInputMask() override;

    uint32_t memory_size() const override;
    bool is_empty() const override { return mask_ == nullptr; }
    bool is_data_used() const override { return !mask_ || mask_.use_count() > 1; }
    // Builds the mask from the shared image of the file, decoding it when none is loaded;
    // a missing or undecodable file leaves no mask. Tells the listeners in every case.
    void load();

    const std::shared_ptr<InputMaskImage>& mask() const { return mask_; }

private:
    std::shared_ptr<InputMaskImage> mask_;
};

class ResourceInputMaskLoader : public resources::ResourceLoader {
public:
    std::shared_ptr<resources::Resource> create(const std::string& path, const std::string& options) override;
};

// Registers the loader with the manager under the mask type.
void register_input_mask_loader(resources::ResourceManager& manager);
// Registers it with the application's group resource manager; nothing without one.
void register_input_mask_loader();
// The mask of the file through the application's resource manager (the media manager
// when the application has none); empty when none can be made.
std::shared_ptr<InputMaskImage> get_input_mask(const std::string& file_name);

}  // namespace kolta::fw_game::lw_engine
