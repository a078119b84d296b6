#pragma once
// Textures of the layer: a device texture plus a system-memory copy that survives
// device loss (one object for the managed and system-memory pools), and surfaces that
// let the raster library lock Direct3D surfaces like any other image.
#include <memory>
#include <vector>

#include "d3d/resources.h"
#include "g/image.h"
#include "g/pel_fmt.h"

namespace kolta::g::d3d {

// A device surface seen as a raster-library image. Storage belongs to the device, so
// allocate and release do nothing; clone is not available on a surface.
class Surface : public kolta::g::Image {
public:
    // Takes the surface over; format null: the raster format of the surface's format.
    explicit Surface(std::shared_ptr<dev::Surface> surface, const kolta::g::PelFmt* format = nullptr);
    ~Surface() override;

    std::unique_ptr<kolta::g::Image> clone() override;
    void allocate() override {}
    void release() override {}
    // Lock modes: read (1) locks read-only; write (3) discards a dynamic surface.
    void lock(Lock& lock, const kolta::g::Rect* rect, int32_t mode) override;
    void unlock(Lock& lock) override;

    dev::Surface* surface() const { return surface_.get(); }
    D3DFORMAT d3d_format() const { return d3d_format_; }
    DWORD usage() const { return usage_; }

private:
    std::shared_ptr<dev::Surface> surface_;
    D3DFORMAT d3d_format_ = D3DFMT_UNKNOWN;
    DWORD usage_ = 0;
};

class Texture : public Resource {
public:
    explicit Texture(Device* device) : Resource(device) {}
    ~Texture() override;

    // Fits the size to the device and replaces the format by a supported one.
    void create(UINT width, UINT height, D3DFORMAT format, UINT levels, D3DPOOL pool, DWORD usage,
                uint32_t mip_filter, const kolta::g::Palette* palette = nullptr);
    // The same with the arguments taken as they are.
    void create_exact(UINT width, UINT height, D3DFORMAT format, UINT levels, D3DPOOL pool,
                      DWORD usage, uint32_t mip_filter, const kolta::g::Palette* palette = nullptr);
    void release_all();
    // Copies the system copy to the device texture when it changed.
    void upload();
    // Copies levels flagged for read-back from the device texture to the system copy.
    void download();
    // A new surface over a level of the system copy (owned by the caller).
    std::unique_ptr<Surface> surface(UINT level);
    void generate_mipmaps();
    void set_to_stage(DWORD stage);
    uint32_t video_mem_size();
    void mark_changed() { changed_ = true; }

    void restore() override;
    void release() override;

    dev::Texture* device_texture() const { return texture_.get(); }
    dev::Texture* system_copy() const { return system_.get(); }
    UINT width() const { return width_; }
    UINT height() const { return height_; }
    UINT levels() const { return levels_; }
    D3DFORMAT d3d_format() const { return format_; }
    D3DPOOL pool() const { return pool_; }
    bool changed() const { return changed_; }
    int palette_slot() const { return palette_slot_; }
    const std::vector<bool>& read_back_flags() const { return read_back_; }
    const std::vector<bool>& upload_flags() const { return uploaded_; }

private:
    std::shared_ptr<dev::Texture> texture_;
    std::shared_ptr<dev::Texture> system_;
    int palette_slot_ = -1;
    UINT levels_ = 0;
    std::vector<bool> read_back_;
    std::vector<bool> uploaded_;
    UINT width_ = 0;
    UINT height_ = 0;
    kolta::g::PelFmt pel_format_;
    D3DFORMAT format_ = D3DFMT_UNKNOWN;
    std::unique_ptr<kolta::g::Palette> palette_;
    D3DPOOL pool_ = D3DPOOL_SYSTEMMEM;
    DWORD usage_ = 0;
    uint32_t mip_filter_ = 0;
    bool changed_ = false;
};

}  // namespace kolta::g::d3d
