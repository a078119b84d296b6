#include "d3d/device.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "d3d/excd3d.h"
#include "d3d/font.h"
#include "d3d/shaders.h"
#include "d3d/resources.h"
#include "d3d/soft_device.h"
#include "d3d/stage_defaults.h"

namespace kolta::g::d3d {

namespace {

DWORD fbits(float f) {
    DWORD d;
    std::memcpy(&d, &f, 4);
    return d;
}

D3DMATRIX identity() {
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

constexpr D3DTEXTURESTAGESTATETYPE stage_state_order[] = {
    D3DTSS_COLOROP,       D3DTSS_COLORARG1,      D3DTSS_COLORARG2,     D3DTSS_ALPHAOP,
    D3DTSS_ALPHAARG1,     D3DTSS_ALPHAARG2,      D3DTSS_BUMPENVMAT00,  D3DTSS_BUMPENVMAT01,
    D3DTSS_BUMPENVMAT10,  D3DTSS_BUMPENVMAT11,   D3DTSS_TEXCOORDINDEX, D3DTSS_BUMPENVLSCALE,
    D3DTSS_BUMPENVLOFFSET, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTSS_COLORARG0, D3DTSS_ALPHAARG0,
    D3DTSS_RESULTARG,     D3DTSS_CONSTANT};

}  // namespace

const std::vector<RenderStateDefault>& render_state_defaults() {
    static const std::vector<RenderStateDefault> table = [] {
        const float one = 1.0f, zero = 0.0f;
        std::vector<std::pair<uint32_t, DWORD>> t = {
            {7, 1},  {8, 3},  {9, 2},  {14, 1}, {15, 0}, {16, 1}, {19, 2}, {20, 1},
            {22, 3}, {23, 4}, {24, 0}, {25, 8}, {26, 0}, {27, 0}, {28, 0}, {29, 0},
            {34, 0}, {35, 0}, {36, fbits(zero)}, {37, fbits(one)}, {38, fbits(one)}, {48, 0},
            {52, 0}, {53, 1}, {54, 1}, {55, 1}, {56, 8}, {57, 0}, {58, 0xFFFFFFFFu},
            {59, 0xFFFFFFFFu}, {60, 0xFFFFFFFFu}};
        for (uint32_t s = 128; s <= 135; ++s)
            t.push_back({s, 0});  // wrap 0-7
        std::vector<std::pair<uint32_t, DWORD>> rest = {
            {136, 1}, {137, 1}, {139, 0}, {140, 0}, {141, 1}, {142, 1}, {143, 0},
            {145, 1}, {146, 2}, {147, 0}, {148, 0}, {151, 0}, {152, 0},
            {154, fbits(one)}, {155, fbits(one)}, {156, 0}, {157, 0}, {158, fbits(one)},
            {159, fbits(zero)}, {160, fbits(zero)}, {161, 1}, {162, 0xFFFFFFFFu}, {163, 0},
            {165, 0}, {166, fbits(64.0f)}, {167, 0}, {168, 0xF}, {170, fbits(zero)}, {171, 1},
            {172, 3}, {173, 1}, {174, 0}, {175, 0}, {176, 0}, {178, fbits(one)}, {179, fbits(one)},
            {180, 0}, {181, 0}, {182, fbits(one)}, {183, 0}, {184, 0}, {185, 0}, {186, 1},
            {187, 1}, {188, 1}, {189, 8}, {190, 0xF}, {191, 0xF}, {192, 0xF}, {193, 0xFFFFFFFFu},
            {194, 0}, {195, 0}};
        t.insert(t.end(), rest.begin(), rest.end());
        for (uint32_t s = 198; s <= 205; ++s)
            t.push_back({s, 0});  // wrap 8-15
        t.push_back({206, 0});
        t.push_back({207, 2});
        t.push_back({208, 1});
        t.push_back({209, 1});
        std::vector<RenderStateDefault> out;
        for (auto& [s, v] : t)
            out.push_back({D3DRENDERSTATETYPE(s), v});
        return out;
    }();
    return table;
}

Device::Device()
    : shaders_processor_(std::make_shared<ShadersProcessor>(this)),
      shaders_dictionary_(std::make_unique<ShadersDictionary>()),
      context_(std::make_unique<TextureContext>()) {
    std::fill(std::begin(render_states_), std::end(render_states_), 0u);
    for (const RenderStateDefault& d : render_state_defaults())
        render_states_[d.state] = d.value;
    for (DWORD i = 0; i < 8; ++i) {
        default_stage_states(stage_states_[i], std::size(stage_states_[i]), i, 0);
        default_sampler_states(sampler_states_[i], std::size(sampler_states_[i]), 0x0000000F);
    }
    for (auto& m : transforms_)
        m = identity();
    scissor_ = RECT{};
}

Device::~Device() { free(); }

void Device::create(DeviceMode& mode) {
    log("--- begin Device::create() ---");
    window_ = mode.window;
    kind_ = mode.kind;
    make_present_parameters(kind_, window_, mode, parameters_, behaviour_flags_);
    log("calling d3d_p->CreateDevice()...");
    dev::Api* api = d3d_p();
    if (!api)
        check_res(D3DERR_INVALIDCALL);
    m_device_p.reset();
    D3DPRESENT_PARAMETERS pp = parameters_;
    HRESULT r = api->CreateDevice(UINT(mode.adapter), device_type(kind_), window_, behaviour_flags_,
                                  &pp, &m_device_p);
    if (r < 0) {
        pp = parameters_;
        m_device_p.reset();
        r = api->CreateDevice(UINT(mode.adapter), device_type(kind_), window_, behaviour_flags_, &pp,
                              &m_device_p);
        if (r < 0)
            m_device_p.reset();
        check_res(r);
    }
    log("initializing pointer to adapter capabilities...");
    adapter_caps_ = find_adapter(UINT(mode.adapter));
    log("initializing pointer to device capabilities...");
    device_caps_ = adapter_caps_ ? adapter_caps_->device(kind_) : nullptr;
    log("initializing pointer to back buffer capabilities...");
    back_buffer_caps_ = device_caps_ ? device_caps_->back_buffer(mode.format) : nullptr;
    if (device_caps_)
        check_res(m_device_p->GetDeviceCaps(&device_caps_->caps));
    log("calling Device::update_pel_equs()...");
    if (back_buffer_caps_)
        back_buffer_caps_->update_pel_equs();
    log("calling Device::update_render_state_vals()...");
    update_render_state_vals();
    log("calling Device::update_texture_stage_state_vals()...");
    update_texture_stage_state_vals();
    log("calling Device::update_texture_vals()...");
    update_texture_vals();
    for (UINT i = 0; caps() && i < caps()->MaxStreams && i < 16; ++i)
        bind_stream(i, nullptr, 0, 0);
    update_aspect();
    // The device font waits for its first use: a start that never asks for it does not
    // look the face up among the system's fonts nor draw its characters.
    font_.reset();
    font_asked_ = false;
    if (const auto* soft = dynamic_cast<const soft::SoftDevice*>(m_device_p.get()))
        log("software device: frames covering %lld pixels or more drawn in bands over %d threads",
            static_cast<long long>(soft->pool_min_pixels()), soft->worker_count());
    log("--- end Device::create() ---");
}

void Device::update_render_state_vals() {
    for (const RenderStateDefault& d : render_state_defaults())
        check_res(m_device_p->SetRenderState(d.state, render_states_[d.state]));
}

void Device::update_texture_stage_state_vals() {
    DWORD stages = caps() ? std::min<DWORD>(caps()->MaxTextureBlendStages, 8) : 0;
    for (DWORD s = 0; s < stages; ++s) {
        for (D3DTEXTURESTAGESTATETYPE t : stage_state_order)
            check_res(m_device_p->SetTextureStageState(s, t, stage_states_[s][t]));
        for (DWORD t = 1; t <= 13; ++t)
            check_res(m_device_p->SetSamplerState(s, D3DSAMPLERSTATETYPE(t), sampler_states_[s][t]));
    }
}

void Device::update_texture_vals() {
    DWORD stages = caps() ? std::min<DWORD>(caps()->MaxTextureBlendStages, 8) : 0;
    for (DWORD s = 0; s < stages; ++s)
        check_res(m_device_p->SetTexture(s, textures_[s]));
}

void Device::reapply_states() {
    DWORD stages = caps() ? std::min<DWORD>(caps()->MaxTextureBlendStages, 8) : 0;
    for (DWORD s = 0; s < stages; ++s) {
        for (D3DTEXTURESTAGESTATETYPE t : stage_state_order)
            set_texture_stage_state(s, t, stage_states_[s][t]);
        for (DWORD t = 1; t <= 13; ++t)
            set_sampler_state(s, D3DSAMPLERSTATETYPE(t), sampler_states_[s][t]);
        set_texture(s, textures_[s]);
    }
    for (const RenderStateDefault& d : render_state_defaults())
        set_render_state(d.state, render_states_[d.state]);
    for (UINT i = 0; caps() && i < caps()->MaxStreams && i < 16; ++i)
        bind_stream(i, nullptr, 0, 0);
}

void Device::set_render_state(D3DRENDERSTATETYPE state, DWORD value) {
    check_res(m_device_p->SetRenderState(state, value));
    render_states_[state & 255] = value;
    ++counters_.render_states;
}

void Device::set_texture_stage_state(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
    check_res(m_device_p->SetTextureStageState(stage, state, value));
    if (stage < 8 && state < 48)
        stage_states_[stage][state] = value;
    ++counters_.stage_states;
}

void Device::set_sampler_state(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) {
    check_res(m_device_p->SetSamplerState(sampler, state, value));
    if (sampler < 8 && state < 16)
        sampler_states_[sampler][state] = value;
    ++counters_.sampler_states;
}

void Device::set_texture(DWORD stage, dev::Texture* texture) {
    check_res(m_device_p->SetTexture(stage, texture));
    if (stage < 8)
        textures_[stage] = texture;
    ++counters_.textures;
}

void Device::set_stream_source(UINT stream, dev::VertexBuffer* buffer, UINT stride, UINT offset) {
    check_res(m_device_p->SetStreamSource(stream, buffer, offset, stride));
    if (stream < 16)
        streams_[stream] = {buffer, stride, offset};
    ++counters_.stream_sources;
}

void Device::bind_stream(UINT stream, dev::VertexBuffer* buffer, UINT stride, UINT offset) {
    if (stream >= 16)
        return;
    const Stream& s = streams_[stream];
    if (s.buffer != buffer || s.stride != stride || s.offset != offset)
        set_stream_source(stream, buffer, stride, offset);
}

void Device::set_fvf(DWORD fvf) {
    check_res(m_device_p->SetFVF(fvf));
    fvf_ = fvf;
}

void Device::set_pixel_shader(dev::PixelShader* shader, DWORD tag) {
    check_res(m_device_p->SetPixelShader(shader));
    pixel_shader_ = shader;
    pixel_shader_tag_ = tag;
}

DWORD Device::vertex_shader_version() const {
    if (kind_ == REF || kind_ == HAL_SOFTWARE_VP || !caps())
        return D3DVS_VERSION(0, 0);
    return caps()->VertexShaderVersion;
}

void Device::set_vertex_shader(dev::VertexShader* shader, DWORD required_version) {
    if (kind_ == HAL_MIXED_VP) {
        BOOL software = vertex_shader_version() < required_version ? 1 : 0;
        if (software != m_device_p->GetSoftwareVertexProcessing()) {
            check_res(m_device_p->SetSoftwareVertexProcessing(software));
            reapply_states();
        }
    }
    vertex_shader_ = shader;
    vertex_shader_version_ = required_version;
    check_res(m_device_p->SetVertexShader(shader));
}

void Device::set_viewport(const D3DVIEWPORT9& viewport) {
    check_res(m_device_p->SetViewport(&viewport));
    viewport_ = viewport;
}

void Device::get_viewport(D3DVIEWPORT9& viewport) { check_res(m_device_p->GetViewport(&viewport)); }

void Device::set_transform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix) {
    check_res(m_device_p->SetTransform(type, &matrix));
    int slot = transform_slot(type);
    if (slot >= 0)
        transforms_[slot] = matrix;
}

void Device::set_scissor_rect(const RECT& r) {
    if (r.left == scissor_.left && r.top == scissor_.top && r.right == scissor_.right &&
        r.bottom == scissor_.bottom)
        return;
    check_res(m_device_p->SetScissorRect(&r));
    scissor_ = r;
}

void Device::begin_scene() {
    counters_ = Counters{};
    in_scene_ = true;
    check_res(m_device_p->BeginScene());
}

void Device::end_scene() {
    check_res(m_device_p->EndScene());
    in_scene_ = false;
}

void Device::draw_primitive(D3DPRIMITIVETYPE type, UINT start, UINT count) {
    check_res(m_device_p->DrawPrimitive(type, start, count));
    ++counters_.draw_calls;
    if (type == D3DPT_TRIANGLELIST || type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN)
        counters_.triangles += count;
}

void Device::draw_primitive_up(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride) {
    check_res(m_device_p->DrawPrimitiveUP(type, count, vertices, stride));
    ++counters_.draw_calls;
    if (type == D3DPT_TRIANGLELIST || type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN)
        counters_.triangles += count;
    unbind_streams();
}

void Device::draw_strips_up(UINT strips, UINT count, const void* vertices, UINT stride) {
    if (strips == 0)
        return;
    check_res(m_device_p->DrawStripsUP(strips, count, vertices, stride));
    counters_.draw_calls += strips;
    counters_.triangles += strips * count;
    unbind_streams();
}

void Device::unbind_streams() {
    // Drawing from memory unbinds the streams on the device.
    for (UINT i = 0; caps() && i < caps()->MaxStreams && i < 16; ++i)
        bind_stream(i, nullptr, 0, 0);
}

void Device::clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, DWORD stencil,
                   float z) {
    std::vector<D3DRECT> list;
    for (DWORD i = 0; rects && i < count; ++i)
        list.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
    check_res(m_device_p->Clear(DWORD(list.size()), list.empty() ? nullptr : list.data(), flags,
                                color, z, stencil));
}

void Device::set_render_target(dev::Surface* color, dev::Surface* depth) {
    check_res(m_device_p->SetRenderTarget(0, color));
    check_res(m_device_p->SetDepthStencilSurface(depth));
    if (!depth) {
        if (render_states_[D3DRS_ZENABLE] != 0)
            set_render_state(D3DRS_ZENABLE, 0);
        if (render_states_[D3DRS_ZWRITEENABLE] != 0)
            set_render_state(D3DRS_ZWRITEENABLE, 0);
    }
}

std::shared_ptr<dev::Surface> Device::render_target(DWORD index) {
    std::shared_ptr<dev::Surface> s;
    m_device_p->GetRenderTarget(index, &s);
    return s;
}

std::shared_ptr<dev::Surface> Device::depth_stencil_surface() {
    std::shared_ptr<dev::Surface> s;
    m_device_p->GetDepthStencilSurface(&s);
    return s;
}

D3DFORMAT Device::pel_equ(D3DFORMAT format, DWORD usage) {
    return back_buffer_caps_ ? back_buffer_caps_->pel_equ(format, usage) : D3DFMT_UNKNOWN;
}

void Device::update_aspect() {
    if (fixed_aspect_)
        return;
    float w = float(parameters_.BackBufferWidth), h = float(parameters_.BackBufferHeight);
    if (parameters_.Windowed && d3d_p() && adapter_caps_) {
        D3DDISPLAYMODE mode;
        check_res(d3d_p()->GetAdapterDisplayMode(adapter_caps_->ordinal, &mode));
        w = float(mode.Width);
        h = float(mode.Height);
    }
    if (h > 0)
        aspect_factor_ = (w / h) / aspect_base_;
}

void Device::present(const RECT* source, const RECT* destination, HWND window_override) {
    HRESULT r = m_device_p->Present(source, destination, window_override, nullptr);
    if (r == D3DERR_DEVICELOST) {
        lost_ = true;
        log("WARNING: Device lost!");
        HRESULT c = m_device_p->TestCooperativeLevel();
        if (c == D3DERR_DEVICELOST)
            return;
        if (c == D3DERR_DEVICENOTRESET) {
            log("WARNING: Device cannot reset!");
            restore();
            return;
        }
        r = c;
    }
    check_res(r);
    for (const auto& vb : context_->dynamic_vertex_buffers)
        vb->mark_full();
}

HRESULT Device::restore() {
    log("--- begin Device::restore() ---");
    HRESULT r = m_device_p->TestCooperativeLevel();
    if (r == D3DERR_DEVICELOST)
        return r;
    log("caling Device::free_all_video_mem()...");
    free_all_video_mem();
    log("caling m_device_p->Reset()...");
    D3DPRESENT_PARAMETERS pp = parameters_;
    check_res(m_device_p->Reset(&pp));
    update_aspect();
    log("caling Device::update_texture_stage_state_vals()...");
    update_texture_stage_state_vals();
    log("caling Device::update_texture_vals()...");
    update_texture_vals();
    log("update render states...");
    update_render_state_vals();
    log("restoring palettes...");
    for (size_t i = 0; i < context_->palettes.size(); ++i)
        check_res(m_device_p->SetPaletteEntries(UINT(i), context_->palettes[i].data()));
    lost_ = false;
    scissor_ = RECT{};
    log("--- end Device::restore() ---");
    return D3D_OK;
}

void Device::free_all_video_mem() {
    if (m_device_p) {
        DWORD remembered = fvf_;
        fvf_ = 0;
        if (vertex_shader_ || vertex_shader_version_) {
            set_vertex_shader(nullptr, 0);
            if (remembered != fvf_)
                set_fvf(remembered);
        }
        if (fvf_ != 0)
            set_fvf(0);
        if (pixel_shader_ || pixel_shader_tag_)
            set_pixel_shader(nullptr, 0);
    }
    if (m_device_p && caps()) {
        for (UINT i = 0; i < caps()->MaxStreams && i < 16; ++i)
            bind_stream(i, nullptr, 0, 0);
        for (DWORD s = 0; s < caps()->MaxTextureBlendStages && s < 8; ++s)
            if (textures_[s])
                set_texture(s, nullptr);
    }
    if (context_->video_mem_handler)
        context_->video_mem_handler();
    // A release may unregister resources: walk a copy.
    std::vector<Resource*> resources = context_->resources;
    for (Resource* r : resources)
        r->release();
}

Font* Device::font() const {
    if (font_asked_ || !m_device_p) return font_.get();
    font_asked_ = true;
    log("creating the device font...");
    // Nothing draws with the font: a device that cannot make it still draws everything.
    auto font = std::make_unique<Font>();
    try {
        font->create(const_cast<Device*>(this), "Arial", 11, 1, 0, 32, 128);
        font_ = std::move(font);
    } catch (const kolta::Exception& e) {
        log("the device font could not be made: %s", e.what());
    }
    return font_.get();
}

void Device::free() {
    log("--- begin Device::free() ---");
    font_.reset();
    font_asked_ = false;
    free_all_video_mem();
    log("deleting shared index buffers...");
    log("deleting shared vertex buffers...");
    context_->vertex_buffers.clear();
    log("deleting shared dynamic index buffers...");
    log("deleting shared dynamic vertex buffers...");
    context_->dynamic_vertex_buffers.clear();
    log("deleting palettes...");
    context_->palettes.clear();
    context_->palettes_in_use.clear();
    log("deleting state blocks...");
    if (const auto* soft = dynamic_cast<const soft::SoftDevice*>(m_device_p.get()))
        log("software device: %d frames drawn, %d of them over the worker threads, %d found unchanged",
            soft->frames_drawn(), soft->frames_shared(), soft->frames_unchanged());
    if (m_device_p) {
        log("caling m_device_p->Release()...");
        m_device_p.reset();
    }
    log("--- end Device::free() ---");
    vertex_shader_ = nullptr;
    pixel_shader_ = nullptr;
    context_->resources.clear();
}

int Device::pal_add(const PALETTEENTRY* entries) {
    auto& used = context_->palettes_in_use;
    size_t slot = std::find(used.begin(), used.end(), false) - used.begin();
    if (slot == used.size()) {
        if (used.size() >= size_t(max_palettes))
            throw_at("d3d/Device", 2804, "kolta::g::d3d::Device::pal_add",
                     "d3d::TextureContext::pal_add. No more space for palette.");
        used.push_back(false);
        context_->palettes.emplace_back();
    }
    used[slot] = true;
    std::copy(entries, entries + 256, context_->palettes[slot].begin());
    set_palette_entries(UINT(slot), context_->palettes[slot].data());
    return int(slot);
}

void Device::pal_remove(int slot) {
    if (slot >= 0 && size_t(slot) < context_->palettes_in_use.size())
        context_->palettes_in_use[size_t(slot)] = false;
}

void Device::set_palette_entries(UINT slot, const PALETTEENTRY* entries) {
    check_res(m_device_p->SetPaletteEntries(slot, entries));
}

void Device::set_current_texture_palette(UINT slot) {
    check_res(m_device_p->SetCurrentTexturePalette(slot));
}

void Device::set_video_mem_handler(std::function<void()> handler) {
    context_->video_mem_handler = std::move(handler);
}

void Device::register_resource(Resource* resource) { context_->resources.push_back(resource); }

void Device::unregister_resource(Resource* resource) {
    auto& list = context_->resources;
    list.erase(std::remove(list.begin(), list.end(), resource), list.end());
}

std::shared_ptr<dev::Texture> Device::create_direct3d_texture(UINT width, UINT height,
                                                              D3DFORMAT format, UINT levels,
                                                              DWORD usage, D3DPOOL pool) {
    log("texture size is %dx%d", int(width), int(height));
    log("texture D3DFORMAT is %s", format_name(format));
    log("texture D3DPOOL is %d", int(pool));
    log("texture usage is %d", int(usage));
    log("calling m_device_p->CreateTexture()...");
    std::shared_ptr<dev::Texture> texture;
    check_res(m_device_p->CreateTexture(width, height, levels, usage, format, pool, &texture));
    log("--- end Device::create_direct3d_texture() ---");
    return texture;
}

std::shared_ptr<dev::VertexBuffer> Device::create_vertex_buffer(UINT size, DWORD usage, DWORD fvf,
                                                                D3DPOOL pool) {
    log("--- begin Device::create_vertex_buffer() ---");
    log("calling m_device_p->CreateVertexBuffer()");
    log("size  = %d", int(size));
    log("usage = 0x0%08X", unsigned(usage));
    log("fvf   = 0x0%08X", unsigned(fvf));
    log("pool  = 0x0%08X", unsigned(pool));
    std::shared_ptr<dev::VertexBuffer> buffer;
    check_res(m_device_p->CreateVertexBuffer(size, usage, fvf, pool, &buffer));
    log("--- end Device::create_vertex_buffer() ---");
    return buffer;
}

std::shared_ptr<VertexBuffer> Device::dynamic_vertex_buffer(DWORD, UINT vertex_size,
                                                            UINT vertex_count, DWORD usage) {
    UINT bytes = vertex_size * std::max<UINT>(vertex_count, 10000);
    usage |= D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;
    auto& list = context_->dynamic_vertex_buffers;
    auto summary = [&] {
        UINT total = 0;
        for (const auto& b : list)
            total += b->size();
        log("Summary size of dynamic vertex buffers = %d in %d buffers", int(total), int(list.size()));
    };
    for (auto& b : list) {
        if (b->lock_count() != 0)
            continue;
        if (b->size() >= bytes)
            return b;
        b = std::make_shared<VertexBuffer>(this);
        b->init(bytes, usage, D3DPOOL_DEFAULT);
        summary();
        return b;
    }
    auto b = std::make_shared<VertexBuffer>(this);
    b->init(bytes + 500, usage, D3DPOOL_DEFAULT);
    list.push_back(b);
    summary();
    return b;
}

void Device::adjust_texture_size(UINT& w, UINT& h) const {
    if (w == 0)
        w = 4;
    if (h == 0)
        h = 4;
    const D3DCAPS9* c = caps();
    if (!c)
        return;
    w = std::min<UINT>(w, c->MaxTextureWidth);
    h = std::min<UINT>(h, c->MaxTextureHeight);
    auto pow2 = [](UINT v, UINT max) {
        UINT top = 1;
        while (top * 2 <= max && top * 2 != 0)
            top *= 2;
        UINT p = 1;
        while (p < v && p < top)
            p *= 2;
        return p;
    };
    if (c->TextureCaps & D3DPTEXTURECAPS_POW2) {
        w = pow2(w, c->MaxTextureWidth);
        h = pow2(h, c->MaxTextureHeight);
    }
    if (c->TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) {
        if (w <= h)
            w = h;
        else if (w <= c->MaxTextureHeight)
            h = w;
        else
            w = h;
    }
    UINT r = c->MaxTextureAspectRatio;
    if (r > 1) {
        while (h > 0 && w / h > r)
            w /= 2;
        while (w > 0 && h / w > r)
            h /= 2;
    }
}

}  // namespace kolta::g::d3d
