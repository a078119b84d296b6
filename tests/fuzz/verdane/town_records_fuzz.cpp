// Arbitrary bytes as the saved records of towns and what the profile keeps of trophies and
// the global shop: the first byte picks the record (a town, a town decoration, a hidden-
// items block, a trophy, the trophy manager, a global-shop item, its manager), the rest is
// the stream. A record that reads is written again; a damaged one must fail the stream,
// never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>

#include "records.h"
#include "verdane/bouquets/game_town.h"
#include "verdane/bouquets/hidden_items.h"
#include "verdane/bouquets/town_decoration.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/state/game.h"
#include "verdane/shop/global_shop_items.h"

namespace {

using namespace kolta::verdane;

template <class T>
void write_back(const T& value) {
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    out.write_header();
    value.save(out);
}

template <class T>
void read_object(kolta::io::IStream& in) {
    T value;
    value.load(in);
    if (in.ok()) write_back(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    register_farm_factories();
    if (size == 0) return 0;
    const std::uint8_t kind = data[0] % 7;
    fuzz_records::read_input(data + 1, size - 1, [kind](kolta::io::IStream& in) {
        switch (kind) {
        case 0: {
            Game game("champing");
            Town town(&game, "");
            town.load(in);
            if (in.ok()) write_back(town);
            break;
        }
        case 1:
            read_object<TownDecoration>(in);
            break;
        case 2: {
            HiddenItemsControl items("", nullptr, nullptr);
            items.load(in);
            if (in.ok()) write_back(items);
            break;
        }
        case 3:
            read_object<Trophy>(in);
            break;
        case 4:
            read_object<TrophyManager>(in);
            break;
        case 5:
            read_object<GlobalShopItem>(in);
            break;
        default:
            read_object<GlobalShopItemsManager>(in);
            break;
        }
    });
    return 0;
}
