// The JPEG-2000 decoder library's entry points the program calls, each passed on to the
// library's own. The library is opened the first time a JPEG-2000 picture is read, not by
// the loader at every start. Without the library no codec is made and no JPEG-2000
// picture decodes.
#include <openjpeg.h>

#include <cstring>

#include "kolta/log_channels.h"
#include "platform/system_library.h"

namespace {

constexpr const char* kOpenjp2LibraryFile = "libopenjp2.so.7";

struct Openjp2Entries {
    decltype(&::opj_create_decompress) create_decompress = nullptr;
    decltype(&::opj_destroy_codec) destroy_codec = nullptr;
    decltype(&::opj_set_info_handler) set_info_handler = nullptr;
    decltype(&::opj_set_warning_handler) set_warning_handler = nullptr;
    decltype(&::opj_set_error_handler) set_error_handler = nullptr;
    decltype(&::opj_set_default_decoder_parameters) set_default_decoder_parameters = nullptr;
    decltype(&::opj_setup_decoder) setup_decoder = nullptr;
    decltype(&::opj_stream_default_create) stream_default_create = nullptr;
    decltype(&::opj_stream_destroy) stream_destroy = nullptr;
    decltype(&::opj_stream_set_user_data) stream_set_user_data = nullptr;
    decltype(&::opj_stream_set_user_data_length) stream_set_user_data_length = nullptr;
    decltype(&::opj_stream_set_read_function) stream_set_read_function = nullptr;
    decltype(&::opj_stream_set_skip_function) stream_set_skip_function = nullptr;
    decltype(&::opj_stream_set_seek_function) stream_set_seek_function = nullptr;
    decltype(&::opj_read_header) read_header = nullptr;
    decltype(&::opj_decode) decode = nullptr;
    decltype(&::opj_end_decompress) end_decompress = nullptr;
    decltype(&::opj_image_destroy) image_destroy = nullptr;
};

// Every entry, or null: a library that lacks one is not used at all.
const Openjp2Entries* openjp2_entries() {
    return platform::library_entries<Openjp2Entries>(
        kOpenjp2LibraryFile,
        [](const platform::SystemLibrary& library, Openjp2Entries& table) {
            return library.take("opj_create_decompress", table.create_decompress) &&
                   library.take("opj_destroy_codec", table.destroy_codec) &&
                   library.take("opj_set_info_handler", table.set_info_handler) &&
                   library.take("opj_set_warning_handler", table.set_warning_handler) &&
                   library.take("opj_set_error_handler", table.set_error_handler) &&
                   library.take("opj_set_default_decoder_parameters", table.set_default_decoder_parameters) &&
                   library.take("opj_setup_decoder", table.setup_decoder) &&
                   library.take("opj_stream_default_create", table.stream_default_create) &&
                   library.take("opj_stream_destroy", table.stream_destroy) &&
                   library.take("opj_stream_set_user_data", table.stream_set_user_data) &&
                   library.take("opj_stream_set_user_data_length", table.stream_set_user_data_length) &&
                   library.take("opj_stream_set_read_function", table.stream_set_read_function) &&
                   library.take("opj_stream_set_skip_function", table.stream_set_skip_function) &&
                   library.take("opj_stream_set_seek_function", table.stream_set_seek_function) &&
                   library.take("opj_read_header", table.read_header) && library.take("opj_decode", table.decode) &&
                   library.take("opj_end_decompress", table.end_decompress) &&
                   library.take("opj_image_destroy", table.image_destroy);
        },
        [] {
            kolta::channels::warning().stream()
                << "Images: " << kOpenjp2LibraryFile << " could not be opened; JPEG-2000 pictures are not shown\n";
        });
}

}  // namespace

opj_codec_t* OPJ_CALLCONV opj_create_decompress(OPJ_CODEC_FORMAT format) {
    const Openjp2Entries* e = openjp2_entries();
    return e ? e->create_decompress(format) : nullptr;
}

void OPJ_CALLCONV opj_destroy_codec(opj_codec_t* codec) {
    if (const Openjp2Entries* e = openjp2_entries()) e->destroy_codec(codec);
}

OPJ_BOOL OPJ_CALLCONV opj_set_info_handler(opj_codec_t* codec, opj_msg_callback callback, void* user) {
    const Openjp2Entries* e = openjp2_entries();
    return e ? e->set_info_handler(codec, callback, user) : OPJ_FALSE;
}

OPJ_BOOL OPJ_CALLCONV opj_set_warning_handler(opj_codec_t* codec, opj_msg_callback callback, void* user) {
    const Openjp2Entries* e = openjp2_entries();
    return e ? e->set_warning_handler(codec, callback, user) : OPJ_FALSE;
}

OPJ_BOOL OPJ_CALLCONV opj_set_error_handler(opj_codec_t* codec, opj_msg_callback callback, void* user) {
    const Openjp2Entries* e = openjp2_entries();
    return e ? e->set_error_handler(codec, callback, user) : OPJ_FALSE;
}

void OPJ_CALLCONV opj_set_default_decoder_parameters(opj_dparameters_t* parameters) {
    if (const Openjp2Entries* e = openjp2_entries()) {
        e->set_default_decoder_parameters(parameters);
    } else {
        std::memset(parameters, 0, sizeof *parameters);
    }
}

OPJ_BOOL OPJ_CALLCONV opj_setup_decoder(opj_codec_t* codec, opj_dparameters_t* parameters) {
    const Openjp2Entries* e = openjp2_entries();
    return e ? e->setup_decoder(codec, parameters) : OPJ_FALSE;
}

opj_stream_t* OPJ_CALLCONV opj_stream_default_create(OPJ_BOOL is_input) {
    const Openjp2Entries* e = openjp2_entries();
    return e ? e->stream_default_create(is_input) : nullptr;
}

void OPJ_CALLCONV opj_stream_destroy(opj_stream_t* stream) {
    if (const Openjp2Entries* e = openjp2_entries()) e->stream_destroy(stream);
}

void OPJ_CALLCONV opj_stream_set_user_data(opj_stream_t* stream, void* data, opj_stream_free_user_data_fn free) {
    if (const Openjp2Entries* e = openjp2_entries()) e->stream_set_user_data(stream, data, free);
}

void OPJ_CALLCONV opj_stream_set_user_data_length(opj_stream_t* stream, OPJ_UINT64 length) {
    if (const Openjp2Entries* e = openjp2_entries()) e->stream_set_user_data_length(stream, length);
}

void OPJ_CALLCONV opj_stream_set_read_function(opj_stream_t* stream, opj_stream_read_fn function) {
    if (const Openjp2Entries* e = openjp2_entries()) e->stream_set_read_function(stream, function);
}

void OPJ_CALLCONV opj_stream_set_skip_function(opj_stream_t* stream, opj_stream_skip_fn function) {
    if (const Openjp2Entries* e = openjp2_entries()) e->stream_set_skip_function(stream, function);
}

void OPJ_CALLCONV opj_stream_set_seek_function(opj_stream_t* stream, opj_stream_seek_fn function) {
    if (const Openjp2Entries* e = openjp2_entries()) e->stream_set_seek_function(stream, function);
}

OPJ_BOOL OPJ_CALLCONV opj_read_header(opj_stream_t* stream, opj_codec_t* codec, opj_image_t** image) {
    const Openjp2Entries* e = openjp2_entries();
    return e ? e->read_header(stream, codec, image) : OPJ_FALSE;
}

OPJ_BOOL OPJ_CALLCONV opj_decode(opj_codec_t* codec, opj_stream_t* stream, opj_image_t* image) {
    const Openjp2Entries* e = openjp2_entries();
    return e ? e->decode(codec, stream, image) : OPJ_FALSE;
}

OPJ_BOOL OPJ_CALLCONV opj_end_decompress(opj_codec_t* codec, opj_stream_t* stream) {
    const Openjp2Entries* e = openjp2_entries();
    return e ? e->end_decompress(codec, stream) : OPJ_FALSE;
}

void OPJ_CALLCONV opj_image_destroy(opj_image_t* image) {
    if (const Openjp2Entries* e = openjp2_entries()) e->image_destroy(image);
}
