#include "verdane/dialogs/buttons_baloon_spot.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "verdane/dialogs/baloon_geometry.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/dialogs/person_spot.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/game/state/named_action.h"
#include "verdane/quests/quest_commands.h"
#include "verdane/quests/read_actions.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

using fw_game::gui::bind_setter;

std::string parent_path(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

QuestCommandHandler farm_quest_command_handler() {
    return [](const std::string& text, const std::string& path, const std::string& manager_id,
              fw_game::gui::DialogActions& out, const std::string& quest) {
        fw::ActionList read;
        read_quest_commands(text, path, manager_id, read, quest);
        out.insert(out.end(), read.begin(), read.end());
    };
}

DialogPageButtonsBaloonSpot::DialogPageButtonsBaloonSpot(
    fw_game::gui::DialogResources* resources, fw::Control* parent, const std::string& path,
    const std::string& manager_id, bool design_mode, fw_game::gui::ReadActionsFunction read_actions,
    QuestCommandHandler quest_commands, DialogGame* game, QuestDialogRequests* screen, const std::string& quest_name)
    : parent_(parent),
      resources_(resources),
      manager_id_(manager_id),
      spot_holder_(std::make_unique<fw::PropertySpotHolder>(anchor_, parent, path, false, manager_id)),
      game_(game),
      read_actions_(std::move(read_actions)),
      quest_commands_(std::move(quest_commands)),
      screen_(screen),
      design_mode_(design_mode),
      quest_name_(quest_name) {
    auto& spot = *spot_holder_;
    spot.bool_value("common_resource", true, properties::make_value_updater(&common_resource_));
    spot.int_value("deep_level", 0, bind_setter<int>([this](int level) { set_deep_level(level); }));
    fw::FwPropertyHolder shared("root/common/vd_buttons_baloon_common", fw::lang_property_manager_id);
    shared.value("font", "dialog_text");
    shared.color_value("color", Fw::Color(0, 0, 0, 255));
    style_holder_ = std::make_shared<fw::FwPropertyHolder>(path, fw::lang_property_manager_id);
    style_holder_->value("font", "dialog_text",
                         bind_setter<const std::string&>([this](const std::string& name) { set_font(name); }));
    style_holder_->color_value("color", Fw::Color(0, 0, 0, 255),
                               bind_setter<const Fw::Color&>([this](const Fw::Color& color) { set_color(color); }));
    spot.value("text_key", parent_path(spot.path()),
               bind_setter<const std::string&>([this](const std::string& key) { set_text_key(key); }));
    const std::string frame = fw::FwPropertyHolder("root/common/default_tooltip_base", fw::lang_property_manager_id)
                                  .value("path", "root/common/tooltips/say_baloon");
    spot.value("tooltip_base", frame, bind_setter<const std::string&>([this](const std::string& base) {
                   tooltip_base_ = base;
                   build_buttons(int(buttons_.size()));
                   drop_image();
               }));
    spot.vector_value("pointer_offset", {0, 0},
                      bind_setter<const math::Vector2<int>&>([this](const math::Vector2<int>& offset) {
                          pointer_offset_ = offset;
                          place();
                          drop_image();
                      }));
    spot.int_value("button_count", 0, bind_setter<int>([this](int count) {
                       build_buttons(count);
                       drop_image();
                   }));
    spot.value("person", "", bind_setter<const std::string&>([this](const std::string& name) { set_person(name); }));
    spot.int_value("die_on_page", 1, properties::make_value_updater(&die_on_page_));
}

DialogPageButtonsBaloonSpot::~DialogPageButtonsBaloonSpot() {
    geometry_holder_.reset();
    spot_holder_.reset();
    style_holder_.reset();
    buttons_.clear();
    if (container_ && container_->get_parent()) container_->detach();
    container_.reset();
}

TextParams DialogPageButtonsBaloonSpot::text_params() {
    TextParams params;
    if (game_) {
        add_money_name(params, game_->current_location());
        game_->add_quest_text_params(params);
    }
    return params;
}

std::wstring DialogPageButtonsBaloonSpot::caption(const std::string& key, const TextParams& params) const {
    fw::Skin* texts = fw::skin();
    return texts ? texts->get_text_replaced(key, params) : std::wstring(key.begin(), key.end());
}

void DialogPageButtonsBaloonSpot::set_font(const std::string& name) {
    font_ = resources_ ? resources_->font(name, common_resource_) : nullptr;
    text_spot_.set_font(font_);
    drop_image();
}

void DialogPageButtonsBaloonSpot::set_color(const Fw::Color& color) {
    color_ = color;
    text_spot_.set_color(color);
    drop_image();
}

void DialogPageButtonsBaloonSpot::set_text_key(const std::string& value) {
    const std::string base = parent_path(spot_holder_->path());
    std::string key = value;
    if (value.empty() || (value != base && spot_holder_->bool_value("default_text_base", true))) key = base;
    if (key == base && key != value)
        if (properties::Properties* node = spot_holder_->properties())
            if (properties::Property* own = node->property("text_key")) own->set_value(base);
    text_key_ = key;
    drop_image();
}

void DialogPageButtonsBaloonSpot::set_person(const std::string& person) {
    const std::string path = person.empty() ? spot_holder_->path()
                                            : location_node_path(game_, game_ ? game_->current_location() : "",
                                                                 "baloons_persons_buttons", person);
    geometry_holder_ = std::make_shared<VDBaloonPropertySpotHolder>(*this, anchor_, parent_, path, manager_id_);
    auto& geometry = *geometry_holder_;
    const int min_width = geometry.int_value("min_width", min_width_, bind_setter<int>([this](int width) {
                                                 min_width_ = width;
                                                 build_buttons(int(buttons_.size()));
                                                 drop_image();
                                             }));
    geometry.int_value("max_width", min_width, bind_setter<int>([this](int width) {
                           max_width_ = width;
                           build_buttons(int(buttons_.size()));
                           drop_image();
                       }));
    const auto replace = [this](const auto&) {
        place();
        drop_image();
    };
    geometry.dimensions_value("dimensions", {0, 0}, bind_setter<const math::Dimensions2<int>&>(replace));
    geometry.point_value("position", {0, 0}, bind_setter<const Point&>(replace));
    geometry.bool_value("flip_horizontal", flip_horizontal_, bind_setter<bool>([this](bool flip) {
                            flip_horizontal_ = flip;
                            drop_image();
                        }));
    geometry.bool_value("flip_vertical", flip_vertical_, bind_setter<bool>([this](bool flip) {
                            flip_vertical_ = flip;
                            drop_image();
                        }));
    geometry.vector_value("pointer_offset", pointer_offset_,
                          bind_setter<const math::Vector2<int>&>([this](const math::Vector2<int>& offset) {
                              pointer_offset_ = offset;
                              place();
                              drop_image();
                          }));
    drop_image();
    build_buttons(int(buttons_.size()));
}

bool DialogPageButtonsBaloonSpot::offered(const fw_game::NamedProperties& record) const {
    return !game_ || (game_->try_condition(record) && game_->try_quest_condition(record, quest_name_));
}

void DialogPageButtonsBaloonSpot::build_buttons(int count) {
    buttons_built_ = false;
    buttons_.clear();
    const std::string path = spot_holder_->path();
    for (int k = 1; k <= count; ++k) {
        auto answer = std::make_unique<Button>();
        const std::string node = path + "/buttons/button." + format_index(k);
        answer->button_holder = std::make_shared<fw::FwPropertyHolder>(node, manager_id_);
        answer->actions_holder = std::make_shared<fw::FwPropertyHolder>(node + "/actions", manager_id_);
        answer->conditions_holder = std::make_shared<fw::FwPropertyHolder>(node + "/conditions", manager_id_);
        buttons_.push_back(std::move(answer));
    }
    if (container_ && container_->get_parent()) container_->detach();
    container_ = std::make_shared<fw::Control>();
    const TextParams params = text_params();
    text_spot_.set_text(caption(text_key_ + "/@caption", params));
    text_spot_.set_dimensions(max_width_, 0);
    text_spot_.fit_to_text();
    const auto [text_width, text_height] = text_spot_.get_dimensions();
    int width = text_width;
    int y = buttons_top();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Button& answer = *buttons_[i];
        Button* self = &answer;
        answer.caption_path = text_key_ + "/@button_" + std::to_string(i);
        const std::string style = answer.button_holder->value("button_style", "");
        const std::string layout =
            style.empty() ? "root/common/buttons_dialog/button_style" : "root/common/buttons_dialog/button_style/" + style;
        answer.button = std::make_shared<VDStringButton>(container_.get(), layout, fw::common_property_manager_id,
                                                         caption(answer.caption_path, params), true, -1, false);
        answer.button->set_position({0, y});
        answer.button->set_dimensions(answer.button->spots_dimensions());
        answer.button_holder->int_value("sort_index", int(i), bind_setter<int>([this, self](int value) {
                                            self->sort_index = value;
                                            if (buttons_built_) layout_buttons();
                                            drop_image();
                                        }));
        answer.auto_apply = answer.button_holder->bool_value("auto_apply", false);
        answer.actions_holder->value("actions", "", bind_setter<const std::string&>([this, self](const std::string& text) {
                                         self->actions.clear();
                                         const std::string at = self->actions_holder->path();
                                         if (read_actions_) read_actions_(text, at, manager_id_, self->actions);
                                         if (quest_commands_) quest_commands_(text, at, manager_id_, self->actions, quest_name_);
                                         if (auto* selecters = properties::property_value_selecters())
                                             selecters->set(at, "actions", TownActionsPropertyValueSelecter::instance());
                                     }));
        answer.conditions_holder->value(
            "conditions", "", bind_setter<const std::string&>([this, self](const std::string& text) {
                self->conditions = fw_game::NamedProperties();
                self->conditions.parameters["conditions"] = text;
                self->conditions.parameters["conditions_prop_base"] = self->conditions_holder->path();
                self->conditions.parameters["prop_base"] = self->button_holder->path();
                self->conditions.parameters["property_manager_id"] = manager_id_;
                if (auto* selecters = properties::property_value_selecters())
                    selecters->set(self->conditions_holder->path(), "conditions",
                                   QuestConditionsPropertyValueSelecter::instance());
            }));
        answer.button->set_on_click([this, self] { press(*self); });
        answer.offered = offered(answer.conditions);
        if (answer.offered) {
            y += answer.button->get_dimensions().height;
            width = std::max(width, answer.button->get_dimensions().width);
        } else {
            answer.button->hide();
        }
    }
    if (width < min_width_) width = min_width_;
    if (max_width_ < width) width = max_width_;
    container_->set_dimensions({width, y});
    layout_buttons();
    container_->hide();
    if (parent_) parent_->add_child(*container_);
    buttons_built_ = true;
    // The answers take their place in the frame now: a click finds them where they are
    // shown, whether or not a frame has been drawn since.
    frame_answers();
}

// The answers start below the question's last line and the feet of its letters.
int DialogPageButtonsBaloonSpot::buttons_top() {
    return text_spot_.get_dimensions().second + text_spot_.get_ink_overhang();
}

void DialogPageButtonsBaloonSpot::layout_buttons() {
    std::stable_sort(buttons_.begin(), buttons_.end(),
                     [](const auto& a, const auto& b) { return a->sort_index < b->sort_index; });
    int y = buttons_top();
    if (!container_) return;
    const int width = container_->get_dimensions().width;
    for (const auto& answer : buttons_) {
        if (!answer->button) continue;
        const math::Dimensions2<int> content = answer->button->spots_dimensions();
        answer->button->set_dimensions({width, answer->button->get_dimensions().height});
        answer->button->set_position({width / 2 - content.width / 2, y});
        if (answer->button->is_visible()) y += answer->button->get_dimensions().height;
    }
}

void DialogPageButtonsBaloonSpot::press_button(int position) {
    if (position < 0 || size_t(position) >= buttons_.size()) return;
    press(*buttons_[size_t(position)]);
}

void DialogPageButtonsBaloonSpot::press(Button& answer) {
    if (game_) {
        for (const auto& record : answer.actions) {
            if (!record) continue;
            fw_game::NamedProperties copy = *record;
            const bool holds = game_->try_condition(copy) && game_->try_quest_condition(copy, quest_name_);
            if (!holds) continue;
            if (copy.parameters.count("quest_name")) {
                copy.parameters["location"] = game_->current_location();
                game_->dispatch_quest_action(copy, quest_name_);
            } else {
                game_->dispatch(NamedAction(copy));
            }
        }
    }
    if (answer.button_holder->bool_value("can_skip_dialog", true)) next_page_requested_ = true;
}

bool DialogPageButtonsBaloonSpot::has_single_auto_apply_button() const { return auto_apply_button() >= 0; }

int DialogPageButtonsBaloonSpot::auto_apply_button() const {
    int found = -1;
    int count = 0;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->auto_apply && buttons_[i]->offered) {
            ++count;
            found = int(i);
        }
    return count == 1 ? found : -1;
}

void DialogPageButtonsBaloonSpot::update(float dt) {
    DialogPageSpot::update(dt);
    if (next_page_requested_) {
        next_page_requested_ = false;
        if (screen_) screen_->request_next_page(true);
        return;
    }
    if (container_) {
        if (get_alpha() == 1.0f && !container_->is_visible()) {
            container_->set_visible(true);
            drop_image();
        } else if (get_alpha() != 1.0f && container_->is_visible()) {
            container_->hide();
        }
    }
}

void DialogPageButtonsBaloonSpot::place() {
    const auto [w, h] = anchor_.get_dimensions();
    set_position(place_balloon({anchor_.get_rect().left, anchor_.get_rect().top}, {w, h}, frame_size_,
                               pointer_offset_, flip_horizontal_, flip_vertical_));
    if (container_) container_->set_position({get_position().x + inside_.x, get_position().y + inside_.y});
}

std::unique_ptr<fw::Tooltip> DialogPageButtonsBaloonSpot::frame_answers() {
    if (tooltip_base_.empty() || !container_) return nullptr;
    fw::FwPropertyHolder frame(tooltip_base_, fw::common_property_manager_id);
    auto tooltip = std::make_unique<fw::Tooltip>(frame.path(), frame.manager_id());
    tooltip->set_frame_image(resources_ ? resources_->image(frame.value("frame_image", ""), common_resource_) : nullptr);
    if (flip_horizontal_) tooltip->mirror();
    if (flip_vertical_) tooltip->mirror_vertically();
    auto content = std::make_shared<fw::Control>();
    content->set_dimensions(container_->get_dimensions());
    tooltip->set_content(content);
    frame_size_ = tooltip->get_dimensions();
    inside_ = content->get_position();
    place();
    return tooltip;
}

std::shared_ptr<Fw::MemoryImage> DialogPageButtonsBaloonSpot::render_balloon() {
    auto* selecters = properties::property_value_selecters();
    auto* control = dynamic_cast<fw_game::gui::DialogControl*>(parent_);
    if (selecters && control && !control->pages().empty()) {
        std::string persons;
        for (const auto& [name, spot] : control->pages().front()->spots())
            if (name.rfind("person", 0) == 0)
                if (auto* person = dynamic_cast<DialogPageAnimationPersonVD*>(spot.get()))
                    persons += person->person_key() + ";";
        selecters->set(spot_holder_->path(), "person",
                       properties::StringsContainerPropertyValueSelecter::create(persons, false, false, false));
    }
    const std::unique_ptr<fw::Tooltip> tooltip = frame_answers();
    if (!tooltip) return nullptr;
    auto picture = fw_game::gui::make_clear_image(frame_size_.width, frame_size_.height);
    if (!picture) return nullptr;
    text_spot_.set_font(font_);
    text_spot_.set_position(inside_.x, inside_.y);
    text_spot_.set_dimensions(max_width_, 0);
    text_spot_.set_text(caption(text_key_ + "/@caption", text_params()));
    // The question's box holds all its lines.
    text_spot_.set_dimensions(max_width_, text_spot_.get_text_dimensions().second);
    Fw::Graphics g(picture.get());
    tooltip->draw_at(g, 0, 0);
    text_spot_.draw(&g);
    if (get_alpha() < 1) {
        container_->set_visible(true);
        container_->draw_at(g, inside_.x, inside_.y);
        container_->hide();
    }
    return picture;
}

const std::shared_ptr<Fw::MemoryImage>& DialogPageButtonsBaloonSpot::image() {
    if (!image_) image_ = render_balloon();
    return image_;
}

void DialogPageButtonsBaloonSpot::on_draw(Fw::Graphics* g) {
    image();
    if (image_) fw::draw_image_alpha(image_.get(), g, get_position().x, get_position().y, get_alpha());
}

bool DialogPageButtonsBaloonSpot::inside(const Point& point) {
    const auto& shown = image();
    if (!shown) return false;
    return fw_game::image_pixel_visible(*shown, {point.x - get_position().x, point.y - get_position().y});
}

}  // namespace kolta::verdane
