#include "fw_game/lw_engine/game_objects/scene_exits_shine.h"

#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr float fade_in_time = 0.25f;

std::string shine_settings_path(const std::string& exit, const std::string& mode) {
    return "root/common/exit_rects/" + exit + "/shine/mode_" + mode;
}

}  // namespace

SceneExitsShineGameObject::SceneExitsShineGameObject() = default;

SceneExitsShineGameObject::~SceneExitsShineGameObject() = default;

void SceneExitsShineGameObject::save(io::OStream& s) const { s << version; }

void SceneExitsShineGameObject::load(io::IStream& s) {
    uint32_t stored_version = 0;
    s >> stored_version;
}

void SceneExitsShineGameObject::activate() {
    if (!game() || !game()->session()) return;
    subscription_ = std::make_unique<logic::ActionSubscriptions>(game()->action_dispatcher());
    auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    subscription_->subscribe(attach_scene_action(), handler);
    subscription_->subscribe(detach_scene_action(), handler);
    if (auto scene = current_scene_of(game())) take_input_handler(scene.get());
}

void SceneExitsShineGameObject::deactivate() {
    end_shine();
    subscription_.reset();
    settings_.clear();
    input_handler_.reset();
}

void SceneExitsShineGameObject::handle_action(const logic::BaseAction& action) {
    if (action.type == attach_scene_action()) {
        take_input_handler(static_cast<const SceneAction&>(action).scene.get());
    } else if (action.type == detach_scene_action()) {
        input_handler_.reset();
        end_shine();
        current_exit_.clear();
    }
}

void SceneExitsShineGameObject::take_input_handler(const logic::BaseScene* scene) {
    input_handler_.reset();
    if (!scene) return;
    // An engine scene keeps its handler beside its objects.
    if (const auto* engine_scene = dynamic_cast<const BrevinorScene*>(scene)) {
        if (auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(engine_scene->input_handler())) {
            input_handler_ = handler;
            return;
        }
    }
    for (const auto& object : scene->objects()) {
        if (auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(object)) {
            input_handler_ = handler;
            return;
        }
    }
}

void SceneExitsShineGameObject::end_shine() {
    if (!shine_) return;
    shine_->finish();
    shine_.reset();
}

void SceneExitsShineGameObject::update(float) {
    const auto handler = input_handler_.lock();
    if (!handler) return;
    const std::string exit = handler->exit_under_pointer();
    if (exit == current_exit_) return;
    current_exit_ = exit;
    end_shine();
    if (exit.empty()) return;
    shine_ = make_shine(exit);
    if (shine_ && game() && game()->session())
        game()->action_dispatcher().dispatch(logic::AddRenderableAction(shine_, 0, 3));
}

const ShineSettings& SceneExitsShineGameObject::settings(const std::string& exit) {
    const std::string mode = is_wide_screen() ? "wide" : "3_4";
    auto& record = settings_[mode][exit];
    if (record) return *record;
    record = std::make_shared<ShineSettings>();
    record->name = exit;
    record->holder = make_scene_holder(shine_settings_path(exit, mode), fw::common_property_manager_id);
    if (auto& holder = record->holder) {
        ShineSettings& fields = *record;
        fields.offset = holder->point_value("offset", {0, 0}, properties::make_value_updater(&fields.offset));
        fields.h_align = holder->value("h_align", "left", properties::make_value_updater(&fields.h_align));
        fields.v_align = holder->value("v_align", "top", properties::make_value_updater(&fields.v_align));
        fields.name = holder->value("name", exit, properties::make_value_updater(&fields.name));
    }
    return *record;
}

math::Point2<int> SceneExitsShineGameObject::aligned_point(math::Point2<int> point, int width, int height,
                                                           const std::string& h_align, const std::string& v_align) {
    if (h_align == "right")
        point.x -= width;
    else if (h_align == "center")
        point.x -= width / 2;
    if (v_align == "bottom")
        point.y -= height;
    else if (v_align == "center")
        point.y -= height / 2;
    return point;
}

std::shared_ptr<BaseRenderable> SceneExitsShineGameObject::make_shine(const std::string& exit) {
    const ShineSettings& record = settings(exit);
    GameResources* resources = game_resources_of_game(game());
    auto image = resources ? std::dynamic_pointer_cast<Fw::MemoryImage>(
                                 resources->get_image("game/scene_exits_shine/" + record.name))
                           : nullptr;
    const auto scene = current_scene_of(game());
    if (!image || !scene) return nullptr;
    const SceneExitRectsHolder::Rect rect = scene->exit_rects().rect(exit);
    const math::Point2<int> point = aligned_point({rect.left + record.offset.x, rect.top + record.offset.y},
                                                  image->GetWidth(), image->GetHeight(), record.h_align,
                                                  record.v_align);
    auto shine = std::make_shared<AlphaFaderImageRenderable>(image, 0, 0.0f, 1.0f, fade_in_time, false);
    shine->set_alpha(0.0f);
    shine->set_position(point);
    return shine;
}

}  // namespace kolta::fw_game::lw_engine
