// Loading a 1024 x 768 JPEG and PNG from a mounted pak through the image loaders, beside
// the codec libraries decoding the same bytes from memory straight to BGRA (counter
// x_anchor: the loader's time over the library's).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>
#include <png.h>

#include "anchor.h"
#include "framework/image_files/image_lib.h"
#include "framework/paks/pak_interface.h"
#include "framework/paks/pak_writer.h"
#include "kolta/crt_rand.h"
#include "platform/named_blocks.h"
#include "platform/paths.h"

namespace {

constexpr int width = 1024, height = 768;

// A picture with smooth areas, edges and some noise, so both codecs do typical work.
std::vector<unsigned char> picture_rgb() {
    std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
    kolta::crt_srand(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgb[(std::size_t(y) * width + x) * 3];
            const int noise = kolta::crt_rand() % 24;
            p[0] = static_cast<unsigned char>((x * 255 / width + noise) & 0xFF);
            p[1] = static_cast<unsigned char>(((x / 64 + y / 64) % 2 ? 200 : 40) + noise / 2);
            p[2] = static_cast<unsigned char>((y * 255 / height) ^ (x & 0x30));
        }
    }
    return rgb;
}

std::string jpeg_bytes(const std::vector<unsigned char>& rgb) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = const_cast<JSAMPLE*>(&rgb[std::size_t(y) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

std::string png_bytes(const std::vector<unsigned char>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

struct Files {
    std::string pak;
    std::string jpeg;
    std::string png;

    Files() {
        const auto rgb = picture_rgb();
        jpeg = jpeg_bytes(rgb);
        png = png_bytes(rgb);
        pak = platform::temp_directory() + "/image_load_bench_" +
              std::to_string(platform::current_process_id()) + ".pak";
        std::vector<Fw::PakWriterEntry> entries(2);
        entries[0].name = "images\\picture.jpg";
        entries[0].data = jpeg;
        entries[1].name = "images\\picture.png";
        entries[1].data = png;
        std::string error;
        Fw::WritePak(pak, entries, error);
    }
    ~Files() { std::filesystem::remove(pak); }
};

Files& files() {
    static Files instance;
    return instance;
}

void decode_jpeg_directly(const std::string& bytes, std::vector<std::uint32_t>& out) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&out[std::size_t(cinfo.output_scanline) * width]);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

void decode_png_directly(const std::string& bytes, std::vector<std::uint32_t>& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
    image.format = PNG_FORMAT_BGRA;
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
}

template <class Direct>
void load_against_library(benchmark::State& state, const char* name, const std::string& bytes,
                          Direct direct) {
    PakInterface paks;
    if (!paks.MountPak(files().pak) || &kolta::data_files() != &paks) {
        state.SkipWithError("the pak is not the data-file source");
        return;
    }
    bench::run_against_anchor_cpu(
        state,
        [&] {
            auto image = ImageLib::LoadImageFile(name, false);
            if (!image) state.SkipWithError("the loader failed");
            benchmark::DoNotOptimize(image.get());
        },
        // Like the loader, the direct call makes a new picture each time.
        [&] {
            std::vector<std::uint32_t> out(std::size_t(width) * height);
            direct(bytes, out);
            benchmark::DoNotOptimize(out.data());
        });
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_JpegLoad(benchmark::State& state) {
    load_against_library(state, "images/picture.jpg", files().jpeg, decode_jpeg_directly);
}
BENCHMARK(BM_JpegLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PngLoad(benchmark::State& state) {
    load_against_library(state, "images/picture.png", files().png, decode_png_directly);
}
BENCHMARK(BM_PngLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
