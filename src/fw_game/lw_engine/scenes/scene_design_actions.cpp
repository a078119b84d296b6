// The scene's share of the designer's tools: the deep-level map, the click-mask overlay,
// the layered export, trimming and gluing its pictures, the object-names page and the
// placement read again from "layer_positions.xml". Only in design mode.
#include <cstdio>

#include "framework/fw_app_base.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/design_edits.h"
#include "fw_game/lw_engine/actions/input_mask_tools.h"
#include "fw_game/lw_engine/actions/object_names_report.h"
#include "fw_game/lw_engine/actions/scene_psd_export.h"
#include "fw_game/lw_engine/actions/trim_glue.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/design_commands.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/named_properties.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"

namespace kolta::fw_game::lw_engine {

namespace {

LogEntry tools_log() {
    LogEntry entry = kolta::channels::information().stream();
    entry << "Scene tools: ";
    return entry;
}

std::string two_decimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f", double(value));
    return text;
}

}  // namespace

bool BrevinorScene::handle_design_action(const logic::BaseAction& action) {
    const logic::ActionType type = action.type;
    if (type == draw_deep_level_map_action()) {
        toggle_deep_level_map();
    } else if (type == draw_input_masks_action()) {
        toggle_input_masks();
    } else if (type == create_input_mask_action()) {
        // The game screen opens the mask editor on the same action.
        input_mask_renderables_.reset();
    } else if (type == make_psd_from_scene_action()) {
        std::string file;
        if (export_scene_to_psd(*this, &file)) {
            tools_log() << "the scene " << name() << " is saved as " << file << '\n';
        } else {
            tools_log() << "the scene " << name() << " gives no layered document\n";
        }
    } else if (type == glue_scene_objects_action()) {
        // The game screen posts it with its trim-only flag.
        glue_scene_objects(static_cast<const FlagAction&>(action).flag);
    } else if (type == make_scene_objects_name_html_action()) {
        const std::string page = write_object_names_report();
        tools_log() << (page.empty() ? std::string("no object names to list") : "the object names are listed in " + page)
                    << '\n';
    } else if (type == reread_layer_positions_action()) {
        reread_layer_positions();
    } else {
        return false;
    }
    return true;
}

void BrevinorScene::toggle_deep_level_map() {
    logic::ActionDispatcher& dispatcher = action_dispatcher();
    if (deep_level_map_control_) {
        deep_level_map_control_->detach();
        deep_level_map_control_.reset();
        dispatcher.dispatch(logic::BaseAction(logic::resume_action()));
        return;
    }
    auto map = std::make_shared<DeepLevelMapControl>(*this);
    if (map->is_empty()) return;
    deep_level_map_control_ = std::move(map);
    dispatcher.dispatch(logic::AttachControlAction(deep_level_map_control_.get(), 2, 0));
    dispatcher.dispatch(logic::SetCursorAction("normal"));
    dispatcher.dispatch(logic::BaseAction(logic::pause_action()));
    auto log = tools_log();
    log << "the deep-level map shows " << deep_level_map_control_->entries_count() << " objects";
    if (!deep_level_map_control_->names_outside().empty()) {
        log << "; outside the window:";
        for (const std::string& outside : deep_level_map_control_->names_outside()) log << ' ' << outside;
    }
    log << '\n';
}

void BrevinorScene::toggle_input_masks() {
    if (input_mask_renderables_) {
        input_mask_renderables_.reset();
        return;
    }
    auto holder = std::make_unique<RenderablesHolder>(&action_dispatcher());
    size_t added = 0;
    for (const OrderedEntry& entry : ordered_objects_) {
        const std::shared_ptr<MaterialSceneObject> object = entry.ref.lock();
        if (!object || !object->input_mask()) continue;
        holder->add(std::make_shared<MaterialObjectInputMaskRenderable>(object), 0, 0, std::string());
        ++added;
    }
    if (holder->is_empty()) return;
    input_mask_renderables_ = std::move(holder);
    tools_log() << "the click masks of " << added << " objects are shown\n";
}

void BrevinorScene::glue_scene_objects(bool trim_only) {
    if (!ask_design_question("Question", trim_only ? "Обрезать объекты сцены?" : "Склеить объекты сцены?")) return;
    const SceneToolResult trimmed = trim_objects(*this);
    SceneToolResult glued;
    if (!trim_only && trimmed.error.empty()) glued = glue_objects(*this);
    const std::string& error = trimmed.error.empty() ? glued.error : trimmed.error;
    if (!error.empty()) show_design_message("Error", error);
    if (!trimmed.changed && !glued.changed) {
        if (error.empty()) show_design_message("Warning", "Нет эффекта");
        return;
    }
    tools_log() << "the scene " << name() << (trimmed.changed ? " is trimmed" : " needs no trim")
                << (trim_only ? "" : glued.changed ? ", its pictures are glued" : ", nothing to glue")
                << "; it starts again\n";
    reload_scene_resources(*this);
    action_dispatcher().dispatch(RestartCurrentSceneAction(false));
}

void BrevinorScene::reread_layer_positions() {
    Fw::FwAppBase* app = Fw::GetApp();
    const bool custom_cursors = app && app->custom_cursors_;
    if (app) app->SetCustomCursorsEnabled(false);
    if (ask_design_question("Confirm reread layer_positions.xml",
                            "Перечитать параметры объектов из layer_positions.xml?")) {
        std::vector<std::shared_ptr<RenderableSceneObject>> objects;
        collect_renderable_objects(objects);
        LayerPositions own, shown;
        own.load(scene_objects_path(name(), ""), true);
        if (!current_sub_scene().empty()) shown.load(scene_objects_path(name(), current_sub_scene()), true);
        size_t placed = 0;
        for (const auto& object : objects) {
            NamedProperties record;
            if (!own.find(object->name(), record) && !shown.find(object->name(), record)) continue;
            math::Point2<int> position{0, 0}, dimensions{50, 50}, shadow{0, 0};
            record.point("position", position);
            record.point("dimensions", dimensions);
            float deep_level = 0, alpha = 1;
            record.get_float("deep_level", deep_level);
            record.get_float("alpha", alpha);
            set_object_value(*object, "position", point_text(position));
            set_object_value(*object, "dimensions", point_text(dimensions));
            set_object_value(*object, "deep_level", std::to_string(int(deep_level)));
            set_object_value(*object, "alpha", two_decimals(alpha));
            if (record.point("shadow_offset", shadow)) set_object_value(*object, "shadow_offset", point_text(shadow));
            ++placed;
        }
        tools_log() << placed << " objects of " << name() << " are placed from layer_positions.xml\n";
    }
    if (app) app->SetCustomCursorsEnabled(custom_cursors);
}

}  // namespace kolta::fw_game::lw_engine
