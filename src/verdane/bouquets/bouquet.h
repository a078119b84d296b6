#pragma once
// A bouquet order at one of the farm's bouquet points, and the items its places ask for
// and hold. This is the farm's side of a bouquet: its places, what was put on them, its
// place on the screen and its price. The bouquets screen draws it and moves items onto
// it; its price here is the sum of the configured prices ("root/products/<name>",
// "price") of the products it asks for. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"
#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

class Farm;
class InventoryItem;
class Product;

// What a place asks for or holds: one inventory item of the game.
class BouquetItem : public io::Object {
public:
    virtual InventoryItem* inventory_item() const = 0;
    // Product requests must be filled for a sale; bug items are optional.
    virtual bool need_for_bouquet() const { return true; }
    virtual int price() const = 0;
    // The item's name, "" without one.
    std::string inventory_item_name() const;

    const PointI& position() const { return position_; }
    void set_position(const PointI& p) { position_ = p; }
    std::int32_t storage_index() const { return storage_index_; }

protected:
    // u32 version 0, the position (2 x i32) and the storage index (i32).
    void save_base(io::OStream& s) const;
    void load_base(io::IStream& s);

private:
    PointI position_;
    std::int32_t storage_index_ = 0;
};

class ProductBouquetItem : public BouquetItem {
public:
    ProductBouquetItem() = default;
    explicit ProductBouquetItem(std::shared_ptr<Product> product);

    InventoryItem* inventory_item() const override;
    const std::shared_ptr<Product>& product() const { return product_; }
    int price() const override;

    // u32 version 0, the base, the product as a shared reference.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    std::shared_ptr<Product> product_;
};

class Bouquet {
public:
    struct Place {
        std::shared_ptr<BouquetItem> request;
        std::shared_ptr<BouquetItem> placed;
        PointI position;
    };

    explicit Bouquet(const std::string& control_name,
                     const std::string& points_path = "root/bouquets_screen/bouquet_points", Farm* farm = nullptr);

    const std::string& control_name() const { return control_name_; }
    const std::string& points_path() const { return points_path_; }
    Farm* farm() const { return farm_; }

    void add_place(std::shared_ptr<BouquetItem> request);
    int places_count() const { return static_cast<int>(places_.size()); }
    const Place& place(int j) const { return places_.at(static_cast<std::size_t>(j)); }
    void remove_place(int j);
    // Puts an item on place j; takes it out again.
    void place_item(int j, std::shared_ptr<BouquetItem> item);
    std::shared_ptr<BouquetItem> take_out(int j);
    // At least one place holds an item.
    bool has_items() const;
    int placed_count() const;

    // Takes its size from its places and marks it ready.
    void layout();
    bool ready() const { return ready_; }
    const PointI& position() const { return position_; }
    void set_position(const PointI& p) { position_ = p; }
    const SizeI& size() const { return size_; }

    // Computes the price and the experience bonus of a sale.
    void update_price();
    int price() const { return price_; }
    int exp() const { return exp_; }

    // u32 version 1, u32 place count, per place (u32 version 1, the request and the placed
    // item as shared references, the position as 2 x i32), the price (i32), the ready byte
    // and the points path.
    void save(io::OStream& s) const;
    void load(io::IStream& s);

private:
    std::string control_name_;
    std::string points_path_;
    Farm* farm_;
    std::vector<Place> places_;
    PointI position_;
    SizeI size_;
    int price_ = 0;
    int exp_ = 0;
    bool ready_ = false;
};

// The farm's bouquet points: a u32 count, then each bouquet. The reader names them
// "buqet_1", "buqet_2" and so on whatever they were called when written.
void write_bouquets(io::OStream& s, const std::vector<std::shared_ptr<Bouquet>>& bouquets);
void read_bouquets(io::IStream& s, std::vector<std::shared_ptr<Bouquet>>& bouquets, Farm* farm);

void register_bouquet_classes();

}  // namespace kolta::verdane
