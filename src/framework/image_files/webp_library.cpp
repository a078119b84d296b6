// The WebP decoder library's entry points the program calls, each passed on to the
// library's own. The library is opened the first time a WebP picture is read, not by the
// loader at every start. Without the library no decoder configuration is made and no
// WebP picture decodes.
#include <webp/decode.h>

#include "kolta/log_channels.h"
#include "platform/system_library.h"

namespace {

constexpr const char* kWebpLibraryFile = "libwebp.so.7";

struct WebpEntries {
    decltype(&::WebPInitDecoderConfigInternal) init_decoder_config = nullptr;
    decltype(&::WebPGetFeaturesInternal) get_features = nullptr;
    decltype(&::WebPDecode) decode = nullptr;
    decltype(&::WebPFreeDecBuffer) free_dec_buffer = nullptr;
};

// Every entry, or null: a library that lacks one is not used at all.
const WebpEntries* webp_entries() {
    return platform::library_entries<WebpEntries>(
        kWebpLibraryFile,
        [](const platform::SystemLibrary& library, WebpEntries& table) {
            return library.take("WebPInitDecoderConfigInternal", table.init_decoder_config) &&
                   library.take("WebPGetFeaturesInternal", table.get_features) &&
                   library.take("WebPDecode", table.decode) && library.take("WebPFreeDecBuffer", table.free_dec_buffer);
        },
        [] {
            kolta::channels::warning().stream()
                << "Images: " << kWebpLibraryFile << " could not be opened; WebP pictures are not shown\n";
        });
}

}  // namespace

int WebPInitDecoderConfigInternal(WebPDecoderConfig* config, int version) {
    const WebpEntries* e = webp_entries();
    return e ? e->init_decoder_config(config, version) : 0;
}

VP8StatusCode WebPGetFeaturesInternal(const uint8_t* data, size_t size, WebPBitstreamFeatures* features, int version) {
    const WebpEntries* e = webp_entries();
    return e ? e->get_features(data, size, features, version) : VP8_STATUS_UNSUPPORTED_FEATURE;
}

VP8StatusCode WebPDecode(const uint8_t* data, size_t size, WebPDecoderConfig* config) {
    const WebpEntries* e = webp_entries();
    return e ? e->decode(data, size, config) : VP8_STATUS_UNSUPPORTED_FEATURE;
}

void WebPFreeDecBuffer(WebPDecBuffer* buffer) {
    if (const WebpEntries* e = webp_entries()) e->free_dec_buffer(buffer);
}
