#pragma once
// The executable's own function symbols, read once from its ELF symbol table, so that a
// crash report can name the functions of its frames without allocating or locking:
// after load_own_symbols, find_own_symbol only reads memory that never changes.
#include <cstddef>
#include <cstdint>

namespace platform {

// Reads the symbol table of the running executable; false when it has none. Safe to
// call more than once (later calls do nothing).
bool load_own_symbols();

struct OwnSymbol {
    const char* name = nullptr;  // the (mangled) symbol name, null when none was found
    std::uintptr_t offset = 0;   // the address less the function's start
};
// The function that contains the address. Async-signal-safe.
OwnSymbol find_own_symbol(std::uintptr_t address);

}  // namespace platform
