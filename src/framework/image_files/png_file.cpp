#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "framework/image_files/file_source.h"
#include "framework/image_files/image_lib.h"

namespace ImageLib {
namespace {

// libpng asks for the file piece by piece; each piece comes from the data file's source
// (for a pak entry, unscrambled from the mapping) straight into libpng's own buffer.
extern "C" void PngReadData(png_structp png, png_bytep target, png_size_t count) {
    auto* source = static_cast<kolta::DataFileReader*>(png_get_io_ptr(png));
    if (source->read(target, count) != count) png_error(png, "Read Error");
}

// Everything the decoding step touches lives here, outside the frame that calls
// setjmp, so nothing is left indeterminate when libpng jumps back on an error.
struct PngDecode {
    kolta::DataFileReader* source = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::unique_ptr<Image> image;
    std::vector<png_bytep> rows;
};

bool DecodePng(PngDecode& d) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_set_read_fn(d.png, d.source, PngReadData);
    png_set_user_limits(d.png, kMaxSide, kMaxSide);
    png_read_info(d.png, d.info);
    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    if (!IsAcceptableSize(width, height)) return false;

    png_set_expand(d.png);
    png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);
    png_set_expand(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_bgr(d.png);
    // 16-bit channels and interlaced files would not fit a 4-byte-per-pixel row read
    // row by row: reduce to 8 bits and let libpng run the interlace passes.
    png_set_strip_16(d.png);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != static_cast<png_size_t>(width) * 4) return false;

    d.image = std::make_unique<Image>(static_cast<int>(width), static_cast<int>(height));
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        d.rows[y] = reinterpret_cast<png_bytep>(d.image->Row(static_cast<int>(y)));
    }
    png_read_image(d.png, d.rows.data());
    png_read_end(d.png, nullptr);
    return true;
}

struct PngWrite {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    const Image* image = nullptr;
};

bool EncodePng(PngWrite& w) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, w.file);
    png_color_8 significant{};
    significant.red = 8;
    significant.green = 8;
    significant.blue = 8;
    significant.gray = 0;
    significant.alpha = 8;
    png_set_sBIT(w.png, w.info, &significant);
    png_set_bgr(w.png);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(w.image->width),
                 static_cast<png_uint_32>(w.image->height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y = 0; y < w.image->height; ++y) {
        png_write_row(w.png, reinterpret_cast<png_const_bytep>(w.image->Row(y)));
    }
    png_write_end(w.png, w.info);
    return true;
}

}  // namespace

std::unique_ptr<Image> LoadPng(const std::string& path) {
    const auto file = detail::OpenFile(path);
    if (!file) return nullptr;
    PngDecode d;
    d.source = file.get();
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!d.png) return nullptr;
    d.info = png_create_info_struct(d.png);
    const bool ok = d.info && DecodePng(d);
    png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
    if (!ok) return nullptr;
    return std::move(d.image);
}

bool SavePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    PngWrite w;
    w.image = &image;
    w.file = std::fopen(path.c_str(), "wb");
    if (!w.file) return false;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    const bool ok = w.png && w.info && EncodePng(w);
    if (w.png) png_destroy_write_struct(&w.png, w.info ? &w.info : nullptr);
    const bool closed = std::fclose(w.file) == 0;
    return ok && closed;
}

}  // namespace ImageLib
