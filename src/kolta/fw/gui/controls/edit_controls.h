#pragma once
// A one-line text field and a slider over the framework's own widgets, configured from the
// skin at a layout path. The framework reports every edit and slider event with the
// widget's id to one listener per kind; a registry per kind maps the id back to the box
// or bar. Ids count up from 1 per kind and are not reused. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/widgets/edit_widget.h"
#include "framework/widgets/slider.h"

namespace Fw {
class Font;
class Image;
class WidgetContainer;
struct Color;
}  // namespace Fw

namespace kolta::fw {

class EditBox : public Fw::EditWidget {
public:
    // Configured from the main skin at the path and added to the parent.
    EditBox(Fw::WidgetContainer* parent, const std::string& path);
    // Without configuration; added to the parent.
    explicit EditBox(Fw::WidgetContainer* parent);
    ~EditBox() override;
    EditBox(const EditBox&) = delete;
    EditBox& operator=(const EditBox&) = delete;

    void Update() override;
    void Draw(Fw::Graphics* g) override;

    virtual bool allow_key(int key) { return true; }
    virtual bool allow_char(wchar_t ch);
    virtual bool allow_text(const std::wstring& text) { return true; }

    void set_text(const std::wstring& text);
    const std::wstring& get_text() const;
    void set_max_chars(int count);
    void set_max_pixels(int pixels);
    void set_font(std::shared_ptr<Fw::Font> font);
    void set_background_color(const Fw::Color& color);
    void set_border_color(const Fw::Color& color);
    void set_text_color(const Fw::Color& color);
    void set_hilite_color(const Fw::Color& color);
    void set_hilite_text_color(const Fw::Color& color);
    void set_background_image(std::shared_ptr<Fw::Image> image);
    void set_on_submit(std::function<void(const std::wstring&)> callback);
    void set_on_change(std::function<void()> callback);
    void set_char_filter(std::function<bool(wchar_t)> filter);
    void set_focus();

    // The framework's report that the text was entered.
    void submit();

private:
    void configure();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Slidebar : public Fw::Slider {
public:
    Slidebar(Fw::WidgetContainer* parent, std::shared_ptr<Fw::Image> track, std::shared_ptr<Fw::Image> thumb);
    // The thumb is the skin's image "<path>/thumb" (it must exist), the track
    // "<path>/track" (none when missing).
    Slidebar(Fw::WidgetContainer* parent, const std::string& path);
    ~Slidebar() override;
    Slidebar(const Slidebar&) = delete;
    Slidebar& operator=(const Slidebar&) = delete;

    void set_value(float value);
    void set_percent(int percent);
    // The value times 100, truncated.
    int get_percent() const;
    // Receives the new value times 100.
    void set_on_change(std::function<void(float)> callback);
    void changed(double value);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Starts both id counts at 1 again; no box or bar may exist (tests only).
void reset_edit_control_ids_for_tests();

}  // namespace kolta::fw
