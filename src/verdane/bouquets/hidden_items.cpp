#include "verdane/bouquets/hidden_items.h"

#include <cmath>

#include "framework/fw_app_base.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/string_helpers.h"
#include "fw_game/logic/saved_lists.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/bouquets/town.h"
#include "verdane/game/state/saved_names.h"
#include "kolta/upward_hooks.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/named_action.h"
#include "verdane/quests/conditions.h"
#include "verdane/shop/shop_services.h"

namespace kolta::verdane {

namespace {

HiddenItemResultFactory& result_factory() {
    static HiddenItemResultFactory factory;
    return factory;
}

[[maybe_unused]] const bool hidden_item_result_noted =
    note_upward_hook("hidden item result screen", [] { return bool(result_factory()); });

// "12; 34" as two integers; the fallback when the text holds fewer.
bool int_pair(const std::string& text, int& a, int& b) {
    const auto parts = split_semicolon_list(text);
    if (parts.size() < 2) return false;
    a = std::atoi(parts[0].c_str());
    b = std::atoi(parts[1].c_str());
    return true;
}

}  // namespace

void set_hidden_item_result_factory(HiddenItemResultFactory factory) { result_factory() = std::move(factory); }

HiddenItem::HiddenItem() = default;

HiddenItem::HiddenItem(std::string path, std::string name, std::string location, std::string manager_id,
                       const Placement& placement, fw::ActionsReader reader, Game* game, HiddenItemsControl* control)
    : control_(control),
      deep_level_(placement.deep_level),
      alpha_(placement.alpha),
      dimensions_(placement.dimensions),
      position_(placement.position),
      visible_(placement.visible),
      name_(std::move(name)),
      path_(std::move(path)),
      manager_id_(std::move(manager_id)),
      game_(game),
      reader_(std::move(reader)),
      location_(std::move(location)) {
    init_properties();
}

HiddenItem::~HiddenItem() = default;

std::string HiddenItem::animation_path() const {
    return "data/game/towns/hidden_items/" + location_ + "/" + name_ + ".a3d";
}

void HiddenItem::init_properties() {
    holder_.reset();
    actions_holder_.reset();
    if (manager_id_.empty() || !fw::property_manager(manager_id_)) return;
    holder_ = std::make_shared<fw::FwPropertyHolder>(path_ + "/" + name_, manager_id_);
    using properties::make_value_updater;
    by_mask_ = holder_->bool_value("by_mask", by_mask_, make_value_updater(&by_mask_));
    click_radius_ = holder_->float_value("click_radius", click_radius_, make_value_updater(&click_radius_));
    blinking_ = holder_->bool_value("blinking", blinking_, make_value_updater(&blinking_));
    deep_level_ = holder_->int_value("deep_level", deep_level_, make_value_updater(&deep_level_));
    alpha_ = holder_->float_value("alpha", alpha_, make_value_updater(&alpha_));
    dimensions_ = holder_->dimensions_value("dimensions", dimensions_, make_value_updater(&dimensions_));
    position_ = holder_->point_value("position", position_, make_value_updater(&position_));
    visible_ = holder_->bool_value("visible", visible_, make_value_updater(&visible_));
    point_name_ = holder_->value("point_name", "", make_value_updater(&point_name_));
    actions_holder_ = std::make_shared<fw::FwPropertyHolder>(holder_->path() + "/actions", manager_id_);
    const auto actions = [this](const std::string& text) { on_actions_changed(text); };
    actions(actions_holder_->value("actions", "", properties::make_property_value_updater<const std::string&>(actions)));
}

void HiddenItem::on_actions_changed(const std::string& text) {
    actions_.clear();
    if (reader_ && actions_holder_) reader_(text, actions_holder_->path(), manager_id_, actions_);
}

void HiddenItem::load_animation() {
    if (render_) return;
    auto animation = shop_animation(animation_path());
    if (!animation) return;
    render_ = std::make_shared<fw::a3d::AnimationRender>();
    render_->set_animation(std::move(animation));
}

void HiddenItem::draw(Fw::Graphics& g) {
    if (!visible_ || found_) return;
    load_animation();
    if (!render_) return;
    const auto position = render_->get_position();
    render_->clear_parent();
    std::shared_ptr<fw::a3d::AnimationRender> town_animation;
    if (!point_name_.empty() && game_ && game_->have_town(game_->current_location()))
        town_animation = game_->current_town()->animation();
    if (!point_name_.empty() && game_) {
        if (town_animation) render_->set_parent(town_animation.get(), point_name_);
    } else {
        render_->set_position(static_cast<float>(position_.x), static_cast<float>(position_.y));
    }
    const Fw::Color color = render_->get_color();
    render_->set_color(Fw::Color(255, 255, 255, static_cast<int>(alpha_ * 255.0f + 0.5f)));
    render_->render(g);
    render_->set_color(color);
    render_->set_position(position);
}

bool HiddenItem::hit_test(const math::Point2<int>& point) {
    if (!visible_ || found_ || !render_) return false;
    const int dx = point.x - position_.x;
    const int dy = point.y - position_.y;
    if (by_mask_) return render_->hit_test(static_cast<float>(dx), static_cast<float>(dy));
    const int distance = static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    return click_radius_ > static_cast<float>(distance);
}

bool HiddenItem::find(const math::Point2<int>& point) {
    if (!hit_test(point)) return false;
    on_found();
    return true;
}

void HiddenItem::on_found() {
    int count = 0;
    for (const auto& action : actions_) {
        if (!action) continue;
        if (const std::string* value = action->find("count")) count = std::atoi(value->c_str());
    }
    post_shop_statistics("hidden_item&name=" + name_ + "&count=" + std::to_string(count));
    found_ = true;
    if (!game_) return;
    if (result_factory()) {
        if (auto screen = result_factory()(*game_, name_, count, "data/game/towns/hidden_items/" + location_ + "/big_items"))
            push_shop_screen_over(*game_, screen);
    }
    // A copy: an action may change the configuration and so the list.
    const fw::ActionList actions = actions_;
    for (const auto& action : actions)
        if (action && utils::try_condition(*action, *game_)) game_->action_dispatcher().dispatch(NamedAction(*action));
}

void HiddenItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, name_);
    io::write_string(s, path_);
    io::write_string(s, manager_id_);
    io::write_string(s, location_);
    io::write_byte(s, found_);
    s << deep_level_ << alpha_ << dimensions_.width << dimensions_.height << position_.x << position_.y;
    io::write_byte(s, visible_);
}

void HiddenItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::string name;
    std::string path;
    std::string manager_id;
    std::string location;
    s >> version;
    io::read_string(s, name);
    io::read_string(s, path);
    io::read_string(s, manager_id);
    io::read_string(s, location);
    if (!s.ok()) return;
    // The name and location name a data file, the id a database, the path its nodes.
    if (!is_plain_name(name) || !is_saved_property_path(path) || !is_plain_name(manager_id) ||
        !is_plain_name(location)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    name_ = std::move(name);
    path_ = std::move(path);
    manager_id_ = std::move(manager_id);
    location_ = std::move(location);
    io::read_byte(s, found_);
    s >> deep_level_ >> alpha_ >> dimensions_.width >> dimensions_.height >> position_.x >> position_.y;
    io::read_byte(s, visible_);
}

HiddenItemsControl::HiddenItemsControl(std::string location, fw::ActionsReader reader, Game* game)
    : location_(std::move(location)), reader_(std::move(reader)), game_(game) {
    if (!location_.empty()) init_properties();
    Fw::FwAppBase* app = fw::fw_app();
    if (app && app->GetWidth() > 0 && app->GetHeight() > 0)
        set_dimensions({app->GetWidth(), app->GetHeight()});
    else
        set_dimensions({1024, 768});
}

HiddenItemsControl::~HiddenItemsControl() = default;

void HiddenItemsControl::init_properties() {
    holder_.reset();
    items_.clear();
    const std::string manager = "hidden_items_" + location_;
    fw_game::LayerPositions positions;
    positions.load(folder(), false);
    std::vector<std::string> names;
    positions.names(names);
    std::string defaults;
    for (const std::string& name : names) defaults += (defaults.empty() ? "" : "; ") + name;
    if (!fw::property_manager(manager)) {
        on_object_names_changed(defaults);
        return;
    }
    holder_ = std::make_shared<fw::FwPropertyHolder>("root/locations/" + location_ + "/town/hidden_items", manager);
    const auto apply = [this](const std::string& list) { on_object_names_changed(list); };
    apply(holder_->value("object_names", defaults, properties::make_property_value_updater<const std::string&>(apply)));
}

void HiddenItemsControl::on_object_names_changed(const std::string& list) {
    items_.clear();
    const std::string manager = "hidden_items_" + location_;
    const std::string path = "root/locations/" + location_ + "/town/hidden_items";
    fw_game::LayerPositions positions;
    positions.load(folder(), false);
    for (const std::string& name : split_semicolon_list(list)) {
        if (name.empty()) continue;
        HiddenItem::Placement placement;
        fw_game::NamedProperties entry;
        if (positions.find(name, entry)) {
            entry.get_float("alpha", placement.alpha);
            if (const std::string* depth = entry.find("deep_level")) placement.deep_level = std::atoi(depth->c_str());
            if (const std::string* size = entry.find("dimensions"))
                int_pair(*size, placement.dimensions.width, placement.dimensions.height);
            if (const std::string* at = entry.find("position")) int_pair(*at, placement.position.x, placement.position.y);
            if (const std::string* shown = entry.find("visible")) placement.visible = *shown == "true";
        }
        items_.push_back(std::make_shared<HiddenItem>(path, name, location_, manager, placement, reader_, game_, this));
    }
}

void HiddenItemsControl::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, location_);
    s << std::uint32_t(items_.size());
    for (const auto& item : items_) {
        if (!s.ok()) break;
        s << item;
    }
}

void HiddenItemsControl::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::string location;
    s >> version;
    io::read_string(s, location);
    if (!s.ok()) return;
    if (!is_plain_name(location)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    location_ = std::move(location);
    if (!location_.empty()) init_properties();
    items_.clear();
    std::uint32_t count = 0;
    if (!io::read_plain_count(s, count, fw_game::logic::kMinReferenceBytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<HiddenItem> item;
        s >> item;
        if (!s.ok() || !item) continue;
        if (!item->is_found()) {
            item->set_actions_reader(reader_);
            item->set_game(game_);
            item->set_control(this);
            item->init_properties();
        }
        items_.push_back(std::move(item));
    }
}

fw::VotingResult HiddenItemsControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::events::CursorEvent*>(&event) != nullptr;
}

fw::HandlingResult HiddenItemsControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    if (!press) return false;
    const auto point = press->get_position();
    for (const auto& item : items_)
        if (item->find(point)) return true;
    return false;
}

}  // namespace kolta::verdane
