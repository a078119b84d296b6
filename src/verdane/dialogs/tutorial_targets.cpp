#include "verdane/dialogs/tutorial_targets.h"

#include "kolta/fw/gui/skins/skin.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/helper.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_types.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/items.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

TutorialTarget at(const math::Point2<int>& point) { return TutorialTarget{point, {}, {}}; }

TutorialTarget named(const math::Point2<int>& point, const wchar_t* placeholder, const std::string& text_path) {
    return TutorialTarget{point, placeholder, fw::skin_text_or_path(text_path)};
}

template <class Test>
Ridge* first_ridge(Farm& farm, Test test) {
    for (const auto& ridge : farm.ridges())
        if (ridge && ridge->vegetation() && test(*ridge->vegetation())) return ridge.get();
    return nullptr;
}

}  // namespace

std::optional<TutorialTarget> find_tutorial_target(const std::string& command, Game* game,
                                                   const std::string& base_path) {
    if (!game) return std::nullopt;
    if (command == "to_tutor_pos") {
        VDTutorialManager* tutorials = game->tutorial_manager();
        return at(tutorials ? tutorials->tutor_position(base_path) : math::Point2<int>(0, 0));
    }
    if (command == "to_helper") {
        Helper* helper = game->helper();
        if (!helper) return std::nullopt;
        return at(rounded(helper->position()));
    }
    if (command == "to_global_shop") {
        const auto point = game->global_shop_point();
        if (!point) return std::nullopt;
        return at(*point);
    }
    Farm* farm = game->current_farm();
    if (!farm) return std::nullopt;
    if (command == "to_first_bug") {
        if (farm->bugs().empty() || !farm->bugs().front()) return std::nullopt;
        const Bug& bug = *farm->bugs().front();
        return named(rounded(bug.position()), L"%bug_name%", "root/bug_names/@" + bug.name());
    }
    if (command == "to_first_prize") {
        if (farm->prizes().empty() || !farm->prizes().begin()->second) return std::nullopt;
        return at(farm->prizes().begin()->second->position());
    }
    if (command == "to_veg_who_want_water") {
        Ridge* ridge = first_ridge(*farm, [](Vegetation& plant) { return plant.is_hungry(); });
        if (!ridge) return std::nullopt;
        return named(ridge->center_position(), L"%veg_name%", "root/item_names/@" + ridge->vegetation_name());
    }
    if (command == "to_first_product") {
        Ridge* ridge = first_ridge(*farm, [](Vegetation& plant) {
            return plant.products() && plant.products()->has_products();
        });
        if (!ridge) return std::nullopt;
        const auto& product = ridge->vegetation()->products()->products().front();
        if (!product) return std::nullopt;
        return named(product->animation_position(), L"%product_name%",
                     "root/bouquet_items/" + product->name() + "/@name");
    }
    if (command == "to_first_dieing_vegetation") {
        Ridge* ridge = first_ridge(*farm, [](Vegetation& plant) { return plant.is_dried(); });
        if (!ridge) return std::nullopt;
        return named(ridge->center_position(), L"%veg_name%", "root/item_names/@" + ridge->vegetation_name());
    }
    if (command == "to_first_dropped_bug_item") {
        FieldItem* item = farm->first_dropped_bug_item();
        if (!item) return std::nullopt;
        return at(item->position());
    }
    return std::nullopt;
}

}  // namespace kolta::verdane
