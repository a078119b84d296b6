#include "platform/tool_library.h"

#include <dlfcn.h>

#include "platform/paths.h"

namespace platform {

ToolLibrary::ToolLibrary(const std::string& name) {
    const std::string file = "lib" + name + ".so";
    const std::string program = executable_path();
    const std::size_t slash = program.rfind('/');
    if (slash != std::string::npos) handle_ = ::dlopen((program.substr(0, slash + 1) + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

ToolLibrary::~ToolLibrary() {
    if (handle_) ::dlclose(handle_);
}

void* ToolLibrary::entry(const char* symbol) const { return handle_ ? ::dlsym(handle_, symbol) : nullptr; }

}  // namespace platform
