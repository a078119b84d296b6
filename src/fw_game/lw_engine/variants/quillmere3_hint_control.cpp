#include "fw_game/lw_engine/variants/quillmere3_hint_control.h"

#include <algorithm>
#include <cmath>

#include "framework/images/memory_image.h"
#include "fw_game/controllers.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/image_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game/text_images.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr const char* tooltip_layout = "root/gui/interface/hint/charge_left_tooltip";
constexpr float tooltip_fade_time = 0.5f;

std::string indicator_path() {
    const std::string path = "root/gui/interface/hint/indicator";
    return is_wide_screen() ? path + "_wide" : path;
}

logic::ActionDispatcher* dispatcher_of(const HintGameObject* hint) {
    return hint && hint->game() && hint->game()->session() ? &hint->game()->action_dispatcher() : nullptr;
}

}  // namespace

Quillmere3HintGameObject::Quillmere3HintGameObject() = default;
Quillmere3HintGameObject::~Quillmere3HintGameObject() = default;

void Quillmere3HintGameObject::save(io::OStream& s) const {
    s << uint32_t(0);
    HintGameObject::save(s);
}

void Quillmere3HintGameObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    HintGameObject::load(s);
}

void Quillmere3HintGameObject::deactivate() {
    links_.cut();
    HintGameObject::deactivate();
}

std::shared_ptr<fw::Control> Quillmere3HintGameObject::create_control() {
    return std::make_shared<Quillmere3HintGameObjectControl>(*this);
}

math::Point2<float> Quillmere3HintGameObject::hint_start_position() const {
    math::Point2<int> start{980, 713};
    if (has_property_manager(fw::common_property_manager_id))
        start = fw::FwPropertyHolder(indicator_path(), fw::common_property_manager_id).point_value("hint_start_pos", start);
    return {float(start.x), float(start.y)};
}

std::shared_ptr<Quillmere3HintRenderable> Quillmere3HintGameObject::make_star() const {
    auto star = std::make_shared<Quillmere3HintRenderable>();
    star->set_start(hint_start_position());
    star->load_animations(game_resources_of_game(game()));
    return star;
}

std::shared_ptr<BaseHintRenderable> Quillmere3HintGameObject::create_scene_object_hint_renderable(
    const std::shared_ptr<RenderableSceneObject>& object) {
    auto star = make_star();
    if (object) star->set_position(hint_point(*object));
    return star;
}

std::shared_ptr<BaseHintRenderable> Quillmere3HintGameObject::create_inventory_item_hint_renderable(
    const std::shared_ptr<InventoryItemSceneObject>& item) {
    auto star = make_star();
    const auto inventory = find_inventory(game());
    const uint32_t slot = inventory && item ? inventory->find_slot_by_item_name(item->name()) : InventoryGameObject::no_slot;
    math::Point2<int> centre{0, 0};
    if (slot != InventoryGameObject::no_slot && inventory_slot_centre(*inventory, slot, centre)) {
        star->set_position(centre);
        // The panel may still be sliding into the view: the star aims at where the slot is.
        star->add_controller(std::make_shared<InventorySlotUpdatePositionController>(
            star, inventory, item->name(), InventorySlotUpdatePositionController::Follow::hint_position));
    }
    star->set_mark_scale(0.5f);
    return star;
}

using TimeLeftTipButton = Quillmere3HintGameObjectControl::TimeLeftTipButton;

TimeLeftTipButton::TimeLeftTipButton(std::string tooltip_layout_path, std::string tooltip_text_path,
                                     std::weak_ptr<GameResources> resources, logic::ActionDispatcher* dispatcher)
    : tooltip_layout_path_(std::move(tooltip_layout_path)),
      tooltip_text_path_(std::move(tooltip_text_path)),
      resources_(std::move(resources)),
      dispatcher_(dispatcher) {}

TimeLeftTipButton::~TimeLeftTipButton() {
    if (tooltip_) tooltip_->finish();
}

std::pair<int, int> TimeLeftTipButton::minutes_and_seconds(float time_left) {
    const auto total = static_cast<long long>(std::floor(std::max(0.0f, time_left) + 1.0f));
    return {int((total / 60) % 60), int(total % 60)};
}

math::Point2<int> TimeLeftTipButton::tooltip_place(math::Point2<int> cursor, int width, int height,
                                                   math::Point2<int> area_origin, int area_width, int area_height) {
    int x = cursor.x - width / 2 + area_origin.x;
    int y = cursor.y - height + area_origin.y;
    x = std::max(x, area_origin.x);
    y = std::max(y, area_origin.y);
    x = std::min(x, area_origin.x + area_width - width);
    y = std::min(y, area_origin.y + area_height - height);
    return {x, y};
}

fw::VotingResult TimeLeftTipButton::catch_event(const fw::events::Event& event) {
    return bool(fw::Animation3dButton::catch_event(event)) || dynamic_cast<const fw::PositionEvent*>(&event) != nullptr;
}

fw::HandlingResult TimeLeftTipButton::process_event(const fw::events::Event& event) {
    const fw::HandlingResult result = fw::Animation3dButton::process_event(event);
    const auto* move = dynamic_cast<const fw::PositionEvent*>(&event);
    if (!move) return result;
    const math::Point2<int> point = move->get_position();
    if (inside(point) && time_left_ > 0) {
        cursor_ = point;
        if (hovering_) {
            place_tooltip();
        } else {
            hovering_ = true;
            show_tooltip();
        }
    } else if (hovering_) {
        hovering_ = false;
        hide_tooltip();
    }
    return result;
}

void TimeLeftTipButton::on_update(float seconds) {
    fw::Animation3dButton::on_update(seconds);
    if (fade_in_) {
        fade_in_->update(seconds);
        if (fade_in_->is_finished()) fade_in_.reset();
    }
    if (fade_out_) {
        fade_out_->update(seconds);
        if (fade_out_->is_finished()) {
            fade_out_.reset();
            if (tooltip_) tooltip_->finish();
            tooltip_.reset();
        }
    }
    if (tooltip_) refresh_text();
}

void TimeLeftTipButton::on_visibility_changed() {
    fw::Animation3dButton::on_visibility_changed();
    if (is_visible())
        hovering_ = false;
    else
        hide_tooltip();
}

void TimeLeftTipButton::show_tooltip() {
    if (tooltip_) {
        if (!fade_out_) return;
        fade_out_.reset();
        const float alpha = tooltip_->alpha();
        fade_in_ = std::make_shared<AlphaImageRenderableController>(tooltip_, alpha, 1.0f,
                                                                    (1.0f - alpha) * tooltip_fade_time);
        return;
    }
    tooltip_ = std::make_shared<ImageRenderable>(nullptr, 0);
    shown_seconds_ = -1;
    refresh_text();
    if (dispatcher_) dispatcher_->dispatch(logic::AddRenderableAction(tooltip_, 1, 0));
    fade_in_ = std::make_shared<AlphaImageRenderableController>(tooltip_, 0.0f, 1.0f, tooltip_fade_time);
}

void TimeLeftTipButton::hide_tooltip() {
    if (!tooltip_ || fade_out_) return;
    fade_in_.reset();
    const float alpha = tooltip_->alpha();
    fade_out_ = std::make_shared<AlphaImageRenderableController>(tooltip_, alpha, 0.0f, alpha * tooltip_fade_time);
}

void TimeLeftTipButton::refresh_text() {
    const auto [minutes, seconds] = minutes_and_seconds(time_left_);
    if (seconds == shown_seconds_) return;
    shown_seconds_ = seconds;
    const std::wstring two_digits = (seconds < 10 ? L"0" : L"") + std::to_wstring(seconds);
    kolta::TextParams params;
    params.set(L"%min%", minutes);
    params.set(L"%sec%", two_digits);
    fw::Skin* skin = fw::skin();
    const std::wstring text = skin ? skin->get_text_replaced(tooltip_text_path_, params)
                                   : std::to_wstring(minutes) + L":" + two_digits;
    if (const auto resources = resources_.lock())
        tooltip_->set_image(create_framed_text_image(tooltip_layout_path_, text, *resources));
    place_tooltip();
}

void TimeLeftTipButton::place_tooltip() {
    const auto& image = tooltip_ ? tooltip_->image() : nullptr;
    if (!image) return;
    tooltip_->set_position(tooltip_place(cursor_, image->GetWidth(), image->GetHeight(), fw::get_game_area_offset(),
                                         application_width(), application_height()));
}

Quillmere3HintGameObjectControl::Quillmere3HintGameObjectControl(Quillmere3HintGameObject& owner)
    : owner_(owner.link()) {
    const std::string path = indicator_path();
    if (has_property_manager(fw::common_property_manager_id))
        layout_ = std::make_unique<fw::PropertyControlHolder>(*this, path, fw::common_property_manager_id);
    if (const auto& holder = owner.property_holder())
        hide_hint_in_skip_mode_ = holder->bool_value("hide_hint_in_skip_mode", true);
    std::shared_ptr<GameResources> resources;
    if (owner.game() && owner.game()->session()) resources = owner.game()->session()->game_resources;
    loader_ = std::make_shared<gui::GameResourcesFwA3DLoader>(resources);
    hint_button_ = make_button(path + "/hint", [this] { press_hint(); });
    inactive_hint_button_ =
        make_button(path + "/inactive_hint", [] { post_usage_statistics("hint&state=inactive"); });
    hint_indicator_ = make_indicator(*hint_button_, "root/screens/game/@charge_hint",
                                     [] { post_usage_statistics("hint&state=charging"); });
    skip_button_ = make_button(path + "/skip", [this] { press_skip(); });
    skip_indicator_ = make_indicator(*skip_button_, "root/screens/game/@charge_skip",
                                     [] { post_usage_statistics("skip&state=charging"); });
}

Quillmere3HintGameObjectControl::~Quillmere3HintGameObjectControl() = default;

std::shared_ptr<fw::Animation3dButton> Quillmere3HintGameObjectControl::make_button(const std::string& path,
                                                                                  std::function<void()> on_click) {
    std::shared_ptr<fw::Animation3dButton> button;
    if (has_property_manager(fw::common_property_manager_id))
        button = std::make_shared<fw::Animation3dButtonProp>(path, loader_, fw::common_property_manager_id);
    else
        button = std::make_shared<fw::Animation3dButton>();
    button->use_hand_cursor();
    button->set_animate(true);
    button->set_on_click(std::move(on_click));
    button->hide();
    add_child(*button);
    return button;
}

std::shared_ptr<TimeLeftTipButton> Quillmere3HintGameObjectControl::make_indicator(const fw::Animation3dButton& button,
                                                                                  const std::string& text,
                                                                                  std::function<void()> on_click) {
    HintGameObject* hint = owner_.get();
    std::weak_ptr<GameResources> resources;
    if (hint && hint->game() && hint->game()->session()) resources = hint->game()->session()->game_resources;
    auto indicator = std::make_shared<TimeLeftTipButton>(tooltip_layout, text, resources, dispatcher_of(hint));
    for (int state = 0; state < 4; ++state) indicator->set_state_animation(state, button.get_state_animation(3));
    indicator->set_position(button.get_position());
    indicator->set_dimensions(button.get_dimensions());
    indicator->use_hand_cursor();
    indicator->set_animate(true);
    indicator->set_on_click(std::move(on_click));
    indicator->hide();
    add_child(*indicator);
    return indicator;
}

float Quillmere3HintGameObjectControl::length(const fw::Animation3dButton& button) {
    const float play_time = button.get_current_play_time();
    return play_time > 0 ? play_time : 1.0f;
}

void Quillmere3HintGameObjectControl::press_hint() {
    HintGameObject* hint = owner_.get();
    if (!hint) return;
    if (logic::ActionDispatcher* dispatcher = dispatcher_of(hint))
        dispatcher->dispatch(logic::BaseAction(logic::ActionType("hint_button_pressed")));
    // The hint may have left the object; the charge it took drains visibly.
    hint = owner_.get();
    if (hint && hint->energy() != 1.0f) {
        hint_drain_timer_ = hint_drain_time;
        hint_indicator_->set_time_left(0);
    }
    post_usage_statistics("hint&state=active");
}

void Quillmere3HintGameObjectControl::press_skip() {
    HintGameObject* hint = owner_.get();
    const auto scene = hint ? current_scene_of(hint->game()) : nullptr;
    if (!scene) return;
    const std::string block = scene->skipable_blocks().current_block();
    if (block.empty()) return;
    auto skip = std::make_shared<NamedProperties>("skip_block");
    skip->parameters["name"] = block;
    dispatch_custom_actions(ActionList{skip}, *scene);
    skip_drain_timer_ = skip_drain_time;
}

void Quillmere3HintGameObjectControl::on_update(float seconds) {
    ProfileBlock scope("Quillmere3HintGameObjectControl::on_update");
    HintGameObject* hint = owner_.get();
    if (!hint) return;
    const float energy = hint->energy();
    if (hint_drain_timer_ > 0) {
        hint_drain_timer_ = std::max(0.0f, hint_drain_timer_ - seconds);
        const float f = hint_drain_timer_ / hint_drain_time;
        hint_indicator_->set_time(length(*hint_indicator_) * f);
        hint_indicator_->set_time_left(0);
        if (energy >= f) hint_drain_timer_ = 0;
        skip_button_->hide();
        hint_button_->hide();
    } else if (skip_drain_timer_ > 0) {
        skip_drain_timer_ = std::max(0.0f, skip_drain_timer_ - seconds);
        skip_indicator_->set_time(length(*skip_indicator_) * (skip_drain_timer_ / skip_drain_time));
        skip_indicator_->set_time_left(0);
        skip_button_->hide();
        hint_button_->hide();
    }
    const auto scene = current_scene_of(hint->game());
    const std::string block = scene ? scene->skipable_blocks().current_block() : std::string();
    if (hint_drain_timer_ == 0 && skip_drain_timer_ == 0 && scene) {
        if (!block.empty()) {
            const float c = scene->skipable_blocks().progress(block);
            const bool was_visible = skip_button_->is_visible();
            skip_button_->set_visible(c == 1.0f);
            if (!skip_button_->is_visible()) {
                skip_indicator_->set_time(length(*skip_indicator_) * c);
                skip_indicator_->set_time_left((1.0f - c) * scene->skipable_blocks().time_limit(block));
            } else if (!was_visible) {
                skip_button_->set_time(0);
            }
            hint_button_->hide();
        } else {
            const bool was_visible = hint_button_->is_visible();
            hint_button_->set_visible(energy == 1.0f);
            if (!hint_button_->is_visible()) {
                hint_indicator_->set_time(length(*hint_indicator_) * energy);
                hint_indicator_->set_time_left((1.0f - energy) * hint->effective_charge_time());
            } else if (!was_visible) {
                hint_button_->set_time(0);
            }
            skip_button_->hide();
        }
    }
    bool show_hint_indicator = false;
    if (hint_button_->is_visible() || skip_button_->is_visible()) {
        skip_indicator_->hide();
    } else {
        skip_indicator_->set_visible((!block.empty() || skip_drain_timer_ > 0) && hint_drain_timer_ == 0);
        show_hint_indicator = !skip_indicator_->is_visible();
    }
    if (!hide_hint_in_skip_mode_) {
        if (!skip_button_->is_visible() && !skip_indicator_->is_visible()) {
            inactive_hint_button_->hide();
        } else if (energy < 1.0f || hint_drain_timer_ > 0) {
            inactive_hint_button_->hide();
            show_hint_indicator = true;
            hint_indicator_->set_time(length(*hint_indicator_) * energy);
            hint_indicator_->set_time_left((1.0f - energy) * hint->effective_charge_time());
        } else {
            show_hint_indicator = false;
            inactive_hint_button_->set_visible(!hint_button_->is_visible());
        }
    }
    hint_indicator_->set_visible(show_hint_indicator);
    hint->set_recharge_sound_muted(!show_hint_indicator);
}

}  // namespace kolta::fw_game::lw_engine
