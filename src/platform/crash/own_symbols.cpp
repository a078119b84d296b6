#include "platform/crash/own_symbols.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct Entry {
    std::uintptr_t start;
    std::uintptr_t size;
    std::size_t name;
};

struct Table {
    std::vector<Entry> entries;
    std::string names;
};

// Published once, never changed or freed afterwards: the crash path reads it freely.
std::atomic<const Table*> published{nullptr};
std::mutex load_lock;
// The background load: running, the thread that runs it, and whether a crash already
// gave up waiting for it.
std::atomic<bool> loading{false};
std::atomic<long> loader_thread{0};
std::atomic<bool> wait_given_up{false};
constexpr long kCrashWaitMs = 5000;

// Waits, async-signal-safely, for a background load to publish the table.
void await_background_load() {
    if (!loading.load() || wait_given_up.load() || loader_thread.load() == ::syscall(SYS_gettid)) return;
    const timespec step{0, 1000000};
    for (long waited = 0; loading.load() && waited < kCrashWaitMs; ++waited) ::nanosleep(&step, nullptr);
    if (loading.load()) wait_given_up = true;
}

int main_program_bias(dl_phdr_info* info, std::size_t, void* out) {
    *static_cast<std::uintptr_t*>(out) = info->dlpi_addr;
    return 1;  // the first entry is the executable
}

template <class T>
bool read_at(std::string_view file, std::size_t offset, T& out) {
    if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, file.data() + offset, sizeof(T));
    return true;
}

void add_symbols(std::string_view file, const Elf64_Shdr& symbols, const Elf64_Shdr& strings, std::uintptr_t bias,
                 Table& table) {
    if (symbols.sh_entsize != sizeof(Elf64_Sym) || symbols.sh_offset > file.size() ||
        strings.sh_offset > file.size() || file.size() - strings.sh_offset < strings.sh_size) {
        return;
    }
    const std::size_t count = std::min<std::size_t>(symbols.sh_size, file.size() - symbols.sh_offset) / sizeof(Elf64_Sym);
    for (std::size_t i = 0; i < count; ++i) {
        Elf64_Sym sym;
        if (!read_at(file, symbols.sh_offset + i * sizeof(Elf64_Sym), sym)) break;
        // A symbol without a size cannot say where it ends: left out rather than misnaming.
        if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_value == 0 || sym.st_size == 0 ||
            sym.st_name >= strings.sh_size) {
            continue;
        }
        const char* name = file.data() + strings.sh_offset + sym.st_name;
        const std::size_t length = strnlen(name, strings.sh_size - sym.st_name);
        table.entries.push_back(Entry{sym.st_value + bias, sym.st_size, table.names.size()});
        table.names.append(name, length);
        table.names.push_back('\0');
    }
}

}  // namespace

bool load_own_symbols() {
    std::lock_guard<std::mutex> guard(load_lock);
    if (published.load()) return !published.load()->entries.empty();
    // Mapped, not copied: a test program with its debug data runs to tens of megabytes.
    std::string_view file;
    void* mapped = MAP_FAILED;
    struct stat info {};
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) file = std::string_view(static_cast<const char*>(mapped), static_cast<std::size_t>(info.st_size));
    }
    if (fd >= 0) ::close(fd);
    auto* table = new Table;
    Elf64_Ehdr header;
    if (read_at(file, 0, header) && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
        header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_shentsize == sizeof(Elf64_Shdr)) {
        std::uintptr_t bias = 0;
        dl_iterate_phdr(main_program_bias, &bias);
        std::vector<Elf64_Shdr> sections(header.e_shnum);
        bool ok = true;
        for (std::size_t i = 0; i < sections.size() && ok; ++i) {
            ok = read_at(file, header.e_shoff + i * sizeof(Elf64_Shdr), sections[i]);
        }
        for (std::size_t i = 0; ok && i < sections.size(); ++i) {
            const auto& section = sections[i];
            if ((section.sh_type == SHT_SYMTAB || section.sh_type == SHT_DYNSYM) && section.sh_link < sections.size()) {
                add_symbols(file, section, sections[section.sh_link], bias, *table);
            }
        }
        std::sort(table->entries.begin(), table->entries.end(),
                  [](const Entry& a, const Entry& b) { return a.start < b.start; });
    }
    if (mapped != MAP_FAILED) ::munmap(mapped, file.size());
    published.store(table);
    return !table->entries.empty();
}

void load_own_symbols_in_background() {
    static std::once_flag started;
    std::call_once(started, [] {
        if (published.load()) return;
        loading = true;
        try {
            std::thread([] {
                loader_thread = ::syscall(SYS_gettid);
                // The table is wanted only by a crash report; on a busy machine it must
                // not take the processor from the game's start.
                (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(loader_thread), 19);
                load_own_symbols();
                loading = false;
            }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: read it here.
            loading = false;
            load_own_symbols();
        }
    });
}

OwnSymbol find_own_symbol(std::uintptr_t address) {
    await_background_load();
    const Table* table = published.load();
    OwnSymbol result;
    if (!table || table->entries.empty()) return result;
    // The last function starting at or before the address.
    std::size_t low = 0, high = table->entries.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (table->entries[middle].start <= address) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == 0) return result;
    const Entry& entry = table->entries[low - 1];
    const std::uintptr_t offset = address - entry.start;
    if (offset >= entry.size) return result;
    result.name = table->names.data() + entry.name;
    result.offset = offset;
    return result;
}

}  // namespace platform
