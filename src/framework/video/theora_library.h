#pragma once
// The video decoder library, opened the first time a video is read, not by the loader at
// every start: it brings a 2-D drawing library and its pixel and X libraries the game
// does not otherwise load. Its functions are called as kolta::theora::<name>
// (platform/system_library.h). Without the library no video decodes: its headers are
// refused (TH_EFAULT) and no decoder is made.
#include <theora/theoradec.h>

#include <cstring>

#include "platform/system_library.h"

namespace kolta::theora {

#define KOLTA_THEORA_FUNCTIONS(X)                                                                      \
    X(info_init, th_info_init, [](th_info* info) { std::memset(info, 0, sizeof *info); })             \
    X(info_clear, th_info_clear, [](auto...) {})                                                       \
    X(comment_init, th_comment_init, [](th_comment* comment) { std::memset(comment, 0, sizeof *comment); }) \
    X(comment_clear, th_comment_clear, [](auto...) {})                                                 \
    X(decode_headerin, th_decode_headerin, [](auto...) { return TH_EFAULT; })                          \
    X(decode_alloc, th_decode_alloc, [](auto...) { return static_cast<th_dec_ctx*>(nullptr); })        \
    X(setup_free, th_setup_free, [](auto...) {})                                                       \
    X(decode_packetin, th_decode_packetin, [](auto...) { return TH_EFAULT; })                          \
    X(decode_ycbcr_out, th_decode_ycbcr_out, [](auto...) { return TH_EFAULT; })                        \
    X(decode_free, th_decode_free, [](auto...) {})

KOLTA_LIBRARY_FUNCTIONS(KOLTA_THEORA_FUNCTIONS)

}  // namespace kolta::theora
