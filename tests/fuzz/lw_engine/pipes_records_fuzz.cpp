// Arbitrary bytes as the saved record of a pipes board. A record that reads stays within
// the game's size, and its saved form reads back to the same bytes; the solved test runs
// on it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/mini_games/pipes_board.h"
#include "kolta/io/stream.h"

namespace {

using kolta::fw_game::pipes::PipesBoard;

std::string saved(const PipesBoard& board) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    board.save(out);
    return buffer.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    PipesBoard board;
    board.load(in);
    if (!in.ok()) {
        if (board.width() != 0) __builtin_trap();
        return 0;
    }
    if (board.width() > PipesBoard::max_side || board.height() > PipesBoard::max_side) __builtin_trap();
    (void)board.is_solved();
    const std::string first = saved(board);
    PipesBoard copy;
    std::stringbuf again(first, std::ios::in);
    kolta::io::IStream in_again(&again);
    copy.load(in_again);
    if (!in_again.ok() || saved(copy) != first) __builtin_trap();
    return 0;
}
