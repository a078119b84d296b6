#pragma once
// The farm's collections, shared by the files that make up the farm. Only farm/ includes it.
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/effects_object.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/flying_product.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/rain.h"
#include "verdane/farm/ridge.h"

namespace kolta::verdane {

struct Farm::Impl {
    std::map<std::string, std::shared_ptr<Obstacle>> dynamic_obstacles;
    std::shared_ptr<Rain> rain;
    std::shared_ptr<fw::FwPropertyHolder> weather_properties;
    std::unique_ptr<fw::FwPropertyHolder> prizes_set_properties;
    std::unique_ptr<fw::FwPropertyHolder> decorations_properties;
    std::unique_ptr<fw::FwPropertyHolder> common_properties;
    std::vector<std::shared_ptr<ObstacleData>> obstacles_data;
    std::vector<PrizeSetData> prize_sets;
    std::set<std::string> shop_seen_items;
    std::vector<std::string> prize_candidates;
    std::shared_ptr<Bonuses> bonuses = std::make_shared<Bonuses>();
    ItemMap dropped_items;
    PrizeMap prizes;
    std::list<std::shared_ptr<Obstacle>> obstacles;
    RidgeList ridges;
    RidgeList not_installed_ridges;
    RidgeList perk_ridges;
    RidgeList spare_ridges;
    std::list<std::shared_ptr<Bug>> bugs;
    std::vector<std::shared_ptr<Bouquet>> bouquets;
    std::vector<std::shared_ptr<BouquetData>> bouquet_sets;
    std::list<std::shared_ptr<RandomBouqetData>> random_bouquet_sets;
    std::vector<std::string> random_bouquet_products;
    std::list<FlyingProduct> flying_products;
    std::list<std::string> buy_vegetation_set;
    std::vector<std::shared_ptr<Decoration>> decorations;
    std::list<std::shared_ptr<EffectsObject>> effects;
    // Bug kinds already reported as unusable: the box comes once per kind.
    std::set<std::string> reported_bug_kinds;
};

// Whether the database of the id is registered (holders of unknown ids are errors).
inline bool has_property_manager(const std::string& id) { return fw::property_manager(id) != nullptr; }

}  // namespace kolta::verdane
