#pragma once
// The VP8 decoder library, opened the first time a VP8 video is read, not by the loader at
// every start. Its functions are called as kolta::vpx::<name> (platform/system_library.h).
// Without the library no decoder is made (VPX_CODEC_ERROR) and no frame comes out.
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include "platform/system_library.h"

namespace kolta::vpx {

#define KOLTA_VPX_FUNCTIONS(X)                                                             \
    X(vp8_dx, vpx_codec_vp8_dx, [] { return static_cast<vpx_codec_iface_t*>(nullptr); })   \
    X(dec_init_ver, vpx_codec_dec_init_ver, [](auto...) { return VPX_CODEC_ERROR; })       \
    X(decode, vpx_codec_decode, [](auto...) { return VPX_CODEC_ERROR; })                   \
    X(get_frame, vpx_codec_get_frame, [](auto...) { return static_cast<vpx_image_t*>(nullptr); }) \
    X(destroy, vpx_codec_destroy, [](auto...) { return VPX_CODEC_ERROR; })

KOLTA_LIBRARY_FUNCTIONS(KOLTA_VPX_FUNCTIONS)

}  // namespace kolta::vpx
