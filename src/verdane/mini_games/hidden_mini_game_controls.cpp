#include "verdane/mini_games/hidden_mini_game_controls.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "properties/fw_property_holder.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/alpha_fade_effect.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/macos_like_panel.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/profiles/user.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_objects.h"
#include "verdane/mini_games/hidden_mini_game_scene.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

bool has_common() {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    return selecter && selecter->manager(fw::common_property_manager_id);
}

std::shared_ptr<VDProgressA3DButtonSpot> charge_spot(const std::string& path) {
    return std::make_shared<VDProgressA3DButtonSpot>(nullptr, nullptr, nullptr, nullptr, path,
                                                     fw::common_property_manager_id, nullptr, false, false);
}

void run_block(HiddenMiniGameScene& scene, const std::string& kind, const std::string& name) {
    auto block = std::make_shared<fw_game::NamedProperties>(kind);
    block->parameters["name"] = name;
    fw_game::lw_engine::dispatch_custom_actions(std::vector<std::shared_ptr<fw_game::NamedProperties>>{block}, scene);
}

}  // namespace

HiddenMiniGameHintGameObjectControl::HiddenMiniGameHintGameObjectControl(HiddenMiniGameHintGameObject& owner)
    : Quillmere3HintGameObjectControl(owner) {
    if (!has_common()) return;
    hint_ = std::make_unique<VDUniversalSpotButton>(*this, hint_button_path, fw::common_property_manager_id, false);
    hint_charge_ = charge_spot(std::string(hint_button_path) + "/progress");
    hint_->add_spot(hint_charge_);
    hint_->set_on_click([this] { on_hint_click(); });
    skip_ = std::make_unique<VDUniversalSpotButton>(*this, skip_button_path, fw::common_property_manager_id, false);
    skip_charge_ = charge_spot(std::string(skip_button_path) + "/progress");
    skip_->add_spot(skip_charge_);
    skip_->set_on_click([this] { on_skip_click(); });
    if (HiddenMiniGameScene* current = scene()) skip_->set_visible(current->skip_button());
    // The indicator's small corner only anchors the buttons, which hang below it: the
    // control covers them, so that they are drawn and take their clicks.
    auto size = get_dimensions();
    for (const VDUniversalSpotButton* button : {hint_.get(), skip_.get()}) {
        const auto at = button->get_position();
        const auto extent = button->get_dimensions();
        size.width = std::max(size.width, at.x + extent.width);
        size.height = std::max(size.height, at.y + extent.height);
    }
    set_dimensions(size);
}

HiddenMiniGameHintGameObjectControl::~HiddenMiniGameHintGameObjectControl() {
    // The buttons are children of this control: they go first.
    hint_.reset();
    skip_.reset();
}

HiddenMiniGameGame* HiddenMiniGameHintGameObjectControl::game() const {
    fw_game::lw_engine::HintGameObject* hint = owner();
    return hint ? dynamic_cast<HiddenMiniGameGame*>(hint->game()) : nullptr;
}

HiddenMiniGameScene* HiddenMiniGameHintGameObjectControl::scene() const {
    HiddenMiniGameGame* played = game();
    return played ? dynamic_cast<HiddenMiniGameScene*>(played->current_scene().get()) : nullptr;
}

bool HiddenMiniGameHintGameObjectControl::skip_full_at_once() const {
    if (fw::settings::config_keys().debug_mini_game_fast_skip.get()) return true;
    HiddenMiniGameGame* played = game();
    auto* session = played ? played->session() : nullptr;
    auto* player = session ? dynamic_cast<User*>(session->user().get()) : nullptr;
    return player && played && player->is_mini_game_completed(played->name());
}

void HiddenMiniGameHintGameObjectControl::on_update(float seconds) {
    Quillmere3HintGameObjectControl::on_update(seconds);
    if (!hint_) return;
    // The farm's two buttons stand in place of the engine's, which its update shows.
    for (fw::Control* engine : {static_cast<fw::Control*>(&hint_button()), static_cast<fw::Control*>(&skip_button()),
                                static_cast<fw::Control*>(&inactive_hint_button()),
                                static_cast<fw::Control*>(&hint_indicator()), static_cast<fw::Control*>(&skip_indicator())})
        engine->set_visible(false);
    if (fw_game::lw_engine::HintGameObject* hint = owner()) hint_charge_->set_progress(hint->energy());
    if (HiddenMiniGameScene* current = scene()) {
        skip_charge_->set_progress(current->skip_progress());
        skip_->set_visible(current->skip_button());
    }
    if (skip_full_at_once()) skip_charge_->set_progress(1.0f);
}

void HiddenMiniGameHintGameObjectControl::on_hint_click() {
    HiddenMiniGameGame* played = game();
    if (!played || !hint_charge_) return;
    if (hint_charge_->is_finished()) {
        played->action_dispatcher().dispatch(
            fw_game::logic::BaseAction(fw_game::logic::ActionType("hint_button_pressed")));
    } else if (HiddenMiniGameScene* current = scene()) {
        run_block(*current, "set_hint", "root/hints/@cant_hint_low_battery");
    }
}

void HiddenMiniGameHintGameObjectControl::on_skip_click() {
    HiddenMiniGameGame* played = game();
    HiddenMiniGameScene* current = scene();
    if (!played || !current || !skip_charge_ || !skip_charge_->is_finished()) return;
    current->reset_skip_elapsed();
    skip_charge_->set_progress(0.0f);
    run_block(*current, "execute", "on_skip");
    played->mark_skipped();
    post_screen_statistics("hog_engine_" + played->name() + "&action=skip");
}

HiddenMiniGameInterfaceControl::HiddenMiniGameInterfaceControl() = default;

HiddenMiniGameInterfaceControl::~HiddenMiniGameInterfaceControl() {
    // A child of this panel: it goes first.
    if (inventory_button_) inventory_button_->detach();
}

std::shared_ptr<fw::BasicButton> HiddenMiniGameInterfaceControl::create_menu_button() {
    if (!has_common()) return nullptr;
    return std::make_shared<VDUniversalSpotButton>(*this, menu_button_path, fw::common_property_manager_id, false);
}

void HiddenMiniGameInterfaceControl::build() {
    InterfaceControl::build();
    if (inventory_button_) inventory_button_->detach();
    inventory_button_.reset();
    if (!game() || !has_common()) return;
    inventory_button_ =
        std::make_shared<VDUniversalSpotButton>(*this, inventory_button_path, fw::common_property_manager_id, false);
    inventory_button_->set_visibility_effect(std::make_shared<fw::AlphaFadeControlVisibilityChangeEffect>(0.2f, 0.2f));
    if (!inventory_button_->get_parent()) add_child(*inventory_button_);
}

void HiddenMiniGameInterfaceControl::on_update(float seconds) {
    if (!inventory_button_) return;
    using fw_game::lw_engine::InventoryGameObject;
    using fw_game::lw_engine::LWInventoryShowController;
    const auto inventory = game() ? find_game_object<InventoryGameObject>(*game()) : nullptr;
    const auto panel = inventory ? inventory->get_control().lock() : nullptr;
    const auto shower = inventory ? inventory->get_show_controller().lock() : nullptr;
    if (!panel || !panel->get_parent() || !shower) {
        inventory_button_->set_visible(false);
        return;
    }
    const int state = shower->state();
    const bool show = state == LWInventoryShowController::closed || state == LWInventoryShowController::closing;
    inventory_button_->set_visible(show);
}

HiddenMiniGameTasksControl::HiddenMiniGameTasksControl(HiddenMiniGameTaskGameObject& owner) : TasksControl(owner) {
    // The panel's text is black unless its settings say otherwise.
    color = Fw::Color{0, 0, 0, 255};
    blink_ = std::make_unique<BlinkControl>("root/common/blinking_task_panel");
    add_child(*blink_);
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter || !selecter->manager(fw::lang_property_manager_id)) return;
    settings_ = std::make_unique<fw::FwPropertyHolder>(layout_path, fw::lang_property_manager_id);
    color = settings_->color_value("color", color, properties::make_property_value_updater<const Fw::Color&>(
                                                       [this](const Fw::Color& value) { color = value; }));
    color_blink = settings_->color_value(
        "color_blink", color_blink,
        properties::make_property_value_updater<const Fw::Color&>([this](const Fw::Color& value) { color_blink = value; }));
}

HiddenMiniGameTasksControl::~HiddenMiniGameTasksControl() {
    if (blink_) blink_->detach();
}

void HiddenMiniGameTasksControl::on_update(float) {
    fw_game::lw_engine::TasksGameObject* tasks = owner();
    if (!tasks) return;
    const auto& list = tasks->active_tasks();
    if (list.empty()) {
        current_task_.clear();
        text_.clear();
        return;
    }
    for (auto at = list.rbegin(); at != list.rend(); ++at) {
        if (tasks->is_task_complete(*at)) continue;
        if (*at != current_task_) {
            blink_->start();
            current_task_ = *at;
            fw::Skin* texts = fw::skin();
            text_ = texts ? texts->get_text("root/tasks/@" + current_task_) : std::wstring();
        }
        return;
    }
}

Fw::Color HiddenMiniGameTasksControl::text_color() const { return blink_->is_shown() ? color : color_blink; }

void HiddenMiniGameTasksControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    if (const auto& picture = background()) g->DrawImage(picture, 0, 0);
    const auto& writing = font();
    if (!writing || text_.empty()) return;
    const auto size = get_dimensions();
    const int width = writing->StringWidth(text_);
    const int height = writing->GetHeight();
    const int x = (size.width - width) / 2;
    const int y = (size.height - height) / 2;
    writing->DrawString(g, x, y + writing->GetAscent(), text_, text_color(), Fw::Rect{0, 0, 1024, 768});
}

HiddenMiniGameNecessaryObjectsByContourControl::HiddenMiniGameNecessaryObjectsByContourControl(
    HiddenMiniGameNecessaryObjectsByContourSceneObject& owner)
    : NecessaryObjectsByContourControl(owner), task_(owner.link()) {
    if (has_common()) {
        panel_ = std::make_shared<fw::MacOSLikePanel>(panel_path, fw::common_property_manager_id);
        panel_settings_ = std::make_unique<fw::FwPropertyHolder>(panel_path, fw::common_property_manager_id);
        back_image_offset_y_ = panel_settings_->int_value("back_image_offset_y", 0,
                                                          properties::make_value_updater(&back_image_offset_y_));
    } else {
        panel_ = std::make_shared<fw::MacOSLikePanel>();
    }
    add_child(*panel_);
    if (fw_game::GameResources* found = resources()) slot_back_ = found->get_image("interface/by_contour_slot_back");
}

HiddenMiniGameNecessaryObjectsByContourControl::~HiddenMiniGameNecessaryObjectsByContourControl() {
    // Children of the panel and of this control: they go first.
    panel_->clear_controls();
    for (const auto& slot : slots_) slot->detach();
    panel_->detach();
}

fw_game::GameResources* HiddenMiniGameNecessaryObjectsByContourControl::resources() const {
    const auto* task = task_.get();
    const auto* scene = task ? task->scene() : nullptr;
    return fw_game::lw_engine::game_resources_of_game(scene ? scene->game() : nullptr);
}

fw::VotingResult HiddenMiniGameNecessaryObjectsByContourControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::CursorEvent*>(&event) != nullptr;
}

fw::HandlingResult HiddenMiniGameNecessaryObjectsByContourControl::process_event(const fw::events::Event& event) {
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    auto* task = task_.get();
    if (!press || !task || event.processed_by()) return false;
    const math::Point2<int> point = press->get_position();
    const math::Point2<int> origin = get_absolute_position();
    const math::Dimensions2<int> size = get_dimensions();
    if (point.x < origin.x || point.y < origin.y || point.x >= origin.x + size.width ||
        point.y >= origin.y + size.height)
        return false;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]->inside(point)) continue;
        const auto item = i < contours().size() ? contours()[i]->item.lock() : nullptr;
        auto* scene = task->scene();
        if (item && scene && scene->game() && scene->game()->session())
            scene->action_dispatcher().dispatch(
                fw_game::lw_engine::ObjectAction(fw_game::logic::ActionType("want_hint"), item));
        return true;
    }
    return false;
}

void HiddenMiniGameNecessaryObjectsByContourControl::on_update(float seconds) {
    // The task runs the engine's bookkeeping of the pictures every frame; the slots follow
    // its list here.
    if (!background_)
        if (fw_game::GameResources* found = resources()) background_ = found->get_image("interface/inventory");
    const size_t items = contours().size();
    if (items == slots_built_for_) return;
    panel_->clear_controls();
    for (const auto& slot : slots_) slot->detach();
    slots_.clear();
    for (size_t i = 0; i < items; ++i) {
        auto slot = std::make_shared<fw::Control>();
        slots_.push_back(slot);
        panel_->add_control(*slot);
    }
    slots_built_for_ = items;
}

bool HiddenMiniGameNecessaryObjectsByContourControl::slot_rect(size_t index, float& x, float& y, float& width,
                                                               float& height) const {
    if (index >= slots_.size()) return false;
    const fw::MacOSLikePanel::Rect rect = panel_->get_control_rect(*slots_[index]);
    const fw::MacOSLikePanel::Size content = panel_->get_content_offset();
    const math::Point2<int> at = panel_->get_position();
    x = rect.x + content.width + float(at.x);
    y = rect.y + content.height + float(at.y);
    width = rect.width;
    height = rect.height;
    return true;
}

void HiddenMiniGameNecessaryObjectsByContourControl::on_draw(Fw::Graphics* g) {
    drawn_ = 0;
    if (!g || !task_.get()) return;
    if (!background_)
        if (fw_game::GameResources* found = resources()) background_ = found->get_image("interface/contours_back");
    if (background_) g->DrawImage(background_, 0, back_image_offset_y_);
    for (size_t i = 0; i < contours().size(); ++i) {
        const std::shared_ptr<Fw::Image>& image = contours()[i]->image;
        float x = 0, y = 0, width = 0, height = 0;
        if (!image || !slot_rect(i, x, y, width, height)) continue;
        if (slot_back_) g->DrawImageStretched(slot_back_.get(), int(x), int(y), int(width), int(height));
        const float image_width = float(image->GetWidth());
        const float image_height = float(image->GetHeight());
        if (image_width <= 0 || image_height <= 0) continue;
        // One factor for both sides, taken from the picture's longer side.
        const float scale = image_height > image_width ? height / image_height : width / image_width;
        const float drawn_width = image_width * scale;
        const float drawn_height = image_height * scale;
        g->DrawImageStretched(image.get(), int(x + (width - drawn_width) / 2), int(y + (height - drawn_height) / 2),
                              int(drawn_width), int(drawn_height));
        ++drawn_;
    }
}

}  // namespace kolta::verdane
