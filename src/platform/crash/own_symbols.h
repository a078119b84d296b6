#pragma once
// The executable's own function symbols, read once from its ELF symbol table, so that a
// crash report can name the functions of its frames without allocating or locking:
// after load_own_symbols, find_own_symbol only reads memory that never changes.
#include <cstddef>
#include <cstdint>

namespace platform {

// Reads the symbol table of the running executable; false when it has none. Safe to
// call more than once (later calls do nothing, or wait for a load in progress).
bool load_own_symbols();
// The same on a thread of its own, started once: reading a large executable's table
// takes a noticeable part of a start-up that need not wait for it. A crash meanwhile
// waits a while for the table (find_own_symbol).
void load_own_symbols_in_background();

struct OwnSymbol {
    const char* name = nullptr;  // the (mangled) symbol name, null when none was found
    std::uintptr_t offset = 0;   // the address less the function's start
};
// The function that contains the address. Async-signal-safe: while the table is still
// being read on its own thread, the first call waits up to a few seconds for it (unless it
// runs on that thread); once such a wait has run out, none waits again.
OwnSymbol find_own_symbol(std::uintptr_t address);

}  // namespace platform
