// A campaign on the sample farm saved to a save slot and loaded back, as the game menu's save
// and load do (the slot's file and the slots' table written beside themselves and renamed
// over the old ones, the file read into a fresh game), beside the C library writing the same
// bytes the same way (a file written and renamed, the table too) and reading the slot file
// back: x_anchor. The farm's field at 1 and 8 times 20 planted ridges, 30 bugs and 20 items
// (grow_sample_farm); ns_a_byte is the round's time over the slot file's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "anchor.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/sample_farm.h"
#include "verdane/farm/sample_location.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/saved_games.h"

namespace {

namespace fs = std::filesystem;
using kolta::verdane::SavedGames;

bool write_and_rename(const fs::path& path, const std::vector<char>& bytes) {
    const fs::path temporary = path.string() + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) return false;
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::vector<char> read_file(const fs::path& path) {
    std::vector<char> bytes(static_cast<std::size_t>(fs::file_size(path)));
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
    }
    return bytes;
}

// Argument: the field's scale.
void BM_GameSavedToASlotAndLoaded(benchmark::State& state) {
    const bench::SampleFarmData data("verdane_saved_games_bench");
    if (!data.error().empty()) {
        state.SkipWithError(data.error().c_str());
        return;
    }
    SavedGames saves((data.folder() / "profile").string(), nullptr);
    saves.create_game("adventure");
    bench::grow_sample_farm(*saves.game()->farm(kolta::verdane::sample_location), static_cast<int>(state.range(0)));
    saves.slots();
    const fs::path slot = saves.slot_path("adventure", 0), table = saves.slots_path("adventure");
    if (!saves.save_to_slot(0)) {
        state.SkipWithError("the slot was not written");
        return;
    }
    const std::vector<char> slot_bytes = read_file(slot), table_bytes = read_file(table);
    const fs::path plain = data.folder() / "plain.game", plain_table = data.folder() / "plain.dat";
    bench::run_against_anchor(
        state,
        [&] {
            if (!saves.save_to_slot(0) || !saves.load_slot("adventure", 0)) state.SkipWithError("the slot did not round");
        },
        [&] {
            if (!write_and_rename(plain, slot_bytes) || !write_and_rename(plain_table, table_bytes) ||
                read_file(plain).size() != slot_bytes.size())
                state.SkipWithError("the plain files did not round");
        });
    const auto bytes = static_cast<double>(fs::file_size(slot));
    state.counters["bytes"] = bytes;
    state.counters["ns_a_byte"] =
        benchmark::Counter(bytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameSavedToASlotAndLoaded)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
