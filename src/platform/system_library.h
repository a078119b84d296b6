#pragma once
// A library of the system opened at run time by its file name ("libcurl.so.4"), for
// code that needs a library only now and then and should not make every start load it
// and what it depends on. Opened once, and never closed: threads may still be in it
// when the process ends.
#include <mutex>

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

// The table of the library file_name's entries, opened and filled at the first call (from
// any thread) and kept: take_all(library, table) takes every entry and says whether all were
// there. Null when the library or one of its entries is missing, and then missing() is
// called, once. Each call site keeps a table of its own (its lambdas make it an instantiation
// of its own).
template <class Table, class TakeAll, class Missing>
const Table* library_entries(const char* file_name, TakeAll take_all, Missing missing) {
    static std::once_flag opened;
    static const Table* found = nullptr;
    std::call_once(opened, [&] {
        static const SystemLibrary library(file_name);
        static Table table;
        if (library.loaded() && take_all(library, table)) {
            found = &table;
        } else {
            missing();
        }
    });
    return found;
}

}  // namespace platform
