#pragma once
// The JPEG-2000 decoder library, opened the first time a JPEG-2000 picture is read, not by
// the loader at every start. Its functions are called as kolta::openjp2::<name>
// (platform/system_library.h). Without the library no codec is made and no JPEG-2000
// picture decodes.
#include <openjpeg.h>

#include <cstring>

#include "platform/system_library.h"

namespace kolta::openjp2 {

#define KOLTA_OPENJP2_FUNCTIONS(X)                                                                         \
    X(create_decompress, opj_create_decompress, [](auto...) { return static_cast<opj_codec_t*>(nullptr); }) \
    X(destroy_codec, opj_destroy_codec, [](auto...) {})                                                    \
    X(set_info_handler, opj_set_info_handler, [](auto...) { return OPJ_BOOL(OPJ_FALSE); })                 \
    X(set_warning_handler, opj_set_warning_handler, [](auto...) { return OPJ_BOOL(OPJ_FALSE); })           \
    X(set_error_handler, opj_set_error_handler, [](auto...) { return OPJ_BOOL(OPJ_FALSE); })               \
    X(set_default_decoder_parameters, opj_set_default_decoder_parameters,                                  \
      [](opj_dparameters_t* parameters) { std::memset(parameters, 0, sizeof *parameters); })               \
    X(setup_decoder, opj_setup_decoder, [](auto...) { return OPJ_BOOL(OPJ_FALSE); })                       \
    X(stream_default_create, opj_stream_default_create, [](auto...) { return static_cast<opj_stream_t*>(nullptr); }) \
    X(stream_destroy, opj_stream_destroy, [](auto...) {})                                                  \
    X(stream_set_user_data, opj_stream_set_user_data, [](auto...) {})                                      \
    X(stream_set_user_data_length, opj_stream_set_user_data_length, [](auto...) {})                        \
    X(stream_set_read_function, opj_stream_set_read_function, [](auto...) {})                              \
    X(stream_set_skip_function, opj_stream_set_skip_function, [](auto...) {})                              \
    X(stream_set_seek_function, opj_stream_set_seek_function, [](auto...) {})                              \
    X(read_header, opj_read_header, [](auto...) { return OPJ_BOOL(OPJ_FALSE); })                           \
    X(decode, opj_decode, [](auto...) { return OPJ_BOOL(OPJ_FALSE); })                                     \
    X(end_decompress, opj_end_decompress, [](auto...) { return OPJ_BOOL(OPJ_FALSE); })                     \
    X(image_destroy, opj_image_destroy, [](auto...) {})

KOLTA_LIBRARY_FUNCTIONS(KOLTA_OPENJP2_FUNCTIONS)

}  // namespace kolta::openjp2
