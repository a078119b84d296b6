#include "d3d/device_mode.h"

#include <algorithm>

#include "d3d/excd3d.h"

namespace kolta::g::d3d {

namespace {

const std::vector<D3DFORMAT> colour_formats[4] = {
    {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8},
    {D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5},
    {D3DFMT_R5G6B5, D3DFMT_X1R5G5B5},
    {D3DFMT_X8R8G8B8, D3DFMT_R8G8B8},
};

const std::vector<D3DFORMAT> depth_groups[2][6] = {
    {{D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D32, D3DFMT_D15S1, D3DFMT_D24X4S4, D3DFMT_D24S8},
     {D3DFMT_D15S1, D3DFMT_D24X4S4, D3DFMT_D24S8},
     {D3DFMT_D15S1, D3DFMT_D24S8, D3DFMT_D24X4S4},
     {D3DFMT_D24S8},
     {D3DFMT_D24X4S4, D3DFMT_D24S8},
     {D3DFMT_D15S1, D3DFMT_D24X4S4, D3DFMT_D24S8}},
    {{D3DFMT_D32, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D16, D3DFMT_D15S1},
     {D3DFMT_D24X4S4, D3DFMT_D24S8, D3DFMT_D15S1},
     {D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D15S1},
     {D3DFMT_D24S8},
     {D3DFMT_D24X4S4, D3DFMT_D24S8},
     {D3DFMT_D24X4S4, D3DFMT_D24S8, D3DFMT_D15S1}},
};

}  // namespace

void DeviceMode::create(const DeviceModeRequest& request) {
    log("--- begin DeviceMode::create() ---");
    log("askable adapter is %d", request.adapter);
    log("searching for ascable adapter...");
    const AdapterCaps* a = request.adapter >= 0 ? find_adapter(UINT(request.adapter)) : nullptr;
    if (!a)
        throw_at("d3d/DeviceMode", 75, "kolta::g::d3d::DeviceMode::create",
                 "d3d::DeviceMode::create. Invalid adapter number.");
    log("ascable adapter was found");
    log("- searching for best valid device...");
    for (const auto& d : a->devices) {
        log("checking next device...");
        if (check_device(request, *a, *d)) {
            kind = d->kind;
            pure_device = request.pure_device && (d->caps.DevCaps & D3DDEVCAPS_PUREDEVICE) != 0;
            log("valid device was founded");
            log("--- end DeviceMode::create() ---");
            return;
        }
        log("invalid device. skipping...");
    }
    throw_at("d3d/DeviceMode", 107, "kolta::g::d3d::DeviceMode::create",
             "d3d::DeviceMode::create. No one valid Direct3D devices can be found.");
}

bool DeviceMode::check_device(const DeviceModeRequest& request, const AdapterCaps& a,
                              const DeviceCaps& d) {
    log("checking device type...");
    switch (request.device_type) {
    case 1:
    case 2:
    case 3:
        if (int32_t(d.kind) != request.device_type)
            return false;
        break;
    case 4:
        if (d.kind != REF)
            return false;
        break;
    default:
        break;
    }
    log("device type (%d) valid", int(d.kind));
    window = request.window;
    log("searching for valid adapter pixel format...");
    format = find_pixel_format(request, a, d);
    if (format == D3DFMT_UNKNOWN)
        return false;
    log("selected pixel format is %s", format_name(format));
    log("searching for valid adapter mode...");
    width = request.width;
    height = request.height;
    if (!request.full_screen || request.refresh_policy == 0) {
        refresh_rate = 0;
    } else if (request.refresh_policy == 1) {
        refresh_rate = 0;
        for (const auto& m : a.modes)
            if (int32_t(m->width) == width && int32_t(m->height) == height && m->format == format)
                refresh_rate = std::max(refresh_rate, int32_t(m->refresh_rate));
    }
    log("selected adapter mode is %dx%dx%s@%d", width, height, format_name(format), refresh_rate);
    full_screen = request.full_screen;
    back_buffer_count = request.back_buffer_count;
    log("getting capabilities for selected pixel format");
    const BackBufferCaps* b = d.back_buffer(format);
    log("searching for valid multisampling type...");
    multisample_type = find_multisample_type(request, b);
    log("selected multisampling type is %d", int(multisample_type));
    log("searching for valid depth buffer format...");
    depth_format = find_depth_format(request, b);
    if (depth_format == D3DFMT_UNKNOWN && request.depth_class != 0)
        return false;
    log("selected depth buffer type is %s", format_name(depth_format));
    lockable = request.lockable;
    return true;
}

D3DFORMAT DeviceMode::find_pixel_format(const DeviceModeRequest& request, const AdapterCaps& a,
                                        const DeviceCaps& d) {
    if (!request.full_screen) {
        log("running in windowed mode...");
        log("checking adapter mode...");
        return mode_supported(a, d, a.display_width, a.display_height, a.display_format)
                   ? a.display_format
                   : D3DFMT_UNKNOWN;
    }
    log("running in fullscreen mode...");
    log("enumerating pixel formats...");
    if (request.colour_class < 0 || request.colour_class > 3)
        return D3DFMT_UNKNOWN;
    for (D3DFORMAT f : colour_formats[request.colour_class])
        if (mode_supported(a, d, UINT(request.width), UINT(request.height), f))
            return f;
    return D3DFMT_UNKNOWN;
}

bool DeviceMode::mode_supported(const AdapterCaps& a, const DeviceCaps& d, UINT w, UINT h,
                                D3DFORMAT f) {
    if (!d.back_buffer(f))
        return false;
    for (const auto& m : a.modes)
        if (m->width == w && m->height == h && m->format == f)
            return true;
    return false;
}

D3DMULTISAMPLE_TYPE DeviceMode::find_multisample_type(const DeviceModeRequest& request,
                                                      const BackBufferCaps* b) {
    log("enumerating multisampling types...");
    if (request.multisample != 1 || !b || b->multisample_types.empty())
        return D3DMULTISAMPLE_NONE;
    return *std::max_element(b->multisample_types.begin(), b->multisample_types.end());
}

D3DFORMAT DeviceMode::find_depth_format(const DeviceModeRequest& request, const BackBufferCaps* b) {
    log("enumerating depth buffer formats...");
    if (request.depth_class == 0 || !b)
        return D3DFMT_UNKNOWN;
    // Classes and rows outside the tables find nothing rather than read past them.
    if (request.depth_class < 1 || request.depth_class > 2 || request.stencil_row < 0 ||
        request.stencil_row > 5)
        return D3DFMT_UNKNOWN;
    for (D3DFORMAT f : depth_groups[request.depth_class - 1][request.stencil_row])
        if (std::find(b->depth_formats.begin(), b->depth_formats.end(), f) != b->depth_formats.end())
            return f;
    return D3DFMT_UNKNOWN;
}

void make_present_parameters(DeviceKind kind, HWND window, DeviceMode& mode,
                             D3DPRESENT_PARAMETERS& pp, DWORD& flags) {
    if (mode.full_screen) {
        log("starting in full screen mode");
    } else {
        log("starting in window");
        if (const AdapterCaps* a = find_adapter(UINT(mode.adapter)))
            mode.format = a->display_format;
        mode.refresh_rate = 0;
    }
    if (mode.lockable)
        log("need lockable backbuffer");
    flags = kind == HAL_MIXED_VP      ? D3DCREATE_MIXED_VERTEXPROCESSING
            : kind == HAL_HARDWARE_VP ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                      : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    if (mode.multithreaded)
        flags |= D3DCREATE_MULTITHREADED;
    if (mode.pure_device)
        flags |= D3DCREATE_PUREDEVICE;
    pp = D3DPRESENT_PARAMETERS{};
    pp.BackBufferWidth = UINT(mode.width);
    pp.BackBufferHeight = UINT(mode.height);
    pp.BackBufferFormat = mode.format;
    pp.BackBufferCount = mode.full_screen ? UINT(mode.back_buffer_count) : 1;
    pp.MultiSampleType = mode.multisample_type;
    pp.MultiSampleQuality = 0;
    pp.SwapEffect = D3DSWAPEFFECT_FLIP;
    pp.hDeviceWindow = window;
    pp.Windowed = mode.full_screen ? 0 : 1;
    pp.EnableAutoDepthStencil = mode.depth_format != D3DFMT_UNKNOWN ? 1 : 0;
    pp.AutoDepthStencilFormat = mode.depth_format;
    pp.Flags = mode.lockable ? D3DPRESENTFLAG_LOCKABLE_BACKBUFFER : 0;
    pp.FullScreen_RefreshRateInHz = UINT(mode.refresh_rate);
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
}

}  // namespace kolta::g::d3d
