// Reading every entry of a 64 MB pak through the pak interface, beside reading the same
// bytes straight from one mapped file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "anchor.h"
#include "framework/paks/pak_interface.h"
#include "framework/paks/pak_writer.h"
#include "platform/file_mapping.h"
#include "platform/named_blocks.h"
#include "platform/paths.h"

namespace {

constexpr std::size_t entry_count = 256;
constexpr std::size_t entry_size = 256 * 1024;

struct Files {
    std::string pak;
    std::vector<std::string> names;

    Files() {
        std::string base = platform::temp_directory() + "/pak_read_bench_" +
                           std::to_string(platform::current_process_id());
        pak = base + ".pak";
        std::vector<Fw::PakWriterEntry> entries(entry_count);
        for (std::size_t i = 0; i < entry_count; ++i) {
            entries[i].name = "data\\entry" + std::to_string(i) + ".bin";
            entries[i].data.assign(entry_size, static_cast<char>('a' + i % 26));
            names.push_back(entries[i].name);
        }
        std::string error;
        Fw::WritePak(pak, entries, error);
    }
    ~Files() {
        std::filesystem::remove(pak);
    }
};

Files& files() {
    static Files instance;
    return instance;
}

// Every entry read through the pak interface; the anchor copies the same bytes, at the
// same addresses within the pages, out of a mapping of the archive (counter x_anchor:
// the pak read's time over the copy's).
void BM_PakReadEveryEntry(benchmark::State& state) {
    PakInterface paks;
    if (!paks.MountPak(files().pak)) {
        state.SkipWithError(paks.MountError().c_str());
        return;
    }
    platform::MappedFile view;
    if (!view.open(files().pak)) {
        state.SkipWithError("cannot map the archive");
        return;
    }
    // The entries' data closes the archive, one after another.
    const unsigned char* data = view.data() + view.size() - entry_count * entry_size;
    std::vector<char> buffer(entry_size);
    bench::run_against_anchor_cpu(
        state,
        [&] {
            for (const std::string& name : files().names) {
                PakFile* file = paks.Open(name, "rb");
                benchmark::DoNotOptimize(paks.Read(buffer.data(), 1, buffer.size(), file));
                paks.Close(file);
            }
            benchmark::ClobberMemory();
        },
        [&] {
            for (std::size_t i = 0; i < entry_count; ++i) {
                std::memcpy(buffer.data(), data + i * entry_size, entry_size);
                benchmark::DoNotOptimize(buffer.data());
            }
            benchmark::ClobberMemory();
        });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * entry_count * entry_size));
}
BENCHMARK(BM_PakReadEveryEntry)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
