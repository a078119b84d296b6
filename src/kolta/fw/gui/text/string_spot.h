#pragma once
// A spot showing one line of text. The line is rendered once into an image with a
// 10-pixel margin at each side and blitted afterwards, cut to the spot's width; a change
// of text, font or colour renders it again on the next draw.
#include <memory>
#include <string>
#include <utility>

#include "framework/images/color.h"
#include "kolta/fw/gui/spots/basic_spot.h"

namespace Fw {
class Font;
}

namespace kolta::fw {

class StringSpot : public BasicSpot {
public:
    StringSpot();
    ~StringSpot() override;

    void set_text(const std::wstring& text);
    void set_font(const std::shared_ptr<Fw::Font>& font);
    void set_color(const Fw::Color& color);
    // The spot's left edge becomes the text's horizontal centre; there is no way back.
    void set_centered();
    bool is_centered() const;
    void set_angle(float radians);

    const std::wstring& get_text() const;
    const std::shared_ptr<Fw::Font>& get_font() const;
    const Fw::Color& get_color() const;
    // (text width + 20, font height); (0, 0) without a font or text. Owners size the
    // spot's rectangle from it.
    std::pair<int, int> get_dimensions() const;

protected:
    void on_draw(Fw::Graphics* g) override;

private:
    struct Impl;
    void update_size();

    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw
