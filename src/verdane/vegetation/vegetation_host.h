#pragma once
// What a plant needs of the running game that the farm's game interface does not carry
// yet: its events with their sounds, looping sounds, usage statistics, marks, tutorials,
// bonus shares by name, the weather's thirst factor and the water and product stores.
// The running game installs its own host; the plain host answers from the plant's game
// where it can (skills, the tutorial pause, the inventories) and otherwise neutrally.
#include <list>
#include <memory>
#include <string>

#include "verdane/farm/farm_types.h"

namespace Fw {
class Image;
}

namespace kolta::verdane {

class Game;
class InventoryItem;
class Product;
class Vegetation;

class VegetationHost {
public:
    virtual ~VegetationHost() = default;

    // Events; the hub plays the sounds named beside them.
    virtual void vegetation_attacked(Vegetation& plant, float damage) {}
    virtual void vegetation_killed(Vegetation& plant);      // "data/sounds/vegetation_die"
    virtual void vegetation_dried(Vegetation& plant);       // "data/sounds/vegetation_die"
    virtual void vegetation_want_water(Vegetation& plant);  // "data/sounds/vegetation_hunger"
    virtual void vegetation_poured(Vegetation& plant, int pour_kind) {}
    virtual void no_water(Vegetation& plant);  // "data/sounds/no_water"
    virtual void upgrade_on_pour(Vegetation& plant) {}
    virtual void pour_all_on_pour(Vegetation& plant) {}
    virtual void pour_without_water(Vegetation& plant) {}
    virtual void product_appeared(Vegetation& plant, Product& product);  // "data/sounds/product_appear"
    virtual void product_gathered(Vegetation& plant, Product& product, const PointI& p, bool by_helper);
    virtual void no_room(const PointI& p);  // "data/sounds/no_room"

    // A sound by name; a looping one gives a handle to stop it with (-1 none).
    virtual int play_sound(const std::string& name, bool loop);
    virtual void stop_sound(int handle);
    virtual bool sound_playing(int handle) const { return handle >= 0; }
    // One usage-statistics line.
    virtual void post_statistics(const std::string& line);

    virtual bool tutorial_active(Game* game) const;
    virtual float skill(Game* game, const std::string& name) const;
    // A bonus share of the game by name (0 when unknown).
    virtual float bonus(Game* game, const std::string& name) const { return 0.0f; }
    virtual float weather_hungry(int kind) const { return 1.0f; }
    // The weather's factor of product delays.
    virtual float weather_product(int kind) const { return 1.0f; }
    // The current difficulty's "pour_count" factor of upgrade periods.
    virtual float upgrade_period_factor() const { return 1.0f; }
    virtual bool has_mark(Game* game, const std::string& name) const { return false; }
    virtual void set_mark(Game* game, const std::string& name) {}
    virtual void complete_tutorial(Game* game, const std::string& name) {}
    // Applies the named bonuses of a gathered product.
    virtual void apply_bonuses(Game* game, const std::list<std::string>& bonuses);

    // An image of the game's resources (the pour masks, the upgrade icon); null without one.
    virtual std::shared_ptr<Fw::Image> image(const std::string& name);

    // The water items the player carries.
    virtual std::shared_ptr<InventoryItem> find_water(Game* game);
    virtual void clean_inventories(Game* game);
    virtual bool water_tank_full(Game* game) const;
    virtual int water_count(Game* game);
    // Hands a plant whose upgrade waits for the player's choice to the game.
    virtual void choose_upgrade_of(Game* game, Vegetation& plant) {}
    // The cursor table: "pour" 5, "upgrade" 11 and the others; 0 for "" and unknown names.
    virtual int cursor_kind(const std::string& name) const;
    virtual void add_water(Game* game);
    // The product storage and the game's inventory for gathered products.
    virtual bool product_storage_full(Game* game) const { return false; }
    virtual void store_product(Game* game, std::shared_ptr<Product> product);
};

// The host every plant asks; never null (the plain host when none is installed).
VegetationHost& vegetation_host();
// Installs a host (null: the plain one again); the caller keeps it alive.
void set_vegetation_host(VegetationHost* host);
// The installed host; null while the plain one answers.
VegetationHost* installed_vegetation_host();

}  // namespace kolta::verdane
