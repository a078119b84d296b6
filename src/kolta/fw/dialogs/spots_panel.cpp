#include "kolta/fw/dialogs/spots_panel.h"

#include <algorithm>
#include <climits>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/dialogs/spot_layout.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::gui {

namespace {

using spot_layout::aligned;
using spot_layout::bind_to;
using spot_layout::offer_alignments;
using spot_layout::TextMarkup_FontLoader;


}  // namespace

SpotsPanel::SpotsPanel() = default;
SpotsPanel::~SpotsPanel() = default;

void SpotsPanel::add_spot(const std::shared_ptr<BaseSpot>& spot) {
    if (spot) spots_.push_back(spot);
}

void SpotsPanel::update(float seconds) {
    ProfileBlock scope("SpotsPanel::update");
    for (const auto& spot : spots_) spot->update(seconds);
}

void SpotsPanel::draw(Fw::Graphics& g) {
    ProfileBlock scope("SpotsPanel::draw");
    for (const auto& spot : spots_) spot->draw(g, position_);
}

Point SpotsPanel::bottom_right() {
    Point corner{INT_MIN, INT_MIN};
    for (const auto& spot : spots_) {
        const Point at = spot->position();
        const Point size = spot->dimensions();
        corner.x = std::max(corner.x, at.x + size.x);
        corner.y = std::max(corner.y, at.y + size.y);
    }
    return corner;
}

SpotsPanelTextSpot::SpotsPanelTextSpot(const std::string& path, std::string manager_id,
                                       const std::shared_ptr<fw::FontLoader>& fonts)
    : holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)), fonts_(fonts) {}

SpotsPanelTextSpot::~SpotsPanelTextSpot() = default;

std::shared_ptr<SpotsPanelTextSpot> SpotsPanelTextSpot::create(const std::string& path, std::string manager_id,
                                                               const std::shared_ptr<fw::FontLoader>& fonts) {
    auto spot = std::make_shared<SpotsPanelTextSpot>(path, std::move(manager_id), fonts);
    spot->load_properties();
    return spot;
}

std::shared_ptr<SpotsPanelTextSpot> SpotsPanelTextSpot::create(const std::wstring& text, const std::string& path,
                                                               std::string manager_id,
                                                               const std::shared_ptr<fw::FontLoader>& fonts) {
    auto spot = std::make_shared<SpotsPanelTextSpot>(path, std::move(manager_id), fonts);
    spot->set_text(text);
    spot->load_properties();
    return spot;
}

void SpotsPanelTextSpot::set_text(const std::wstring& text) {
    text_set_ = true;
    markup_.set_text(text);
}

void SpotsPanelTextSpot::set_color(const Fw::Color& color) {
    color_set_ = true;
    markup_.set_color(color);
}

void SpotsPanelTextSpot::set_text_key(const std::string& key) {
    // A spot without a key of its own gets its text from its owner later: nothing to look up.
    markup_.set_text(key.empty() ? std::wstring() : fw::skin_text(key));
}

void SpotsPanelTextSpot::set_font(const std::string& name) { markup_.set_font(fonts_ ? fonts_->load(name) : nullptr); }

void SpotsPanelTextSpot::set_lines_h_align(const std::string& align) {
    markup_.set_h_align(align == "center" ? 1 : align == "right" ? 2 : 0);
}

void SpotsPanelTextSpot::load_properties() {
    fw::FwPropertyHolder& holder = *holder_;
    if (!text_set_)
        holder.value("text_key", "", bind_to<const std::string&>([this](const std::string& key) { set_text_key(key); }));
    markup_.set_font_loader(std::make_shared<TextMarkup_FontLoader>(fonts_));
    style_holder_ = std::make_shared<fw::FwPropertyHolder>(style_path_.empty() ? holder.path() : style_path_,
                                                           fw::lang_property_manager_id);
    if (!color_set_)
        style_holder_->color_value("color", Fw::Color(255, 255, 255, 255),
                                   bind_to<const Fw::Color&>([this](const Fw::Color& color) { markup_.set_color(color); }));
    style_holder_->value("font", "", bind_to<const std::string&>([this](const std::string& name) { set_font(name); }));
    holder.point_value("position", {0, 0}, bind_to<const Point&>([this](const Point& at) { set_anchor(at); }));
    holder.value("h_align", "left", properties::make_value_updater(&h_align_));
    holder.value("v_align", "top", properties::make_value_updater(&v_align_));
    holder.value("lines_h_align", "left",
                 bind_to<const std::string&>([this](const std::string& align) { set_lines_h_align(align); }));
    holder.int_value("line_offset", 0, bind_to<int>([this](int offset) { markup_.set_line_offset(offset); }));
    holder.int_value("max_width", 1024, bind_to<int>([this](int width) { markup_.set_max_width(width); }));
    offer_alignments(holder.path());
    properties::register_choice_list(holder.path(), "lines_h_align", "left; center; right");
}

Point SpotsPanelTextSpot::dimensions() {
    ProfileBlock scope("SpotsPanelTextSpot::dimensions");
    const auto [width, height] = markup_.get_text_dimensions();
    return {width, height};
}

Point SpotsPanelTextSpot::position() {
    const Point size = dimensions();
    return aligned(anchor_, size.x, size.y, h_align_, v_align_);
}

void SpotsPanelTextSpot::draw(Fw::Graphics& g, const Point& origin) {
    ProfileBlock scope("SpotsPanelTextSpot::draw");
    const Point at = position();
    markup_.set_position(origin.x + at.x, origin.y + at.y);
    markup_.draw(&g);
}

SpotsPanelImageSpot::SpotsPanelImageSpot(const std::shared_ptr<Fw::Image>& image, const std::string& path,
                                         std::string manager_id, const std::shared_ptr<fw::ImageLoader>& loader,
                                         bool use_image)
    : holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)), loader_(loader) {
    fw::FwPropertyHolder& holder = *holder_;
    if (use_image) {
        image_ = image;
    } else {
        holder.value("image", "", bind_to<const std::string&>([this](const std::string& name) { set_image(name); }));
    }
    holder.point_value("position", {0, 0}, bind_to<const Point&>([this](const Point& at) { set_anchor(at); }));
    holder.value("h_align", "left", properties::make_value_updater(&h_align_));
    holder.value("v_align", "top", properties::make_value_updater(&v_align_));
    offer_alignments(holder.path());
}

SpotsPanelImageSpot::~SpotsPanelImageSpot() = default;

std::shared_ptr<SpotsPanelImageSpot> SpotsPanelImageSpot::create(const std::shared_ptr<Fw::Image>& image,
                                                                 const std::string& path, std::string manager_id,
                                                                 const std::shared_ptr<fw::ImageLoader>& loader) {
    return std::make_shared<SpotsPanelImageSpot>(image, path, std::move(manager_id), loader, true);
}

void SpotsPanelImageSpot::set_image(const std::string& name) { image_ = loader_ ? loader_->load(name) : nullptr; }

Point SpotsPanelImageSpot::dimensions() {
    ProfileBlock scope("SpotsPanelImageSpot::dimensions");
    return image_ ? Point{image_->GetWidth(), image_->GetHeight()} : Point{0, 0};
}

Point SpotsPanelImageSpot::position() {
    const Point size = dimensions();
    return aligned(anchor_, size.x, size.y, h_align_, v_align_);
}

void SpotsPanelImageSpot::draw(Fw::Graphics& g, const Point& origin) {
    ProfileBlock scope("SpotsPanelImageSpot::draw");
    if (!image_) return;
    const Point at = position();
    fw::draw_image(image_, &g, origin.x + at.x, origin.y + at.y);
}

StaticSpotsPanel::StaticSpotsPanel() = default;
StaticSpotsPanel::~StaticSpotsPanel() = default;

void StaticSpotsPanel::on_update(float seconds) { spots_panel_.update(seconds); }

void StaticSpotsPanel::on_draw(Fw::Graphics* g) {
    if (g) spots_panel_.draw(*g);
}

}  // namespace kolta::fw_game::gui
