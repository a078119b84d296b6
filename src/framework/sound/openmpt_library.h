#pragma once
// The module music library, opened the first time a module is played, not by the loader
// at every start, where its two thousand relocations are the most of any decoder the game
// links. Its functions are called as kolta::openmpt::<name> (platform/system_library.h).
// Without the library no module is made and module music stays silent.
#include <libopenmpt/libopenmpt.h>

#include "platform/system_library.h"

namespace kolta::openmpt {

// The module's log and error callbacks: nothing is logged, no error is kept.
inline void silent_log(const char*, void*) {}
inline int ignore_error(int, void*) { return OPENMPT_ERROR_FUNC_RESULT_NONE; }

// Without the library no module is made: a general error, without a message.
inline openmpt_module* no_module(const void*, size_t, openmpt_log_func, void*, openmpt_error_func, void*,
                                 int* error_code, const char** error_message, const openmpt_module_initial_ctl*) {
    if (error_code) *error_code = OPENMPT_ERROR_GENERAL;
    if (error_message) *error_message = nullptr;
    return nullptr;
}

#define KOLTA_OPENMPT_FUNCTIONS(X)                                                                      \
    X(create_from_memory2, openmpt_module_create_from_memory2, no_module)                               \
    X(destroy, openmpt_module_destroy, [](auto...) {})                                                  \
    X(read_interleaved_stereo, openmpt_module_read_interleaved_stereo, [](auto...) { return size_t(0); }) \
    X(set_position_order_row, openmpt_module_set_position_order_row, [](auto...) { return 0.0; })       \
    X(set_position_seconds, openmpt_module_set_position_seconds, [](auto...) { return 0.0; })           \
    X(set_render_param, openmpt_module_set_render_param, [](auto...) { return 0; })

KOLTA_LIBRARY_FUNCTIONS(KOLTA_OPENMPT_FUNCTIONS)

}  // namespace kolta::openmpt
