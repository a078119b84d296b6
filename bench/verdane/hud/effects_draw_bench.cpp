// Forty flying texts and forty gathered items in flight, drawn into a 1024 x 768 memory
// image once per frame through the flying-text control and the controller manager, beside
// the same pictures drawn straight through Fw::Graphics: the texts' rendered lines and the
// items' 24 x 24 pictures blitted faded at the same places (x_anchor).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/controllers.h"
#include "verdane/hud/flying_item_controllers.h"
#include "verdane/hud/flying_text_control.h"

namespace {

using namespace kolta::verdane;

// The texts of a screen that is on top.
class ShownTexts : public FlyingTextControl {
public:
    ShownTexts() : FlyingTextControl(nullptr) {}

protected:
    bool shown() const override { return true; }
    std::string top_screen_name() const override { return "game_screen"; }
};

void BM_FortyTextsAndFortyItemsDrawn(benchmark::State& state) {
    Fw::InitTriangleFillers();
    auto picture = a3d_test::solid_image(24, 24, 0xFFC08040u);
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    animation->objects.push_back(a3d_test::quad_object("item", -12, -12, 12, 12, 0, picture));
    set_farm_animation_loader([animation](const std::string&) { return animation; });

    auto font = std::make_shared<gui_test::BoxFont>(8, 16, 12);
    ShownTexts texts;
    ControllerManager items;
    std::vector<std::shared_ptr<kolta::fw::StringSpot>> spots;
    std::vector<std::shared_ptr<GatherEffectController>> flights;
    for (int i = 0; i < 40; ++i) {
        auto spot = std::make_shared<kolta::fw::StringSpot>();
        spot->set_font(font);
        spot->set_color(Fw::Color(255, 220, 0));
        spot->set_text(L"+" + std::to_wstring(10 * i) + L" gold");
        const auto [w, h] = spot->get_dimensions();
        spot->set_dimensions(w, h);
        spot->set_position(60 + (i % 8) * 110, 100 + (i / 8) * 120);
        texts.add_text(spot, font);
        spots.push_back(spot);
        auto quest = std::make_shared<QuestItem>("key", "bench");
        auto flight = std::make_shared<GatherBugItemEffectController>(PointI{(i * 97) % 1000, (i * 211) % 700},
                                                                      quest, nullptr);
        items.add(flight);
        flights.push_back(flight);
    }
    // Half-way through their lives: the texts opaque, the items half faded and shrunk.
    texts.on_update(0.5f);
    items.update(1.5f);

    // The anchor's pictures: each text's line rendered once, as its spot keeps it.
    std::vector<std::unique_ptr<Fw::MemoryImage>> lines;
    for (const auto& spot : spots) {
        const auto [w, h] = spot->get_dimensions();
        auto line = std::make_unique<Fw::MemoryImage>();
        line->Create(w, h);
        Fw::Graphics lg(line.get());
        lg.SetFont(font);
        lg.SetColor(spot->get_color());
        lg.DrawString(spot->get_text(), 10, font->GetAscent());
        lines.push_back(std::move(line));
    }

    Fw::MemoryImage screen;
    screen.Create(1024, 768);
    Fw::Graphics g(&screen);
    bench::run_against_anchor_cpu(
        state,
        [&] {
            texts.on_draw(&g);
            items.draw(g);
        },
        [&] {
            g.SetColorizeImages(true);
            for (std::size_t i = 0; i < spots.size(); ++i) {
                g.SetColor(Fw::Color(255, 255, 255, 255));
                g.DrawImage(lines[i].get(), spots[i]->get_rect().left, spots[i]->get_rect().top);
            }
            for (const auto& flight : flights) {
                const auto& render = *flight->render();
                const float s = render.get_scale();
                const int side = static_cast<int>(24 * s);
                g.SetColor(render.get_color());
                g.DrawImageStretched(picture.get(), static_cast<int>(render.get_position().x) - side / 2,
                                     static_cast<int>(render.get_position().y) - side / 2, side, side);
            }
            g.SetColorizeImages(false);
        });
    benchmark::DoNotOptimize(screen.GetBits());
    set_farm_animation_loader({});
}
BENCHMARK(BM_FortyTextsAndFortyItemsDrawn)->UseManualTime();

}  // namespace
