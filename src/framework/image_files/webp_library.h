#pragma once
// The WebP decoder library, opened the first time a WebP picture is read, not by the
// loader at every start. Its functions are called as kolta::webp::<name>
// (platform/system_library.h). Without the library no decoder configuration is made and
// no WebP picture decodes.
#include <webp/decode.h>

#include "platform/system_library.h"

namespace kolta::webp {

#define KOLTA_WEBP_FUNCTIONS(X)                                                                           \
    X(init_decoder_config, WebPInitDecoderConfigInternal, [](auto...) { return 0; })                      \
    X(get_features, WebPGetFeaturesInternal, [](auto...) { return VP8_STATUS_UNSUPPORTED_FEATURE; })      \
    X(decode, WebPDecode, [](auto...) { return VP8_STATUS_UNSUPPORTED_FEATURE; })                         \
    X(free_dec_buffer, WebPFreeDecBuffer, [](auto...) {})

KOLTA_LIBRARY_FUNCTIONS(KOLTA_WEBP_FUNCTIONS)

}  // namespace kolta::webp
