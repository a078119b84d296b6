#pragma once
// Optional design-mode tool libraries, loaded at run time: a shared library named
// "lib<name>.so" beside the program, or on the loader's search path. Players have none;
// callers then do nothing.
#include <string>

namespace platform {

class ToolLibrary {
public:
    explicit ToolLibrary(const std::string& name);
    ~ToolLibrary();
    ToolLibrary(const ToolLibrary&) = delete;
    ToolLibrary& operator=(const ToolLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // The exported symbol, or null (also when the library is not loaded).
    void* entry(const char* symbol) const;

private:
    void* handle_ = nullptr;
};

}  // namespace platform
