#include "framework/image_files/jpeg_library.h"

#include <jerror.h>

#include <cstring>

#include "kolta/log_channels.h"

namespace kolta::jpeg {

namespace {

constexpr const char* kJpegLibraryFile = "libjpeg.so.62";

// The error manager's parts without the library: its messages say nothing more than the
// warning already logged.
void QuietMessage(j_common_ptr) {}
void QuietEmit(j_common_ptr, int) {}
void NoLibraryFormat(j_common_ptr, char* buffer) {
    std::snprintf(buffer, JMSG_LENGTH_MAX, "%s could not be opened", kJpegLibraryFile);
}

}  // namespace

const Entries* entries() {
    return platform::library_entries<Entries>(kJpegLibraryFile, KOLTA_LIBRARY_TAKE_ALL(KOLTA_JPEG_FUNCTIONS), [] {
        kolta::channels::warning().stream()
            << "Images: " << kJpegLibraryFile << " could not be opened; JPEG files are not read or written\n";
    });
}

jpeg_error_mgr* quiet_error_manager(jpeg_error_mgr* error) {
    std::memset(error, 0, sizeof *error);
    error->error_exit = QuietMessage;
    error->emit_message = QuietEmit;
    error->output_message = QuietMessage;
    error->format_message = NoLibraryFormat;
    error->reset_error_mgr = QuietMessage;
    return error;
}

void refuse(j_common_ptr object) {
    if (object && object->err) {
        object->err->msg_code = JERR_NOTIMPL;
        if (object->err->error_exit) object->err->error_exit(object);
    }
}

}  // namespace kolta::jpeg
