#pragma once
// The Direct3D layer's common pieces: its log, the format tables, the device kinds and
// the process-wide system object made by init.
#include <functional>
#include <memory>

#include "d3d/d3d9_types.h"
#include "d3d/device_api.h"

namespace kolta {
class LogChannel;
}

namespace kolta::g::d3d {

// The four ways of running a device on an adapter.
enum DeviceKind : int32_t {
    REF = 0,
    HAL_SOFTWARE_VP = 1,
    HAL_MIXED_VP = 2,
    HAL_HARDWARE_VP = 3,
};

// The layer's log channel, writing "d3d.log" beside the executable (truncated when the
// process first writes to it). The "d3d_texture" and "d3d_texture_err" channels write
// "d3d_texture.log" and "d3d_texture_errs.log"; nothing in this layer uses them.
LogChannel& log_channel();
LogChannel& texture_log_channel();
LogChannel& texture_error_log_channel();

// printf-style; one entry of at most 1023 characters, "too long message" otherwise.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The Direct3D 9 name of a format; unknown values give their decimal digits, written
// into one buffer shared by all callers (use the text at once).
const char* format_name(D3DFORMAT format);
// Bytes per pixel (block-compressed formats count one); throws for other formats.
int n_bytes(D3DFORMAT format);
// The raster library's pixel-format code of a format, 0 when it has none.
int32_t pel_fmt_type(D3DFORMAT format);
D3DDEVTYPE device_type(DeviceKind kind);
// Slot of a transform in the device's cache: view 0, projection 1, world 2, texture
// 0-7 at 3-10; -1 for any other.
int transform_slot(D3DTRANSFORMSTATETYPE type);
// b * (((a - 1) | 31) / b + 1) in unsigned 32-bit arithmetic.
uint32_t round_up(uint32_t a, uint32_t b);

// The system object that init made (null before init and after exit).
dev::Api* d3d_p();

// How init makes the system object: by default a software device's; tests and other
// back ends install their own. A factory that answers null makes init fail.
using Direct3DCreate = std::function<std::shared_ptr<dev::Api>(UINT sdk_version)>;
void set_direct3d_create(Direct3DCreate create);
std::shared_ptr<dev::Api> Direct3DCreate9(UINT sdk_version);

bool check_device_format(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format, DWORD usage,
                         D3DRESOURCETYPE resource_type, D3DFORMAT format);
bool check_device_format(UINT adapter, DeviceKind kind, D3DFORMAT adapter_format, DWORD usage,
                         D3DRESOURCETYPE resource_type, D3DFORMAT format);

}  // namespace kolta::g::d3d
