// The video decoder library's entry points the program calls, each passed on to the
// library's own. The library is opened the first time a video is read, not by the loader
// at every start: it brings a 2-D drawing library and its pixel and X libraries the game
// does not otherwise load. Without the library no video decodes: its headers are refused
// (TH_EFAULT) and no decoder is made.
#include <theora/theoradec.h>

#include <cstring>

#include "kolta/log_channels.h"
#include "platform/system_library.h"

namespace {

constexpr const char* kTheoraLibraryFile = "libtheoradec.so.1";

struct TheoraEntries {
    decltype(&::th_info_init) info_init = nullptr;
    decltype(&::th_info_clear) info_clear = nullptr;
    decltype(&::th_comment_init) comment_init = nullptr;
    decltype(&::th_comment_clear) comment_clear = nullptr;
    decltype(&::th_decode_headerin) decode_headerin = nullptr;
    decltype(&::th_decode_alloc) decode_alloc = nullptr;
    decltype(&::th_setup_free) setup_free = nullptr;
    decltype(&::th_decode_packetin) decode_packetin = nullptr;
    decltype(&::th_decode_ycbcr_out) decode_ycbcr_out = nullptr;
    decltype(&::th_decode_free) decode_free = nullptr;
};

// Every entry, or null: a library that lacks one is not used at all.
const TheoraEntries* theora_entries() {
    return platform::library_entries<TheoraEntries>(
        kTheoraLibraryFile,
        [](const platform::SystemLibrary& library, TheoraEntries& table) {
            return library.take("th_info_init", table.info_init) && library.take("th_info_clear", table.info_clear) &&
                   library.take("th_comment_init", table.comment_init) &&
                   library.take("th_comment_clear", table.comment_clear) &&
                   library.take("th_decode_headerin", table.decode_headerin) &&
                   library.take("th_decode_alloc", table.decode_alloc) &&
                   library.take("th_setup_free", table.setup_free) &&
                   library.take("th_decode_packetin", table.decode_packetin) &&
                   library.take("th_decode_ycbcr_out", table.decode_ycbcr_out) &&
                   library.take("th_decode_free", table.decode_free);
        },
        [] {
            kolta::channels::warning().stream()
                << "Video: " << kTheoraLibraryFile << " could not be opened; Theora videos are not shown\n";
        });
}

}  // namespace

void th_info_init(th_info* info) {
    if (const TheoraEntries* e = theora_entries()) {
        e->info_init(info);
    } else {
        std::memset(info, 0, sizeof *info);
    }
}

void th_info_clear(th_info* info) {
    if (const TheoraEntries* e = theora_entries()) e->info_clear(info);
}

void th_comment_init(th_comment* comment) {
    if (const TheoraEntries* e = theora_entries()) {
        e->comment_init(comment);
    } else {
        std::memset(comment, 0, sizeof *comment);
    }
}

void th_comment_clear(th_comment* comment) {
    if (const TheoraEntries* e = theora_entries()) e->comment_clear(comment);
}

int th_decode_headerin(th_info* info, th_comment* comment, th_setup_info** setup, ogg_packet* packet) {
    const TheoraEntries* e = theora_entries();
    return e ? e->decode_headerin(info, comment, setup, packet) : TH_EFAULT;
}

th_dec_ctx* th_decode_alloc(const th_info* info, const th_setup_info* setup) {
    const TheoraEntries* e = theora_entries();
    return e ? e->decode_alloc(info, setup) : nullptr;
}

void th_setup_free(th_setup_info* setup) {
    if (const TheoraEntries* e = theora_entries()) e->setup_free(setup);
}

int th_decode_packetin(th_dec_ctx* decoder, const ogg_packet* packet, ogg_int64_t* granule) {
    const TheoraEntries* e = theora_entries();
    return e ? e->decode_packetin(decoder, packet, granule) : TH_EFAULT;
}

int th_decode_ycbcr_out(th_dec_ctx* decoder, th_ycbcr_buffer planes) {
    const TheoraEntries* e = theora_entries();
    return e ? e->decode_ycbcr_out(decoder, planes) : TH_EFAULT;
}

void th_decode_free(th_dec_ctx* decoder) {
    if (const TheoraEntries* e = theora_entries()) e->decode_free(decoder);
}
