// Reading every entry of a 64 MB pak through the pak interface, beside reading the same
// bytes straight from one mapped file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
    std::string plain;
    std::vector<std::string> names;

    Files() {
        std::string base = platform::temp_directory() + "/pak_read_bench_" +
                           std::to_string(platform::current_process_id());
        pak = base + ".pak";
        plain = base + ".bin";
        std::vector<Fw::PakWriterEntry> entries(entry_count);
        std::string all;
        for (std::size_t i = 0; i < entry_count; ++i) {
            entries[i].name = "data\\entry" + std::to_string(i) + ".bin";
            entries[i].data.assign(entry_size, static_cast<char>('a' + i % 26));
            names.push_back(entries[i].name);
            all += entries[i].data;
        }
        std::string error;
        Fw::WritePak(pak, entries, error);
        // The plain file holds the same bytes as they read back, one entry after another.
        std::FILE* out = std::fopen(plain.c_str(), "wb");
        std::fwrite(all.data(), 1, all.size(), out);
        std::fclose(out);
    }
    ~Files() {
        std::filesystem::remove(pak);
        std::filesystem::remove(plain);
    }
};

Files& files() {
    static Files instance;
    return instance;
}

void BM_PakReadEveryEntry(benchmark::State& state) {
    PakInterface paks;
    if (!paks.MountPak(files().pak)) {
        state.SkipWithError(paks.MountError().c_str());
        return;
    }
    std::vector<char> buffer(entry_size);
    for (auto _ : state) {
        for (const std::string& name : files().names) {
            PakFile* file = paks.Open(name, "rb");
            benchmark::DoNotOptimize(paks.Read(buffer.data(), 1, buffer.size(), file));
            paks.Close(file);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * entry_count * entry_size));
}
BENCHMARK(BM_PakReadEveryEntry)->Unit(benchmark::kMillisecond);

void BM_MappedFileReadSameBytes(benchmark::State& state) {
    platform::MappedFile view;
    if (!view.open(files().plain)) {
        state.SkipWithError("cannot map the plain file");
        return;
    }
    std::vector<char> buffer(entry_size);
    for (auto _ : state) {
        for (std::size_t i = 0; i < entry_count; ++i) {
            std::memcpy(buffer.data(), view.data() + i * entry_size, entry_size);
            benchmark::DoNotOptimize(buffer.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * entry_count * entry_size));
}
BENCHMARK(BM_MappedFileReadSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
