// The VP8 decoder library's entry points the program calls, each passed on to the
// library's own. The library is opened the first time a VP8 video is read, not by the
// loader at every start. Without the library no decoder is made (VPX_CODEC_ERROR) and
// no frame comes out.
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include "kolta/log_channels.h"
#include "platform/system_library.h"

namespace {

constexpr const char* kVpxLibraryFile = "libvpx.so.7";

struct VpxEntries {
    decltype(&::vpx_codec_vp8_dx) vp8_dx = nullptr;
    decltype(&::vpx_codec_dec_init_ver) dec_init_ver = nullptr;
    decltype(&::vpx_codec_decode) decode = nullptr;
    decltype(&::vpx_codec_get_frame) get_frame = nullptr;
    decltype(&::vpx_codec_destroy) destroy = nullptr;
};

// Every entry, or null: a library that lacks one is not used at all.
const VpxEntries* vpx_entries() {
    return platform::library_entries<VpxEntries>(
        kVpxLibraryFile,
        [](const platform::SystemLibrary& library, VpxEntries& table) {
            return library.take("vpx_codec_vp8_dx", table.vp8_dx) &&
                   library.take("vpx_codec_dec_init_ver", table.dec_init_ver) &&
                   library.take("vpx_codec_decode", table.decode) &&
                   library.take("vpx_codec_get_frame", table.get_frame) &&
                   library.take("vpx_codec_destroy", table.destroy);
        },
        [] {
            kolta::channels::warning().stream()
                << "Video: " << kVpxLibraryFile << " could not be opened; VP8 videos are not shown\n";
        });
}

}  // namespace

vpx_codec_iface_t* vpx_codec_vp8_dx(void) {
    const VpxEntries* e = vpx_entries();
    return e ? e->vp8_dx() : nullptr;
}

vpx_codec_err_t vpx_codec_dec_init_ver(vpx_codec_ctx_t* context, vpx_codec_iface_t* iface, const vpx_codec_dec_cfg_t* config,
                                       vpx_codec_flags_t flags, int version) {
    const VpxEntries* e = vpx_entries();
    return e && iface ? e->dec_init_ver(context, iface, config, flags, version) : VPX_CODEC_ERROR;
}

vpx_codec_err_t vpx_codec_decode(vpx_codec_ctx_t* context, const uint8_t* data, unsigned int size, void* user, long deadline) {
    const VpxEntries* e = vpx_entries();
    return e ? e->decode(context, data, size, user, deadline) : VPX_CODEC_ERROR;
}

vpx_image_t* vpx_codec_get_frame(vpx_codec_ctx_t* context, vpx_codec_iter_t* iterator) {
    const VpxEntries* e = vpx_entries();
    return e ? e->get_frame(context, iterator) : nullptr;
}

vpx_codec_err_t vpx_codec_destroy(vpx_codec_ctx_t* context) {
    const VpxEntries* e = vpx_entries();
    return e ? e->destroy(context) : VPX_CODEC_ERROR;
}
