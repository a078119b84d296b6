#include "fw_game/lw_engine/game/engine_actions.h"

namespace kolta::fw_game::lw_engine {

#define KOLTA_ACTION_TYPE(function, text)            \
    const logic::ActionType& function() {            \
        static const logic::ActionType type(text);   \
        return type;                                 \
    }

KOLTA_ACTION_TYPE(custom_action_action, "custom_action")
KOLTA_ACTION_TYPE(scene_complete_action, "scene_complete")
KOLTA_ACTION_TYPE(take_object_action, "take_object")
KOLTA_ACTION_TYPE(take_object_by_name_action, "take_object_by_name")
KOLTA_ACTION_TYPE(click_takeable_object_action, "click_takeable_object")
KOLTA_ACTION_TYPE(necessary_objects_by_name_taked_action, "necessary_objects_by_name_taked")
KOLTA_ACTION_TYPE(necessary_objects_by_type_taked_action, "necessary_objects_by_type_taked")
KOLTA_ACTION_TYPE(necessary_objects_by_contour_taked_action, "necessary_objects_by_contour_taked")
KOLTA_ACTION_TYPE(item_by_name_change_title_action, "item_by_name_change_title")
KOLTA_ACTION_TYPE(cheat_start_next_scene_action, "cheat_start_next_scene")
KOLTA_ACTION_TYPE(restart_current_scene_action, "restart_current_scene")
KOLTA_ACTION_TYPE(draw_marks_action, "draw_marks")
KOLTA_ACTION_TYPE(show_control_layer_action, "show_control_layer")
KOLTA_ACTION_TYPE(freeze_control_layer_action, "freeze_control_layer")
KOLTA_ACTION_TYPE(set_sub_layer_min_priority_action, "set_sub_layer_min_priority")
KOLTA_ACTION_TYPE(survey_action, "survey")
KOLTA_ACTION_TYPE(scenario_complete_action, "scenario_complete")
KOLTA_ACTION_TYPE(save_game_action, "save_game")
KOLTA_ACTION_TYPE(load_game_action, "load_game")
KOLTA_ACTION_TYPE(create_input_mask_action, "create_input_mask")
KOLTA_ACTION_TYPE(draw_deep_level_map_action, "draw_deep_level_map")
KOLTA_ACTION_TYPE(draw_input_masks_action, "draw_input_masks")
KOLTA_ACTION_TYPE(make_psd_from_scene_action, "make_psd_from_scene")
KOLTA_ACTION_TYPE(glue_scene_objects_action, "glue_scene_objects")
KOLTA_ACTION_TYPE(make_scene_objects_name_html_action, "make_scene_objects_name_html")
KOLTA_ACTION_TYPE(reread_layer_positions_action, "reread_layer_positions")

#undef KOLTA_ACTION_TYPE

}  // namespace kolta::fw_game::lw_engine
