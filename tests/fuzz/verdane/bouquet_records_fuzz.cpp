// Arbitrary bytes as the saved records of bouquets, bouquet items and decorations: the
// first byte picks the record (a bouquet, a bouquet item as a shared reference, or a
// decoration), the rest is the stream. A record that reads is written again; a damaged
// one must fail the stream, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>

#include "records.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/farm/farm_classes.h"

namespace {

using namespace kolta::verdane;

template <class T>
void write_back(const T& value) {
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    out.write_header();
    value.save(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    register_farm_factories();
    if (size == 0) return 0;
    const std::uint8_t kind = data[0] % 3;
    fuzz_records::read_input(data + 1, size - 1, [kind](kolta::io::IStream& in) {
        switch (kind) {
        case 0: {
            Bouquet bouquet("buqet_1");
            bouquet.load(in);
            if (!in.ok()) return;
            (void)bouquet.can_be_salled();
            bouquet.update_price();
            write_back(bouquet);
            break;
        }
        case 1: {
            std::shared_ptr<BouquetItem> item;
            in >> item;
            if (!in.ok() || !item) return;
            std::stringbuf out_buffer;
            kolta::io::OStream out(&out_buffer);
            out.write_header();
            out << item;
            (void)item->price();
            (void)item->inventory_name();
            break;
        }
        default: {
            Decoration decoration;
            decoration.load(in);
            if (!in.ok()) return;
            write_back(decoration);
            break;
        }
        }
    });
    return 0;
}
