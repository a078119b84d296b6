#include "fw_game/lw_engine/game/class_registry.h"

#include "fw_game/lw_engine/game_objects/diary_game_object.h"
#include "fw_game/lw_engine/game_objects/guide_game_object.h"
#include "fw_game/lw_engine/game_objects/info_game_object.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_item_task.h"
#include "fw_game/lw_engine/game_objects/inventory_items_by_type.h"
#include "fw_game/lw_engine/game_objects/scene_exits_shine.h"
#include "fw_game/lw_engine/game_objects/tutorial_profile_object.h"

#include <map>
#include <mutex>

#include "fw_game/lw_engine/actions/click_penalty_scene_object.h"
#include "fw_game/lw_engine/actions/dialog_page_dispatchers.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_type.h"
#include "fw_game/lw_engine/actions/trigger_scene_object.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/difficult_rules.h"
#include "fw_game/lw_engine/game/guide_profile_object.h"
#include "fw_game/lw_engine/game_objects/engine_dialogs.h"
#include "fw_game/lw_engine/game_objects/tasks_game_object.h"
#include "fw_game/lw_engine/mini_games/bee_rondo_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/default_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/find_differencies_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/inventory_item_lock_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/monolith_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/move_blocks_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/star_sky_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shoot_bats_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/swap_blocks_mini_game_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/camera_scene_objects.h"
#include "fw_game/lw_engine/objects/tasks/items_by_type.h"
#include "fw_game/lw_engine/objects/tasks/password_holder_scene_objects.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/core/sounds_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/text_button_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "fw_game/lw_engine/scenes/zoom_objects.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"
#include "fw_game/lw_engine/variants/quillmere3_hint_control.h"
#include "fw_game/lw_engine/variants/quillmere3_input_handler.h"
#include "fw_game/lw_engine/variants/quillmere3_inventory.h"
#include "fw_game/lw_engine/variants/quillmere3_necessary_objects_by_name.h"
#include "fw_game/lw_engine/variants/quillmere3_scene.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The last six belong to the Quillmere 3 variant, whose legacy keys lie in its own namespace.
constexpr size_t first_quillmere3_class = 78;

struct Kept {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<kolta::AbstractFactory>> factories;
};

Kept& kept() {
    static Kept factories;
    return factories;
}

}  // namespace

const std::vector<std::string>& engine_class_names() {
    static const std::vector<std::string> names = {
        "LWGameDifficultRules", "BrevinorGame", "TutorialProfileObject", "GuideUnlockedScenesProfileObject",
        "BrevinorScene", "TasksGameObject", "InventoryGameObject", "InventoryItemGameObject",
        "GlobalInventoryItemGameObject", "InventoryItemsByTypeGameObject", "GuideGameObject", "HintGameObject",
        "InfoGameObject", "DiaryGameObject", "InventoryItemTaskGameObject", "SceneExitsShineGameObject",
        "ZoomedContentFactory", "ScriptSceneObject", "LuaScriptSceneObject", "LWSceneObject",
        "RenderableSceneObject", "PhantomOwnerSceneObject", "MaterialSceneObject", "TextSceneObject",
        "CirclesSceneObject", "ObjectInHandSceneObject", "ButtonSceneObject", "ContainerSceneObject",
        "ClickNotifyMaterialSceneObject", "ContainerFaderSceneObject", "ContainerFrameSceneObject",
        "TakeableSceneObject", "ItemByNameSceneObject", "ItemByTypeSceneObject", "ItemByContourSceneObject",
        "MultiItemByNameSceneObject", "InventoryItemSceneObject", "GlobalInventoryItemSceneObject",
        "UltraVioletSceneObject", "DarknessSceneObject", "LanternSceneObject", "UltraVioletLanternSceneObject",
        "DynamicSceneObject", "TriggerSceneObject", "BlinksSceneObject", "ItemsByNameGroupManagerSceneObject",
        "CameraSceneObject", "GrassCutterSceneObject", "KeyHolderSceneObject", "SoundsSceneObject",
        "ClickPenaltySceneObject", "NecessaryObjectsByNameSceneObject", "NecessaryObjectsByTypeSceneObject",
        "NecessaryObjectsByContourSceneObject", "CompleteConditionSceneObject", "BrevinorSceneInputHandler",
        "CameraInputHandler", "ItemsByType", "SceneResourcesObject", "DialogPageSceneActionDispatcher",
        "DialogPageInventoryItemActionDispatcher", "DialogResources", "BaseMiniGameSceneObject",
        "FindDifferenciesMiniGameSceneObject", "PipesMiniGameSceneObject", "FindDifferenciesSpotSceneObject",
        "FindDifferenciesSceneObject", "StarSkyMiniGameSceneObject", "ShootBatsMiniGameSceneObject",
        "ShyupMiniGameSceneObject", "BeeRondoMiniGameSceneObject", "SwapBlocksMiniGameSceneObject",
        "MoveBlocksMiniGameSceneObject", "InventoryItemLockMiniGameSceneObject", "DefaultMiniGameSceneObject",
        "PasswordHolderSceneObject", "NotePadPrintPasswordHolderSceneObject", "MonolithMiniGameSceneObject",
        "Quillmere3Game", "Quillmere3InventoryGameObject", "Quillmere3HintGameObject", "Quillmere3Scene",
        "Quillmere3InputHandler", "Quillmere3NecessaryObjectsByNameSceneObject",
    };
    return names;
}

std::string present_type_name(const std::string& class_name) {
    return "class kolta::fw_game::lw_engine::" + class_name;
}

std::string legacy_key(const std::string& class_name) {
    const auto& names = engine_class_names();
    for (size_t i = first_quillmere3_class; i < names.size(); ++i) {
        if (names[i] == class_name) return "class kolta::fw_game::quillmere_3::" + class_name;
    }
    return "class kolta::brevinor::" + class_name;
}

bool keep_engine_factory(const std::string& name, std::unique_ptr<kolta::AbstractFactory> factory) {
    Kept& table = kept();
    std::lock_guard guard(table.lock);
    return table.factories.emplace(name, std::move(factory)).second;
}

bool is_engine_name_registered(const std::string& name) {
    Kept& table = kept();
    std::lock_guard guard(table.lock);
    return table.factories.count(name) != 0;
}

void register_engine_classes() {
    register_engine_class<LWGameDifficultRules>("LWGameDifficultRules");
    register_engine_class<BrevinorGame>("BrevinorGame");
    register_engine_class<TutorialProfileObject>("TutorialProfileObject");
    register_engine_class<GuideUnlockedScenesProfileObject>("GuideUnlockedScenesProfileObject");
    register_engine_class<BrevinorScene>("BrevinorScene");
    register_engine_class<ScriptSceneObject>("ScriptSceneObject");
    register_engine_class<LWSceneObject>("LWSceneObject");
    register_engine_class<RenderableSceneObject>("RenderableSceneObject");
    register_engine_class<MaterialSceneObject>("MaterialSceneObject");
    register_engine_class<PhantomOwnerSceneObject>("PhantomOwnerSceneObject");
    register_engine_class<ItemByNameSceneObject>("ItemByNameSceneObject");
    register_engine_class<MultiItemByNameSceneObject>("MultiItemByNameSceneObject");
    register_engine_class<ContainerSceneObject>("ContainerSceneObject");
    register_engine_class<ContainerFaderSceneObject>("ContainerFaderSceneObject");
    register_engine_class<ContainerFrameSceneObject>("ContainerFrameSceneObject");
    register_engine_class<ClickNotifyMaterialSceneObject>("ClickNotifyMaterialSceneObject");
    register_engine_class<TakeableSceneObject>("TakeableSceneObject");
    register_engine_class<ItemByTypeSceneObject>("ItemByTypeSceneObject");
    register_engine_class<BlinksSceneObject>("BlinksSceneObject");
    register_engine_class<ItemsByNameGroupManagerSceneObject>("ItemsByNameGroupManagerSceneObject");
    register_engine_class<KeyHolderSceneObject>("KeyHolderSceneObject");
    register_engine_class<ItemsByType>("ItemsByType");
    register_engine_class<NecessaryObjectsByNameSceneObject>("NecessaryObjectsByNameSceneObject");
    register_engine_class<NecessaryObjectsByTypeSceneObject>("NecessaryObjectsByTypeSceneObject");
    register_engine_class<InventoryItemsByTypeGameObject>("InventoryItemsByTypeGameObject");
    register_engine_class<ItemByContourSceneObject>("ItemByContourSceneObject");
    register_engine_class<NecessaryObjectsByContourSceneObject>("NecessaryObjectsByContourSceneObject");
    register_engine_class<TasksGameObject>("TasksGameObject");
    register_engine_class<Quillmere3InventoryGameObject>("Quillmere3InventoryGameObject");
    register_engine_class<Quillmere3HintGameObject>("Quillmere3HintGameObject");
    register_engine_class<ClickPenaltySceneObject>("ClickPenaltySceneObject");
    register_engine_class<TriggerSceneObject>("TriggerSceneObject");
    register_engine_class<CompleteConditionSceneObject>("CompleteConditionSceneObject");
    register_engine_class<BrevinorSceneInputHandler>("BrevinorSceneInputHandler");
    register_engine_class<SceneResourcesObject>("SceneResourcesObject");
    register_engine_class<BaseMiniGameSceneObject>("BaseMiniGameSceneObject");
    register_engine_class<ObjectInHandSceneObject>("ObjectInHandSceneObject");
    register_engine_class<CirclesSceneObject>("CirclesSceneObject");
    register_engine_class<TextSceneObject>("TextSceneObject");
    register_engine_class<ButtonSceneObject>("ButtonSceneObject");
    register_engine_class<SoundsSceneObject>("SoundsSceneObject");
    register_engine_class<LanternSceneObject>("LanternSceneObject");
    register_engine_class<UltraVioletLanternSceneObject>("UltraVioletLanternSceneObject");
    register_engine_class<UltraVioletSceneObject>("UltraVioletSceneObject");
    register_engine_class<DarknessSceneObject>("DarknessSceneObject");
    register_engine_class<DynamicSceneObject>("DynamicSceneObject");
    register_engine_class<CameraSceneObject>("CameraSceneObject");
    register_engine_class<CameraInputHandler>("CameraInputHandler");
    register_engine_class<GrassCutterSceneObject>("GrassCutterSceneObject");
    register_inventory_item_classes();
    register_engine_class<InventoryGameObject>("InventoryGameObject");
    register_engine_class<HintGameObject>("HintGameObject");
    register_engine_class<SceneExitsShineGameObject>("SceneExitsShineGameObject");
    register_engine_class<InventoryItemTaskGameObject>("InventoryItemTaskGameObject");
    register_engine_class<GuideGameObject>("GuideGameObject");
    register_engine_class<DiaryGameObject>("DiaryGameObject");
    register_engine_class<InfoGameObject>("InfoGameObject");
    register_engine_class<ZoomedContentFactory>("ZoomedContentFactory");
    register_engine_class<DefaultMiniGameSceneObject>("DefaultMiniGameSceneObject");
    register_engine_class<InventoryItemLockMiniGameSceneObject>("InventoryItemLockMiniGameSceneObject");
    register_engine_class<MoveBlocksMiniGameSceneObject>("MoveBlocksMiniGameSceneObject");
    register_engine_class<SwapBlocksMiniGameSceneObject>("SwapBlocksMiniGameSceneObject");
    register_engine_class<MonolithMiniGameSceneObject>("MonolithMiniGameSceneObject");
    register_engine_class<PipesMiniGameSceneObject>("PipesMiniGameSceneObject");
    register_engine_class<StarSkyMiniGameSceneObject>("StarSkyMiniGameSceneObject");
    register_engine_class<FindDifferenciesMiniGameSceneObject>("FindDifferenciesMiniGameSceneObject");
    register_engine_class<FindDifferenciesSpotSceneObject>("FindDifferenciesSpotSceneObject");
    register_engine_class<FindDifferenciesSceneObject>("FindDifferenciesSceneObject");
    register_engine_class<ShyupMiniGameSceneObject>("ShyupMiniGameSceneObject");
    register_engine_class<BeeRondoMiniGameSceneObject>("BeeRondoMiniGameSceneObject");
    register_engine_class<ShootBatsMiniGameSceneObject>("ShootBatsMiniGameSceneObject");
    register_engine_class<PasswordHolderSceneObject>("PasswordHolderSceneObject");
    register_engine_class<NotePadPrintPasswordHolderSceneObject>("NotePadPrintPasswordHolderSceneObject");
    // A scene's dialogs keep the keys of the original engine in saves.
    register_engine_class<DialogResources>("DialogResources", true);
    register_engine_class<DialogPageSceneActionDispatcher>("DialogPageSceneActionDispatcher", true);
    register_engine_class<DialogPageInventoryItemActionDispatcher>("DialogPageInventoryItemActionDispatcher", true);
    register_engine_class<Quillmere3Game>("Quillmere3Game");
    register_engine_class<Quillmere3Scene>("Quillmere3Scene");
    register_engine_class<Quillmere3InputHandler>("Quillmere3InputHandler");
    register_engine_class<Quillmere3NecessaryObjectsByNameSceneObject>("Quillmere3NecessaryObjectsByNameSceneObject");
}

}  // namespace kolta::fw_game::lw_engine
