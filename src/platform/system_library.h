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

// The functions of a library opened at run time are called under names of ours, in a
// namespace of ours, and the program never defines the library's own names: any other
// shared object of the process that calls them (another library, a plug-in) reaches the
// library itself. Each library has one list, a macro LIST(X) naming X(ours, theirs,
// missing) for each function: our name, the library's, and the stand-in that answers
// without the library (a callable taking the same arguments, as the library fails for
// what it cannot do); the types come from the library's own header. In the namespace:
//   KOLTA_LIBRARY_FUNCTIONS(LIST) declares the table of the library's entries (Entries),
//     entries(), which opens the library at its first call and gives the table or null,
//     and the forwarders;
//   KOLTA_LIBRARY_TAKE_ALL(LIST) is the take_all of library_entries for the table.
// The forwarders are templates over the arguments given, so that the library's functions
// are named here in unevaluated operands only: the program holds no reference to them.
#define KOLTA_LIBRARY_ENTRY(ours, theirs, missing) decltype(&::theirs) ours = nullptr;
#define KOLTA_LIBRARY_FORWARDER(ours, theirs, missing)                            \
    template <class... Arguments>                                                 \
    auto ours(Arguments... arguments) -> decltype((::theirs)(arguments...)) {      \
        if (const Entries* opened = entries()) return opened->ours(arguments...); \
        return (missing)(arguments...);                                           \
    }
#define KOLTA_LIBRARY_FUNCTIONS(list)     \
    struct Entries {                      \
        list(KOLTA_LIBRARY_ENTRY)         \
    };                                    \
    const Entries* entries();             \
    list(KOLTA_LIBRARY_FORWARDER)
#define KOLTA_LIBRARY_TAKE(ours, theirs, missing) &&library.take(#theirs, table.ours)
#define KOLTA_LIBRARY_TAKE_ALL(list) \
    [](const platform::SystemLibrary& library, Entries& table) { return true list(KOLTA_LIBRARY_TAKE); }
