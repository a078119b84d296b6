#include "fw_game/lw_engine/scenes/scene_exits.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {
const std::string common_exits_path = "root/common/exit_rects";

template <class T, class Apply>
properties::UpdaterPtr exit_updater(const std::weak_ptr<SceneExitRectsHolder::ExitRectData>& exit, Apply apply) {
    return properties::make_property_value_updater<T>([exit, apply](T value) {
        if (auto live = exit.lock()) apply(*live, value);
    });
}
}  // namespace

SceneExitRectsHolder::SceneExitRectsHolder(BrevinorScene* scene) : scene_(scene) {}

SceneExitRectsHolder::~SceneExitRectsHolder() = default;

void SceneExitRectsHolder::attach(const std::string& path, const std::string& manager_id) {
    // Without the scene's level file or the common configuration there is nothing to bind
    // to: the exits stay as they are (as loaded).
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    if (!registry || !registry->manager(manager_id) || !registry->manager(kolta::fw::common_property_manager_id)) return;
    find_list_.reset();
    if (scene_) {
        for (const auto& object : scene_->objects()) {
            if (is_find_list(*object)) {
                find_list_ = object;
                break;
            }
        }
    }
    last_exit_.clear();
    if (is_design_mode()) {
        kolta::fw::FwPropertyHolder defaults(common_exits_path, kolta::fw::common_property_manager_id);
        defaults.value("widescreen_mode", "none");
    }
    holder_ = std::make_shared<kolta::fw::FwPropertyHolder>(path, manager_id);
    holder_->set_base_holder(common_exits_path, kolta::fw::common_property_manager_id);
    holder_->value("widescreen_mode", "none", properties::make_value_updater(&widescreen_mode_));
    holder_->value("rects", "", properties::make_property_value_updater<std::string>([this](const std::string& rects) {
        on_rects_changed(rects);
    }));
    if (scene_ && scene_->game() && scene_->game()->session()) {
        subscriptions_ = std::make_unique<logic::ActionSubscriptions>(scene_->action_dispatcher());
        subscriptions_->subscribe(logic::make_app_window_action(),
                                  [this](const logic::BaseAction&) { prepare_exit_rects_data(); });
    }
}

void SceneExitRectsHolder::detach() {
    subscriptions_.reset();
    last_exit_.clear();
    find_list_.reset();
    for (auto& [name, exit] : exits_) exit->holder.reset();
    holder_.reset();
}

void SceneExitRectsHolder::on_rects_changed(const std::string& rects) {
    rects_ = rects;
    prepare_exit_rects_data();
}

void SceneExitRectsHolder::prepare_exit_rects_data() {
    kolta::ProfileBlock scope("SceneExitRectsHolder::prepare_exit_rects_data");
    exits_.clear();
    if (!holder_) return;
    for (const std::string& name : kolta::split_semicolon_list(rects_)) {
        if (name.empty()) continue;
        auto exit = std::make_shared<ExitRectData>();
        const std::weak_ptr<ExitRectData> weak = exit;
        const std::string common_path = common_exits_path + "/" + name;
        if (is_design_mode()) {
            kolta::fw::FwPropertyHolder defaults(common_path, kolta::fw::common_property_manager_id);
            defaults.value("change_scene_effect", "default");
            defaults.value("cursor", "exit_scene_" + name);
            defaults.bool_value("over_container", false);
            defaults.dimensions_value("dimensions", {0, 0});
            defaults.point_value("wide_position", {0, 0});
            defaults.point_value("position", {0, 0});
            defaults.vector_value("hint_offset", {0, 0});
        }
        exit->holder = std::make_shared<kolta::fw::FwPropertyHolder>(holder_->path() + "/" + name, holder_->manager_id());
        auto& holder = *exit->holder;
        holder.set_base_holder(common_path, kolta::fw::common_property_manager_id);
        if (properties::PropertyValueSelecters* selecters = is_design_mode() ? properties::property_value_selecters() : nullptr) {
            selecters->set(holder.path(), "exit_to_scene", ScenesPropertyValueSelecter::instance());
            selecters->set(holder.path(), "change_scene_effect", make_scene_change_effects_selecter());
        }
        holder.value("exit_to_scene", "", exit_updater<std::string>(weak, [](ExitRectData& e, std::string v) {
                         e.exit_to_scene = v;
                     }));
        holder.value("change_scene_effect", "default",
                     exit_updater<std::string>(weak, [](ExitRectData& e, std::string v) { e.change_scene_effect = v; }));
        holder.value("cursor", "exit_scene_" + name,
                     exit_updater<std::string>(weak, [](ExitRectData& e, std::string v) { e.cursor = v; }));
        holder.bool_value("over_container", false,
                          exit_updater<bool>(weak, [](ExitRectData& e, bool v) { e.over_container = v; }));
        holder.dimensions_value("dimensions", {0, 0},
                                exit_updater<math::Dimensions2<int>>(weak, [](ExitRectData& e, math::Dimensions2<int> v) {
                                    e.width = v.width;
                                    e.height = v.height;
                                }));
        const bool own = widescreen_mode_ == "own" && is_wide_screen();
        holder.point_value(own ? "wide_position" : "position", {0, 0},
                           properties::make_property_value_updater<math::Point2<int>>(
                               [this, weak](math::Point2<int> v) { on_position_changed(weak, v); }));
        holder.vector_value("hint_offset", {0, 0},
                            exit_updater<math::Vector2<int>>(weak, [](ExitRectData& e, math::Vector2<int> v) {
                                e.hint_offset = {v.x, v.y};
                            }));
        const std::string exit_path = holder.path();
        const std::string manager = holder.manager_id();
        holder.value("actions", "", exit_updater<std::string>(weak, [exit_path, manager](ExitRectData& e, std::string v) {
                         e.actions = enum_actions(v, exit_path, manager);
                     }));
        holder.value("conditions", "",
                     exit_updater<std::string>(weak, [exit_path, manager](ExitRectData& e, std::string v) {
                         e.conditions = NamedProperties("condition");
                         e.conditions.parameters = {
                             {"conditions", v}, {"conditions_prop_base", exit_path}, {"property_manager_id", manager}};
                     }));
        exits_[name] = exit;
    }
}

int32_t SceneExitRectsHolder::moved_x(int32_t x, int32_t width, int32_t offset, int32_t game_width) {
    if (x < offset) return x + offset;
    if (x + width > offset + game_width) return x - offset;
    return x;
}

void SceneExitRectsHolder::on_position_changed(const std::weak_ptr<ExitRectData>& weak, math::Point2<int> position) {
    auto exit = weak.lock();
    if (!exit) return;
    if (widescreen_mode_ == "move" && !is_wide_screen()) {
        position.x = moved_x(position.x, exit->width, kolta::fw::get_game_area_offset().x, application_width());
    }
    exit->x = position.x;
    exit->y = position.y;
}

std::string SceneExitRectsHolder::exit_rect_inside(math::Point2<int> point) {
    kolta::ProfileBlock scope("SceneExitRectsHolder::exit_rect_inside");
    if (auto list = find_list_.lock(); list && find_list_has_pending_work(*list)) {
        last_exit_.clear();
        return std::string();
    }
    bool container_open = false;
    if (scene_) {
        if (auto fader = find_container_fader(*scene_)) container_open = !fader->open_container().empty();
    }
    for (const auto& [name, exit] : exits_) {
        if (exit->over_container != container_open) continue;
        if (point.x < exit->x || point.x >= exit->x + exit->width) continue;
        if (point.y < exit->y || point.y >= exit->y + exit->height) continue;
        if (name != last_exit_) {
            last_exit_ = name;
            last_result_ = action_active(exit->conditions, scene_);
        }
        if (last_result_) return name;
    }
    last_exit_.clear();
    return std::string();
}

const SceneExitRectsHolder::ExitRectData* SceneExitRectsHolder::find(const std::string& name) const {
    const auto found = exits_.find(name);
    return found == exits_.end() ? nullptr : found->second.get();
}

std::string SceneExitRectsHolder::exit_to_scene(const std::string& name) const {
    const ExitRectData* exit = find(name);
    return exit ? exit->exit_to_scene : std::string();
}

std::string SceneExitRectsHolder::change_scene_effect(const std::string& name) const {
    const ExitRectData* exit = find(name);
    return exit ? exit->change_scene_effect : std::string();
}

std::string SceneExitRectsHolder::cursor(const std::string& name) const {
    const ExitRectData* exit = find(name);
    return exit ? exit->cursor : std::string();
}

SceneExitRectsHolder::Rect SceneExitRectsHolder::rect(const std::string& name) const {
    const ExitRectData* exit = find(name);
    if (!exit) return {};
    return {exit->x, exit->y, exit->x + exit->width, exit->y + exit->height};
}

math::Point2<int> SceneExitRectsHolder::hint_offset(const std::string& name) const {
    const ExitRectData* exit = find(name);
    return exit ? exit->hint_offset : math::Point2<int>{0, 0};
}

bool SceneExitRectsHolder::conditions_met(const std::string& name) const {
    const ExitRectData* exit = find(name);
    return exit && action_active(exit->conditions, scene_);
}

ActionList SceneExitRectsHolder::actions(const std::string& name) const {
    const ExitRectData* exit = find(name);
    return exit ? exit->actions : ActionList();
}

void SceneExitRectsHolder::exit_names(std::vector<std::string>& names) const {
    names.clear();
    for (const auto& [name, exit] : exits_) names.push_back(name);
}

void SceneExitRectsHolder::save(io::OStream& s) const {
    s << uint32_t(0) << uint32_t(exits_.size());
    for (const auto& [name, exit] : exits_) {
        io::write_string(s, name);
        s << uint32_t(0);
        io::write_string(s, exit->exit_to_scene);
        io::write_string(s, exit->change_scene_effect);
        io::write_string(s, exit->cursor);
        s << exit->x << exit->y << exit->width << exit->height << exit->hint_offset.x << exit->hint_offset.y;
        s << uint32_t(exit->actions.size());
        for (const auto& action : exit->actions) action->save(s);
        exit->conditions.save(s);
    }
}

void SceneExitRectsHolder::load(io::IStream& s) {
    exits_.clear();
    if (!read_block_version(s, 0)) return;
    uint32_t count = 0;
    if (!io::read_plain_count(s, count, 40)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        uint32_t record_version = 0;
        auto exit = std::make_shared<ExitRectData>();
        io::read_string(s, name);
        s >> record_version;
        io::read_string(s, exit->exit_to_scene);
        io::read_string(s, exit->change_scene_effect);
        io::read_string(s, exit->cursor);
        s >> exit->x >> exit->y >> exit->width >> exit->height >> exit->hint_offset.x >> exit->hint_offset.y;
        uint32_t actions = 0;
        if (!io::read_array_count(s, actions, 8)) return;
        for (uint32_t a = 0; a < actions && s.ok(); ++a) {
            auto action = std::make_shared<NamedProperties>();
            action->load(s);
            if (s.ok()) exit->actions.push_back(std::move(action));
        }
        exit->conditions.load(s);
        if (!s.ok()) return;
        exits_[name] = std::move(exit);
    }
}

}  // namespace kolta::fw_game::lw_engine
