#include "kolta/fw/gui/controls/static_text.h"

#include <exception>

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw {

struct StaticText::Impl : TextSpot {
    TextReveal reveal;
    std::unique_ptr<PropertyControlHolder> holder;
};

StaticText::StaticText() : impl_(std::make_unique<Impl>()) {}

StaticText::StaticText(Control& parent)
    : BasicStatic(parent, std::string(), lang_property_manager_id), impl_(std::make_unique<Impl>()) {}

StaticText::StaticText(Control& parent, const std::string& path)
    : BasicStatic(parent, path, lang_property_manager_id), impl_(std::make_unique<Impl>()) {
    if (!path.empty()) set_up_properties();
}

StaticText::StaticText(const std::string& path)
    : BasicStatic(path, lang_property_manager_id), impl_(std::make_unique<Impl>()) {
    if (!path.empty()) set_up_properties();
}

StaticText::~StaticText() {
    impl_->holder.reset();
    impl_.reset();
}

void StaticText::set_up_properties() {
    Impl& d = *impl_;
    const std::string& path = get_path();
    if (text_property_binding()) {
        d.holder.reset();
        d.holder = std::make_unique<PropertyControlHolder>(*this, path, false);
        Impl* spot = &d;
        d.holder->value("font", std::string(),
                        properties::make_property_value_updater<const std::string&>([spot](const std::string& id) {
                            spot->set_font(skin() ? skin()->find_font(id) : nullptr);
                        }));
        d.holder->color_value("color", Fw::Color(0, 0, 0, 255),
                              properties::make_property_value_updater<const Fw::Color&>(
                                  [spot](const Fw::Color& color) { spot->set_color(color); }));
        const math::Dimensions2<int> size = d.holder->dimensions();
        d.set_dimensions(size.width, size.height);
        set_dimensions(size);
        return;
    }
    Skin* s = skin();
    if (!s) return;
    const math::Dimensions2<int> size = s->dimensions(path);
    d.set_dimensions(size.width, size.height);
    set_dimensions(size);
    d.set_text(s->get_text(path));
    try {
        std::shared_ptr<Fw::Font> font = s->font_from_id(path + "/font");
        if (!font) font = s->find_font(path + "/font");
        d.set_font(font);
    } catch (const std::exception&) {
        // A skin without the font keeps the one set before.
    }
    d.set_color(s->color(path));
}

void StaticText::set_text(const std::wstring& text) {
    impl_->set_text(text);
    impl_->reveal.restart(*impl_);
}

const std::wstring& StaticText::get_text() const { return impl_->get_text(); }
void StaticText::set_font(const std::shared_ptr<Fw::Font>& font) { impl_->set_font(font); }
void StaticText::set_color(const Fw::Color& color) { impl_->set_color(color); }
TextSpot& StaticText::spot() const { return *impl_; }

void StaticText::update_layout() {
    const math::Dimensions2<int> size = get_dimensions();
    impl_->set_dimensions(size.width, size.height);
    impl_->fit_to_text();
    const auto [width, height] = impl_->get_dimensions();
    set_dimensions({width, height});
}

void StaticText::set_typewriter(int chars_per_time, float time_appear) {
    impl_->reveal.set(chars_per_time, time_appear);
    impl_->reveal.restart(*impl_);
}

void StaticText::restart_typewriter() { impl_->reveal.restart(*impl_); }
void StaticText::update_typewriter(float seconds) { impl_->reveal.update(*impl_, seconds); }
bool StaticText::is_typewriter_finished() const { return impl_->reveal.finished(*impl_); }

void StaticText::finish_typewriter() {
    impl_->reveal.shown = int(impl_->get_text().size());
    impl_->set_visible_chars(impl_->reveal.shown);
}

void StaticText::on_draw(Fw::Graphics* g) { impl_->draw(g); }

void StaticText::adjust_dimensions(math::Dimensions2<int>& dimensions) {
    // Called while the base control is built, before the spot exists.
    if (impl_) impl_->set_dimensions(dimensions.width, dimensions.height);
}

struct StaticTextMarkup::Impl : TextMarkup {
    std::unique_ptr<PropertyControlHolder> holder;
    int rect_alignment_hor = 0;
    int rect_alignment_ver = 0;
    std::string manager_id = lang_property_manager_id;
};

StaticTextMarkup::StaticTextMarkup() : impl_(std::make_unique<Impl>()) {}

StaticTextMarkup::StaticTextMarkup(Control& parent)
    : BasicStatic(parent, std::string(), lang_property_manager_id), impl_(std::make_unique<Impl>()) {}

StaticTextMarkup::StaticTextMarkup(Control& parent, const std::string& path,
                                   std::shared_ptr<TextMarkup::FontLoader> fonts,
                                   std::shared_ptr<TextMarkup::ImageLoader> images, const std::string& manager_id)
    : BasicStatic(parent, path, manager_id.empty() ? lang_property_manager_id : manager_id),
      impl_(std::make_unique<Impl>()) {
    set_up(path, std::move(fonts), std::move(images), manager_id);
}

StaticTextMarkup::StaticTextMarkup(const std::string& path, std::shared_ptr<TextMarkup::FontLoader> fonts,
                                   std::shared_ptr<TextMarkup::ImageLoader> images, const std::string& manager_id)
    : BasicStatic(path, manager_id.empty() ? lang_property_manager_id : manager_id),
      impl_(std::make_unique<Impl>()) {
    set_up(path, std::move(fonts), std::move(images), manager_id);
}

void StaticTextMarkup::set_up(const std::string& path, std::shared_ptr<TextMarkup::FontLoader> fonts,
                              std::shared_ptr<TextMarkup::ImageLoader> images, const std::string& manager_id) {
    if (!manager_id.empty()) impl_->manager_id = manager_id;
    impl_->set_font_loader(std::move(fonts));
    impl_->set_image_loader(std::move(images));
    if (!path.empty()) set_up_properties();
    update_layout();
}

StaticTextMarkup::~StaticTextMarkup() {
    impl_->holder.reset();
    impl_.reset();
}

void StaticTextMarkup::set_up_properties() {
    Impl& d = *impl_;
    const std::string& path = get_path();
    if (!text_property_binding()) {
        if (Skin* s = skin()) set_dimensions(s->dimensions(path));
        return;
    }
    d.holder.reset();
    d.holder = std::make_unique<PropertyControlHolder>(*this, path, d.manager_id);
    const std::string holder_path = d.holder->path();
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters()) {
        const auto words = [](const char* choices) {
            return properties::StringsContainerPropertyValueSelecter::create(choices, false, false, false);
        };
        selecters->set(holder_path, "rect_alignment_hor", words("left;center;right"));
        selecters->set(holder_path, "rect_alignment_ver", words("top;center;bottom"));
        selecters->set(holder_path, "h_align", words("left;center;right"));
    }
    using properties::make_property_value_updater;
    PropertyControlHolder& h = *d.holder;
    h.value("font", std::string(), make_property_value_updater<const std::string&>([this](const std::string& name) {
                if (const auto& loader = impl_->get_font_loader()) impl_->set_font(loader->load(name));
                update_layout();
            }));
    h.value("h_align", "left", make_property_value_updater<const std::string&>([this](const std::string& word) {
                int align = 0;
                if (parse_hor_alignment(word, align)) impl_->set_h_align(align);
            }));
    h.color_value("color", Fw::Color(0, 0, 0, 255), make_property_value_updater<const Fw::Color&>(
                                                        [this](const Fw::Color& color) { impl_->set_color(color); }));
    h.int_value("max_width", 50, make_property_value_updater<int>([this](int width) {
                    impl_->set_max_width(width);
                    update_layout();
                }));
    h.value("rect_alignment_hor", "left",
            make_property_value_updater<const std::string&>([this](const std::string& word) {
                if (parse_hor_alignment(word, impl_->rect_alignment_hor)) update_layout();
            }));
    // The default "left" is no vertical word: it leaves the text at the top.
    h.value("rect_alignment_ver", "left",
            make_property_value_updater<const std::string&>([this](const std::string& word) {
                if (parse_ver_alignment(word, impl_->rect_alignment_ver)) update_layout();
            }));
    h.int_value("line_offset", 0, make_property_value_updater<int>([this](int offset) {
                    impl_->set_line_offset(offset);
                    update_layout();
                }));
    set_dimensions(h.dimensions());
}

void StaticTextMarkup::set_text(const std::wstring& text) {
    impl_->set_text(text);
    update_layout();
}

void StaticTextMarkup::set_font(const std::shared_ptr<Fw::Font>& font) {
    impl_->set_font(font);
    update_layout();
}

void StaticTextMarkup::set_color(const Fw::Color& color) { impl_->set_color(color); }

void StaticTextMarkup::set_rect_alignment_hor(int align) {
    impl_->rect_alignment_hor = align;
    update_layout();
}

void StaticTextMarkup::set_rect_alignment_ver(int align) {
    impl_->rect_alignment_ver = align;
    update_layout();
}

const std::wstring& StaticTextMarkup::get_text() const { return impl_->get_text(); }
TextMarkup& StaticTextMarkup::get_markup() const { return *impl_; }

void StaticTextMarkup::fit_to_text() {
    const auto [width, height] = impl_->get_text_dimensions();
    set_dimensions({width, height});
}

void StaticTextMarkup::update_layout() {
    const math::Dimensions2<int> size = get_dimensions();
    const auto [width, height] = impl_->get_text_dimensions();
    const auto place = [](int align, int room, int used) {
        return align == 1 ? (room - used) / 2 : align == 2 ? room - used : 0;
    };
    impl_->set_position(place(impl_->rect_alignment_hor, size.width, width),
                        place(impl_->rect_alignment_ver, size.height, height));
}

void StaticTextMarkup::on_draw(Fw::Graphics* g) { impl_->draw(g); }

}  // namespace kolta::fw
