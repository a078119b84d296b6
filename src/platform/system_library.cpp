#include "platform/system_library.h"

#include <dlfcn.h>

namespace platform {

SystemLibrary::SystemLibrary(const char* file_name) {
    // Its symbols stay its own: nothing loaded later binds to them by chance.
    handle_ = ::dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
}

void* SystemLibrary::entry(const char* symbol) const { return handle_ ? ::dlsym(handle_, symbol) : nullptr; }

}  // namespace platform
