#include "verdane/bouquets/bouquet.h"

#include <utility>

#include "kolta/factory.h"
#include "verdane/farm/farm_classes.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/items.h"

namespace kolta::verdane {

std::string BouquetItem::inventory_item_name() const {
    const InventoryItem* item = inventory_item();
    return item ? item->name() : std::string();
}

void BouquetItem::save_base(io::OStream& s) const {
    s << std::uint32_t(0) << std::int32_t(position_.x) << std::int32_t(position_.y) << storage_index_;
}

void BouquetItem::load_base(io::IStream& s) {
    std::uint32_t version = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    s >> version >> x >> y >> storage_index_;
    position_ = {x, y};
}

ProductBouquetItem::ProductBouquetItem(std::shared_ptr<Product> product) : product_(std::move(product)) {
    if (product_) set_position(product_->bouquet_point());
}

InventoryItem* ProductBouquetItem::inventory_item() const { return product_.get(); }

int ProductBouquetItem::price() const {
    if (!product_ || !fw::property_manager(fw::common_property_manager_id)) return 0;
    return fw::FwPropertyHolder("root/products/" + product_->name(), fw::common_property_manager_id)
        .int_value("price", 0);
}

void ProductBouquetItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    save_base(s);
    s << product_;
}

void ProductBouquetItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    load_base(s);
    s >> product_;
}

Bouquet::Bouquet(const std::string& control_name, const std::string& points_path, Farm* farm)
    : control_name_(control_name), points_path_(points_path), farm_(farm) {}

void Bouquet::add_place(std::shared_ptr<BouquetItem> request) { places_.push_back(Place{std::move(request), nullptr, {}}); }

void Bouquet::remove_place(int j) {
    if (j < 0 || j >= places_count()) return;
    places_.erase(places_.begin() + j);
}

void Bouquet::place_item(int j, std::shared_ptr<BouquetItem> item) {
    places_.at(static_cast<std::size_t>(j)).placed = std::move(item);
}

std::shared_ptr<BouquetItem> Bouquet::take_out(int j) {
    return std::exchange(places_.at(static_cast<std::size_t>(j)).placed, nullptr);
}

bool Bouquet::has_items() const { return placed_count() > 0; }

int Bouquet::placed_count() const {
    int n = 0;
    for (const auto& place : places_)
        if (place.placed) ++n;
    return n;
}

void Bouquet::layout() {
    // One place slot after another, 64 pixels apart.
    for (std::size_t j = 0; j < places_.size(); ++j) places_[j].position = {static_cast<int>(j) * 64, 0};
    size_ = {static_cast<int>(places_.size()) * 64, 64};
    ready_ = true;
}

void Bouquet::update_price() {
    price_ = 0;
    for (const auto& place : places_)
        if (place.request && place.request->need_for_bouquet()) price_ += place.request->price();
    exp_ = 0;
}

void Bouquet::save(io::OStream& s) const {
    s << std::uint32_t(1) << std::uint32_t(places_.size());
    for (const auto& place : places_) {
        if (!s.ok()) break;
        s << std::uint32_t(1) << place.request << place.placed;
        s << std::int32_t(place.position.x) << std::int32_t(place.position.y);
    }
    s << std::int32_t(price_);
    io::write_byte(s, ready_);
    io::write_string(s, points_path_);
}

void Bouquet::load(io::IStream& s) {
    places_.clear();
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    s >> version >> count;
    // Places are added one by one while the stream holds: a damaged count fails at the
    // end of the bytes instead of allocating what it claims.
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        Place place;
        std::uint32_t place_version = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        s >> place_version >> place.request >> place.placed >> x >> y;
        place.position = {x, y};
        if (s.ok()) places_.push_back(std::move(place));
    }
    std::int32_t price = 0;
    s >> price;
    price_ = price;
    io::read_byte(s, ready_);
    io::read_string(s, points_path_);
}

void write_bouquets(io::OStream& s, const std::vector<std::shared_ptr<Bouquet>>& bouquets) {
    s << std::uint32_t(bouquets.size());
    for (const auto& bouquet : bouquets) {
        if (!s.ok()) break;
        bouquet->save(s);
    }
}

void read_bouquets(io::IStream& s, std::vector<std::shared_ptr<Bouquet>>& bouquets, Farm* farm) {
    bouquets.clear();
    std::uint32_t count = 0;
    s >> count;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        auto bouquet = std::make_shared<Bouquet>("buqet_" + std::to_string(i + 1),
                                                 "root/bouquets_screen/bouquet_points", farm);
        bouquet->load(s);
        if (s.ok()) bouquets.push_back(std::move(bouquet));
    }
}

void register_bouquet_classes() { register_farm_factories(); }

}  // namespace kolta::verdane
