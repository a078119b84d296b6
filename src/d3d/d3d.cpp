#include "d3d/d3d.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "d3d/excd3d.h"
#include "d3d/soft_device.h"
#include "kolta/log.h"
#include "kolta/subsystem_logs.h"

namespace kolta::g::d3d {

namespace {

Direct3DCreate& create_function() {
    static Direct3DCreate create = [](UINT) -> std::shared_ptr<dev::Api> {
        return std::make_shared<soft::SoftApi>();
    };
    return create;
}

struct FormatName {
    D3DFORMAT format;
    const char* name;
    int bytes;      // 0: n_bytes throws
    int32_t pel;    // raster library code, 0 for none
};

constexpr FormatName formats[] = {
    {D3DFMT_UNKNOWN, "D3DFMT_UNKNOWN", 0, 0},
    {D3DFMT_R8G8B8, "D3DFMT_R8G8B8", 3, 1},
    {D3DFMT_A8R8G8B8, "D3DFMT_A8R8G8B8", 4, 3},
    {D3DFMT_X8R8G8B8, "D3DFMT_X8R8G8B8", 4, 2},
    {D3DFMT_R5G6B5, "D3DFMT_R5G6B5", 2, 4},
    {D3DFMT_X1R5G5B5, "D3DFMT_X1R5G5B5", 2, 5},
    {D3DFMT_A1R5G5B5, "D3DFMT_A1R5G5B5", 2, 6},
    {D3DFMT_A4R4G4B4, "D3DFMT_A4R4G4B4", 2, 8},
    {D3DFMT_R3G3B2, "D3DFMT_R3G3B2", 1, 0},
    {D3DFMT_A8, "D3DFMT_A8 ", 1, 0},
    {D3DFMT_A8R3G3B2, "D3DFMT_A8R3G3B2", 2, 0},
    {D3DFMT_X4R4G4B4, "D3DFMT_X4R4G4B4", 2, 7},
    {D3DFMT_A2B10G10R10, "D3DFMT_A2B10G10R10", 4, 0},
    {D3DFMT_A8B8G8R8, "D3DFMT_A8B8G8R8", 0, 0},
    {D3DFMT_X8B8G8R8, "D3DFMT_X8B8G8R8", 0, 0},
    {D3DFMT_G16R16, "D3DFMT_G16R16", 4, 0},
    {D3DFMT_A2R10G10B10, "D3DFMT_A2R10G10B10", 0, 0},
    {D3DFMT_A16B16G16R16, "D3DFMT_A16B16G16R16", 0, 0},
    {D3DFMT_A8P8, "D3DFMT_A8P8", 2, 0},
    {D3DFMT_P8, "D3DFMT_P8 ", 1, 9},
    {D3DFMT_L8, "D3DFMT_L8 ", 1, 0},
    {D3DFMT_A8L8, "D3DFMT_A8L8", 2, 0},
    {D3DFMT_A4L4, "D3DFMT_A4L4", 1, 0},
    {D3DFMT_V8U8, "D3DFMT_V8U8", 2, 0},
    {D3DFMT_L6V5U5, "D3DFMT_L6V5U5", 2, 0},
    {D3DFMT_X8L8V8U8, "D3DFMT_X8L8V8U8", 4, 0},
    {D3DFMT_Q8W8V8U8, "D3DFMT_Q8W8V8U8", 4, 0},
    {D3DFMT_V16U16, "D3DFMT_V16U16", 4, 0},
    {D3DFMT_A2W10V10U10, "D3DFMT_A2W10V10U10", 4, 0},
    {D3DFMT_D16_LOCKABLE, "D3DFMT_D16_LOCKABLE", 2, 0},
    {D3DFMT_D32, "D3DFMT_D32", 4, 0},
    {D3DFMT_D15S1, "D3DFMT_D15S1", 2, 0},
    {D3DFMT_D24S8, "D3DFMT_D24S8", 4, 0},
    {D3DFMT_D24X8, "D3DFMT_D24X8", 4, 0},
    {D3DFMT_D24X4S4, "D3DFMT_D24X4S4", 4, 0},
    {D3DFMT_D16, "D3DFMT_D16", 2, 0},
    {D3DFMT_L16, "D3DFMT_L16", 0, 0},
    {D3DFMT_D32F_LOCKABLE, "D3DFMT_D32F_LOCKABLE", 0, 0},
    {D3DFMT_D24FS8, "D3DFMT_D24FS8", 0, 0},
    {D3DFMT_VERTEXDATA, "D3DFMT_VERTEXDATA", 0, 0},
    {D3DFMT_INDEX16, "D3DFMT_INDEX16", 2, 0},
    {D3DFMT_INDEX32, "D3DFMT_INDEX32", 4, 0},
    {D3DFMT_Q16W16V16U16, "D3DFMT_Q16W16V16U16", 0, 0},
    {D3DFMT_R16F, "D3DFMT_R16F", 0, 0},
    {D3DFMT_G16R16F, "D3DFMT_G16R16F", 0, 0},
    {D3DFMT_A16B16G16R16F, "D3DFMT_A16B16G16R16F", 0, 0},
    {D3DFMT_R32F, "D3DFMT_R32F", 0, 0},
    {D3DFMT_G32R32F, "D3DFMT_G32R32F", 0, 0},
    {D3DFMT_A32B32G32R32F, "D3DFMT_A32B32G32R32F", 0, 0},
    {D3DFMT_CxV8U8, "D3DFMT_CxV8U8", 0, 0},
    {D3DFMT_MULTI2_ARGB8, "D3DFMT_MULTI2_ARGB8", 0, 0},
    {D3DFMT_DXT1, "D3DFMT_DXT1", 1, 6},
    {D3DFMT_DXT2, "D3DFMT_DXT2", 1, 3},
    {D3DFMT_DXT3, "D3DFMT_DXT3", 1, 3},
    {D3DFMT_DXT4, "D3DFMT_DXT4", 1, 3},
    {D3DFMT_DXT5, "D3DFMT_DXT5", 1, 3},
    {D3DFMT_YUY2, "D3DFMT_YUY2", 0, 0},
    {D3DFMT_UYVY, "D3DFMT_UYVY", 0, 0},
    {D3DFMT_G8R8_G8B8, "D3DFMT_G8R8_G8B8", 0, 0},
    {D3DFMT_R8G8_B8G8, "D3DFMT_R8G8_B8G8", 0, 0},
};

const FormatName* find_format(D3DFORMAT format) {
    for (const FormatName& f : formats)
        if (f.format == format)
            return &f;
    return nullptr;
}

std::shared_ptr<dev::Api>& system_object() {
    static std::shared_ptr<dev::Api> object;
    return object;
}

}  // namespace

// The core library owns the three log files of this layer, so that one buffer writes
// each file.
LogChannel& log_channel() { return channels::d3d(); }
LogChannel& texture_log_channel() { return channels::d3d_texture(); }
LogChannel& texture_error_log_channel() { return channels::d3d_texture_err(); }

void log(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    const char* text = (n < 0 || n >= int(sizeof line)) ? "too long message" : line;
    LogEntry entry = log_channel().stream();
    entry << text;
}

const char* format_name(D3DFORMAT format) {
    if (const FormatName* f = find_format(format))
        return f->name;
    static char digits[16];
    std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(format));
    return digits;
}

int n_bytes(D3DFORMAT format) {
    const FormatName* f = find_format(format);
    if (!f || f->bytes == 0)
        throw_at("d3d/d3d", 209, "kolta::g::d3d::n_bytes", "d3d::n_bytes(unknown format)");
    return f->bytes;
}

int32_t pel_fmt_type(D3DFORMAT format) {
    const FormatName* f = find_format(format);
    return f ? f->pel : 0;
}

D3DDEVTYPE device_type(DeviceKind kind) {
    switch (kind) {
    case HAL_SOFTWARE_VP:
    case HAL_MIXED_VP:
    case HAL_HARDWARE_VP:
        return D3DDEVTYPE_HAL;
    default:
        return D3DDEVTYPE_REF;
    }
}

int transform_slot(D3DTRANSFORMSTATETYPE type) {
    switch (type) {
    case D3DTS_VIEW:
        return 0;
    case D3DTS_PROJECTION:
        return 1;
    case D3DTS_WORLD:
        return 2;
    default:
        if (type >= D3DTS_TEXTURE0 && type <= D3DTS_TEXTURE7)
            return 3 + int(type - D3DTS_TEXTURE0);
        return -1;
    }
}

uint32_t round_up(uint32_t a, uint32_t b) { return b * (((a - 1) | 31) / b + 1); }

dev::Api* d3d_p() { return system_object().get(); }

void set_direct3d_create(Direct3DCreate create) { create_function() = std::move(create); }

std::shared_ptr<dev::Api> Direct3DCreate9(UINT sdk_version) {
    return create_function() ? create_function()(sdk_version) : nullptr;
}

bool check_device_format(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format, DWORD usage,
                         D3DRESOURCETYPE resource_type, D3DFORMAT format) {
    dev::Api* api = d3d_p();
    return api && api->CheckDeviceFormat(adapter, type, adapter_format, usage, resource_type,
                                         format) == D3D_OK;
}

bool check_device_format(UINT adapter, DeviceKind kind, D3DFORMAT adapter_format, DWORD usage,
                         D3DRESOURCETYPE resource_type, D3DFORMAT format) {
    return check_device_format(adapter, device_type(kind), adapter_format, usage, resource_type,
                               format);
}

// Used by init and exit (caps.cpp).
void set_system_object(std::shared_ptr<dev::Api> object) { system_object() = std::move(object); }

}  // namespace kolta::g::d3d
