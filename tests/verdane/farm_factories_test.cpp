// The farm's class factories: every saved farm class that exists is found by its saved name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kolta/factory.h"
#include "verdane/registrations.h"

namespace {

// Every class a saved game, profile or the data may name; the plant behaviour keeps the
// spelling saved games carry.
const char* const kFarmClasses[] = {
    "Product", "Weapon", "Water", "QuestItem", "BugItem", "DroppedItem", "DroppedBugItem",
    "WaterStorageObjItem", "ProductStorageObjItem", "WellObjItem", "GameHolder", "Vegetation",
    "VegetationFunction", "NormalVegetationFunction", "FlyCatcherVegetationFunction",
    "EnticingVegetationFunction", "ProducingVegetationFunction", "ProducingNearBugVegetationFucntion",
    "CoverVegetationFunction", "ShieldVegetationFunction", "HydroVegetationFunction", "VegetationFunctionScript",
    "VegetationStateRenderable", "NormalVegetationStateRenderable", "CatchedBugStateRenderable",
    "ByNameVegetationStateRenderable", "FlyCatcherVegetationStateRenderable", "ChangeCapacityStateRenderable",
    "VegetationEffectsDrawer", "Bug", "BossBug", "BugBehaviour", "PourOnDieBehaviour",
    "ChangeAnimationByLifeBehaviour", "Aura", "Obstacle", "DropProductController", "DropBugItemController",
    "DropBugPrizeController", "GatherProductEffectController", "GatherDroppedBugItemEffectController",
    "GatherBugItemEffectController", "HelperFireController", "Perk", "GlobalShopItemsManager", "GlobalShopItem",
    "ProductBouquetItem", "DroppedBugBouquetItem", "Decoration", "TownDecoration", "HiddenItem", "TrophyManager",
    "Trophy", "VDDialogPageActionDispatcher", "VDDialogResources", "HiddenMiniGameGame", "HiddenMiniGameScene",
    "HiddenMiniGameHintGameObject", "HiddenMiniGameInventoryGameObject",
    "HiddenMiniGameNecessaryObjectsByContourSceneObject", "HiddenMiniGameTutorialHintObject",
    "HiddenMiniGameTaskGameObject", "HiddenMiniGameInputHandler"};

// The classes of the list that the program has so far, each a saved object built by default.
const std::set<std::string> kBuilt = {
    "Product", "Weapon", "Water", "QuestItem", "BugItem", "DroppedItem", "DroppedBugItem", "GameHolder",
    "Vegetation", "VegetationFunction", "NormalVegetationFunction", "ProducingVegetationFunction",
    "ProducingNearBugVegetationFucntion",
    "VegetationStateRenderable", "NormalVegetationStateRenderable", "Bug", "BossBug", "BugBehaviour",
    "PourOnDieBehaviour", "ChangeAnimationByLifeBehaviour", "Aura", "Obstacle",
    "DropProductController", "DropBugItemController", "DropBugPrizeController", "GatherProductEffectController",
    "GatherDroppedBugItemEffectController", "GatherBugItemEffectController", "HelperFireController", "Perk",
    "GlobalShopItemsManager", "GlobalShopItem", "ProductBouquetItem", "DroppedBugBouquetItem", "WaterStorageObjItem",
    "ProductStorageObjItem", "WellObjItem",
    "Decoration", "TownDecoration", "HiddenItem", "TrophyManager", "Trophy", "CoverVegetationFunction", "EnticingVegetationFunction",
    "ShieldVegetationFunction", "VegetationEffectsDrawer", "HydroVegetationFunction",
    "ByNameVegetationStateRenderable", "ChangeCapacityStateRenderable", "FlyCatcherVegetationStateRenderable",
    "CatchedBugStateRenderable", "FlyCatcherVegetationFunction", "VegetationFunctionScript",
    "VDDialogPageActionDispatcher", "VDDialogResources", "HiddenMiniGameGame", "HiddenMiniGameScene",
    "HiddenMiniGameHintGameObject", "HiddenMiniGameInventoryGameObject",
    "HiddenMiniGameNecessaryObjectsByContourSceneObject", "HiddenMiniGameTaskGameObject",
    "HiddenMiniGameInputHandler", "HiddenMiniGameTutorialHintObject"};

TEST(FarmFactories, EveryBuiltFarmClassIsFoundByItsSavedName) {
    kolta::verdane::register_libraries();
    EXPECT_EQ(std::size(kFarmClasses), 63u);
    std::set<std::string> found;
    for (const char* name : kFarmClasses) {
        const std::string saved = std::string("class kolta::verdane::") + name;
        kolta::AbstractFactory* factory = kolta::AbstractFactory::find(saved);
        if (!factory) continue;
        found.insert(name);
        EXPECT_EQ(factory->name(), saved);
    }
    EXPECT_EQ(found, kBuilt);
    EXPECT_EQ(kBuilt.size(), std::size(kFarmClasses));
    EXPECT_FALSE(kolta::AbstractFactory::find("class kolta::verdane::ProducingNearBugVegetationFunction"));
}

}  // namespace
