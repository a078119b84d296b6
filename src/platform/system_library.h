#pragma once
// A library of the system opened at run time by its file name ("libcurl.so.4"), for
// code that needs a library only now and then and should not make every start load it
// and what it depends on. Opened once, and never closed: threads may still be in it
// when the process ends.
namespace platform {

class SystemLibrary {
public:
    // Looks the name up as the loader does (its cache, the system's folders).
    explicit SystemLibrary(const char* file_name);
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // The library's own symbol (not one of the same name elsewhere in the process), or
    // null, also when the library is not loaded.
    void* entry(const char* symbol) const;
    // Sets function to the entry of that name (null when there is none); whether there is.
    template <class Function>
    bool take(const char* symbol, Function& function) const {
        function = reinterpret_cast<Function>(entry(symbol));
        return function != nullptr;
    }

private:
    void* handle_ = nullptr;
};

}  // namespace platform
