#include "verdane/farm/farm_record_parts.h"

#include "kolta/io/stream.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/creatures/bug_arriver.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/flying_product.h"

namespace kolta::verdane::record_parts {

void write_bouquets(io::OStream& s, const std::vector<std::shared_ptr<Bouquet>>& bouquets) {
    verdane::write_bouquets(s, bouquets);
}

void read_bouquets(io::IStream& s, std::vector<std::shared_ptr<Bouquet>>& bouquets, Farm* farm) {
    verdane::read_bouquets(s, bouquets, farm);
}

void write_bug_arriver(io::OStream& s, const BugArriver& arriver) { s << arriver; }

void read_bug_arriver(io::IStream& s, BugArriver& arriver) { s >> arriver; }

void write_flying_products(io::OStream& s, const std::list<FlyingProduct>& products) { s << products; }

void read_flying_products(io::IStream& s, std::list<FlyingProduct>& products) { s >> products; }

void reload_bouquet_sets(Farm& farm) {
    farm.load_bouquet_sets();
    farm.load_random_bouquet_sets();
}

}  // namespace kolta::verdane::record_parts
