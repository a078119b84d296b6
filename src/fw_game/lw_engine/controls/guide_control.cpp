#include "fw_game/lw_engine/controls/guide_control.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <locale>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/user.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/guide_profile_object.h"
#include "fw_game/lw_engine/game/picture_helpers.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game/window_button.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/resources_walker.h"
#include "kolta/fw/dialogs/spots_panel.h"
#include "kolta/fw/gui/controls/alpha_fade_effect.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr float fade_time = 0.5f;
constexpr const char* picture_prefix = "guide/";
constexpr const char* locked_picture = "guide/common/locked";
constexpr const char* background_picture = "guide/common/background";

int round_away(float value) { return int(std::lround(value)); }

}  // namespace

BaseGuideControl::~BaseGuideControl() = default;

// ---- pictures ----

LWGuideControl::SmallSceneItem::SmallSceneItem(std::string name, bool locked, std::shared_ptr<Fw::Image> picture,
                                               Settings settings)
    : name_(std::move(name)), locked_(locked), picture_(std::move(picture)), settings_(std::move(settings)) {}

LWGuideControl::SmallSceneItem::~SmallSceneItem() = default;

fw::VotingResult LWGuideControl::SmallSceneItem::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event);
}

fw::HandlingResult LWGuideControl::SmallSceneItem::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    if (dynamic_cast<const fw::PositionEvent*>(&event)) return true;
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    if (!press) return false;
    if (state_ != closed) {
        start_closing();
        return true;
    }
    if (!inside(press->get_position())) return false;
    if (!locked_ && picture_) open_picture(false);
    return true;
}

void LWGuideControl::SmallSceneItem::start_closing() {
    state_ = closing;
    if (settings_.on_closing) settings_.on_closing(*this);
}

void LWGuideControl::SmallSceneItem::open_picture(bool immediate) {
    if (state_ != closed) return;
    if (settings_.on_opened) settings_.on_opened(*this);
    if (settings_.scroll) ++settings_.scroll->open_items;
    state_ = opening;
    const math::Point2<int> offset = fw::get_game_area_offset();
    const math::Point2<int> absolute = get_absolute_position();
    closed_position_ = {absolute.x + offset.x, absolute.y + offset.y};
    closed_size_ = get_dimensions();
    if (settings_.zoom_layer) {
        detach();
        settings_.zoom_layer->add_child(*this);
        const math::Point2<int> layer = settings_.zoom_layer->get_absolute_position();
        set_position({closed_position_.x - layer.x - offset.x, closed_position_.y - layer.y - offset.y});
    }
    if (immediate) step(settings_.open_time);
}

void LWGuideControl::SmallSceneItem::step(float dt) {
    if (state_ == opening) {
        progress_ = settings_.open_time > 0 ? std::min(1.0f, progress_ + dt / settings_.open_time) : 1.0f;
        if (progress_ >= 1.0f) state_ = open;
    } else if (state_ == closing) {
        progress_ = settings_.close_time > 0 ? std::max(0.0f, progress_ - dt / settings_.close_time) : 0.0f;
        if (progress_ <= 0.0f) {
            state_ = closed;
            if (settings_.scroll) --settings_.scroll->open_items;
        }
    } else {
        return;
    }
    const math::Point2<int> offset = fw::get_game_area_offset();
    if (state_ == closed) {
        set_dimensions(closed_size_);
        if (settings_.content) {
            const math::Point2<int> content = settings_.content->get_absolute_position();
            detach();
            settings_.content->add_child(*this);
            set_position({closed_position_.x - content.x - offset.x, closed_position_.y - content.y - offset.y});
        }
        return;
    }
    const float closed_w = float(closed_size_.width), closed_h = float(closed_size_.height);
    const float opened_w = float(settings_.opened_dimensions.width);
    const float opened_h = float(settings_.opened_dimensions.height);
    const float closed_cx = float(closed_position_.x) + closed_w / 2, closed_cy = float(closed_position_.y) + closed_h / 2;
    const float opened_cx = float(settings_.opened_position.x) + opened_w / 2;
    const float opened_cy = float(settings_.opened_position.y) + opened_h / 2;
    const float cx = closed_cx + progress_ * (opened_cx - closed_cx);
    const float cy = closed_cy + progress_ * (opened_cy - closed_cy);
    const float w = closed_w + progress_ * (opened_w - closed_w);
    const float h = closed_h + progress_ * (opened_h - closed_h);
    const math::Point2<int> layer =
        settings_.zoom_layer ? settings_.zoom_layer->get_absolute_position() : math::Point2<int>{0, 0};
    set_position({round_away(cx - w / 2) - layer.x - offset.x, round_away(cy - h / 2) - layer.y - offset.y});
    set_dimensions({round_away(w), round_away(h)});
}

void LWGuideControl::SmallSceneItem::on_update(float seconds) { step(seconds); }

void LWGuideControl::SmallSceneItem::on_draw(Fw::Graphics* g) {
    if (!g || !picture_) return;
    const math::Dimensions2<int> size = get_dimensions();
    g->DrawImageStretched(picture_.get(), 0, 0, size.width, size.height);
}

// ---- the guide ----

std::string LWGuideControl::scene_of_picture(const std::string& rest) {
    const std::locale locale;
    for (size_t i = 0; i < rest.size(); ++i)
        if (std::isalpha(rest[i], locale)) return rest.substr(i);
    return std::string();
}

LWGuideControl::LWGuideControl(logic::BaseGameSession& session)
    : session_(session),
      opened_dimensions_{application_width(), application_height()},
      panel_(std::make_shared<fw::Control>()),
      content_(std::make_shared<fw::Control>()),
      scroll_bar_(std::make_shared<fw::ScrollBarControl>(fw::ScrollBarControl::vertical)),
      zoom_layer_(std::make_shared<fw::Control>()) {
    using properties::make_property_value_updater;
    using properties::make_value_updater;
    const bool common = has_property_manager(fw::common_property_manager_id);
    // The texts and the back button read their fonts and colours from the language's database.
    const bool texts = common && has_property_manager(fw::lang_property_manager_id);
    if (common) {
        screen_holder_ = std::make_unique<fw::FwPropertyHolder>(screen_path, fw::common_property_manager_id);
        panel_holder_ = std::make_unique<fw::PropertyControlHolder>(
            *panel_, std::string(screen_path) + "/panel", math::Point2<int>{0, 0}, math::Dimensions2<int>{500, 500},
            fw::common_property_manager_id);
        scroll_holder_ = std::make_unique<fw::PropertyControlHolder>(
            *scroll_bar_, std::string(screen_path) + "/scroll", math::Point2<int>{0, 0},
            math::Dimensions2<int>{50, 500}, fw::common_property_manager_id);
    } else {
        panel_->set_dimensions({500, 500});
        scroll_bar_->set_dimensions({50, 500});
    }
    hide();
    set_visibility_effect(
        std::make_shared<fw::AlphaFadeControlVisibilityChangeEffect>(fade_time, fade_time, [this] { set_closed(); }));
    set_dimensions({application_width(), application_height()});
    const std::shared_ptr<GameResources>& resources = session_.game_resources;
    if (resources) background_ = resources->get_image(background_picture);
    add_child(*panel_);
    panel_->add_child(*content_);
    add_child(*scroll_bar_);
    zoom_layer_->set_dimensions(get_dimensions());
    add_child(*zoom_layer_);
    if (resources) init_scroll_bar(*scroll_bar_, *resources);
    scroll_callback_ = std::make_unique<GuideScrollCallback>(*content_, *panel_);
    scroll_bar_->set_callback(scroll_callback_.get());
    const auto fonts = gui::GameResourcesFontLoader::create(resources);
    if (texts) {
        title_ = gui::SpotsPanelTextSpot::create(fw::skin_text("root/screens/guide/@title"),
                                                 std::string(screen_path) + "/title", fw::common_property_manager_id,
                                                 fonts);
        description_ = gui::SpotsPanelTextSpot::create(std::wstring(), std::string(screen_path) + "/description",
                                                       fw::common_property_manager_id, fonts);
    }
    if (common) {
        const auto dirty = [this](auto) { layout_dirty_ = true; };
        panel_holder_->dimensions_value("dimensions", {500, 500},
                                        make_property_value_updater<const math::Dimensions2<int>&>(dirty));
        item_padding_ = screen_holder_->vector_value("item_padding", {0, 0},
                                                     make_value_updater(&item_padding_, [this] { layout_dirty_ = true; }));
        columns_ = unsigned(std::max(0, screen_holder_->int_value(
                                            "columns", 3, make_property_value_updater<int>([this](int value) {
                                                columns_ = unsigned(std::max(0, value));
                                                layout_dirty_ = true;
                                            }))));
        center_last_line_ = screen_holder_->bool_value(
            "center_last_line", true, make_value_updater(&center_last_line_, [this] { layout_dirty_ = true; }));
        opened_position_ = screen_holder_->point_value("opened_pos", {0, 0}, make_value_updater(&opened_position_));
        opened_dimensions_ =
            screen_holder_->dimensions_value("opened_dim", opened_dimensions_, make_value_updater(&opened_dimensions_));
        closed_dimensions_ = screen_holder_->dimensions_value(
            "closed_dim", {133, 100}, make_value_updater(&closed_dimensions_, [this] { layout_dirty_ = true; }));
        open_time_ = screen_holder_->float_value("open_time", 0.5f,
                                                 make_value_updater(&open_time_, [this] { layout_dirty_ = true; }));
        close_time_ = screen_holder_->float_value("close_time", 0.25f,
                                                  make_value_updater(&close_time_, [this] { layout_dirty_ = true; }));
    }
    make_items();
    lay_out();
    layout_dirty_ = false;
    scroll_bar_->refresh();
    if (texts && resources) {
        back_button_ = make_window_button(std::string(screen_path) + "/back", "guide_back", resources, *this);
        back_button_->set_on_click([this] { close(); });
    }
}

LWGuideControl::~LWGuideControl() {
    scroll_bar_->set_callback(nullptr);
    items_.clear();
}

LWGuideControl::SmallSceneItem::Settings LWGuideControl::item_settings() {
    SmallSceneItem::Settings settings;
    settings.content = content_.get();
    settings.zoom_layer = zoom_layer_.get();
    settings.open_time = open_time_;
    settings.close_time = close_time_;
    settings.opened_position = opened_position_;
    settings.opened_dimensions = opened_dimensions_;
    settings.on_opened = [this](SmallSceneItem& item) { on_item_opened(item); };
    settings.on_closing = [this](SmallSceneItem& item) { on_item_closing(item); };
    settings.scroll = scroll_callback_.get();
    return settings;
}

void LWGuideControl::make_items() {
    arranger_.clear();
    items_.clear();
    const std::shared_ptr<GameResources>& resources = session_.game_resources;
    if (!resources) return;
    std::shared_ptr<GuideUnlockedScenesProfileObject> unlocked;
    if (const auto& user = session_.user()) {
        const auto found = user->profile_objects().find("guide_unlocked_scenes");
        if (found != user->profile_objects().end())
            unlocked = std::dynamic_pointer_cast<GuideUnlockedScenesProfileObject>(found->second);
    }
    const auto scene = current_scene_of(session_.game().get());
    std::vector<ResourcesWalker::Entry> entries;
    resources->list(entries);
    for (const ResourcesWalker::Entry& entry : entries) {
        if (entry.kind != ResourceKind::image || entry.name.rfind(picture_prefix, 0) != 0) continue;
        const std::string rest = entry.name.substr(std::string(picture_prefix).size());
        if (rest.find('/') != std::string::npos) continue;
        const std::string scene_name = scene_of_picture(rest);
        if (scene_name.empty()) continue;
        const bool locked = unlocked && !unlocked->is_unlocked(scene_name);
        auto item = std::make_shared<SmallSceneItem>("n" + rest, locked,
                                                     resources->get_image(locked ? locked_picture : entry.name),
                                                     item_settings());
        content_->add_child(*item);
        item->set_dimensions(closed_dimensions_);
        arranger_.add(std::make_shared<gui::ControlArrangerItem>(item));
        items_.push_back(item);
        if (scene && scene->name() == scene_name && current_scene_item_.expired()) current_scene_item_ = item;
    }
}

void LWGuideControl::lay_out() {
    const int width = panel_->get_dimensions().width - scroll_bar_->get_dimensions().width;
    arranger_.set(Fw::Rect{0, 0, width, 0}, gui::ArrangerSpacing{item_padding_.x, item_padding_.y}, columns_,
                  center_last_line_, 0);
    if (columns_ == 0) {
        content_->set_dimensions({0, 0});
        return;
    }
    arranger_.arrange();
    const Fw::Rect& bounds = arranger_.bounds();
    content_->set_dimensions({std::max(0, bounds.mX + bounds.mWidth), std::max(0, bounds.mY + bounds.mHeight)});
}

void LWGuideControl::on_item_opened(SmallSceneItem& item) {
    const int content_top = content_->get_absolute_position().y;
    const int y = item.get_position().y, h = item.get_dimensions().height;
    const int panel_top = panel_->get_absolute_position().y, panel_height = panel_->get_dimensions().height;
    if (y + content_top < panel_top)
        scroll_bar_->scroll_to(y);
    else if (panel_top + panel_height < content_top + y + h)
        scroll_bar_->scroll_to(y + h - panel_height);
    description_text_ = fw::skin_text("root/guide/@" + item.name());
    if (description_) description_->set_text(description_text_);
}

void LWGuideControl::on_item_closing(SmallSceneItem&) {
    description_text_.clear();
    if (description_) description_->set_text(std::wstring());
}

fw::VotingResult LWGuideControl::catch_event(const fw::events::Event&) { return true; }

fw::HandlingResult LWGuideControl::process_event(const fw::events::Event& event) {
    if (!event.processed_by() && dynamic_cast<const fw::SelectPressEvent*>(&event)) close();
    return true;
}

void LWGuideControl::on_update(float seconds) {
    if (layout_dirty_) {
        lay_out();
        layout_dirty_ = false;
        scroll_bar_->refresh();
    }
    if (title_) title_->update(seconds);
    if (description_) description_->update(seconds);
}

void LWGuideControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    if (background_) g->DrawImage(background_, 0, 0);
    if (title_) title_->draw(*g, {0, 0});
    if (description_) description_->draw(*g, {0, 0});
}

void LWGuideControl::on_attached() {
    BaseGuideControl::on_attached();
    if (auto item = current_scene_item_.lock(); item && !item->locked()) item->open_picture(true);
    current_scene_item_.reset();
    set_visible(true);
}

}  // namespace kolta::fw_game::lw_engine
