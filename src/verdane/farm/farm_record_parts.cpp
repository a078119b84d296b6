#include "verdane/farm/farm_record_parts.h"

#include "kolta/io/stream.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/creatures/bug_arriver.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/flying_product.h"

namespace kolta::verdane::record_parts {

namespace {

std::uint32_t read_marked_count(io::IStream& s) {
    std::uint32_t count = 0;
    s >> count;
    if (s.ok() && count == 0xFFFFFFFEu) s >> count;
    return count;
}

}  // namespace

void write_bouquets(io::OStream& s, const std::vector<std::shared_ptr<Bouquet>>& bouquets) {
    s << std::uint32_t(bouquets.size());
    for (const auto& bouquet : bouquets) s << std::uint32_t(0) << std::int32_t(bouquet->has_items() ? 1 : 0);
}

void read_bouquets(io::IStream& s, std::vector<std::shared_ptr<Bouquet>>& bouquets, Farm* farm) {
    bouquets.clear();
    std::uint32_t count = 0;
    s >> count;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        auto bouquet = std::make_shared<Bouquet>("buqet_" + std::to_string(i + 1));
        std::uint32_t version = 0;
        std::int32_t items = 0;
        s >> version >> items;
        if (!s.ok()) break;
        bouquet->set_items(items);
        bouquets.push_back(std::move(bouquet));
    }
}

void write_bug_arriver(io::OStream& s, const BugArriver& arriver) { s << arriver; }

void read_bug_arriver(io::IStream& s, BugArriver& arriver) { s >> arriver; }

void write_flying_products(io::OStream& s, const std::list<FlyingProduct>& products) { s << std::uint32_t(0); }

void read_flying_products(io::IStream& s, std::list<FlyingProduct>& products) {
    products.clear();
    if (read_marked_count(s) != 0 && s.ok()) s.set_state(io::Stream::failbit);
}

void reload_bouquet_sets(Farm& farm) {}

}  // namespace kolta::verdane::record_parts
