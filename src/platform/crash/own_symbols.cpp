#include "platform/crash/own_symbols.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Where a symbol table and its names lie in the mapped executable.
struct SymbolSection {
    std::size_t symbols = 0;
    std::size_t count = 0;
    std::size_t names = 0;
    std::size_t names_size = 0;
};

// The executable mapped read-only for the process's life (pages are read only when a
// look-up walks them): its symbol tables, the full one and the dynamic one.
struct Tables {
    const char* file = nullptr;
    std::size_t size = 0;
    std::uintptr_t bias = 0;
    SymbolSection sections[2];
    int section_count = 0;
};

// Filled once under the lock, then published; never changed afterwards, so that the crash
// path reads it freely.
Tables tables;
std::atomic<bool> published{false};
std::mutex load_lock;

int main_program_bias(dl_phdr_info* info, std::size_t, void* out) {
    *static_cast<std::uintptr_t*>(out) = info->dlpi_addr;
    return 1;  // the first entry is the executable
}

template <class T>
bool read_at(const char* file, std::size_t size, std::size_t offset, T& out) {
    if (offset > size || size - offset < sizeof(T)) return false;
    std::memcpy(&out, file + offset, sizeof(T));
    return true;
}

// The section's symbols and names when both lie within the file.
bool symbol_section(std::size_t size, const Elf64_Shdr& symbols, const Elf64_Shdr& names, SymbolSection& out) {
    if (symbols.sh_entsize != sizeof(Elf64_Sym) || symbols.sh_offset > size || names.sh_offset > size ||
        size - names.sh_offset < names.sh_size) {
        return false;
    }
    out.symbols = symbols.sh_offset;
    out.count = std::min<std::size_t>(symbols.sh_size, size - symbols.sh_offset) / sizeof(Elf64_Sym);
    out.names = names.sh_offset;
    out.names_size = names.sh_size;
    return out.count > 0;
}

void find_tables(const char* file, std::size_t size) {
    Elf64_Ehdr header;
    if (!read_at(file, size, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)) {
        return;
    }
    for (std::size_t i = 0; i < header.e_shnum && tables.section_count < 2; ++i) {
        Elf64_Shdr section, names;
        if (!read_at(file, size, header.e_shoff + i * sizeof(Elf64_Shdr), section)) return;
        if ((section.sh_type != SHT_SYMTAB && section.sh_type != SHT_DYNSYM) || section.sh_link >= header.e_shnum) continue;
        if (!read_at(file, size, header.e_shoff + section.sh_link * sizeof(Elf64_Shdr), names)) return;
        if (symbol_section(size, section, names, tables.sections[tables.section_count])) ++tables.section_count;
    }
}

}  // namespace

bool load_own_symbols() {
    std::lock_guard<std::mutex> guard(load_lock);
    if (published.load(std::memory_order_acquire)) return tables.section_count > 0;
    struct stat info {};
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            tables.file = static_cast<const char*>(mapped);
            tables.size = static_cast<std::size_t>(info.st_size);
            dl_iterate_phdr(main_program_bias, &tables.bias);
            find_tables(tables.file, tables.size);
            // Without a table the mapping serves nothing.
            if (tables.section_count == 0) {
                ::munmap(mapped, tables.size);
                tables.file = nullptr;
                tables.size = 0;
            }
        }
    }
    if (fd >= 0) ::close(fd);
    published.store(true, std::memory_order_release);
    return tables.section_count > 0;
}

OwnSymbol find_own_symbol(std::uintptr_t address) {
    OwnSymbol result;
    if (!published.load(std::memory_order_acquire)) return result;
    // The innermost function that holds the address: the one of them starting last.
    const SymbolSection* found_in = nullptr;
    Elf64_Sym found{};
    std::uintptr_t found_start = 0;
    for (int s = 0; s < tables.section_count; ++s) {
        const SymbolSection& section = tables.sections[s];
        for (std::size_t i = 0; i < section.count; ++i) {
            Elf64_Sym sym;
            std::memcpy(&sym, tables.file + section.symbols + i * sizeof(Elf64_Sym), sizeof sym);
            // A symbol without a size cannot say where it ends: left out rather than misnaming.
            if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_value == 0 || sym.st_size == 0 ||
                sym.st_name >= section.names_size) {
                continue;
            }
            const std::uintptr_t start = sym.st_value + tables.bias;
            if (address < start || address - start >= sym.st_size) continue;
            if (found_in && start <= found_start) continue;
            found_in = &section;
            found = sym;
            found_start = start;
        }
    }
    if (!found_in) return result;
    // A name must end within its table.
    const char* name = tables.file + found_in->names + found.st_name;
    const std::size_t room = found_in->names_size - found.st_name;
    std::size_t length = 0;
    while (length < room && name[length] != '\0') ++length;
    if (length == room) return result;
    result.name = name;
    result.offset = address - found_start;
    return result;
}

}  // namespace platform
