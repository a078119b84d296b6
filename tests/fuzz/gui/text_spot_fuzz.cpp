// Text spot layout and reveal over arbitrary text, widths and counters, on a font of
// fixed metrics with pair kerning and zero-width characters.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fixed_metric_font.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/text/text_spot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    kolta::fw::TextSpot spot;
    auto font = std::make_shared<gui_fuzz::FixedMetricFont>(1, 7, -1, 12, 9);
    font->mLineSpacingOffset = 2;
    spot.set_font(font);
    spot.set_rect(0, 0, int(data[0]) - 8, int(data[1]));
    spot.set_wrap_words(data[2] & 1);
    spot.set_align(data[2] >> 1 & 3);
    spot.set_rect_alignment_hor(data[2] >> 3 & 3);
    spot.set_rect_alignment_ver(data[2] >> 5 & 3);
    spot.set_paragraph_offsets(int(data[3] % 32) - 8, int(data[4] % 16));
    std::wstring text;
    for (std::size_t i = 8; i < size; ++i) text.push_back(wchar_t(data[i]));
    spot.set_text(text);
    spot.set_visible_chars(int(data[5]) - 16);
    spot.set_appearing(int(data[6]), float(data[7]) / 64.0f);
    (void)spot.get_text_dimensions();
    const int lines = spot.get_line_count();
    for (int i = -1; i <= lines; ++i) (void)spot.get_line(i);
    Fw::Graphics g(nullptr);
    spot.draw(&g);
    kolta::fw::TextReveal reveal;
    reveal.set(data[3] % 5, float(int(data[4]) - 128) / 256.0f);
    reveal.restart(spot);
    reveal.update(spot, 0.37f);
    spot.fit_to_text();
    spot.draw(&g);
    return 0;
}
