#include "verdane/dialogs/vd_dialog_page_baloon_spot.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/dialog_text_markup.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/text_params.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "resources/visual_holders_manager.h"
#include "verdane/dialogs/baloon_geometry.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/dialogs/person_spot.h"

namespace kolta::verdane {

namespace {

using fw_game::gui::bind_setter;

std::string cut_at_last(const std::string& text, char separator) {
    const size_t at = text.rfind(separator);
    return at == std::string::npos ? text : text.substr(0, at);
}

std::wstring skin_text_replaced(const std::string& key, const TextParams& params) {
    fw::Skin* texts = fw::skin();
    return texts ? texts->get_text_replaced(key, params) : std::wstring(key.begin(), key.end());
}

float record_float(const fw_game::NamedProperties& record, const char* key, float fallback) {
    float value = fallback;
    record.get_float(key, value);
    return value;
}

std::string record_string(const fw_game::NamedProperties& record, const char* key) {
    std::string value;
    record.get_string(key, value);
    return value;
}

// The editor's fonts come from the dialog's resources.
class ResourcesFontLoader : public fw::FontLoader {
public:
    explicit ResourcesFontLoader(fw_game::gui::DialogResources* resources) : resources_(resources) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        return resources_ ? resources_->font(name, true) : nullptr;
    }

private:
    fw_game::gui::DialogResources* resources_;
};

}  // namespace

VDDialogPageBaloonSpot::VDDialogPageBaloonSpot(fw_game::gui::DialogResources* resources,
                                               fw_game::gui::DialogControl* control, const std::string& path,
                                               const std::string& manager_id, bool design_mode,
                                               const std::string& location, DialogGame* game)
    : resources_(resources),
      location_(location),
      manager_id_(manager_id),
      main_holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)),
      language_holder_(std::make_unique<fw::FwPropertyHolder>(path, fw::lang_property_manager_id)),
      control_(control),
      design_mode_(design_mode),
      game_(game) {
    if (design_mode_)
        text_editor_ = fw_game::gui::make_spot_text_editor(control, main_holder_->path(),
                                                           std::make_shared<ResourcesFontLoader>(resources),
                                                           [this] { drop_image(); });
    auto& main = *main_holder_;
    main.bool_value("common_resource", true, properties::make_value_updater(&common_resource_));
    main.int_value("deep_level", 0, bind_setter<int>([this](int level) { set_deep_level(level); }));
    language_holder_->bool_value("common_font", true, bind_setter<bool>([this](bool common) { set_common_font(common); }));
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(main.path(), "text_key",
                       fw::SkinTextPropertyValueSelecter::create([this](const std::wstring& text) { edit_text(text); }));
    main.value("text_key", "", bind_setter<const std::string&>([this](const std::string& key) { set_text_key(key); }));
    main.value("person", "", bind_setter<const std::string&>([this](const std::string& name) { set_person(name); }));
    main.value("speaker", "", bind_setter<const std::string&>([this](const std::string& key) {
                   speaker_key_ = key;
                   drop_image();
               }));
    const std::string frame =
        fw::FwPropertyHolder("root/common/default_tooltip_base", fw::lang_property_manager_id)
            .value("path", "root/common/tooltips/say_baloon");
    main.value("tooltip_base", frame, bind_setter<const std::string&>([this](const std::string& base) {
                   tooltip_base_ = base;
                   drop_image();
               }));
    main.int_value("die_on_page", 1, properties::make_value_updater(&die_on_page_));
}

VDDialogPageBaloonSpot::~VDDialogPageBaloonSpot() {
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(main_holder_->path(), "text_key", fw::SkinTextPropertyValueSelecter::create(nullptr));
    person_holder_.reset();
    geometry_holder_.reset();
    style_holder_.reset();
    language_holder_.reset();
    main_holder_.reset();
    text_editor_.reset();
}

TextParams VDDialogPageBaloonSpot::text_params() {
    TextParams params;
    add_money_name(params, location_);
    if (game_) {
        add_game_values(params, *game_);
        game_->add_quest_text_params(params);
    }
    return params;
}

void VDDialogPageBaloonSpot::set_text_key(const std::string& key) {
    const std::string derived = cut_at_last(main_holder_->path(), '/') + "/@text";
    text_key_ = key;
    if (key.empty() || (key != derived && main_holder_->bool_value("default_text_base", true))) {
        text_key_ = derived;
        properties::Properties* node = main_holder_->properties();
        if (properties::Property* own = node ? node->property("text_key") : nullptr) own->set_value(derived);
    }
    refresh_text();
}

void VDDialogPageBaloonSpot::refresh_text() {
    const TextParams params = text_params();
    if (text_editor_) text_editor_->spot()->set_text(skin_text_replaced(text_key_, params));
    drop_image();
}

void VDDialogPageBaloonSpot::set_common_font(bool common) {
    style_holder_ = std::make_shared<fw::FwPropertyHolder>(common ? "root/common/vd_baloon_common"
                                                                   : main_holder_->path(),
                                                           fw::lang_property_manager_id);
    style_holder_->value("font", "dialog_text",
                         bind_setter<const std::string&>([this](const std::string& name) { set_font(name); }));
    style_holder_->color_value("color", Fw::Color(0, 0, 0, 255),
                               bind_setter<const Fw::Color&>([this](const Fw::Color& color) { set_color(color); }));
}

void VDDialogPageBaloonSpot::set_font(const std::string& name) {
    font_ = resources_ ? resources_->font(name, common_resource_) : nullptr;
    if (text_editor_) text_editor_->spot()->set_font(font_);
    drop_image();
}

void VDDialogPageBaloonSpot::set_color(const Fw::Color& color) {
    color_ = color;
    if (text_editor_) text_editor_->spot()->set_color(color);
    drop_image();
}

void VDDialogPageBaloonSpot::set_person(const std::string& person) {
    const std::string path =
        person.empty() ? main_holder_->path() : location_node_path(game_, location_, "baloons_persons", person);
    geometry_holder_ = std::make_shared<VDBaloonPropertySpotHolder>(*this, person_rect_, control_, path, manager_id_);
    auto& geometry = *geometry_holder_;
    geometry.int_value("min_width", min_width_, bind_setter<int>([this](int width) {
                           min_width_ = width;
                           drop_image();
                       }));
    geometry.int_value("max_width", min_width_, bind_setter<int>([this](int width) {
                           max_width_ = width;
                           drop_image();
                       }));
    const auto replace = [this](const auto&) { place(); };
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
                          }));
}

void VDDialogPageBaloonSpot::place() {
    const auto [w, h] = person_rect_.get_dimensions();
    set_position(place_balloon(Point(person_rect_.get_rect().left, person_rect_.get_rect().top), {w, h}, {image_width_, image_height_}, pointer_offset_,
                               flip_horizontal_, flip_vertical_));
}

std::wstring VDDialogPageBaloonSpot::shown_text() {
    const TextParams params = text_params();
    std::wstring text;
    if (text_editor_ && !text_editor_->get_text_path().empty()) {
        text = text_editor_->spot()->get_text();
        params.apply(text);
    } else {
        text = skin_text_replaced(text_key_, params);
    }
    if (speaker_key_.empty()) return text;
    return skin_text_replaced(speaker_key_, params) + L":\n" + text;
}

std::shared_ptr<Fw::MemoryImage> VDDialogPageBaloonSpot::render_balloon() {
    auto* selecters = properties::property_value_selecters();
    if (selecters && control_ && !control_->pages().empty()) {
        std::string persons;
        for (const auto& [name, spot] : control_->pages().front()->spots())
            if (name.rfind("person", 0) == 0)
                if (auto* person = dynamic_cast<DialogPageAnimationPersonVD*>(spot.get()))
                    persons += person->person_key() + ";";
        selecters->set(main_holder_->path(), "person",
                       properties::StringsContainerPropertyValueSelecter::create(persons, false, false, false));
    }
    if (tooltip_base_.empty()) return nullptr;
    fw::FwPropertyHolder frame(tooltip_base_, fw::common_property_manager_id);
    fw::Tooltip tooltip(frame.path(), frame.manager_id());
    const std::string frame_image = frame.value("frame_image", "");
    tooltip.set_frame_image(resources_ ? resources_->image(frame_image, common_resource_) : nullptr);
    if (flip_horizontal_) tooltip.mirror();
    if (flip_vertical_) tooltip.mirror_vertically();

    auto content = std::make_shared<fw::StaticText>();
    content->spot().set_rect_alignment_hor(1);
    // From the top: the box below the text holds only its letters' feet.
    content->spot().set_rect_alignment_ver(0);
    content->set_dimensions({max_width_, 0});
    content->set_font(font_);
    content->set_color(color_);
    content->set_text(shown_text());
    content->update_layout();
    // The text's box keeps the feet of its last line's letters: the box clips what it draws.
    math::Dimensions2<int> laid = content->get_dimensions();
    laid.height += content->spot().get_ink_overhang();
    content->set_dimensions({std::max(laid.width, min_width_), laid.height});
    tooltip.set_content(content);
    const math::Dimensions2<int> framed = tooltip.get_dimensions();
    image_width_ = framed.width;
    image_height_ = framed.height;
    place();

    auto picture = fw_game::gui::make_clear_image(image_width_, image_height_);
    if (!picture) return nullptr;
    {
        Fw::Graphics g(picture.get());
        tooltip.draw_at(g, 0, 0);
    }
    if (text_editor_) {
        const math::Point2<int> at = content->get_absolute_position();
        const math::Dimensions2<int> size = content->get_dimensions();
        text_editor_->spot()->set_position(at.x + get_position().x, at.y + get_position().y);
        text_editor_->spot()->set_dimensions(size.width, size.height);
    }
    return picture;
}

const std::shared_ptr<Fw::MemoryImage>& VDDialogPageBaloonSpot::image() {
    if (!image_) image_ = render_balloon();
    return image_;
}

void VDDialogPageBaloonSpot::on_draw(Fw::Graphics* g) {
    image();
    if (previous_image_ && previous_alpha_ > 0)
        fw::draw_image_alpha(previous_image_.get(), g, previous_position_.x, previous_position_.y, previous_alpha_);
    if (image_) fw::draw_image_alpha(image_.get(), g, get_position().x, get_position().y, get_alpha());
    if (g && design_mode_ && geometry_holder_ && fw::FwVisualHoldersManager::is_active()) {
        const Fw::Color kept = g->GetColor();
        g->SetColor(Fw::Color(255, 0, 0, 255));
        const auto [w, h] = person_rect_.get_dimensions();
        g->DrawRect(Point(person_rect_.get_rect().left, person_rect_.get_rect().top).x, Point(person_rect_.get_rect().left, person_rect_.get_rect().top).y, w, h);
        g->SetColor(kept);
    }
}

bool VDDialogPageBaloonSpot::inside(const Point& point) {
    const auto& shown = image();
    if (!shown) return false;
    return fw_game::image_pixel_visible(*shown, {point.x - get_position().x, point.y - get_position().y});
}

void VDDialogPageBaloonSpot::fade_previous(float from, float to, float time) {
    if (!(time > 0)) {
        previous_alpha_ = to;
        return;
    }
    previous_alpha_ = from;
    previous_fade_ = AlphaFade{time, time, from, to};
}

void VDDialogPageBaloonSpot::update(float dt) {
    DialogPageSpot::update(dt);
    if (previous_fade_) {
        previous_fade_->remaining -= dt;
        if (!(previous_fade_->remaining > 0)) {
            previous_alpha_ = previous_fade_->to;
            previous_fade_.reset();
        } else {
            const float done = 1.0f - previous_fade_->remaining / previous_fade_->total;
            previous_alpha_ = previous_fade_->from + done * (previous_fade_->to - previous_fade_->from);
        }
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->delay > 0) {
            it->delay -= dt;
            ++it;
            continue;
        }
        const PendingFade due = *it;
        it = pending_.erase(it);
        if (due.previous) {
            fade_previous(previous_alpha_, due.alpha, due.time);
        } else {
            set_alpha(0);
            fade_alpha(0, due.alpha, due.time);
        }
    }
}

void VDDialogPageBaloonSpot::on_page_action(const fw_game::NamedProperties& action) {
    person_holder_.reset();
    if (action.name != "next_person") return;
    const float hide_time = record_float(action, "hide_time", 0.5f);
    const float show_time = record_float(action, "show_time", 0.5f);
    const float hide_delay = record_float(action, "hide_delay", 0);
    const float show_delay = record_float(action, "show_delay", 0);
    const float hide_alpha = record_float(action, "hide_alpha", 1);
    const float show_alpha = record_float(action, "show_alpha", 1);
    const std::string prop_base = record_string(action, "prop_base");
    const std::string prop_manager_id = record_string(action, "prop_manager_id");
    std::string person;
    if (!action.get_string("person_name", person)) return;

    previous_image_ = image_;
    previous_position_ = get_position();
    if (!prop_base.empty() && !prop_manager_id.empty()) {
        person_holder_ = std::make_shared<fw::FwPropertyHolder>(prop_base, prop_manager_id);
        person_holder_->value("person", "hero",
                              bind_setter<const std::string&>([this](const std::string& name) { set_person(name); }));
    }
    std::string page = cut_at_last(main_holder_->path(), '/');
    page = cut_at_last(page, '_');
    const int counter = control_ ? control_->current_page() : 0;
    text_key_ = page + "_" + std::to_string(counter + 1) + "/@text";
    refresh_text();

    previous_alpha_ = get_alpha();
    set_alpha(hide_alpha);
    if (hide_delay > 0) pending_.push_back({true, hide_delay, hide_time, hide_alpha});
    else fade_previous(previous_alpha_, hide_alpha, hide_time);
    if (show_delay > 0) pending_.push_back({false, show_delay, show_time, show_alpha});
    else fade_alpha(get_alpha(), show_alpha, show_time);
}

void VDDialogPageBaloonSpot::edit_text(const std::wstring& text) {
    fw::Skin* texts = fw::skin();
    if (!texts) return;
    const TextParams params = text_params();
    texts->set_text(text_key_, text);
    if (text_editor_) text_editor_->spot()->set_text(texts->get_text_replaced(text_key_, params));
    drop_image();
}

}  // namespace kolta::verdane
