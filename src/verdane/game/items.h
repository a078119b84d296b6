#pragma once
// The items of the farm: the kinds it makes or picks up (water, products, bug items,
// quest items and prizes). Each reports its kind, by which the farm tells lying items
// apart and the inventories file it, and its name, by which an inventory groups it.
#include <list>
#include <memory>
#include <string>

#include "kolta/math/vector2.h"
#include "verdane/farm/farm_types.h"
#include "verdane/game/inventory_item.h"

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Vegetation;

// An item that can lie on the farm's field: its place, and the radius within which a
// click takes it. Not saved: each kind saves its place in its own form where it keeps one.
class FieldItem : public InventoryItem {
public:
    const PointF& position() const { return position_; }
    void set_position(const PointF& position) { position_ = position; }
    int size() const { return size_; }
    void set_size(int size) { size_ = size; }
    bool hit_test(const PointI& p) const;

private:
    PointF position_;
    int size_ = 20;
};

// One unit of water in the farm's tank.
class Water : public InventoryItem {
public:
    // Water is bought at the location's price, which is not kept here yet: 0.
    int base_buy_price() const override { return 0; }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return "water"; }
    std::string kind() const override { return "water"; }
    std::shared_ptr<InventoryItem> clone() const override { return std::make_shared<Water>(); }
    bool is_farm_item() const override { return true; }
    // The current farm's tank holds its capacity (or there is no farm).
    bool is_full(Game* game) const override;
};

// A product of a plant: lying on the field until gathered.
class Product : public FieldItem {
public:
    Product() = default;
    Product(const std::string& name, const std::string& location) : name_(name), location_(location) {}
    int base_buy_price() const override { return price_; }
    int base_sell_price() const override { return price_; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "product"; }
    // A new product of the name and location, configured.
    std::shared_ptr<InventoryItem> clone() const override;
    bool is_farm_item() const override { return true; }
    // Products and bug items share the product storage: full at its capacity, and full
    // when the inventory of either kind does not exist.
    bool is_full(Game* game) const override;
    // The base record, then u32 version 0, name and location.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    const std::string& location() const { return location_; }
    // Takes the kind and its settings from "root/products/<name>": "price" (1),
    // "radius" (the pick radius), "bonuses" (";"-separated), "orientation_min",
    // "orientation_max", "grab_set_mark".
    void init(const std::string& name, const std::string& location);
    const std::list<std::string>& bonuses() const { return bonuses_; }
    float orientation_min() const { return orientation_min_; }
    float orientation_max() const { return orientation_max_; }
    const std::string& grab_set_mark() const { return grab_set_mark_; }
    float height() const { return height_; }
    int min_product_delay() const { return min_product_delay_; }
    int max_product_delay() const { return max_product_delay_; }
    // Its animation instance, "data/products_a3d/<name>/<name>.a3d", made on first use; a
    // missing file is asked for again at the next call.
    const std::shared_ptr<fw::a3d::AnimationRender>& animation();
    // Width and height of the animation's bounds at time 0, measured once it has one.
    math::Vector2<float> animation_size();
    // The drawn height on the field over the animation's height (1 before it is measured).
    float field_scale();
    // The delays of a plant's next product, in seconds: between the scaled minimum and
    // maximum, and (the first of a day) a share of the scaled maximum.
    float next_product_delay(const Vegetation& plant) const;
    float first_product_delay(const Vegetation& plant) const;
    void set_name(const std::string& name, const std::string& location) {
        name_ = name;
        location_ = location;
    }
    int experience() const { return experience_; }
    void set_experience(int experience) { experience_ = experience; }
    int radius() const { return size(); }
    bool gathered() const { return gathered_; }
    void mark_gathered() { gathered_ = true; }
    // Action names run when the player gathers it.
    const std::list<std::string>& actions() const { return actions_; }
    void set_actions(std::list<std::string> actions) { actions_ = std::move(actions); }

private:
    std::string name_;
    std::string location_;
    int price_ = 0;
    int experience_ = 0;
    bool gathered_ = false;
    std::list<std::string> actions_;
    std::list<std::string> bonuses_;
    float orientation_min_ = 0.0f;
    float orientation_max_ = 0.0f;
    std::string grab_set_mark_;
    float height_ = 100.0f;
    int min_product_delay_ = 5;
    int max_product_delay_ = 25;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    bool size_cached_ = false;
    math::Vector2<float> animation_size_{0.0f, 0.0f};
};

// A part of a dead bug; its size ("size") and price ("price", 1) come from
// "root/dropped_bug_items/" + name.
class DroppedBugItem : public FieldItem {
public:
    DroppedBugItem() = default;
    DroppedBugItem(const std::string& name, const std::string& location);
    int base_buy_price() const override { return price_; }
    int base_sell_price() const override { return price_; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "bug_item"; }
    std::shared_ptr<InventoryItem> clone() const override;
    bool is_farm_item() const override { return true; }
    // As a product's: the product storage holds products and bug items.
    bool is_full(Game* game) const override;
    const std::string& location() const { return location_; }
    // The base record, then u32 version 0, name and location.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    void configure();

    std::string name_;
    std::string location_;
    int price_ = 0;
};

// An item a quest asks for; reads "root/game/dropped_bug_quest_items/" + name, whose
// "radius" is its size.
class QuestItem : public FieldItem {
public:
    QuestItem(const std::string& name, const std::string& location);
    int base_buy_price() const override { return 0; }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "quest_item"; }
    std::shared_ptr<InventoryItem> clone() const override;
    bool is_available(Game*) const override { return false; }

private:
    std::string name_;
    std::string location_;
};

// A prize: reads "root/dropped_items/" + name ("amount"); always of size 20.
class DroppedItem : public FieldItem {
public:
    DroppedItem() = default;
    explicit DroppedItem(const std::string& name) { set_name(name); }
    int base_buy_price() const override { return 0; }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "dropped_item"; }
    std::shared_ptr<InventoryItem> clone() const override;
    bool is_available(Game*) const override { return false; }
    // The base record, then u32 version 0 and the name (the amount comes from the name).
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void set_name(const std::string& name);
    int amount() const { return amount_; }
    void set_amount(int amount) { amount_ = amount; }

private:
    std::string name_;
    int amount_ = 0;
};

// Registers the item classes with the class factory under their saved names.
void register_item_classes();

}  // namespace kolta::verdane
