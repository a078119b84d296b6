#pragma once
// The executable's own function symbols, looked up in its ELF symbol table, so that a
// crash report can name the functions of its frames without allocating or locking: after
// load_own_symbols, find_own_symbol only reads memory that never changes.
#include <cstddef>
#include <cstdint>

namespace platform {

// Maps the running executable and finds its symbol tables; false when it has none. The
// tables are read only by a look-up, so this costs a start-up a few system calls. Safe
// to call more than once, from any thread (later calls do nothing).
bool load_own_symbols();

struct OwnSymbol {
    const char* name = nullptr;  // the (mangled) symbol name, null when none was found
    std::uintptr_t offset = 0;   // the address less the function's start
};
// The function that contains the address; nothing before load_own_symbols. Async-signal-
// safe: it walks the mapped tables, which a crash report reads a few dozen times at most.
OwnSymbol find_own_symbol(std::uintptr_t address);

}  // namespace platform
