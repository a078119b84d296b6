// Markup parsing and layout over arbitrary text and settings, on a font of fixed metrics
// with pair kerning and zero-width characters: no crash and no endless wrapping.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fixed_metric_font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/text/text_markup.h"

namespace {

class Fonts : public kolta::fw::TextMarkup::FontLoader {
public:
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        if (name.empty() || name[0] == 'x') return nullptr;
        return std::make_shared<gui_fuzz::FixedMetricFont>(int(name.size() % 3), 9, 3, 10, 8);
    }
};

class Images : public kolta::fw::TextMarkup::ImageLoader {
public:
    std::shared_ptr<Fw::Image> load(const std::string& name) override {
        if (name.empty() || name[0] == 'x') return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>(nullptr);
        image->Create(int(name.size() % 5) * 7, int(name.size() % 4) * 5);
        return image;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    kolta::fw::TextMarkup markup;
    markup.set_font(std::make_shared<gui_fuzz::FixedMetricFont>(1, 9, 3, 11, 8));
    markup.set_font_loader(std::make_shared<Fonts>());
    markup.set_image_loader(std::make_shared<Images>());
    // -1 (no wrap) and 0 (a character a line) among the widths.
    markup.set_max_width(int(data[0]) - 2);
    markup.set_h_align(data[1] % 4);
    markup.set_line_offset(int(data[2] % 16) - 4);
    std::wstring text;
    for (std::size_t i = 4; i < size; ++i) text.push_back(wchar_t(data[i]));
    markup.set_text(text);
    const auto [width, height] = markup.get_text_dimensions();
    if (width < 0) __builtin_trap();
    (void)height;
    Fw::MemoryImage target(nullptr);
    target.Create(8, 8);
    Fw::Graphics g(&target);
    markup.draw(&g);
    return 0;
}
