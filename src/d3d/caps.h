#pragma once
// The capability database: every adapter examined once at start-up, with its display
// modes and, per way of running a device on it, the device capabilities and each
// usable back-buffer format with its depth formats, multisampling types and texture
// format substitutions. init builds it, exit frees it; device-mode selection searches
// it and the device points into it.
#include <map>
#include <memory>
#include <vector>

#include "d3d/d3d.h"

namespace kolta::g::d3d {

struct AdapterMode {
    UINT width = 0;
    UINT height = 0;
    UINT refresh_rate = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
};

class BackBufferCaps {
public:
    // Substitution maps by (resource type, usage).
    enum Map { texture, texture_rt, texture_ds, cube, cube_rt, cube_ds, volume, map_count };

    void examine(dev::Api& api, UINT adapter, DeviceKind kind, D3DFORMAT format);
    // Fills the seven substitution maps with the first supported candidate per format.
    void update_pel_equs();
    // The substitute of format for a texture of usage; 0 when none fits (always for
    // dynamic usage). A format without an entry is entered with 0.
    D3DFORMAT pel_equ(D3DFORMAT format, DWORD usage);

    D3DFORMAT format = D3DFMT_UNKNOWN;
    std::vector<D3DMULTISAMPLE_TYPE> multisample_types;
    std::vector<D3DFORMAT> depth_formats;
    std::map<D3DFORMAT, D3DFORMAT> pel_equs[map_count];
    UINT adapter = 0;
    DeviceKind kind = REF;
};

class DeviceCaps {
public:
    void examine(dev::Api& api, UINT adapter, DeviceKind kind);
    // The back-buffer record of format, null when the format is not usable.
    BackBufferCaps* back_buffer(D3DFORMAT format) const;

    DeviceKind kind = REF;
    D3DCAPS9 caps;
    std::vector<std::shared_ptr<BackBufferCaps>> back_buffers;
};

class AdapterCaps {
public:
    void examine(dev::Api& api, UINT adapter);
    DeviceCaps* device(DeviceKind kind) const;

    UINT ordinal = 0;
    D3DADAPTER_IDENTIFIER9 identifier;
    std::vector<std::shared_ptr<AdapterMode>> modes;
    // Most capable first: HAL_MIXED_VP, HAL_HARDWARE_VP, HAL_SOFTWARE_VP, REF (as listed).
    std::vector<std::shared_ptr<DeviceCaps>> devices;
    UINT display_width = 0;
    UINT display_height = 0;
    UINT display_refresh_rate = 0;
    D3DFORMAT display_format = D3DFMT_UNKNOWN;
};

// Makes the system object and examines every adapter; runs exit first when already
// initialised. Throws when the system object cannot be made or no adapter exists.
void init();
// Frees the database and the system object.
void exit();

// The examined adapters, the most recently examined first.
const std::vector<std::unique_ptr<AdapterCaps>>& adapters();
AdapterCaps* find_adapter(UINT ordinal);

}  // namespace kolta::g::d3d
