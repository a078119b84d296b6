#pragma once
// A button whose face is a line of text over an optional back image, with a font and a
// colour per state, a shrink while pressed and an optional rotation. Its look comes
// from editable properties at its layout path and from a shared style node named by its
// "button_style" property, so design mode can change it while it is shown. Fonts are
// chosen by name through a replaceable font loader; the default one takes the skin's
// font resources. Its state hooks only redraw: a string button plays no sound and calls
// no activation callback. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/basic_button.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {

class StringButton;

class StringButtonFontLoader {
public:
    virtual ~StringButtonFontLoader() = default;
    virtual void load_normal_font(const std::string& name) = 0;
    virtual void load_active_font(const std::string& name) = 0;
    virtual void load_disabled_font(const std::string& name) = 0;

    StringButton* get_button() const { return button_; }
    // The button configuring itself with this loader tells it whose fonts it loads.
    void set_button(StringButton* button) { button_ = button; }

private:
    StringButton* button_ = nullptr;
};

// The skin's font resources by name.
class ResourceFontLoader : public StringButtonFontLoader {
public:
    void load_normal_font(const std::string& name) override;
    void load_active_font(const std::string& name) override;
    void load_disabled_font(const std::string& name) override;
};

class StringButton : public BasicButton {
public:
    // Without a font loader the skin's fonts serve.
    StringButton(Control& parent, const std::string& path, const std::string& style,
                 std::shared_ptr<StringButtonFontLoader> font_loader);
    // The style is the skin's "button_style" at the path; a text key shows its skin text.
    StringButton(Control& parent, const std::string& path, const std::string& text_key);
    ~StringButton() override;

    // Backslash-n becomes a line break.
    void set_text(const std::wstring& text);
    const std::wstring& get_text() const;
    void set_text_key(const std::string& key);
    void update_text();
    // Normal: state 0; active: states 1 and 2; disabled: state 3.
    void set_normal_font(std::shared_ptr<Fw::Font> font);
    void set_active_font(std::shared_ptr<Fw::Font> font);
    void set_disabled_font(std::shared_ptr<Fw::Font> font);
    const std::string& get_align() const { return align_; }
    float get_angle() const { return angle_; }

    bool inside(const math::Point2<int>& point) const override;
    void on_draw(Fw::Graphics* g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

private:
    struct Impl;
    class Holder;
    void configure(const std::string& path, const std::string& style,
                   std::shared_ptr<StringButtonFontLoader> font_loader);

    std::string align_;
    float angle_ = 0;
    std::string text_key_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw
