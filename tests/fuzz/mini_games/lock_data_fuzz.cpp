// Arbitrary bytes as the inventory-item lock's saved puzzle state. A record that reads
// must write back to the same bytes it was read from; any other must fail the stream and
// leave both sets empty.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "kolta/fw/mini_games/inventory_item_lock_mini_game_control.h"
#include "kolta/io/stream.h"

using Data = kolta::fw::mini_games::InventoryItemLockMiniGameControl::SaveableData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    Data lock;
    lock.placed.insert("kept");
    try {
        lock.load(in);
    } catch (const std::exception&) {
        return 0;
    }
    if (!in.ok()) {
        if (!lock.placed.empty() || !lock.needed.empty()) __builtin_trap();
        return 0;
    }
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    lock.save(out);
    std::stringbuf again_buffer(out_buffer.str(), std::ios::in);
    kolta::io::IStream again(&again_buffer);
    Data copy;
    copy.load(again);
    if (!again.ok() || copy.placed != lock.placed || copy.needed != lock.needed) __builtin_trap();
    return 0;
}
