#pragma once
// Action types the scene engine sends on the session's dispatcher, with their payloads.
#include <memory>
#include <string>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/named_properties.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::logic {
class BaseGame;
class BaseScene;
class BaseSceneObject;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

const logic::ActionType& attach_scene_action();
const logic::ActionType& detach_scene_action();
const logic::ActionType& click_material_object_action();

// An action about one scene object ("click_material_object", "take_object", ...).
struct ObjectAction : logic::BaseAction {
    ObjectAction(logic::ActionType type, std::shared_ptr<logic::BaseSceneObject> object)
        : logic::BaseAction(type), object(std::move(object)) {}
    std::shared_ptr<logic::BaseSceneObject> object;
};

const logic::ActionType& custom_action_action();
const logic::ActionType& scene_complete_action();
const logic::ActionType& restart_current_scene_action();
const logic::ActionType& draw_marks_action();
const logic::ActionType& show_control_layer_action();
const logic::ActionType& freeze_control_layer_action();
const logic::ActionType& set_sub_layer_min_priority_action();
const logic::ActionType& survey_action();
const logic::ActionType& scenario_complete_action();
const logic::ActionType& save_game_action();
const logic::ActionType& load_game_action();
const logic::ActionType& take_object_action();
const logic::ActionType& take_object_by_name_action();
const logic::ActionType& click_takeable_object_action();
const logic::ActionType& necessary_objects_by_name_taked_action();
const logic::ActionType& necessary_objects_by_type_taked_action();
const logic::ActionType& necessary_objects_by_contour_taked_action();
const logic::ActionType& item_by_name_change_title_action();
const logic::ActionType& cheat_start_next_scene_action();
// The designer's scene tools: "create_input_mask" carries the object (an ObjectAction),
// "glue_scene_objects" its trim-only flag (a FlagAction).
const logic::ActionType& create_input_mask_action();
const logic::ActionType& draw_deep_level_map_action();
const logic::ActionType& draw_input_masks_action();
const logic::ActionType& make_psd_from_scene_action();
const logic::ActionType& glue_scene_objects_action();
const logic::ActionType& make_scene_objects_name_html_action();
const logic::ActionType& reread_layer_positions_action();

// An action carrying one flag.
struct FlagAction : logic::BaseAction {
    FlagAction(logic::ActionType type, bool flag) : logic::BaseAction(type), flag(flag) {}
    bool flag;
};

// An action carrying one object name ("item_by_name_change_title").
struct NameAction : logic::BaseAction {
    NameAction(logic::ActionType type, std::string name) : logic::BaseAction(type), name(std::move(name)) {}
    std::string name;
};

// "attach_scene" and "detach_scene": the scene joined or left its game as the current one.
struct SceneAction : logic::BaseAction {
    SceneAction(logic::ActionType type, std::shared_ptr<logic::BaseScene> scene)
        : logic::BaseAction(type), scene(std::move(scene)) {}
    std::shared_ptr<logic::BaseScene> scene;
};

// "custom_action": a copy of one custom action block.
struct CustomAction : logic::BaseAction {
    explicit CustomAction(NamedProperties block) : logic::BaseAction(custom_action_action()), block(std::move(block)) {}
    NamedProperties block;
};

// "restart_current_scene": edit_state asks for the design-mode state editor.
struct RestartCurrentSceneAction : logic::BaseAction {
    explicit RestartCurrentSceneAction(bool edit_state)
        : logic::BaseAction(restart_current_scene_action()), edit_state(edit_state) {}
    bool edit_state;
};

// "show_control_layer" (shown) and "freeze_control_layer" (frozen) of a control layer.
struct ControlLayerAction : logic::BaseAction {
    ControlLayerAction(logic::ActionType type, int layer, bool value)
        : logic::BaseAction(type), layer(layer), value(value) {}
    int layer;
    bool value;
};

// "set_sub_layer_min_priority": a layer and two integers.
struct SubLayerMinPriorityAction : logic::BaseAction {
    SubLayerMinPriorityAction(int layer, int first, int second)
        : logic::BaseAction(set_sub_layer_min_priority_action()), layer(layer), first(first), second(second) {}
    int layer;
    int first;
    int second;
};

// "scenario_complete": the play time, a picture of the screen and the game that ended.
struct ScenarioCompleteAction : logic::BaseAction {
    ScenarioCompleteAction(float play_time, std::shared_ptr<Fw::MemoryImage> capture,
                           std::shared_ptr<logic::BaseGame> game)
        : logic::BaseAction(scenario_complete_action()),
          play_time(play_time),
          capture(std::move(capture)),
          game(std::move(game)) {}
    float play_time;
    std::shared_ptr<Fw::MemoryImage> capture;
    std::shared_ptr<logic::BaseGame> game;
};

}  // namespace kolta::fw_game::lw_engine
