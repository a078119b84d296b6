// Checking a downloaded 16 MB pak against its digest text, beside the MD5 of the same
// bytes already in memory: the check's cost over the bare digest is reading the file
// back in chunks (from the page cache here) and building the text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "anchor.h"
#include "crypt/md5.h"
#include "kolta/fw/patches/mount_patches.h"
#include "kolta/fw/patches/patches_downloader.h"

namespace {

constexpr std::size_t kPakBytes = 16u << 20;

void BM_CheckMd5Of16MbPak(benchmark::State& state) {
    std::string bytes(kPakBytes, '\0');
    std::uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    const std::string path = (std::filesystem::temp_directory_path() / "check_md5_bench.pak").string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string expected = kolta::fw::patches::file_digest_text(path);
    bench::run_against_anchor(
        state,
        [&] {
            const bool good = kolta::fw::patches::PatchesDownloader::check_md5(path, expected);
            benchmark::DoNotOptimize(good);
        },
        [&] {
            kolta::crypt::Md5 md5;
            md5.init();
            md5.update(bytes.data(), bytes.size());
            benchmark::DoNotOptimize(md5.finish());
        });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPakBytes));
    std::remove(path.c_str());
}
BENCHMARK(BM_CheckMd5Of16MbPak)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
