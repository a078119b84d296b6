// The town screen's frame: ten town decorations fading in and out, updated and drawn, and
// thirty hidden items drawn and hit-tested at a row of cursor points, beside the same
// animation pictures drawn straight into the canvas and the same distance tests in a plain
// loop, printed as x_anchor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "verdane/bouquets/hidden_items.h"
#include "verdane/bouquets/town.h"
#include "verdane/bouquets/town_decoration.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/shop/shop_services.h"

namespace {

using namespace kolta::verdane;

std::shared_ptr<kolta::fw::a3d::Animation> picture(const std::string&) {
    auto animation = make_sample_plant_animation(48, 48, "level.png");
    auto texture = std::make_shared<Fw::MemoryImage>();
    texture->Create(8, 8);
    for (int i = 0; i < 64; ++i) texture->GetBits()[i] = 0xFF80C040u;
    animation->set_texture("level.png", texture);
    return animation;
}

struct TownFrame {
    TownFrame() {
        set_shop_animation_source(picture);
        canvas->Create(1024, 768);
        for (int i = 0; i < 10; ++i) {
            auto decoration = std::make_shared<TownDecoration>("decoration_" + std::to_string(i), &town);
            decorations.push_back(decoration);
        }
        HiddenItem::Placement placement;
        for (int i = 0; i < 30; ++i) {
            placement.position = {30 * i, 300 + (i % 5) * 60};
            auto item = std::make_shared<HiddenItem>("root/locations/location_1/town/hidden_items",
                                                     "item_" + std::to_string(i), "location_1", "", placement,
                                                     nullptr, nullptr, nullptr);
            items.push_back(item);
        }
        for (int i = 0; i < 40; ++i) cursor.push_back({i * 25, 300 + (i * 37) % 300});
        for (int i = 0; i < 40; ++i) renders.push_back(std::make_shared<kolta::fw::a3d::AnimationRender>());
        for (auto& render : renders) render->set_animation(picture(""));
        Fw::Graphics g(canvas.get());
        for (auto& item : items) item->draw(g);
    }
    ~TownFrame() { set_shop_animation_source(nullptr); }

    int step() {
        Fw::Graphics g(canvas.get());
        int hits = 0;
        for (auto& decoration : decorations) {
            if (decoration->fades().empty()) decoration->visible() ? decoration->hide(0.5f) : decoration->show(0.5f);
            decoration->update(0.016f);
            decoration->draw(g);
        }
        for (auto& item : items) item->draw(g);
        for (const auto& p : cursor)
            for (auto& item : items) hits += item->hit_test(p);
        return hits;
    }

    // The same pictures drawn straight, the same tests as plain arithmetic.
    int plain() {
        Fw::Graphics g(canvas.get());
        int hits = 0;
        for (int i = 0; i < 40; ++i) {
            renders[i]->set_position(static_cast<float>(i * 20), 300.0f);
            renders[i]->render(g);
        }
        for (const auto& p : cursor)
            for (const auto& item : items) {
                const int dx = p.x - item->position().x;
                const int dy = p.y - item->position().y;
                hits += dx >= 0 && dx < 48 && dy >= 0 && dy < 48 && std::sqrt(double(dx * dx + dy * dy)) < 1e9;
            }
        return hits;
    }

    SimpleTown town{nullptr, "location_1"};
    std::shared_ptr<Fw::MemoryImage> canvas = std::make_shared<Fw::MemoryImage>();
    std::vector<std::shared_ptr<TownDecoration>> decorations;
    std::vector<std::shared_ptr<HiddenItem>> items;
    std::vector<std::shared_ptr<kolta::fw::a3d::AnimationRender>> renders;
    std::vector<kolta::math::Point2<int>> cursor;
};

void BM_TownFrame(benchmark::State& state) {
    TownFrame frame;
    int sink = 0;
    bench::run_against_anchor(
        state, [&] { sink ^= frame.step(); }, [&] { sink ^= frame.plain(); });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TownFrame)->UseManualTime();

}  // namespace
