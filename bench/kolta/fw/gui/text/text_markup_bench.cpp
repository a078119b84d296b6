// Preparing a 2,000-character tagged text (parse and layout) beside measuring each of its
// words once, and drawing it prepared beside drawing each word with one string call.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/anchor.h"
#include "framework/fonts/sys_font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/text/text_markup.h"

namespace {

struct TaggedText {
    std::wstring text;
    std::vector<std::wstring> words;
};

// Words of three to eight letters; every seventh word coloured, every eleventh in the
// base colour again.
TaggedText make_text(size_t length) {
    TaggedText made;
    for (int n = 0; made.text.size() < length; ++n) {
        std::wstring word;
        for (int i = 0; i < 3 + n % 6; ++i) word.push_back(wchar_t(L'a' + (n * 7 + i * 3) % 26));
        if (n % 7 == 0) made.text += L"#color=(FF80FF80)";
        if (n % 11 == 0) made.text += L"#color=(default)";
        made.text += word;
        made.text += n % 13 == 12 ? L"\n" : L" ";
        made.words.push_back(std::move(word));
    }
    return made;
}

struct MarkupBench {
    MarkupBench() {
        markup.set_font(font);
        markup.set_max_width(600);
        markup.set_text(tagged.text);
        target.Create(640, 480);
    }

    std::shared_ptr<Fw::Font> font = std::make_shared<Fw::SysFont>("Arial", 12, false, false, false);
    TaggedText tagged = make_text(2000);
    kolta::fw::TextMarkup markup;
    Fw::MemoryImage target{nullptr};
};

void BM_PrepareTaggedText(benchmark::State& state) {
    MarkupBench bench;
    gui_bench::run_against_anchor(
        state,
        [&] {
            bench.markup.set_text(bench.tagged.text);
            benchmark::DoNotOptimize(bench.markup.get_text_dimensions());
        },
        [&] {
            for (const std::wstring& word : bench.tagged.words) benchmark::DoNotOptimize(bench.font->StringWidth(word));
        });
}
BENCHMARK(BM_PrepareTaggedText);

void BM_DrawPreparedText(benchmark::State& state) {
    MarkupBench bench;
    Fw::Graphics g(&bench.target);
    bench.markup.draw(&g);
    std::vector<std::pair<int, int>> places;
    for (size_t i = 0; i < bench.markup.get_block_count(); ++i) {
        const auto& block = bench.markup.get_block(i);
        places.emplace_back(block.x, block.y);
    }
    const Fw::Rect no_clip{0, 0, 0, 0};
    const Fw::Color colour(255, 255, 255, 255);
    gui_bench::run_against_anchor(
        state, [&] { bench.markup.draw(&g); },
        [&] {
            for (size_t i = 0; i < bench.tagged.words.size() && i < places.size(); ++i) {
                bench.font->DrawString(&g, places[i].first, places[i].second, bench.tagged.words[i], colour, no_clip);
            }
        });
}
BENCHMARK(BM_DrawPreparedText);

}  // namespace
