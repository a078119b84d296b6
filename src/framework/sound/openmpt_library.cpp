// The module music library's entry points the program calls, each passed on to the
// library's own. The library is opened the first time a module is played, not by the
// loader at every start, where its two thousand relocations are the most of any decoder
// the game links. Without the library no module is made and module music stays
// silent.
#include <libopenmpt/libopenmpt.h>

#include "kolta/log_channels.h"
#include "platform/system_library.h"

namespace {

constexpr const char* kOpenmptLibraryFile = "libopenmpt.so.0";

struct OpenmptEntries {
    decltype(&::openmpt_log_func_silent) log_func_silent = nullptr;
    decltype(&::openmpt_error_func_ignore) error_func_ignore = nullptr;
    decltype(&::openmpt_module_create_from_memory2) create_from_memory2 = nullptr;
    decltype(&::openmpt_module_destroy) destroy = nullptr;
    decltype(&::openmpt_module_read_interleaved_stereo) read_interleaved_stereo = nullptr;
    decltype(&::openmpt_module_set_position_order_row) set_position_order_row = nullptr;
    decltype(&::openmpt_module_set_position_seconds) set_position_seconds = nullptr;
    decltype(&::openmpt_module_set_render_param) set_render_param = nullptr;
};

// Every entry, or null: a library that lacks one is not used at all.
const OpenmptEntries* openmpt_entries() {
    return platform::library_entries<OpenmptEntries>(
        kOpenmptLibraryFile,
        [](const platform::SystemLibrary& library, OpenmptEntries& table) {
            return library.take("openmpt_log_func_silent", table.log_func_silent) &&
                   library.take("openmpt_error_func_ignore", table.error_func_ignore) &&
                   library.take("openmpt_module_create_from_memory2", table.create_from_memory2) &&
                   library.take("openmpt_module_destroy", table.destroy) &&
                   library.take("openmpt_module_read_interleaved_stereo", table.read_interleaved_stereo) &&
                   library.take("openmpt_module_set_position_order_row", table.set_position_order_row) &&
                   library.take("openmpt_module_set_position_seconds", table.set_position_seconds) &&
                   library.take("openmpt_module_set_render_param", table.set_render_param);
        },
        [] {
            kolta::channels::warning().stream()
                << "Sound: " << kOpenmptLibraryFile << " could not be opened; module music is not played\n";
        });
}

}  // namespace

void openmpt_log_func_silent(const char* message, void* user) {
    if (const OpenmptEntries* e = openmpt_entries()) e->log_func_silent(message, user);
}

int openmpt_error_func_ignore(int error, void* user) {
    const OpenmptEntries* e = openmpt_entries();
    return e ? e->error_func_ignore(error, user) : OPENMPT_ERROR_FUNC_RESULT_NONE;
}

openmpt_module* openmpt_module_create_from_memory2(const void* data, size_t size, openmpt_log_func log, void* log_user,
                                                   openmpt_error_func error, void* error_user, int* error_code,
                                                   const char** error_message, const openmpt_module_initial_ctl* controls) {
    if (const OpenmptEntries* e = openmpt_entries()) {
        return e->create_from_memory2(data, size, log, log_user, error, error_user, error_code, error_message, controls);
    }
    if (error_code) *error_code = OPENMPT_ERROR_GENERAL;
    if (error_message) *error_message = nullptr;
    return nullptr;
}

void openmpt_module_destroy(openmpt_module* module) {
    if (const OpenmptEntries* e = openmpt_entries()) e->destroy(module);
}

size_t openmpt_module_read_interleaved_stereo(openmpt_module* module, int32_t rate, size_t count, int16_t* stereo) {
    const OpenmptEntries* e = openmpt_entries();
    return e ? e->read_interleaved_stereo(module, rate, count, stereo) : 0;
}

double openmpt_module_set_position_order_row(openmpt_module* module, int32_t order, int32_t row) {
    const OpenmptEntries* e = openmpt_entries();
    return e ? e->set_position_order_row(module, order, row) : 0.0;
}

double openmpt_module_set_position_seconds(openmpt_module* module, double seconds) {
    const OpenmptEntries* e = openmpt_entries();
    return e ? e->set_position_seconds(module, seconds) : 0.0;
}

int openmpt_module_set_render_param(openmpt_module* module, int param, int32_t value) {
    const OpenmptEntries* e = openmpt_entries();
    return e ? e->set_render_param(module, param, value) : 0;
}
