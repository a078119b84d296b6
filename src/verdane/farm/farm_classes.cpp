#include "verdane/farm/farm_classes.h"

#include "kolta/factory.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/bouquets/hidden_items.h"
#include "verdane/bouquets/town_decoration.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/bug_behaviour.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/obstacle.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/drop_product_controller.h"
#include "verdane/hud/effect_controllers.h"
#include "verdane/hud/flying_item_controllers.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_objects.h"
#include "verdane/mini_games/hidden_mini_game_scene.h"
#include "verdane/mini_games/hidden_mini_game_tutorial.h"
#include "verdane/quests/perk.h"
#include "verdane/shop/change_capacity_item.h"
#include "verdane/shop/global_shop_items.h"
#include "verdane/vegetation/area_functions.h"
#include "verdane/vegetation/fly_catcher_vegetation_function.h"
#include "verdane/vegetation/fly_catcher_state_renderable.h"
#include "verdane/vegetation/hydro_vegetation_function.h"
#include "verdane/vegetation/named_state_renderables.h"
#include "verdane/vegetation/producing_functions.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"
#include "verdane/vegetation/vegetation_function_script.h"
#include "verdane/vegetation/vegetation_state_renderable.h"

namespace kolta::verdane {

namespace {

// Every factory creates a default-constructed object and refuses copying.
template <class T>
using FarmFactory = Factory<T, 2>;

}  // namespace

void register_farm_factories() {
    // Inventory items.
    static FarmFactory<Product> product("class kolta::verdane::Product");
    static FarmFactory<Weapon> weapon("class kolta::verdane::Weapon");
    static FarmFactory<Water> water("class kolta::verdane::Water");
    static FarmFactory<QuestItem> quest_item("class kolta::verdane::QuestItem");
    static FarmFactory<BugItem> bug_item("class kolta::verdane::BugItem");
    static FarmFactory<DroppedItem> dropped_item("class kolta::verdane::DroppedItem");
    static FarmFactory<DroppedBugItem> dropped_bug_item("class kolta::verdane::DroppedBugItem");
    // Bought levels of the storage buildings.
    static FarmFactory<WaterStorageObjItem> water_storage_item("class kolta::verdane::WaterStorageObjItem");
    static FarmFactory<ProductStorageObjItem> product_storage_item("class kolta::verdane::ProductStorageObjItem");
    static FarmFactory<WellObjItem> well_item("class kolta::verdane::WellObjItem");
    // Game state.
    static FarmFactory<GameHolder> game_holder("class kolta::verdane::GameHolder");
    // Plants, their behaviours and renderers. The near-bug behaviour keeps the spelling
    // that saved games carry.
    static FarmFactory<Vegetation> vegetation("class kolta::verdane::Vegetation");
    static FarmFactory<VegetationFunction> plain("class kolta::verdane::VegetationFunction");
    static FarmFactory<NormalVegetationFunction> normal("class kolta::verdane::NormalVegetationFunction");
    static FarmFactory<ProducingVegetationFunction> producing("class kolta::verdane::ProducingVegetationFunction");
    static FarmFactory<ProducingNearBugVegetationFucntion> producing_near_bug(
        "class kolta::verdane::ProducingNearBugVegetationFucntion");
    static FarmFactory<CoverVegetationFunction> cover("class kolta::verdane::CoverVegetationFunction");
    static FarmFactory<EnticingVegetationFunction> enticing("class kolta::verdane::EnticingVegetationFunction");
    static FarmFactory<ShieldVegetationFunction> shield("class kolta::verdane::ShieldVegetationFunction");
    static FarmFactory<FlyCatcherVegetationFunction> flycatcher("class kolta::verdane::FlyCatcherVegetationFunction");
    static FarmFactory<HydroVegetationFunction> hydro("class kolta::verdane::HydroVegetationFunction");
    static FarmFactory<VegetationFunctionScript> script_function("class kolta::verdane::VegetationFunctionScript");
    static FarmFactory<ByNameVegetationStateRenderable> by_name_renderable(
        "class kolta::verdane::ByNameVegetationStateRenderable");
    static FarmFactory<ChangeCapacityStateRenderable> capacity_renderable(
        "class kolta::verdane::ChangeCapacityStateRenderable");
    static FarmFactory<FlyCatcherVegetationStateRenderable> composite_renderable(
        "class kolta::verdane::FlyCatcherVegetationStateRenderable");
    static FarmFactory<CatchedBugStateRenderable> caught_bug_renderable(
        "class kolta::verdane::CatchedBugStateRenderable");
    static FarmFactory<VegetationEffectsDrawer> effects_drawer("class kolta::verdane::VegetationEffectsDrawer");
    static FarmFactory<VegetationStateRenderable> renderable("class kolta::verdane::VegetationStateRenderable");
    static FarmFactory<NormalVegetationStateRenderable> normal_renderable(
        "class kolta::verdane::NormalVegetationStateRenderable");
    // Bugs.
    static FarmFactory<Bug> bug("class kolta::verdane::Bug");
    static FarmFactory<BossBug> boss_bug("class kolta::verdane::BossBug");
    static FarmFactory<BugBehaviour> bug_behaviour("class kolta::verdane::BugBehaviour");
    static FarmFactory<PourOnDieBehaviour> pour_on_die("class kolta::verdane::PourOnDieBehaviour");
    static FarmFactory<ChangeAnimationByLifeBehaviour> change_animation(
        "class kolta::verdane::ChangeAnimationByLifeBehaviour");
    // Farm objects.
    static FarmFactory<Aura> aura("class kolta::verdane::Aura");
    static FarmFactory<Obstacle> obstacle("class kolta::verdane::Obstacle");
    // Effect controllers.
    static FarmFactory<DropBugItemController> drop_bug_item("class kolta::verdane::DropBugItemController");
    static FarmFactory<DropBugPrizeController> drop_bug_prize("class kolta::verdane::DropBugPrizeController");
    static FarmFactory<DropProductController> drop_product("class kolta::verdane::DropProductController");
    static FarmFactory<GatherBugItemEffectController> gather_bug_item(
        "class kolta::verdane::GatherBugItemEffectController");
    static FarmFactory<GatherDroppedBugItemEffectController> gather_dropped_bug_item(
        "class kolta::verdane::GatherDroppedBugItemEffectController");
    static FarmFactory<GatherProductEffectController> gather_product(
        "class kolta::verdane::GatherProductEffectController");
    static FarmFactory<HelperFireController> helper_fire("class kolta::verdane::HelperFireController");
    // Perks, the global shop, bouquets, decorations and trophies.
    static FarmFactory<Perk> perk("class kolta::verdane::Perk");
    static FarmFactory<GlobalShopItemsManager> global_shop_items("class kolta::verdane::GlobalShopItemsManager");
    static FarmFactory<GlobalShopItem> global_shop_item("class kolta::verdane::GlobalShopItem");
    static FarmFactory<ProductBouquetItem> product_bouquet_item("class kolta::verdane::ProductBouquetItem");
    static FarmFactory<DroppedBugBouquetItem> dropped_bug_bouquet_item("class kolta::verdane::DroppedBugBouquetItem");
    static FarmFactory<Decoration> decoration("class kolta::verdane::Decoration");
    static FarmFactory<TrophyManager> trophy_manager("class kolta::verdane::TrophyManager");
    static FarmFactory<Trophy> trophy("class kolta::verdane::Trophy");
    static FarmFactory<TownDecoration> town_decoration("class kolta::verdane::TownDecoration");
    static FarmFactory<HiddenItem> hidden_item("class kolta::verdane::HiddenItem");
    // The hidden-object mini game on the scene engine.
    static FarmFactory<HiddenMiniGameGame> hidden_mini_game("class kolta::verdane::HiddenMiniGameGame");
    static FarmFactory<HiddenMiniGameScene> hidden_mini_game_scene("class kolta::verdane::HiddenMiniGameScene");
    static FarmFactory<HiddenMiniGameInputHandler> hidden_mini_game_input(
        "class kolta::verdane::HiddenMiniGameInputHandler");
    static FarmFactory<HiddenMiniGameHintGameObject> hidden_mini_game_hint(
        "class kolta::verdane::HiddenMiniGameHintGameObject");
    static FarmFactory<HiddenMiniGameInventoryGameObject> hidden_mini_game_inventory(
        "class kolta::verdane::HiddenMiniGameInventoryGameObject");
    static FarmFactory<HiddenMiniGameTaskGameObject> hidden_mini_game_tasks(
        "class kolta::verdane::HiddenMiniGameTaskGameObject");
    static FarmFactory<HiddenMiniGameNecessaryObjectsByContourSceneObject> hidden_mini_game_contour(
        "class kolta::verdane::HiddenMiniGameNecessaryObjectsByContourSceneObject");
    static FarmFactory<HiddenMiniGameTutorialHintObject> hidden_mini_game_tutorial(
        "class kolta::verdane::HiddenMiniGameTutorialHintObject");
}

void register_farm_classes() { register_farm_factories(); }

}  // namespace kolta::verdane
