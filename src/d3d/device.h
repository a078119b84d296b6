#pragma once
// The layer's device: one device of the device interface with a shadow copy of every
// state the program sets, so that the whole state can be sent again after a reset; it
// counts what is sent each frame, presents, and carries the device through loss and
// restore. It also keeps the per-device bookkeeping of resources and palettes.
//
// Threads: used from the thread that owns the framework's Direct3D interface; the
// layer takes no locks.
#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <vector>

#include "d3d/caps.h"
#include "d3d/device_mode.h"

namespace kolta::g::d3d {

class Font;
class Resource;
class ShadersDictionary;
class ShadersProcessor;
class VertexBuffer;

// Per-device bookkeeping of resources and palettes.
struct TextureContext {
    std::vector<Resource*> resources;  // registration order
    std::vector<std::shared_ptr<VertexBuffer>> vertex_buffers;
    std::vector<std::shared_ptr<VertexBuffer>> dynamic_vertex_buffers;
    std::vector<bool> palettes_in_use;
    std::vector<std::array<PALETTEENTRY, 256>> palettes;
    std::function<void()> video_mem_handler;
};

class Device {
public:
    static constexpr int max_palettes = 16384;

    Device();
    virtual ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void create(DeviceMode& mode);
    void free();
    // D3D_OK once restored; the result of TestCooperativeLevel while still lost.
    HRESULT restore();
    void present(const RECT* source = nullptr, const RECT* destination = nullptr,
                 HWND window_override = nullptr);

    // Cached setters: the device call (checked), then the cache, then the counter.
    void set_render_state(D3DRENDERSTATETYPE state, DWORD value);
    void set_texture_stage_state(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value);
    void set_sampler_state(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value);
    void set_texture(DWORD stage, dev::Texture* texture);
    void set_stream_source(UINT stream, dev::VertexBuffer* buffer, UINT stride, UINT offset);
    void set_fvf(DWORD fvf);
    void set_pixel_shader(dev::PixelShader* shader, DWORD tag);
    void set_vertex_shader(dev::VertexShader* shader, DWORD required_version);
    void set_viewport(const D3DVIEWPORT9& viewport);
    void get_viewport(D3DVIEWPORT9& viewport);
    void set_transform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix);
    // Only calls the device when something differs from the cache.
    void bind_stream(UINT stream, dev::VertexBuffer* buffer, UINT stride, UINT offset);
    void set_scissor_rect(const RECT& rect);

    DWORD vertex_shader_version() const;
    void begin_scene();
    void end_scene();
    void draw_primitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count);
    void draw_primitive_up(D3DPRIMITIVETYPE type, UINT primitive_count, const void* vertices,
                           UINT stride);
    // Triangle strips of primitive_count triangles each, one after the other, as one draw.
    void draw_strips_up(UINT strips, UINT primitive_count, const void* vertices, UINT stride);
    void clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, DWORD stencil, float z);
    void set_render_target(dev::Surface* color, dev::Surface* depth);
    std::shared_ptr<dev::Surface> render_target(DWORD index);
    std::shared_ptr<dev::Surface> depth_stencil_surface();

    D3DFORMAT pel_equ(D3DFORMAT format, DWORD usage);
    void update_aspect();
    void update_render_state_vals();
    void update_texture_stage_state_vals();
    void update_texture_vals();
    void reapply_states();

    int pal_add(const PALETTEENTRY* entries);
    void pal_remove(int slot);
    void set_palette_entries(UINT slot, const PALETTEENTRY* entries);
    void set_current_texture_palette(UINT slot);

    void set_video_mem_handler(std::function<void()> handler);
    void register_resource(Resource* resource);
    void unregister_resource(Resource* resource);
    void free_all_video_mem();

    // Resource helpers (texture and vertex-buffer creation, the dynamic buffer pool).
    std::shared_ptr<dev::Texture> create_direct3d_texture(UINT width, UINT height, D3DFORMAT format,
                                                          UINT levels, DWORD usage, D3DPOOL pool);
    std::shared_ptr<dev::VertexBuffer> create_vertex_buffer(UINT size, DWORD usage, DWORD fvf,
                                                            D3DPOOL pool);
    std::shared_ptr<VertexBuffer> dynamic_vertex_buffer(DWORD fvf, UINT vertex_size,
                                                        UINT vertex_count, DWORD usage);
    void adjust_texture_size(UINT& width, UINT& height) const;

    dev::Device* device() const { return m_device_p.get(); }
    const D3DCAPS9* caps() const { return device_caps_ ? &device_caps_->caps : nullptr; }
    TextureContext& texture_context() { return *context_; }
    const D3DPRESENT_PARAMETERS& present_parameters() const { return parameters_; }
    DWORD render_state(D3DRENDERSTATETYPE state) const { return render_states_[state & 255]; }
    DWORD texture_stage_state(DWORD stage, D3DTEXTURESTAGESTATETYPE state) const {
        return stage_states_[stage & 7][state < 48 ? DWORD(state) : 0u];
    }
    DWORD sampler_state(DWORD sampler, D3DSAMPLERSTATETYPE state) const {
        return sampler_states_[sampler & 7][state < 16 ? DWORD(state) : 0u];
    }
    dev::Texture* texture(DWORD stage) const { return textures_[stage & 7]; }
    DWORD fvf() const { return fvf_; }
    const RECT& scissor() const { return scissor_; }
    bool in_scene() const { return in_scene_; }
    bool lost() const { return lost_; }
    float aspect_factor() const { return aspect_factor_; }
    void set_fixed_aspect(bool fixed) { fixed_aspect_ = fixed; }

    struct Counters {
        uint32_t triangles = 0, render_states = 0, stage_states = 0, sampler_states = 0,
                 textures = 0, draw_calls = 0, stream_sources = 0;
    };
    const Counters& counters() const { return counters_; }

    // The device font ("Arial" 11 bold, characters 32 to 128), made at the first call
    // after create and deleted by free; null outside them and when it cannot be made.
    Font* font() const;
    ShadersDictionary& shaders_dictionary() { return *shaders_dictionary_; }
    const std::shared_ptr<ShadersProcessor>& shaders_processor() const { return shaders_processor_; }

private:
    void unbind_streams();

    Counters counters_;
    mutable std::unique_ptr<Font> font_;
    mutable bool font_asked_ = false;
    std::shared_ptr<ShadersProcessor> shaders_processor_;
    std::unique_ptr<ShadersDictionary> shaders_dictionary_;
    std::unique_ptr<TextureContext> context_;
    std::shared_ptr<dev::Device> m_device_p;
    D3DPRESENT_PARAMETERS parameters_;
    DWORD behaviour_flags_ = 0;
    HWND window_ = nullptr;
    DeviceKind kind_ = HAL_SOFTWARE_VP;
    AdapterCaps* adapter_caps_ = nullptr;
    DeviceCaps* device_caps_ = nullptr;
    BackBufferCaps* back_buffer_caps_ = nullptr;
    DWORD render_states_[256];
    DWORD stage_states_[8][48];
    DWORD sampler_states_[8][16];
    dev::Texture* textures_[8] = {};
    struct Stream {
        dev::VertexBuffer* buffer = nullptr;
        UINT stride = 0, offset = 0;
    } streams_[16];
    D3DMATRIX transforms_[16];
    dev::VertexShader* vertex_shader_ = nullptr;
    dev::PixelShader* pixel_shader_ = nullptr;
    DWORD vertex_shader_version_ = 0;
    DWORD pixel_shader_tag_ = 0;
    DWORD fvf_ = 0;
    D3DVIEWPORT9 viewport_;
    RECT scissor_;
    bool in_scene_ = false;
    float aspect_base_ = 4.0f / 3.0f;
    float aspect_factor_ = 1.0f;
    bool fixed_aspect_ = false;
    bool lost_ = false;
};

// The render states Direct3D 9 defines, ascending, and their default values (with
// D3DRS_ZENABLE on).
struct RenderStateDefault {
    D3DRENDERSTATETYPE state;
    DWORD value;
};
const std::vector<RenderStateDefault>& render_state_defaults();

}  // namespace kolta::g::d3d
