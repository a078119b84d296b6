#pragma once
// The JPEG library, opened the first time a JPEG file is read or written, not by the
// loader at every start. Its functions are called as kolta::jpeg::<name>
// (platform/system_library.h). Without the library each call takes the error manager's
// exit as the library would for a file it cannot handle, so the caller's longjmp recovery
// refuses the file: no picture is read and none is written. The error manager handed out
// then never ends the game: its exit returns, and each call after it fails in turn.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "platform/system_library.h"

namespace kolta::jpeg {

// Without the library: the error manager, quiet and with an exit that returns.
jpeg_error_mgr* quiet_error_manager(jpeg_error_mgr* error);
// Takes the error manager's exit for an object the missing library cannot work on.
void refuse(j_common_ptr object);
inline void refuse(j_decompress_ptr object) { refuse(reinterpret_cast<j_common_ptr>(object)); }
inline void refuse(j_compress_ptr object) { refuse(reinterpret_cast<j_common_ptr>(object)); }

#define KOLTA_JPEG_FUNCTIONS(X)                                                                                       \
    X(std_error, jpeg_std_error, quiet_error_manager)                                                                 \
    X(create_decompress, jpeg_CreateDecompress, [](j_decompress_ptr object, auto...) { refuse(object); })             \
    X(destroy_decompress, jpeg_destroy_decompress, [](auto...) {})                                                    \
    X(mem_src, jpeg_mem_src, [](j_decompress_ptr object, auto...) { refuse(object); })                                \
    X(read_header, jpeg_read_header, [](j_decompress_ptr object, auto...) { refuse(object); return JPEG_SUSPENDED; }) \
    X(start_decompress, jpeg_start_decompress, [](j_decompress_ptr object) { refuse(object); return boolean(FALSE); }) \
    X(read_scanlines, jpeg_read_scanlines, [](j_decompress_ptr object, auto...) { refuse(object); return JDIMENSION(0); }) \
    X(finish_decompress, jpeg_finish_decompress, [](j_decompress_ptr object) { refuse(object); return boolean(FALSE); }) \
    X(create_compress, jpeg_CreateCompress, [](j_compress_ptr object, auto...) { refuse(object); })                   \
    X(destroy_compress, jpeg_destroy_compress, [](auto...) {})                                                        \
    X(set_defaults, jpeg_set_defaults, [](j_compress_ptr object) { refuse(object); })                                 \
    X(set_quality, jpeg_set_quality, [](j_compress_ptr object, auto...) { refuse(object); })                          \
    X(stdio_dest, jpeg_stdio_dest, [](j_compress_ptr object, auto...) { refuse(object); })                            \
    X(start_compress, jpeg_start_compress, [](j_compress_ptr object, auto...) { refuse(object); })                    \
    X(write_scanlines, jpeg_write_scanlines, [](j_compress_ptr object, auto...) { refuse(object); return JDIMENSION(0); }) \
    X(finish_compress, jpeg_finish_compress, [](j_compress_ptr object) { refuse(object); })

KOLTA_LIBRARY_FUNCTIONS(KOLTA_JPEG_FUNCTIONS)

}  // namespace kolta::jpeg
