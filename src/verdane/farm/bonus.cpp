#include "verdane/farm/bonus.h"

#include "verdane/farm/farm.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/items.h"
#include "verdane/vegetation/vegetation_host.h"

namespace kolta::verdane {

void AddWaterBonus::apply(Game& game) {
    if (vegetation_host().water_tank_full(&game)) return;
    game.add_item(std::make_shared<Water>());
    if (Farm* farm = game.current_farm()) farm->water_storage().update_progress();
}

void NewProductAllBonus::apply(Game& game) {
    if (Farm* farm = game.current_farm()) farm->new_product_all();
}

void PourAllBonus::apply(Game& game) {
    if (Farm* farm = game.current_farm()) farm->pour_all(0, 0);
}

BonusFactory::BonusFactory() {
    register_bonus(PourAllBonus());
    register_bonus(NewProductAllBonus());
    register_bonus(AddWaterBonus());
}

void BonusFactory::register_bonus(const Bonus& bonus) { prototypes_[bonus.name()] = bonus.clone(); }

std::shared_ptr<Bonus> BonusFactory::create(const std::string& name) const {
    auto it = prototypes_.find(name);
    return it == prototypes_.end() ? nullptr : it->second->clone();
}

void apply_bonuses(Game& game, const std::list<std::string>& names) {
    for (const std::string& name : names)
        if (auto bonus = game.bonus_factory().create(name)) bonus->apply(game);
}

}  // namespace kolta::verdane
