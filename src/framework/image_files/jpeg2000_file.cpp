#include "framework/image_files/openjp2_library.h"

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

// One component's sample at reference-grid point (x, y), scaled to 8 bits; the nearest
// sample of a component coarser than the grid.
int Sample(const opj_image_comp_t& comp, std::int64_t x, std::int64_t y) {
    if (!comp.data || comp.dx == 0 || comp.dy == 0 || comp.w == 0 || comp.h == 0) return 0;
    const std::int64_t cx = std::clamp<std::int64_t>(x / comp.dx - comp.x0, 0, comp.w - 1);
    const std::int64_t cy = std::clamp<std::int64_t>(y / comp.dy - comp.y0, 0, comp.h - 1);
    long long v = comp.data[cy * comp.w + cx];
    if (comp.sgnd && comp.prec > 0 && comp.prec < 32) v += 1LL << (comp.prec - 1);
    if (comp.prec > 8 && comp.prec < 32) v >>= comp.prec - 8;
    else if (comp.prec < 8) v <<= 8 - comp.prec;
    return static_cast<int>(std::clamp<long long>(v, 0, 255));
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// The grid the pixels lie on: that of the finest component shown. Components all at half
// resolution give a picture of their own size, not of the reference grid's.
struct PixelGrid {
    std::int64_t step_x = 1, step_y = 1;
    std::int64_t first_x = 0, first_y = 0;
    std::int64_t width = 0, height = 0;
};

PixelGrid GridOf(const opj_image_t& image, OPJ_UINT32 shown) {
    PixelGrid grid;
    grid.step_x = image.comps[0].dx;
    grid.step_y = image.comps[0].dy;
    for (OPJ_UINT32 c = 1; c < shown; ++c) {
        grid.step_x = std::min<std::int64_t>(grid.step_x, image.comps[c].dx);
        grid.step_y = std::min<std::int64_t>(grid.step_y, image.comps[c].dy);
    }
    if (grid.step_x <= 0 || grid.step_y <= 0) return PixelGrid{};
    grid.first_x = CeilDiv(image.x0, grid.step_x);
    grid.first_y = CeilDiv(image.y0, grid.step_y);
    grid.width = CeilDiv(image.x1, grid.step_x) - grid.first_x;
    grid.height = CeilDiv(image.y1, grid.step_y) - grid.first_y;
    return grid;
}

// Three components in luma and chroma: declared so, or, where the stream says nothing,
// chroma at a coarser grid than luma (a raw code stream carries no colour space, and RGB
// is never stored with its green and blue at half resolution).
bool IsLumaChroma(const opj_image_t& image) {
    if (image.numcomps < 3) return false;
    if (image.color_space == OPJ_CLRSPC_SYCC) return true;
    if (image.color_space != OPJ_CLRSPC_UNSPECIFIED && image.color_space != OPJ_CLRSPC_UNKNOWN) return false;
    const opj_image_comp_t* c = image.comps;
    auto coarser = [&](const opj_image_comp_t& chroma) { return chroma.dx > c[0].dx || chroma.dy > c[0].dy; };
    return coarser(c[1]) || coarser(c[2]);
}

std::uint32_t Opaque(int r, int g, int b) {
    return 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

int Channel(double v) { return static_cast<int>(std::clamp(v + 0.5, 0.0, 255.0)); }

// Full-range luma and chroma, chroma centred on 128.
std::uint32_t FromLumaChroma(int y, int cb, int cr) {
    const double u = cb - 128.0;
    const double v = cr - 128.0;
    return Opaque(Channel(y + 1.402 * v), Channel(y - 0.344136 * u - 0.714136 * v), Channel(y + 1.772 * u));
}

struct Decoder {
    opj_codec_t* codec = nullptr;
    opj_stream_t* stream = nullptr;
    opj_image_t* image = nullptr;
    ~Decoder() {
        if (image) kolta::openjp2::image_destroy(image);
        if (stream) kolta::openjp2::stream_destroy(stream);
        if (codec) kolta::openjp2::destroy_codec(codec);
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
    d.codec = kolta::openjp2::create_decompress(format);
    if (!d.codec) return nullptr;
    kolta::openjp2::set_info_handler(d.codec, Quiet, nullptr);
    kolta::openjp2::set_warning_handler(d.codec, Quiet, nullptr);
    kolta::openjp2::set_error_handler(d.codec, Quiet, nullptr);
    opj_dparameters_t parameters;
    kolta::openjp2::set_default_decoder_parameters(&parameters);
    if (!kolta::openjp2::setup_decoder(d.codec, &parameters)) return nullptr;
    d.stream = kolta::openjp2::stream_default_create(OPJ_TRUE);
    if (!d.stream) return nullptr;
    kolta::openjp2::stream_set_user_data(d.stream, &source, nullptr);
    kolta::openjp2::stream_set_user_data_length(d.stream, bytes->size());
    kolta::openjp2::stream_set_read_function(d.stream, StreamRead);
    kolta::openjp2::stream_set_skip_function(d.stream, StreamSkip);
    kolta::openjp2::stream_set_seek_function(d.stream, StreamSeek);

    if (!kolta::openjp2::read_header(d.stream, d.codec, &d.image) || !d.image) return nullptr;
    const std::int64_t grid_width = static_cast<std::int64_t>(d.image->x1) - d.image->x0;
    const std::int64_t grid_height = static_cast<std::int64_t>(d.image->y1) - d.image->y0;
    if (!IsAcceptableSize(grid_width, grid_height) || d.image->numcomps == 0) return nullptr;
    if (!kolta::openjp2::decode(d.codec, d.stream, d.image) || !kolta::openjp2::end_decompress(d.codec, d.stream)) {
        return nullptr;
    }

    const opj_image_t& decoded = *d.image;
    const bool colour = decoded.numcomps >= 3;
    const PixelGrid grid = GridOf(decoded, colour ? 3 : 1);
    if (!IsAcceptableSize(grid.width, grid.height)) return nullptr;
    const bool luma_chroma = IsLumaChroma(decoded);
    const opj_image_comp_t* comps = decoded.comps;
    auto image = std::make_unique<Image>(static_cast<int>(grid.width), static_cast<int>(grid.height));
    for (int y = 0; y < image->height; ++y) {
        std::uint32_t* row = image->Row(y);
        const std::int64_t gy = (grid.first_y + y) * grid.step_y;
        for (int x = 0; x < image->width; ++x) {
            const std::int64_t gx = (grid.first_x + x) * grid.step_x;
            const int a = Sample(comps[0], gx, gy);
            if (!colour) {
                row[x] = Opaque(a, a, a);
                continue;
            }
            const int b = Sample(comps[1], gx, gy);
            const int c = Sample(comps[2], gx, gy);
            row[x] = luma_chroma ? FromLumaChroma(a, b, c) : Opaque(a, b, c);
        }
    }
    return image;
}

}  // namespace ImageLib
