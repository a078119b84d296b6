#include "framework/image_files/jpeg_library.h"

#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "framework/image_files/file_source.h"
#include "framework/image_files/image_lib.h"

namespace ImageLib {
namespace {

// A progressive file may hold any number of scans; past this many it is damaged or
// hostile, and decoding it would take unbounded time.
constexpr int kMaxScans = 500;

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

extern "C" void JpegErrorExit(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(error->jump, 1);
}

extern "C" void JpegProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
        ERREXIT1(cinfo, JERR_BAD_SCAN_SCRIPT, kMaxScans);
    }
}

// State shared with the setjmp frame lives outside it (see the PNG reader).
struct JpegDecode {
    jpeg_decompress_struct cinfo;
    JpegError error;
    jpeg_progress_mgr progress;
    const std::string* bytes = nullptr;
    std::unique_ptr<Image> image;
};

bool DecodeJpeg(JpegDecode& d) {
    if (setjmp(d.error.jump)) return false;
    kolta::jpeg::create_decompress(&d.cinfo, JPEG_LIB_VERSION, sizeof(struct jpeg_decompress_struct));
    d.progress.progress_monitor = JpegProgress;
    d.cinfo.progress = &d.progress;
    // The whole file is in memory: the library reads it in place. An empty file fails
    // here; a cut-off one decodes with the missing end filled in.
    kolta::jpeg::mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(d.bytes->data()),
                 static_cast<unsigned long>(d.bytes->size()));
    kolta::jpeg::read_header(&d.cinfo, TRUE);
    // Four-component files (CMYK, YCCK) have no conversion to RGB here: refused.
    if (d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK) return false;
    if (!IsAcceptableSize(d.cinfo.image_width, d.cinfo.image_height)) return false;
    if (d.cinfo.num_components != 1 && d.cinfo.num_components != 3) return false;
    // Colour and grey files alike come out as opaque B, G, R, A bytes: the memory image
    // of an 0xAARRGGBB word, written by the library straight into the image's rows.
    d.cinfo.out_color_space = JCS_EXT_BGRA;
    kolta::jpeg::start_decompress(&d.cinfo);
    if (d.cinfo.output_components != 4) return false;
    if (!IsAcceptableSize(d.cinfo.output_width, d.cinfo.output_height)) return false;

    d.image = std::make_unique<Image>(static_cast<int>(d.cinfo.output_width),
                                      static_cast<int>(d.cinfo.output_height));
    JSAMPROW rows[8];
    const int batch = std::min(d.cinfo.rec_outbuf_height, 8);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        const int y = static_cast<int>(d.cinfo.output_scanline);
        const int count = std::min(batch, d.image->height - y);
        for (int i = 0; i < count; ++i) rows[i] = reinterpret_cast<JSAMPROW>(d.image->Row(y + i));
        if (kolta::jpeg::read_scanlines(&d.cinfo, rows, static_cast<JDIMENSION>(count)) == 0) return false;
    }
    kolta::jpeg::finish_decompress(&d.cinfo);
    return true;
}

struct JpegEncode {
    jpeg_compress_struct cinfo;
    JpegError error;
    std::FILE* file = nullptr;
    const Image* image = nullptr;
    int quality = 0;
    std::vector<JSAMPLE> row;
};

bool EncodeJpeg(JpegEncode& e) {
    if (setjmp(e.error.jump)) return false;
    kolta::jpeg::create_compress(&e.cinfo, JPEG_LIB_VERSION, sizeof(struct jpeg_compress_struct));
    e.cinfo.image_width = static_cast<JDIMENSION>(e.image->width);
    e.cinfo.image_height = static_cast<JDIMENSION>(e.image->height);
    e.cinfo.input_components = 3;
    e.cinfo.in_color_space = JCS_RGB;
    kolta::jpeg::set_defaults(&e.cinfo);
    kolta::jpeg::set_quality(&e.cinfo, e.quality, TRUE);
    kolta::jpeg::stdio_dest(&e.cinfo, e.file);
    kolta::jpeg::start_compress(&e.cinfo, TRUE);
    e.row.resize(static_cast<std::size_t>(e.image->width) * 3);
    for (int y = 0; y < e.image->height; ++y) {
        const std::uint32_t* source = e.image->Row(y);
        for (int x = 0; x < e.image->width; ++x) {
            e.row[x * 3] = static_cast<JSAMPLE>(source[x] >> 16);
            e.row[x * 3 + 1] = static_cast<JSAMPLE>(source[x] >> 8);
            e.row[x * 3 + 2] = static_cast<JSAMPLE>(source[x]);
        }
        JSAMPROW rows[1] = {e.row.data()};
        kolta::jpeg::write_scanlines(&e.cinfo, rows, 1);
    }
    kolta::jpeg::finish_compress(&e.cinfo);
    return true;
}

}  // namespace

std::unique_ptr<Image> LoadJpeg(const std::string& path) {
    const auto bytes = detail::ReadWholeFile(path);
    if (!bytes) return nullptr;
    auto d = std::make_unique<JpegDecode>();
    d->bytes = &*bytes;
    d->cinfo.err = kolta::jpeg::std_error(&d->error.manager);
    d->error.manager.error_exit = JpegErrorExit;
    const bool ok = DecodeJpeg(*d);
    kolta::jpeg::destroy_decompress(&d->cinfo);
    if (!ok) return nullptr;
    return std::move(d->image);
}

bool SaveJpeg(const std::string& path, const Image& image, int quality) {
    if (image.width <= 0 || image.height <= 0) return false;
    auto e = std::make_unique<JpegEncode>();
    e->file = std::fopen(path.c_str(), "wb");
    if (!e->file) return false;
    e->image = &image;
    e->quality = quality;
    e->cinfo.err = kolta::jpeg::std_error(&e->error.manager);
    e->error.manager.error_exit = JpegErrorExit;
    const bool ok = EncodeJpeg(*e);
    kolta::jpeg::destroy_compress(&e->cinfo);
    const bool closed = std::fclose(e->file) == 0;
    return ok && closed;
}

}  // namespace ImageLib
