// The JPEG library's entry points the program calls, each passed on to the library's
// own. The library is opened the first time a JPEG file is read or written, not by the
// loader at every start. Without the library the error manager's exit is taken as the
// library would take it for a file it cannot handle, so the caller's longjmp recovery
// refuses the file: no picture is read and none is written.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include <cstdlib>
#include <cstring>

#include "kolta/log_channels.h"
#include "platform/system_library.h"

namespace {

constexpr const char* kJpegLibraryFile = "libjpeg.so.62";

struct JpegEntries {
    decltype(&::jpeg_std_error) std_error = nullptr;
    decltype(&::jpeg_CreateDecompress) create_decompress = nullptr;
    decltype(&::jpeg_destroy_decompress) destroy_decompress = nullptr;
    decltype(&::jpeg_mem_src) mem_src = nullptr;
    decltype(&::jpeg_read_header) read_header = nullptr;
    decltype(&::jpeg_start_decompress) start_decompress = nullptr;
    decltype(&::jpeg_read_scanlines) read_scanlines = nullptr;
    decltype(&::jpeg_finish_decompress) finish_decompress = nullptr;
    decltype(&::jpeg_CreateCompress) create_compress = nullptr;
    decltype(&::jpeg_destroy_compress) destroy_compress = nullptr;
    decltype(&::jpeg_set_defaults) set_defaults = nullptr;
    decltype(&::jpeg_set_quality) set_quality = nullptr;
    decltype(&::jpeg_stdio_dest) stdio_dest = nullptr;
    decltype(&::jpeg_start_compress) start_compress = nullptr;
    decltype(&::jpeg_write_scanlines) write_scanlines = nullptr;
    decltype(&::jpeg_finish_compress) finish_compress = nullptr;
};

// Every entry, or null: a library that lacks one is not used at all.
const JpegEntries* jpeg_entries() {
    return platform::library_entries<JpegEntries>(
        kJpegLibraryFile,
        [](const platform::SystemLibrary& library, JpegEntries& table) {
            return library.take("jpeg_std_error", table.std_error) &&
                   library.take("jpeg_CreateDecompress", table.create_decompress) &&
                   library.take("jpeg_destroy_decompress", table.destroy_decompress) &&
                   library.take("jpeg_mem_src", table.mem_src) && library.take("jpeg_read_header", table.read_header) &&
                   library.take("jpeg_start_decompress", table.start_decompress) &&
                   library.take("jpeg_read_scanlines", table.read_scanlines) &&
                   library.take("jpeg_finish_decompress", table.finish_decompress) &&
                   library.take("jpeg_CreateCompress", table.create_compress) &&
                   library.take("jpeg_destroy_compress", table.destroy_compress) &&
                   library.take("jpeg_set_defaults", table.set_defaults) &&
                   library.take("jpeg_set_quality", table.set_quality) &&
                   library.take("jpeg_stdio_dest", table.stdio_dest) &&
                   library.take("jpeg_start_compress", table.start_compress) &&
                   library.take("jpeg_write_scanlines", table.write_scanlines) &&
                   library.take("jpeg_finish_compress", table.finish_compress);
        },
        [] {
            kolta::channels::warning().stream()
                << "Images: " << kJpegLibraryFile << " could not be opened; JPEG files are not read or written\n";
        });
}

// The error manager handed out without the library: its messages say nothing more than
// the warning already logged, and its exit stops the process as the library's does.
void QuietMessage(j_common_ptr) {}
void QuietEmit(j_common_ptr, int) {}
void NoLibraryFormat(j_common_ptr, char* buffer) {
    std::snprintf(buffer, JMSG_LENGTH_MAX, "%s could not be opened", kJpegLibraryFile);
}
[[noreturn]] void NoLibraryExit(j_common_ptr) { std::exit(EXIT_FAILURE); }

// Takes the error manager's exit for an object the missing library cannot work on.
void Refuse(j_common_ptr cinfo) {
    if (cinfo->err) {
        cinfo->err->msg_code = JERR_NOTIMPL;
        cinfo->err->error_exit(cinfo);
    }
}

}  // namespace

jpeg_error_mgr* jpeg_std_error(jpeg_error_mgr* error) {
    if (const JpegEntries* e = jpeg_entries()) return e->std_error(error);
    std::memset(error, 0, sizeof *error);
    error->error_exit = NoLibraryExit;
    error->emit_message = QuietEmit;
    error->output_message = QuietMessage;
    error->format_message = NoLibraryFormat;
    error->reset_error_mgr = QuietMessage;
    return error;
}

void jpeg_CreateDecompress(j_decompress_ptr cinfo, int version, size_t size) {
    if (const JpegEntries* e = jpeg_entries()) return e->create_decompress(cinfo, version, size);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
}

void jpeg_destroy_decompress(j_decompress_ptr cinfo) {
    if (const JpegEntries* e = jpeg_entries()) e->destroy_decompress(cinfo);
}

void jpeg_mem_src(j_decompress_ptr cinfo, const unsigned char* bytes, unsigned long size) {
    if (const JpegEntries* e = jpeg_entries()) return e->mem_src(cinfo, bytes, size);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
}

int jpeg_read_header(j_decompress_ptr cinfo, boolean require_image) {
    if (const JpegEntries* e = jpeg_entries()) return e->read_header(cinfo, require_image);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
    return JPEG_SUSPENDED;
}

boolean jpeg_start_decompress(j_decompress_ptr cinfo) {
    if (const JpegEntries* e = jpeg_entries()) return e->start_decompress(cinfo);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
    return FALSE;
}

JDIMENSION jpeg_read_scanlines(j_decompress_ptr cinfo, JSAMPARRAY rows, JDIMENSION count) {
    if (const JpegEntries* e = jpeg_entries()) return e->read_scanlines(cinfo, rows, count);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
    return 0;
}

boolean jpeg_finish_decompress(j_decompress_ptr cinfo) {
    if (const JpegEntries* e = jpeg_entries()) return e->finish_decompress(cinfo);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
    return FALSE;
}

void jpeg_CreateCompress(j_compress_ptr cinfo, int version, size_t size) {
    if (const JpegEntries* e = jpeg_entries()) return e->create_compress(cinfo, version, size);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
}

void jpeg_destroy_compress(j_compress_ptr cinfo) {
    if (const JpegEntries* e = jpeg_entries()) e->destroy_compress(cinfo);
}

void jpeg_set_defaults(j_compress_ptr cinfo) {
    if (const JpegEntries* e = jpeg_entries()) return e->set_defaults(cinfo);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
}

void jpeg_set_quality(j_compress_ptr cinfo, int quality, boolean force_baseline) {
    if (const JpegEntries* e = jpeg_entries()) return e->set_quality(cinfo, quality, force_baseline);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
}

void jpeg_stdio_dest(j_compress_ptr cinfo, FILE* file) {
    if (const JpegEntries* e = jpeg_entries()) return e->stdio_dest(cinfo, file);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
}

void jpeg_start_compress(j_compress_ptr cinfo, boolean write_all_tables) {
    if (const JpegEntries* e = jpeg_entries()) return e->start_compress(cinfo, write_all_tables);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
}

JDIMENSION jpeg_write_scanlines(j_compress_ptr cinfo, JSAMPARRAY rows, JDIMENSION count) {
    if (const JpegEntries* e = jpeg_entries()) return e->write_scanlines(cinfo, rows, count);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
    return 0;
}

void jpeg_finish_compress(j_compress_ptr cinfo) {
    if (const JpegEntries* e = jpeg_entries()) return e->finish_compress(cinfo);
    Refuse(reinterpret_cast<j_common_ptr>(cinfo));
}
