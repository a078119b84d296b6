#pragma once
// The farm record's rows whose objects keep their own forms: the bouquet orders, the bug
// arriver and the products lying on the field, and the bouquet sets read again after a load.
#include <list>
#include <memory>
#include <vector>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Bouquet;
class BugArriver;
class Farm;
class FlyingProduct;

namespace record_parts {

// A u32 count, then each bouquet's form.
void write_bouquets(io::OStream& s, const std::vector<std::shared_ptr<Bouquet>>& bouquets);
// Replaces the bouquets: point i becomes the order "buqet_" + (i + 1) of the farm, whatever
// its name was when written.
void read_bouquets(io::IStream& s, std::vector<std::shared_ptr<Bouquet>>& bouquets, Farm* farm);
void write_bug_arriver(io::OStream& s, const BugArriver& arriver);
void read_bug_arriver(io::IStream& s, BugArriver& arriver);
// A u32 count (0xFFFFFFFE a marker before the real one), then each product's form.
void write_flying_products(io::OStream& s, const std::list<FlyingProduct>& products);
void read_flying_products(io::IStream& s, std::list<FlyingProduct>& products);
// The fixed and random bouquet sets from configuration.
void reload_bouquet_sets(Farm& farm);

}  // namespace record_parts
}  // namespace kolta::verdane
