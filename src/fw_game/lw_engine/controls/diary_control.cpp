#include "fw_game/lw_engine/controls/diary_control.h"

#include <algorithm>
#include <climits>

#include "framework/images/color.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game_objects/diary_game_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

using properties::make_property_value_updater;
using properties::make_value_updater;

// The markup's fonts through a framework font loader.
class TMFontLoader : public fw::TextMarkup::FontLoader {
public:
    explicit TMFontLoader(std::shared_ptr<fw::FontLoader> fonts) : fonts_(std::move(fonts)) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        return fonts_ ? fonts_->load(name) : nullptr;
    }

private:
    std::shared_ptr<fw::FontLoader> fonts_;
};

std::shared_ptr<GameResources> resources_of(const DiaryGameObject* owner) {
    if (!owner || !owner->game() || !owner->game()->session()) return nullptr;
    return owner->game()->session()->game_resources;
}

}  // namespace

// ---- spots ----

void ImageDiarySpot::init_properties(const std::shared_ptr<fw::FwPropertyHolder>& holder) {
    holder_ = holder;
    if (!holder_) return;
    fit_in_rect_ = holder_->bool_value("fit_in_rect", false, make_value_updater(&fit_in_rect_));
    dimensions_ = holder_->dimensions_value("dimensions", {0, 0}, make_value_updater(&dimensions_));
}

void ImageDiarySpot::draw(Fw::Graphics& g, int x, int y) {
    if (!image_) return;
    if (!fit_in_rect_) {
        g.DrawImage(image_, x, y);
        return;
    }
    const int width = image_->GetWidth(), height = image_->GetHeight();
    if (width <= 0 || height <= 0) return;
    const double scale = std::min(double(dimensions_.width) / width, double(dimensions_.height) / height);
    const int fitted_w = int(width * scale + 0.5), fitted_h = int(height * scale + 0.5);
    if (fitted_w <= 0 || fitted_h <= 0) return;
    g.DrawImageStretched(image_.get(), x + (dimensions_.width - fitted_w) / 2, y + (dimensions_.height - fitted_h) / 2,
                         fitted_w, fitted_h);
}

math::Dimensions2<int> ImageDiarySpot::get_dimensions() {
    if (fit_in_rect_) return dimensions_;
    if (!image_) return {0, 0};
    return {image_->GetWidth(), image_->GetHeight()};
}

TextDiarySpot::TextDiarySpot(const std::shared_ptr<fw::FontLoader>& fonts) {
    markup_.set_font_loader(std::make_shared<TMFontLoader>(fonts));
}

void TextDiarySpot::set_font_id(const std::string& name) {
    const auto& loader = markup_.get_font_loader();
    markup_.set_font(loader ? loader->load(name) : nullptr);
}

void TextDiarySpot::set_color(const Fw::Color& color) { markup_.set_color(color); }
void TextDiarySpot::set_lines_offset(int offset) { markup_.set_line_offset(offset); }
void TextDiarySpot::set_max_width(unsigned width) { markup_.set_max_width(int(std::min(width, unsigned(INT_MAX)))); }

void TextDiarySpot::set_text(const std::wstring& text) {
    text_ = text;
    markup_.set_text(text);
}

void TextDiarySpot::draw(Fw::Graphics& g, int x, int y) {
    markup_.set_position(x, y);
    markup_.draw(&g);
}

math::Dimensions2<int> TextDiarySpot::get_dimensions() {
    const auto [w, h] = markup_.get_text_dimensions();
    return {w, h};
}

// ---- sides ----

DiaryControl::SideControl::SideControl(DiaryControl* diary, const std::string& path, const std::string& manager_id)
    : diary_(diary) {
    if (has_property_manager(manager_id))
        holder_ = std::make_unique<fw::PropertyControlHolder>(*this, path, math::Point2<int>{0, 0},
                                                              math::Dimensions2<int>{400, 300}, manager_id);
    else
        set_dimensions({400, 300});
    if (auto* widget = get_widget()) widget->mClip = false;
}

DiaryControl::SideControl::~SideControl() { holder_.reset(); }

void DiaryControl::SideControl::on_draw(Fw::Graphics* g) {
    if (!g || !diary_ || index_ < 0 || size_t(index_) >= diary_->side_cache_.size()) return;
    if (!diary_->side_cache_[size_t(index_)]) diary_->create_side(size_t(index_));
    const auto& side = diary_->side_cache_[size_t(index_)];
    if (!side || !side->spots) return;
    for (const auto& data : *side->spots) {
        if (!data || !data->spot) continue;
        const fw::SpotRect& rect = data->rect.get_rect();
        data->spot->draw(*g, rect.left, rect.top);
    }
}

// ---- the diary ----

DiaryControl::DiaryControl(DiaryGameObject* owner)
    : owner_(owner),
      close_button_(std::make_unique<gui::ButtonWithSpots>()),
      prev_button_(std::make_unique<gui::ButtonWithSpots>()),
      next_button_(std::make_unique<gui::ButtonWithSpots>()) {
    const bool common = has_property_manager(fw::common_property_manager_id);
    if (common) holder_ = std::make_unique<fw::FwPropertyHolder>(layout_path, fw::common_property_manager_id);
    const std::shared_ptr<GameResources> resources = resources_of(owner_);
    if (resources) background_ = resources->get_image("diary/background");
    set_dimensions({application_width(), application_height()});

    const int count = owner_ ? int(std::min<size_t>(owner_->records_count(), INT_MAX)) : 0;
    if (owner_) {
        if (owner_->furthest_page() == -1) {
            page_ = 0;
            owner_->set_furthest_page(0);
            owner_->set_current_page(0);
        } else if (unsigned(owner_->furthest_page() + 2) < unsigned(count)) {
            page_ = owner_->furthest_page() + 2;
            owner_->set_furthest_page(page_);
            owner_->set_current_page(page_);
        } else {
            page_ = owner_->current_page();
        }
        if (page_ < 0) {
            page_ = 0;
            owner_->set_furthest_page(0);
            owner_->set_current_page(0);
        }
    }
    side_cache_.resize(size_t(count));

    const std::string path = holder_ ? holder_->path() : std::string(layout_path);
    const std::string manager = fw::common_property_manager_id;
    sides_.reserve(2);
    for (int n = 1; n <= 2; ++n) {
        auto side = std::make_shared<SideControl>(this, path + "/side_" + std::to_string(n), manager);
        add_child(*side);
        sides_.push_back(std::move(side));
    }
    update_sides();

    make_button(*prev_button_, "/prev_button", &DiaryControl::prev_page);
    make_button(*next_button_, "/next_button", &DiaryControl::next_page);
    make_button(*close_button_, "/close_button", &DiaryControl::request_close);

    if (holder_) {
        exit_rect_pos_ = holder_->point_value("exit_rect_pos", {0, 618}, make_value_updater(&exit_rect_pos_));
        exit_rect_dim_ = holder_->dimensions_value("exit_rect_dim", {1024, 150}, make_value_updater(&exit_rect_dim_));
        exit_rect_cursor_ = holder_->value("exit_rect_cursor", "", make_value_updater(&exit_rect_cursor_));
    }
}

DiaryControl::~DiaryControl() {
    // The pages' holders go before the sides they are bound to.
    side_cache_.clear();
}

void DiaryControl::make_button(gui::ButtonWithSpots& button, const std::string& name,
                               void (DiaryControl::*handler)()) {
    const std::shared_ptr<GameResources> resources = resources_of(owner_);
    if (holder_) {
        const std::string path = holder_->path() + name;
        button.add_spot(gui::ImageButtonSpot::create(path + "/back", holder_->manager_id(),
                                                     gui::GameResourcesImageLoader::create(resources)));
        auto holder = std::make_shared<fw::PropertyControlHolder>(button, path, holder_->manager_id());
        if (is_design_mode()) holder->set_dimensions(button.spots_dimensions());
        button.set_holder(std::move(holder));
    }
    button.set_on_click([this, handler] { (this->*handler)(); });
    add_child(button);
}

void DiaryControl::update_sides() {
    for (size_t i = 0; i < sides_.size(); ++i) sides_[i]->set_index(page_ + int(i));
}

void DiaryControl::prev_page() {
    if (unsigned(page_) <= 1) return;
    page_ -= 2;
    if (owner_) owner_->set_current_page(page_);
    update_sides();
}

void DiaryControl::next_page() {
    const int next = page_ + 2;
    if (!owner_ || unsigned(next) >= owner_->records_count()) return;
    page_ = next;
    if (next > owner_->furthest_page()) owner_->set_furthest_page(next);
    owner_->set_current_page(page_);
    update_sides();
}

bool DiaryControl::inside_exit_rect(const math::Point2<int>& point) const {
    return exit_rect_pos_.x <= point.x && point.x < exit_rect_pos_.x + exit_rect_dim_.width && exit_rect_pos_.y <= point.y &&
           point.y < exit_rect_pos_.y + exit_rect_dim_.height;
}

void DiaryControl::set_cursor(const std::string& cursor) {
    if (owner_ && owner_->game() && owner_->game()->session())
        owner_->game()->action_dispatcher().dispatch(logic::SetCursorAction(cursor));
}

fw::VotingResult DiaryControl::catch_event(const fw::events::Event&) { return true; }

fw::HandlingResult DiaryControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        const bool inside = inside_exit_rect(move->get_position());
        if (inside && !over_exit_rect_) {
            over_exit_rect_ = true;
            set_cursor(exit_rect_cursor_);
        } else if (!inside && over_exit_rect_) {
            over_exit_rect_ = false;
            set_cursor("normal");
        }
    } else if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        if (inside_exit_rect(press->get_position())) request_close();
    }
    return true;
}

void DiaryControl::on_draw(Fw::Graphics* g) {
    if (g && background_) g->DrawImage(background_, 0, 0);
}

// ---- pages ----

void DiaryControl::create_side(size_t index) {
    kolta::ProfileBlock scope("DiaryControl::create_side");
    if (index >= side_cache_.size()) return;
    auto side = std::make_shared<SideData>();
    side_cache_[index] = side;
    side->name = owner_ ? owner_->record(index) : std::string();
    side->spots = std::make_shared<std::list<std::shared_ptr<SpotData>>>();
    if (!holder_) return;
    side->holder = std::make_shared<fw::FwPropertyHolder>(holder_->path() + "/records/" + side->name,
                                                          holder_->manager_id());
    side->holder->value("spots", "", make_property_value_updater<const std::string&>(
                                         [this, index](const std::string& spots) { load_spots(spots, index); }));
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(side->holder->path(), "spots",
                       properties::StringsContainerPropertyValueSelecter::create("image; text", false, true, true));
}

void DiaryControl::load_spots(const std::string& spots, size_t index) {
    if (index >= side_cache_.size() || !side_cache_[index] || sides_.size() < 2) return;
    SideData& side = *side_cache_[index];
    SideControl* side_control = sides_[index % 2].get();
    side.spots->clear();
    if (!side.holder) return;
    const std::shared_ptr<GameResources> resources = resources_of(owner_);
    const bool languages = has_property_manager(fw::lang_property_manager_id);
    for (const std::string& id : kolta::split_semicolon_list(spots)) {
        const std::string kind = remove_number_suffix(id);
        auto data = std::make_shared<SpotData>();
        data->holder = std::make_shared<fw::FwPropertyHolder>(side.holder->path() + "/" + id, side.holder->manager_id());
        if (languages)
            data->spot_holder = std::make_shared<fw::PropertySpotHolder>(data->rect, side_control, data->holder->path(),
                                                                         fw::lang_property_manager_id);
        if (kind == "text") {
            auto text = std::make_shared<TextDiarySpot>(gui::GameResourcesFontLoader::create(resources));
            TextDiarySpot* raw = text.get();
            if (data->spot_holder) {
                data->spot_holder->value("font_id", "", make_property_value_updater<const std::string&>(
                                                            [raw](const std::string& font) { raw->set_font_id(font); }));
                data->spot_holder->color_value(
                    "color", Fw::Color(255, 255, 255),
                    make_property_value_updater<const Fw::Color&>([raw](const Fw::Color& c) { raw->set_color(c); }));
                data->spot_holder->int_value("lines_offset", 0, make_property_value_updater<int>([raw](int offset) {
                                                 raw->set_lines_offset(offset);
                                             }));
            }
            data->holder->int_value("max_width", 1024, make_property_value_updater<int>([raw](int width) {
                                        raw->set_max_width(unsigned(std::max(0, width)));
                                    }));
            data->holder->value("text_key", "root/diary/" + side.name + "/@" + id,
                                make_property_value_updater<const std::string&>(
                                    [this, raw](const std::string& key) { set_spot_text(*raw, key); }));
            if (auto* selecters = properties::property_value_selecters())
                selecters->set(data->holder->path(), "text_key",
                               fw::SkinTextPropertyValueSelecter::create(
                                   [raw](const std::wstring& value) { raw->set_text(value); }));
            data->spot = std::move(text);
        } else if (kind == "image") {
            auto image = std::make_shared<ImageDiarySpot>();
            ImageDiarySpot* raw = image.get();
            data->holder->value("image", "", make_property_value_updater<const std::string&>(
                                                 [this, raw](const std::string& name) { set_spot_image(*raw, name); }));
            raw->init_properties(data->spot_holder);
            data->spot = std::move(image);
        } else {
            continue;
        }
        if (is_design_mode() && data->spot_holder) data->spot_holder->set_dimensions(data->spot->get_dimensions());
        side.spots->push_back(std::move(data));
    }
}

void DiaryControl::set_spot_image(ImageDiarySpot& spot, const std::string& name) {
    const std::shared_ptr<GameResources> resources = resources_of(owner_);
    spot.set_image(resources && !name.empty() ? resources->get_image(name) : nullptr);
}

void DiaryControl::set_spot_text(TextDiarySpot& spot, const std::string& key) {
    spot.set_text(fw::skin_text_or_path(key));
}

}  // namespace kolta::fw_game::lw_engine
