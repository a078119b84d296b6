#include "platform/tool_library.h"

#include <dlfcn.h>

#include <atomic>

#include "platform/paths.h"

namespace platform {

namespace {
std::atomic<bool> gAllowed{false};
}  // namespace

void allow_tool_libraries(bool allowed) { gAllowed.store(allowed); }
bool tool_libraries_allowed() { return gAllowed.load(); }

std::string tool_library_path(const std::string& name) {
    // A bare file name, never a path: "lib" + name + ".so" beside the program.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return std::string();
    const std::string program = executable_path();
    const std::size_t slash = program.rfind('/');
    if (slash == std::string::npos) return std::string();
    return program.substr(0, slash + 1) + "lib" + name + ".so";
}

ToolLibrary::ToolLibrary(const std::string& name) {
    if (!tool_libraries_allowed()) return;
    // Only the program's own folder: the loader's search path (LD_LIBRARY_PATH, the
    // working folder) could hand a design tool's name to any library.
    const std::string path = tool_library_path(name);
    if (!path.empty()) handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

ToolLibrary::~ToolLibrary() {
    if (handle_) ::dlclose(handle_);
}

void* ToolLibrary::entry(const char* symbol) const { return handle_ ? ::dlsym(handle_, symbol) : nullptr; }

}  // namespace platform
