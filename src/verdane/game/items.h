#pragma once
// The items of the farm: the inventory item base and the kinds the farm makes or picks
// up (water, products, bug items, quest items and prizes). Each kind reports its kind
// name, by which the farm tells lying items apart, and its own item name, by which the
// inventory groups it.
#include <list>
#include <memory>
#include <string>

#include "kolta/io/object.h"
#include "kolta/math/vector2.h"
#include "verdane/farm/farm_types.h"

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Vegetation;

// Items are saved objects, shared between their owners (the farm, the inventories, the
// flights): every kind starts its record with the base record, a u32 version 0 and the
// used-up flag.
class InventoryItem : public io::Object {
public:
    ~InventoryItem() override = default;
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    virtual std::string kind_name() const = 0;
    virtual std::string item_name() const { return kind_name(); }

    bool gone() const { return gone_; }
    void mark_gone() { gone_ = true; }
    const PointF& position() const { return position_; }
    void set_position(const PointF& position) { position_ = position; }
    // Its size in pixels: the radius within which a click takes it.
    int size() const { return size_; }
    void set_size(int size) { size_ = size; }
    bool hit_test(const PointI& p) const;

private:
    bool gone_ = false;
    PointF position_;
    int size_ = 20;
};

class Water : public InventoryItem {
public:
    std::string kind_name() const override { return "water"; }
};

// A product of a plant: lying on the field until gathered.
class Product : public InventoryItem {
public:
    Product() = default;
    Product(const std::string& name, const std::string& location) : name_(name), location_(location) {}
    std::string kind_name() const override { return "product"; }
    std::string item_name() const override { return name_; }
    // The base record, then u32 version 0, name and location.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    const std::string& location() const { return location_; }
    // Takes the kind and its settings from "root/products/<name>": "radius" (the pick
    // radius), "bonuses" (";"-separated), "orientation_min", "orientation_max",
    // "grab_set_mark".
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

// A part of a dead bug; its size comes from "root/dropped_bug_items/" + name ("size").
class DroppedBugItem : public InventoryItem {
public:
    DroppedBugItem() = default;
    DroppedBugItem(const std::string& name, const std::string& location);
    std::string kind_name() const override { return "bug_item"; }
    std::string item_name() const override { return name_; }
    const std::string& location() const { return location_; }
    // The base record, then u32 version 0, name and location.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    std::string name_;
    std::string location_;
};

// An item a quest asks for; reads "root/game/dropped_bug_quest_items/" + name, whose
// "radius" is its size.
class QuestItem : public InventoryItem {
public:
    QuestItem(const std::string& name, const std::string& location);
    std::string kind_name() const override { return "quest_item"; }
    std::string item_name() const override { return name_; }

private:
    std::string name_;
    std::string location_;
};

// A prize: reads "root/dropped_items/" + name ("amount"); always of size 20.
class DroppedItem : public InventoryItem {
public:
    DroppedItem() = default;
    explicit DroppedItem(const std::string& name) { set_name(name); }
    std::string kind_name() const override { return "prize"; }
    std::string item_name() const override { return name_; }
    // The base record, then u32 version 0 and the name (the amount comes from the name).
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    const std::string& name() const { return name_; }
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
