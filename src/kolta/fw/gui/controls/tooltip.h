#pragma once
// A tooltip frames another control, its content, with a nine-piece picture cut from one
// border image, keeps the content at a padding inside the frame and sizes itself to it.
// The frame can be mirrored either way (a speech balloon whose tail points the other
// way). The screen system places a control's tooltip under the cursor, subtracting its
// offset, and tells it when it goes. TextTooltip's content is a wrapped static text from
// the skin. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {

namespace a3d {
class Animation;
}

class StaticText;

class Tooltip : public Control {
public:
    // A source rectangle of one frame piece in the border image.
    struct PieceRect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        bool operator==(const PieceRect&) const = default;
    };

    // Without a layout path: no border or padding properties, no border image.
    Tooltip();
    // Border widths at path + "/border", paddings at path + "/padding" (an unset padding
    // equals its border); the common skin's image resource named path is the border image.
    Tooltip(const std::string& path, const std::string& manager_id);
    Tooltip(const std::string& path, std::shared_ptr<Control> content, const std::string& manager_id);
    ~Tooltip() override;

    // The screen system takes the tooltip off the screen.
    virtual void on_hide() {}
    // Subtracted from the placed position.
    virtual math::Point2<int> offset() const;
    void set_offset(const math::Point2<int>& offset);

    // Adds the control as the tooltip's child and lays the tooltip out around it.
    void set_content(std::shared_ptr<Control> content);
    const std::shared_ptr<Control>& get_content() const;
    // An empty image drops the frame.
    void set_border_image(std::shared_ptr<Fw::Image> image);
    void set_frame_image(std::shared_ptr<Fw::Image> image) { set_border_image(std::move(image)); }
    // Mirrors the frame and swaps the paddings of the two sides; twice restores both.
    void mirror();
    void mirror_vertically();
    void mirror_vertical() { mirror_vertically(); }
    bool is_mirrored() const;
    bool is_mirrored_vertically() const;

    int get_padding_left() const;
    int get_padding_top() const;
    int get_padding_right() const;
    int get_padding_bottom() const;
    int padding_left() const { return get_padding_left(); }
    int padding_top() const { return get_padding_top(); }
    int padding_right() const { return get_padding_right(); }
    int padding_bottom() const { return get_padding_bottom(); }
    float get_border_left() const;
    float get_border_top() const;
    float get_border_right() const;
    float get_border_bottom() const;
    // The setters behind the properties. Paddings are given for the unmirrored frame: on
    // a mirrored tooltip the left value is the right-hand gap.
    void set_border_left(float value);
    void set_border_top(float value);
    void set_border_right(float value);
    void set_border_bottom(float value);
    void set_padding_left(int value);
    void set_padding_top(int value);
    void set_padding_right(int value);
    void set_padding_bottom(int value);

    // Puts the content at the padding and sizes the tooltip to it, at least to the borders.
    void layout();
    // Brings the frame up to date with the border, the size and the content; drawing does it.
    void update_frame();
    // The frame's nine pieces ("left_top", "center", ...), null without a border image.
    const std::shared_ptr<a3d::Animation>& get_frame() const;
    PieceRect get_piece_rect(const std::string& piece) const;

protected:
    void on_draw(Fw::Graphics* g) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    math::Point2<int> offset_;
    math::Point2<int> content_position_;
    math::Point2<int> content_size_;
};

class TextTooltip : public Tooltip {
public:
    // An empty text takes the skin text at path + "/text"; a text that names a skin entry
    // shows the entry; any other shows itself.
    TextTooltip(const std::string& path, const std::wstring& text);
    ~TextTooltip() override;

    void set_text(const std::wstring& text);
    // The static text's text, as its spot stores it.
    const std::wstring& get_text() const;
    // 0: a third of the application's width.
    void set_max_width(int width);
    // Room added to the paddings around the text.
    void set_margins(int left, int top, int right, int bottom);
    void set_on_click(std::function<void()> on_click);
    StaticText& get_text_control() const;

    // Wraps the text at the maximum width and sizes the tooltip around it.
    void update_layout();

    VotingResult catch_event(const events::Event& event) override;
    HandlingResult process_event(const events::Event& event) override;

private:
    std::shared_ptr<StaticText> text_;
    std::shared_ptr<Fw::Font> fallback_font_;
    int max_width_ = 0;
    int margin_left_ = 0, margin_top_ = 0, margin_right_ = 0, margin_bottom_ = 0;
    std::function<void()> on_click_;
};

std::shared_ptr<TextTooltip> create_text_tooltip(const std::string& path, const std::wstring& text);

}  // namespace kolta::fw
