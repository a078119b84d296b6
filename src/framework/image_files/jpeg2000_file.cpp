#include <openjpeg.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "framework/image_files/file_source.h"
#include "framework/image_files/image_lib.h"

namespace ImageLib {
namespace {

// The decoder is linked in; "loading" it only switches JPEG-2000 reading on and off,
// as the application's start-up and shutdown do.
std::atomic<bool> codec_loaded{false};

const unsigned char kJp2Signature[] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50,
                                       0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
const unsigned char kCodestreamStart[] = {0xFF, 0x4F, 0xFF, 0x51};

struct MemoryStream {
    const std::string* bytes;
    OPJ_OFF_T position;
};

OPJ_SIZE_T StreamRead(void* buffer, OPJ_SIZE_T size, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    const auto left = static_cast<OPJ_OFF_T>(s->bytes->size()) - s->position;
    if (left <= 0) return static_cast<OPJ_SIZE_T>(-1);
    const OPJ_SIZE_T count = std::min<OPJ_SIZE_T>(size, static_cast<OPJ_SIZE_T>(left));
    std::memcpy(buffer, s->bytes->data() + s->position, count);
    s->position += static_cast<OPJ_OFF_T>(count);
    return count;
}

OPJ_OFF_T StreamSkip(OPJ_OFF_T count, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    const auto size = static_cast<OPJ_OFF_T>(s->bytes->size());
    const OPJ_OFF_T target = std::clamp<OPJ_OFF_T>(s->position + count, 0, size);
    const OPJ_OFF_T moved = target - s->position;
    s->position = target;
    return moved;
}

OPJ_BOOL StreamSeek(OPJ_OFF_T offset, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    if (offset < 0 || offset > static_cast<OPJ_OFF_T>(s->bytes->size())) return OPJ_FALSE;
    s->position = offset;
    return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

// One component's sample for image pixel (x, y) scaled to 8 bits; 0 outside it.
int Sample(const opj_image_comp_t& comp, OPJ_UINT32 x, OPJ_UINT32 y) {
    if (!comp.data || comp.dx == 0 || comp.dy == 0) return 0;
    const OPJ_UINT32 cx = x / comp.dx;
    const OPJ_UINT32 cy = y / comp.dy;
    if (cx >= comp.w || cy >= comp.h) return 0;
    long long v = comp.data[static_cast<std::size_t>(cy) * comp.w + cx];
    if (comp.sgnd && comp.prec > 0 && comp.prec < 32) v += 1LL << (comp.prec - 1);
    if (comp.prec > 8 && comp.prec < 32) v >>= comp.prec - 8;
    else if (comp.prec < 8) v <<= 8 - comp.prec;
    return static_cast<int>(std::clamp<long long>(v, 0, 255));
}

struct Decoder {
    opj_codec_t* codec = nullptr;
    opj_stream_t* stream = nullptr;
    opj_image_t* image = nullptr;
    ~Decoder() {
        if (image) opj_image_destroy(image);
        if (stream) opj_stream_destroy(stream);
        if (codec) opj_destroy_codec(codec);
    }
};

}  // namespace

void LoadJpeg2000Codec() { codec_loaded = true; }
void UnloadJpeg2000Codec() { codec_loaded = false; }
bool IsJpeg2000CodecLoaded() { return codec_loaded; }

// Reads JPEG-2000 code streams (".j2k") and JP2 files (".jp2") alike, told apart by
// their first bytes. JPEG-2000 alpha is never used: the result is opaque.
std::unique_ptr<Image> LoadJpeg2000(const std::string& path) {
    if (!codec_loaded) return nullptr;
    const auto bytes = detail::ReadWholeFile(path);
    if (!bytes) return nullptr;
    OPJ_CODEC_FORMAT format;
    if (bytes->size() >= sizeof kJp2Signature &&
        std::memcmp(bytes->data(), kJp2Signature, sizeof kJp2Signature) == 0) {
        format = OPJ_CODEC_JP2;
    } else if (bytes->size() >= sizeof kCodestreamStart &&
               std::memcmp(bytes->data(), kCodestreamStart, sizeof kCodestreamStart) == 0) {
        format = OPJ_CODEC_J2K;
    } else {
        return nullptr;
    }

    MemoryStream source{&*bytes, 0};
    Decoder d;
    d.codec = opj_create_decompress(format);
    if (!d.codec) return nullptr;
    opj_set_info_handler(d.codec, Quiet, nullptr);
    opj_set_warning_handler(d.codec, Quiet, nullptr);
    opj_set_error_handler(d.codec, Quiet, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(d.codec, &parameters)) return nullptr;
    d.stream = opj_stream_default_create(OPJ_TRUE);
    if (!d.stream) return nullptr;
    opj_stream_set_user_data(d.stream, &source, nullptr);
    opj_stream_set_user_data_length(d.stream, bytes->size());
    opj_stream_set_read_function(d.stream, StreamRead);
    opj_stream_set_skip_function(d.stream, StreamSkip);
    opj_stream_set_seek_function(d.stream, StreamSeek);

    if (!opj_read_header(d.stream, d.codec, &d.image) || !d.image) return nullptr;
    const std::int64_t width = static_cast<std::int64_t>(d.image->x1) - d.image->x0;
    const std::int64_t height = static_cast<std::int64_t>(d.image->y1) - d.image->y0;
    if (!IsAcceptableSize(width, height) || d.image->numcomps == 0) return nullptr;
    if (!opj_decode(d.codec, d.stream, d.image) || !opj_end_decompress(d.codec, d.stream)) {
        return nullptr;
    }

    auto image = std::make_unique<Image>(static_cast<int>(width), static_cast<int>(height));
    const opj_image_comp_t* comps = d.image->comps;
    const bool colour = d.image->numcomps >= 3;
    for (int y = 0; y < image->height; ++y) {
        std::uint32_t* row = image->Row(y);
        for (int x = 0; x < image->width; ++x) {
            const auto ux = static_cast<OPJ_UINT32>(x);
            const auto uy = static_cast<OPJ_UINT32>(y);
            const int r = Sample(comps[0], ux, uy);
            const int g = colour ? Sample(comps[1], ux, uy) : r;
            const int b = colour ? Sample(comps[2], ux, uy) : r;
            row[x] = 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
        }
    }
    return image;
}

}  // namespace ImageLib
