#pragma once
// Controls that show text the user does not edit. StaticText wraps one text spot and is
// sized to its text by update_layout; StaticTextMarkup wraps one markup text and places it
// inside itself by two rectangle alignments. Their look ("font", "color", alignments,
// wrap width) comes from editable properties at their layout path. Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/basic_static.h"
#include "kolta/fw/gui/text/text_markup.h"

namespace Fw {
class Font;
}

namespace kolta::fw {

class TextSpot;

class StaticText : public BasicStatic {
public:
    StaticText();
    explicit StaticText(Control& parent);
    StaticText(Control& parent, const std::string& path);
    explicit StaticText(const std::string& path);
    ~StaticText() override;

    // Restarts a running reveal.
    void set_text(const std::wstring& text);
    // The spot's text as it stores it (escapes expanded); the reference changes with the
    // next text.
    const std::wstring& get_text() const;
    void set_font(const std::shared_ptr<Fw::Font>& font);
    void set_color(const Fw::Color& color);
    TextSpot& spot() const;
    // The control keeps ownership.
    TextSpot* get_text_spot() const { return &spot(); }

    // The spot wraps at the control's width and is fitted to its text; the control takes
    // the text's size. Owners call it after changing text or font.
    void update_layout();

    void set_typewriter(int chars_per_time, float time_appear);
    void restart_typewriter();
    void update_typewriter(float seconds);
    bool is_typewriter_finished() const;
    void finish_typewriter();

protected:
    void on_draw(Fw::Graphics* g) override;
    void adjust_dimensions(math::Dimensions2<int>& dimensions) override;

private:
    void set_up_properties();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class StaticTextMarkup : public BasicStatic {
public:
    StaticTextMarkup();
    explicit StaticTextMarkup(Control& parent);
    StaticTextMarkup(Control& parent, const std::string& path, std::shared_ptr<TextMarkup::FontLoader> fonts,
                     std::shared_ptr<TextMarkup::ImageLoader> images, const std::string& manager_id);
    StaticTextMarkup(const std::string& path, std::shared_ptr<TextMarkup::FontLoader> fonts,
                     std::shared_ptr<TextMarkup::ImageLoader> images, const std::string& manager_id);
    ~StaticTextMarkup() override;

    void set_text(const std::wstring& text);
    void set_font(const std::shared_ptr<Fw::Font>& font);
    // Keeps the text where it is.
    void set_color(const Fw::Color& color);
    // 0 left or top, 1 centre, 2 right or bottom.
    void set_rect_alignment_hor(int align);
    void set_rect_alignment_ver(int align);
    const std::wstring& get_text() const;
    TextMarkup& get_markup() const;
    // The control takes the text's size.
    void fit_to_text();
    // Places the text inside the control by the two alignments.
    void update_layout();

    bool is_editable() const override { return true; }

protected:
    void on_draw(Fw::Graphics* g) override;

private:
    void set_up(const std::string& path, std::shared_ptr<TextMarkup::FontLoader> fonts,
                std::shared_ptr<TextMarkup::ImageLoader> images, const std::string& manager_id);
    void set_up_properties();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw
