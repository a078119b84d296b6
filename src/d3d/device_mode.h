#pragma once
// Device-mode selection: a request for the device a caller would like, searched
// against the capability database, gives concrete settings; make_present_parameters
// turns them into the device's creation parameters.
#include "d3d/caps.h"

namespace kolta::g::d3d {

struct DeviceModeRequest {
    HWND window = nullptr;
    int32_t adapter = 0;
    int32_t width = 640;
    int32_t height = 480;
    // Row of the colour-format table (full screen only): 0 X1R5G5B5, R5G6B5, R8G8B8,
    // X8R8G8B8; 1 X8R8G8B8, R8G8B8, R5G6B5, X1R5G5B5; 2 R5G6B5, X1R5G5B5; 3 X8R8G8B8, R8G8B8.
    int32_t colour_class = 2;
    // 0: the adapter's default refresh rate; 1: the highest listed for the size.
    int32_t refresh_policy = 0;
    int32_t full_screen = 1;
    // 0 any; 1 HAL_SOFTWARE_VP, 2 HAL_MIXED_VP, 3 HAL_HARDWARE_VP only; 4 REF only.
    int32_t device_type = 0;
    int32_t back_buffer_count = 2;
    int32_t lockable = 0;
    // 1: the highest multisampling type of the back buffer; otherwise none.
    int32_t multisample = 0;
    // 0 no depth buffer; 1 or 2 the group of the depth-format table.
    int32_t depth_class = 2;
    int32_t stencil_row = 0;
    bool pure_device = false;
};

class DeviceMode {
public:
    // Fills this mode from the first device of the requested adapter that satisfies
    // the request; throws when the adapter is unknown or no device fits.
    void create(const DeviceModeRequest& request);

    bool check_device(const DeviceModeRequest& request, const AdapterCaps& adapter,
                      const DeviceCaps& device);
    D3DFORMAT find_pixel_format(const DeviceModeRequest& request, const AdapterCaps& adapter,
                                const DeviceCaps& device);
    D3DMULTISAMPLE_TYPE find_multisample_type(const DeviceModeRequest& request,
                                              const BackBufferCaps* back_buffer);
    D3DFORMAT find_depth_format(const DeviceModeRequest& request, const BackBufferCaps* back_buffer);
    static bool mode_supported(const AdapterCaps& adapter, const DeviceCaps& device, UINT width,
                               UINT height, D3DFORMAT format);

    HWND window = nullptr;
    int32_t adapter = 0;
    int32_t width = 640;
    int32_t height = 480;
    int32_t refresh_rate = 0;  // the original leaves it unset; zero here
    D3DFORMAT format = D3DFMT_R5G6B5;
    int32_t full_screen = 1;
    DeviceKind kind = HAL_SOFTWARE_VP;
    int32_t back_buffer_count = 2;
    int32_t lockable = 0;
    D3DMULTISAMPLE_TYPE multisample_type = D3DMULTISAMPLE_NONE;
    D3DFORMAT depth_format = D3DFMT_UNKNOWN;
    int32_t multithreaded = 0;
    bool pure_device = false;
};

// The creation parameters and behaviour flags of a mode; in a window the mode takes
// the adapter's desktop format and a refresh rate of 0.
void make_present_parameters(DeviceKind kind, HWND window, DeviceMode& mode,
                             D3DPRESENT_PARAMETERS& parameters, DWORD& behaviour_flags);

}  // namespace kolta::g::d3d
