#include "d3d/caps.h"

#include <algorithm>

#include "d3d/excd3d.h"

namespace kolta::g::d3d {

void set_system_object(std::shared_ptr<dev::Api> object);  // d3d.cpp

namespace {

std::vector<std::unique_ptr<AdapterCaps>>& adapter_list() {
    static std::vector<std::unique_ptr<AdapterCaps>> list;
    return list;
}

constexpr D3DFORMAT display_formats[] = {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_A2R10G10B10,
                                         D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_R5G6B5};
constexpr D3DFORMAT back_buffer_formats[] = {
    D3DFMT_R8G8B8,   D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,   D3DFMT_X1R5G5B5,
    D3DFMT_X4R4G4B4, D3DFMT_R3G3B2,   D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4,
    D3DFMT_A8R3G3B2, D3DFMT_A2B10G10R10, D3DFMT_A1R5G5B5};
constexpr D3DFORMAT depth_buffer_formats[] = {D3DFMT_D32,     D3DFMT_D24X8, D3DFMT_D24S8,
                                              D3DFMT_D24X4S4, D3DFMT_D16,   D3DFMT_D15S1};

struct Candidates {
    D3DFORMAT key;
    std::vector<D3DFORMAT> list;  // the key itself first
    enum Group { colour, buffer, depth } group;
};

const std::vector<Candidates>& candidate_table() {
    static const std::vector<Candidates> table = [] {
        using C = Candidates;
        std::vector<C> t = {
            {D3DFMT_R8G8B8, {D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5}, C::colour},
            {D3DFMT_A8R8G8B8, {D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A8R3G3B2, D3DFMT_A2B10G10R10, D3DFMT_A1R5G5B5}, C::colour},
            {D3DFMT_X8R8G8B8, {D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5}, C::colour},
            {D3DFMT_R5G6B5, {D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8}, C::colour},
            {D3DFMT_X1R5G5B5, {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_X4R4G4B4, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8}, C::colour},
            {D3DFMT_A1R5G5B5, {D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8, D3DFMT_A8R3G3B2, D3DFMT_A2B10G10R10}, C::colour},
            {D3DFMT_A4R4G4B4, {D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8, D3DFMT_A8R3G3B2, D3DFMT_A2B10G10R10, D3DFMT_A1R5G5B5}, C::colour},
            {D3DFMT_R3G3B2, {D3DFMT_R3G3B2, D3DFMT_X4R4G4B4, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8}, C::colour},
            {D3DFMT_A8, {D3DFMT_A8}, C::colour},
            {D3DFMT_A8R3G3B2, {D3DFMT_A8R3G3B2, D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A2B10G10R10, D3DFMT_A1R5G5B5}, C::colour},
            {D3DFMT_X4R4G4B4, {D3DFMT_X4R4G4B4, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R3G3B2}, C::colour},
            {D3DFMT_A2B10G10R10, {D3DFMT_A2B10G10R10, D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5}, C::colour},
            {D3DFMT_G16R16, {D3DFMT_G16R16, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8}, C::colour},
            {D3DFMT_A8P8, {D3DFMT_A8P8, D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5}, C::colour},
            {D3DFMT_P8, {D3DFMT_P8, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5}, C::colour},
            {D3DFMT_L8, {D3DFMT_L8}, C::colour},
            {D3DFMT_A8L8, {D3DFMT_A8L8, D3DFMT_A4L4}, C::colour},
            {D3DFMT_A4L4, {D3DFMT_A4L4, D3DFMT_A8L8}, C::colour},
            {D3DFMT_V8U8, {D3DFMT_V8U8, D3DFMT_V16U16, D3DFMT_Q8W8V8U8}, C::colour},
            {D3DFMT_L6V5U5, {D3DFMT_L6V5U5, D3DFMT_X8L8V8U8}, C::colour},
            {D3DFMT_X8L8V8U8, {D3DFMT_X8L8V8U8, D3DFMT_L6V5U5}, C::colour},
            {D3DFMT_Q8W8V8U8, {D3DFMT_Q8W8V8U8}, C::colour},
            {D3DFMT_V16U16, {D3DFMT_V16U16, D3DFMT_V8U8, D3DFMT_Q8W8V8U8}, C::colour},
            {D3DFMT_A2W10V10U10, {D3DFMT_A2W10V10U10}, C::colour},
            {D3DFMT_UYVY, {D3DFMT_UYVY}, C::colour},
            {D3DFMT_YUY2, {D3DFMT_YUY2}, C::colour},
            {D3DFMT_DXT1, {D3DFMT_DXT1, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_X8R8G8B8}, C::colour},
            {D3DFMT_VERTEXDATA, {D3DFMT_VERTEXDATA}, C::buffer},
            {D3DFMT_INDEX16, {D3DFMT_INDEX16}, C::buffer},
            {D3DFMT_INDEX32, {D3DFMT_INDEX32}, C::buffer},
            {D3DFMT_D16_LOCKABLE, {D3DFMT_D16_LOCKABLE}, C::depth},
            {D3DFMT_D32, {D3DFMT_D32, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D16, D3DFMT_D15S1}, C::depth},
            {D3DFMT_D15S1, {D3DFMT_D15S1, D3DFMT_D24X4S4, D3DFMT_D24S8}, C::depth},
            {D3DFMT_D24S8, {D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D15S1}, C::depth},
            {D3DFMT_D24X8, {D3DFMT_D24X8, D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D16, D3DFMT_D15S1}, C::depth},
            {D3DFMT_D24X4S4, {D3DFMT_D24X4S4, D3DFMT_D24S8, D3DFMT_D15S1}, C::depth},
            {D3DFMT_D16, {D3DFMT_D16, D3DFMT_D32, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D15S1}, C::depth},
        };
        for (D3DFORMAT k : {D3DFMT_DXT2, D3DFMT_DXT3, D3DFMT_DXT4, D3DFMT_DXT5})
            t.push_back({k, {k, D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_X1R5G5B5, D3DFMT_X8R8G8B8},
                         C::colour});
        std::sort(t.begin(), t.end(), [](const C& a, const C& b) { return a.key < b.key; });
        return t;
    }();
    return table;
}

}  // namespace

void BackBufferCaps::examine(dev::Api& api, UINT a, DeviceKind k, D3DFORMAT f) {
    format = f;
    adapter = a;
    kind = k;
    log("enumerating depth buffers...\n");
    for (D3DFORMAT depth : depth_buffer_formats) {
        if (check_device_format(a, k, f, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, depth) &&
            api.CheckDepthStencilMatch(a, device_type(k), f, f, depth) == D3D_OK) {
            log("found valid depth buffer format %s\n", format_name(depth));
            depth_formats.push_back(depth);
        }
    }
    log("enumerating multisampling types...\n");
    for (UINT type = 0; type < 16; ++type) {
        if (type == D3DMULTISAMPLE_NONMASKABLE)
            continue;
        if (api.CheckDeviceMultiSampleType(a, device_type(k), f, 0, D3DMULTISAMPLE_TYPE(type),
                                           nullptr) == D3D_OK) {
            log("found valid multisampling type %d\n", int(type));
            multisample_types.push_back(D3DMULTISAMPLE_TYPE(type));
        }
    }
}

void BackBufferCaps::update_pel_equs() {
    struct Target {
        Map map;
        D3DRESOURCETYPE type;
        DWORD usage;
    } targets[] = {{texture, D3DRTYPE_TEXTURE, 0},
                   {texture_rt, D3DRTYPE_TEXTURE, D3DUSAGE_RENDERTARGET},
                   {texture_ds, D3DRTYPE_TEXTURE, D3DUSAGE_DEPTHSTENCIL},
                   {cube, D3DRTYPE_CUBETEXTURE, 0},
                   {cube_rt, D3DRTYPE_CUBETEXTURE, D3DUSAGE_RENDERTARGET},
                   {cube_ds, D3DRTYPE_CUBETEXTURE, D3DUSAGE_DEPTHSTENCIL},
                   {volume, D3DRTYPE_VOLUMETEXTURE, 0}};
    for (const Target& t : targets) {
        auto& map = pel_equs[t.map];
        bool depth = (t.usage & D3DUSAGE_DEPTHSTENCIL) != 0;
        for (const Candidates& row : candidate_table()) {
            if (row.group != Candidates::buffer && (row.group == Candidates::depth) != depth)
                continue;
            map[row.key] = D3DFMT_UNKNOWN;
            for (D3DFORMAT c : row.list) {
                if (check_device_format(adapter, kind, format, t.usage, t.type, c)) {
                    map[row.key] = c;
                    break;
                }
            }
        }
    }
}

D3DFORMAT BackBufferCaps::pel_equ(D3DFORMAT f, DWORD usage) {
    if (usage & D3DUSAGE_DYNAMIC)
        return D3DFMT_UNKNOWN;
    auto& map = (usage & D3DUSAGE_RENDERTARGET)    ? pel_equs[texture_rt]
                : (usage & D3DUSAGE_DEPTHSTENCIL) ? pel_equs[texture_ds]
                                                  : pel_equs[texture];
    return map[f];  // an unknown format is entered with 0
}

void DeviceCaps::examine(dev::Api& api, UINT a, DeviceKind k) {
    kind = k;
    log("calling d3d_p->GetDeviceCaps()...\n");
    caps = D3DCAPS9{};
    api.GetDeviceCaps(a, device_type(k), &caps);
    if (k == HAL_SOFTWARE_VP && (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT)) {
        caps.DevCaps &= ~D3DDEVCAPS_HWTRANSFORMANDLIGHT;
        caps.VertexProcessingCaps = 0;
        caps.MaxActiveLights = 0;
        caps.MaxUserClipPlanes = 0;
        caps.MaxVertexBlendMatrices = 0;
        caps.MaxVertexBlendMatrixIndex = 0;
    }
    log("Texture caps:\n");
    log((caps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP) ? " +cube_map\n" : " -cube_map\n");
    log((caps.TextureCaps & D3DPTEXTURECAPS_VOLUMEMAP) ? " +volume_map\n" : " -volume_map\n");
    log("enumerating back buffers...\n");
    for (D3DFORMAT f : back_buffer_formats) {
        if (api.CheckDeviceType(a, device_type(k), f, f, 0) != D3D_OK)
            continue;
        log("\nfound valid backbuffer format %s\n", format_name(f));
        log("--- examining backbuffer capabilities...\n");
        auto record = std::make_shared<BackBufferCaps>();
        record->examine(api, a, k, f);
        back_buffers.push_back(record);
    }
}

BackBufferCaps* DeviceCaps::back_buffer(D3DFORMAT f) const {
    for (const auto& b : back_buffers)
        if (b->format == f)
            return b.get();
    return nullptr;
}

void AdapterCaps::examine(dev::Api& api, UINT a) {
    ordinal = a;
    log("calling d3d_p->GetAdapterIdentifier()...\n");
    identifier = D3DADAPTER_IDENTIFIER9{};
    api.GetAdapterIdentifier(a, 0, &identifier);
    log("Adapter Description = %s\n", identifier.Description);
    log("Adapter DeviceId = %d\n", int(identifier.DeviceId));
    log("Driver = %s\n", identifier.Driver);
    log("Driver Version = 0x0%08X\n", unsigned(uint64_t(identifier.DriverVersion) & 0xFFFFFFFFu));
    D3DDISPLAYMODE desktop;
    api.GetAdapterDisplayMode(a, &desktop);
    display_width = desktop.Width;
    display_height = desktop.Height;
    display_refresh_rate = desktop.RefreshRate;
    display_format = desktop.Format;
    log("calling d3d_p->GetAdapterModeCount()...\n");
    for (D3DFORMAT f : display_formats) {
        UINT n = api.GetAdapterModeCount(a, f);
        log("found %d adapter modes...\n", int(n));
        for (UINT i = 0; i < n; ++i) {
            D3DDISPLAYMODE m;
            api.EnumAdapterModes(a, f, i, &m);
            auto mode = std::make_shared<AdapterMode>(
                AdapterMode{m.Width, m.Height, m.RefreshRate, m.Format});
            log("mode %d: %dx%dx%s@%d\n", int(i), int(m.Width), int(m.Height), format_name(m.Format),
                int(m.RefreshRate));
            modes.push_back(mode);
        }
    }
    auto list = [this](std::shared_ptr<DeviceCaps> d) { devices.insert(devices.begin(), std::move(d)); };
    log("\n-- examining REF device...\n");
    auto ref = std::make_shared<DeviceCaps>();
    ref->examine(api, a, REF);
    list(ref);
    log("\n-- examining HAL_SOFTWARE_VP device...\n");
    auto software = std::make_shared<DeviceCaps>();
    software->examine(api, a, HAL_SOFTWARE_VP);
    if (software->back_buffers.empty())
        return;
    list(software);
    log("\n-- examining HAL_HARDWARE_VP device...\n");
    auto hardware = std::make_shared<DeviceCaps>();
    hardware->examine(api, a, HAL_HARDWARE_VP);
    if (!(hardware->caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT))
        return;
    list(hardware);
    log("\n-- examining HAL_MIXED_VP device...\n");
    auto mixed = std::make_shared<DeviceCaps>();
    mixed->examine(api, a, HAL_MIXED_VP);
    list(mixed);
}

DeviceCaps* AdapterCaps::device(DeviceKind kind) const {
    for (const auto& d : devices)
        if (d->kind == kind)
            return d.get();
    return nullptr;
}

void init() {
    if (d3d_p())
        exit();
    log("--- begin d3d::init() ---\n");
    log("calling Direct3DCreate9()...\n");
    std::shared_ptr<dev::Api> api = Direct3DCreate9(D3D_SDK_VERSION);
    // Without a system object nothing below can work: report it instead of using it.
    if (!api) {
        log("Direct3DCreate9() failed\n");
        throw_at("d3d/d3d", 40, "kolta::g::d3d::init", "d3d::init. Direct3D 9 cannot be created.");
    }
    set_system_object(api);
    log("calling d3d_p->GetAdapterCount()...\n");
    UINT count = api->GetAdapterCount();
    log("found %d adapters\n", int(count));
    if (count == 0)
        throw_at("d3d/d3d", 45, "kolta::g::d3d::init", "d3d::init. No one adapters can be found.");
    log("geting adapters capabilities...\n");
    for (UINT a = 0; a < count; ++a) {
        log("\n- examining adapter %d...\n", int(a));
        auto caps = std::make_unique<AdapterCaps>();
        caps->examine(*api, a);
        adapter_list().insert(adapter_list().begin(), std::move(caps));
    }
    log("\n--- end d3d::init() ---\n\n");
}

void exit() {
    log("--- begin d3d::exit() ---\n");
    log("deleting adapter capabilities structures...\n");
    adapter_list().clear();
    log("calling d3d_p->Release()...\n");
    set_system_object(nullptr);
    log("--- end d3d::exit() ---\n");
}

const std::vector<std::unique_ptr<AdapterCaps>>& adapters() { return adapter_list(); }

AdapterCaps* find_adapter(UINT ordinal) {
    for (const auto& a : adapter_list())
        if (a->ordinal == ordinal)
            return a.get();
    return nullptr;
}

}  // namespace kolta::g::d3d
