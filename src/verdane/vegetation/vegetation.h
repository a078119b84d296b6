#pragma once
// A plant on a ridge, as the farm sees it: its life tick, upgrades and degrades, water,
// clicks and area effects. The plant kinds and their behaviours derive from this class;
// the plain plant does nothing of its own.
#include <string>

#include "verdane/farm/farm_types.h"
#include "verdane/game/items.h"

namespace kolta::verdane {

class Farm;
class Game;
class Ridge;

// The products part of a plant.
class ProductOnVegetation {
public:
    virtual ~ProductOnVegetation() = default;
    virtual bool has_product() const { return false; }
    virtual bool can_take_new_product() const { return false; }
    virtual float proposed_value() const { return 0.0f; }
    // Whether it stands in the way of a walking object.
    virtual bool blocks(const void* object) const { return false; }
};

class Vegetation : public InventoryItem {
public:
    explicit Vegetation(const std::string& name) : name_(name) {}

    std::string kind_name() const override { return "vegetation"; }
    std::string item_name() const override { return name_; }
    const std::string& name() const { return name_; }

    // The plant learns its ridge and the farm's location.
    virtual void set_ridge(Ridge* ridge, const std::string& location) {
        ridge_ = ridge;
        location_ = location;
    }
    Ridge* ridge() const { return ridge_; }
    const std::string& location() const { return location_; }

    // Becomes the named kind of the location.
    virtual void init_kind(const std::string& name, const std::string& location) {
        name_ = name;
        location_ = location;
    }
    virtual void create_functions() {}
    virtual void set_previous_kind(const std::string& name) {}
    // The per-tick life: behaviours, hunger, growth, the upgrade timer.
    virtual void update(float dt) {}
    // True once when an upgrade (a degrade) is due, with the kind to become.
    virtual bool take_pending_upgrade(std::string& name) { return false; }
    virtual bool take_pending_degrade(std::string& name) { return false; }
    virtual bool died() const { return false; }
    // Clears the death flag and recomputes the plant's life.
    virtual void start_day() {}
    virtual bool is_hungry() const { return false; }
    // Offers water to the behaviours in order; true when any took some.
    virtual bool take_water(int amount) { return false; }
    virtual void pour(int first, int second) {}
    virtual int quality() const { return 0; }
    virtual bool active() const { return true; }
    virtual void clear_received_effects() {}
    virtual void apply_effects(Farm& farm) {}
    // 0 when the plant shows no cursor of its own at p.
    virtual int cursor_kind(const PointI& p, Ridge& ridge, Game& game) { return 0; }
    // True when the plant took the click.
    virtual bool on_click(const PointI& p, Ridge& ridge, Game& game) { return false; }
    virtual void on_mouse_near(const PointI& p, Ridge& ridge) {}
    virtual ProductOnVegetation* products() { return nullptr; }
    virtual void add_product(const std::string& name, float value) {}

private:
    std::string name_;
    std::string location_;
    Ridge* ridge_ = nullptr;
};

}  // namespace kolta::verdane
