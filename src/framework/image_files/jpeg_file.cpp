#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstring>

#include "framework/image_files/file_source.h"
#include "framework/image_files/image_lib.h"

namespace ImageLib {
namespace {

constexpr std::size_t kSourceBufferSize = 4096;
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

// A source manager over the file's bytes, handing them to libjpeg in 4,096-byte pieces.
struct JpegPakSource {
    jpeg_source_mgr manager;
    const std::string* bytes;
    std::size_t position;
    bool start_of_file;
    JOCTET* buffer;
};

extern "C" void SourceInit(j_decompress_ptr cinfo) {
    reinterpret_cast<JpegPakSource*>(cinfo->src)->start_of_file = true;
}

extern "C" boolean SourceFill(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<JpegPakSource*>(cinfo->src);
    const std::size_t left = source->bytes->size() - source->position;
    std::size_t count = std::min(left, kSourceBufferSize);
    if (count == 0) {
        if (source->start_of_file) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        count = 2;
    } else {
        std::memcpy(source->buffer, source->bytes->data() + source->position, count);
        source->position += count;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    source->start_of_file = false;
    return TRUE;
}

extern "C" void SourceSkip(j_decompress_ptr cinfo, long count) {
    auto* source = reinterpret_cast<JpegPakSource*>(cinfo->src);
    if (count <= 0) return;
    while (count > static_cast<long>(source->manager.bytes_in_buffer)) {
        count -= static_cast<long>(source->manager.bytes_in_buffer);
        SourceFill(cinfo);
    }
    source->manager.next_input_byte += count;
    source->manager.bytes_in_buffer -= static_cast<std::size_t>(count);
}

extern "C" void SourceTerm(j_decompress_ptr) {}

void UsePakSource(j_decompress_ptr cinfo, const std::string& bytes) {
    auto* source = static_cast<JpegPakSource*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JpegPakSource)));
    source->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kSourceBufferSize));
    source->bytes = &bytes;
    source->position = 0;
    source->start_of_file = true;
    source->manager.init_source = SourceInit;
    source->manager.fill_input_buffer = SourceFill;
    source->manager.skip_input_data = SourceSkip;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = SourceTerm;
    source->manager.bytes_in_buffer = 0;
    source->manager.next_input_byte = nullptr;
    cinfo->src = &source->manager;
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
    jpeg_create_decompress(&d.cinfo);
    d.progress.progress_monitor = JpegProgress;
    d.cinfo.progress = &d.progress;
    UsePakSource(&d.cinfo, *d.bytes);
    jpeg_read_header(&d.cinfo, TRUE);
    // Four-component files (CMYK, YCCK) have no conversion to RGB here: refused.
    if (d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK) return false;
    if (!IsAcceptableSize(d.cinfo.image_width, d.cinfo.image_height)) return false;
    jpeg_start_decompress(&d.cinfo);
    const int components = d.cinfo.output_components;
    if (components != 1 && components != 3) return false;
    if (!IsAcceptableSize(d.cinfo.output_width, d.cinfo.output_height)) return false;

    JSAMPARRAY row = (*d.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.cinfo),
                                                  JPOOL_IMAGE,
                                                  d.cinfo.output_width * components, 1);
    d.image = std::make_unique<Image>(static_cast<int>(d.cinfo.output_width),
                                      static_cast<int>(d.cinfo.output_height));
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        const int y = static_cast<int>(d.cinfo.output_scanline);
        if (jpeg_read_scanlines(&d.cinfo, row, 1) != 1) return false;
        std::uint32_t* target = d.image->Row(y);
        const JSAMPLE* sample = row[0];
        for (JDIMENSION x = 0; x < d.cinfo.output_width; ++x) {
            if (components == 1) {
                target[x] = 0xFF000000u + *sample++ * 0x010101u;
            } else {
                target[x] = 0xFF000000u | (sample[0] << 16) | (sample[1] << 8) | sample[2];
                sample += 3;
            }
        }
    }
    jpeg_finish_decompress(&d.cinfo);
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
    jpeg_create_compress(&e.cinfo);
    e.cinfo.image_width = static_cast<JDIMENSION>(e.image->width);
    e.cinfo.image_height = static_cast<JDIMENSION>(e.image->height);
    e.cinfo.input_components = 3;
    e.cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e.cinfo);
    jpeg_set_quality(&e.cinfo, e.quality, TRUE);
    jpeg_stdio_dest(&e.cinfo, e.file);
    jpeg_start_compress(&e.cinfo, TRUE);
    e.row.resize(static_cast<std::size_t>(e.image->width) * 3);
    for (int y = 0; y < e.image->height; ++y) {
        const std::uint32_t* source = e.image->Row(y);
        for (int x = 0; x < e.image->width; ++x) {
            e.row[x * 3] = static_cast<JSAMPLE>(source[x] >> 16);
            e.row[x * 3 + 1] = static_cast<JSAMPLE>(source[x] >> 8);
            e.row[x * 3 + 2] = static_cast<JSAMPLE>(source[x]);
        }
        JSAMPROW rows[1] = {e.row.data()};
        jpeg_write_scanlines(&e.cinfo, rows, 1);
    }
    jpeg_finish_compress(&e.cinfo);
    return true;
}

}  // namespace

std::unique_ptr<Image> LoadJpeg(const std::string& path) {
    const auto bytes = detail::ReadWholeFile(path);
    if (!bytes) return nullptr;
    auto d = std::make_unique<JpegDecode>();
    d->bytes = &*bytes;
    d->cinfo.err = jpeg_std_error(&d->error.manager);
    d->error.manager.error_exit = JpegErrorExit;
    const bool ok = DecodeJpeg(*d);
    jpeg_destroy_decompress(&d->cinfo);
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
    e->cinfo.err = jpeg_std_error(&e->error.manager);
    e->error.manager.error_exit = JpegErrorExit;
    const bool ok = EncodeJpeg(*e);
    jpeg_destroy_compress(&e->cinfo);
    const bool closed = std::fclose(e->file) == 0;
    return ok && closed;
}

}  // namespace ImageLib
