#include "verdane/dialogs/dialog_page_string_button_spot.h"

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/fw_property_holder.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/game/state/named_action.h"
#include "verdane/shop/farm_str_button.h"

namespace kolta::verdane {

namespace {

std::string parent_path(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

DialogPageStringButtonSpot::DialogPageStringButtonSpot(fw_game::gui::DialogResources*, fw::Control* control,
                                                       const std::string& path, const std::string& manager_id,
                                                       fw_game::gui::ReadActionsFunction read_actions,
                                                       DialogGame* game, QuestDialogRequests* screen)
    : game_(game), screen_(screen), read_actions_(std::move(read_actions)), control_(control) {
    // Without a dialog control the button stands alone.
    fw::Control standalone;
    button_ = std::make_unique<FarmStrButton>(control ? *control : standalone, path, "root/button_styles/quest_button");
    if (!control) button_->detach();
    button_->hide();
    button_->set_on_click([this] { click(); });
    spot_holder_ = std::make_unique<fw::FwPropertyHolder>(path, manager_id);
    actions_holder_ = std::make_unique<fw::FwPropertyHolder>(path + "/actions", manager_id);
    conditions_holder_ = std::make_unique<fw::FwPropertyHolder>(path + "/conditions", manager_id);
    using fw_game::gui::bind_setter;
    spot_holder_->value("text_key", parent_path(spot_holder_->path()),
                        bind_setter<const std::string&>([this](const std::string& key) { button_->set_text_key(key); }));
    actions_holder_->value("actions", "", bind_setter<const std::string&>([this](const std::string& text) {
                               actions_.clear();
                               if (read_actions_)
                                   read_actions_(text, actions_holder_->path(), actions_holder_->manager_id(), actions_);
                           }));
    conditions_holder_->value(
        "conditions", "",
        bind_setter<const std::string&>([this](const std::string& text) { set_conditions(text); }));
    spot_holder_->int_value("die_on_page", 1, properties::make_value_updater(&die_on_page_));
}

DialogPageStringButtonSpot::~DialogPageStringButtonSpot() {
    spot_holder_.reset();
    conditions_holder_.reset();
    actions_holder_.reset();
    picture_.reset();
    if (button_ && button_->get_parent()) button_->detach();
    button_.reset();
}

void DialogPageStringButtonSpot::set_conditions(const std::string& text) {
    conditions_ = fw_game::NamedProperties();
    conditions_.parameters["conditions"] = text;
    conditions_.parameters["conditions_prop_base"] = conditions_holder_->path();
    conditions_.parameters["prop_base"] = spot_holder_->path();
    conditions_.parameters["property_manager_id"] = conditions_holder_->manager_id();
    if (game_) game_->try_condition(conditions_);
}

void DialogPageStringButtonSpot::update(float dt) {
    DialogPageSpot::update(dt);
    if (skip_requested_) {
        skip_requested_ = false;
        if (screen_) screen_->request_skip();
        return;
    }
    if (game_ && !game_->try_condition(conditions_)) {
        picture_.reset();
        if (button_->is_visible()) button_->hide();
        return;
    }
    picture_.reset();
    if (get_alpha() == 1.0f) {
        if (!button_->is_visible()) button_->set_visible(true);
        return;
    }
    if (button_->is_visible()) button_->hide();
    const math::Dimensions2<int> size = button_->get_dimensions();
    auto picture = fw_game::gui::make_clear_image(size.width, size.height);
    if (picture) {
        Fw::Graphics g(picture.get());
        button_->set_visible(true);
        button_->draw_at(g, 0, 0);
        button_->hide();
    }
    set_position(button_->get_position());
    picture_ = std::move(picture);
}

void DialogPageStringButtonSpot::on_draw(Fw::Graphics* g) {
    if (picture_) fw::draw_image_alpha(picture_.get(), g, get_position().x, get_position().y, get_alpha());
}

bool DialogPageStringButtonSpot::inside(const Point& point) {
    const math::Point2<int> at = button_->get_position();
    const math::Dimensions2<int> size = button_->get_dimensions();
    return point.x >= at.x && point.x < at.x + size.width && point.y >= at.y && point.y < at.y + size.height;
}

void DialogPageStringButtonSpot::click() {
    if (spot_holder_->bool_value("can_skip_dialog", true)) skip_requested_ = true;
    if (!game_) return;
    for (const auto& record : actions_)
        if (record && game_->try_condition(*record)) game_->dispatch(NamedAction(*record));
}

}  // namespace kolta::verdane
