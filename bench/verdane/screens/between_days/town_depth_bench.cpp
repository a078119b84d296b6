// The town screen's picture: the town's backdrop, then ten characters and twenty of the
// town's objects, each advanced and drawn in ascending depth through the town's stable
// sort, beside the same frame ordered by a plain std::sort of the same items, printed as
// x_anchor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/farm/visual_object.h"
#include "verdane/screens/between_days/town_screen.h"

namespace {

using namespace kolta::verdane;

std::shared_ptr<kolta::fw::a3d::Animation> picture(int width, int height, std::uint32_t colour) {
    auto animation = make_sample_plant_animation(width, height, "figure.png");
    auto texture = std::make_shared<Fw::MemoryImage>();
    texture->Create(8, 8);
    for (int i = 0; i < 64; ++i) texture->GetBits()[i] = colour;
    animation->set_texture("figure.png", texture);
    return animation;
}

// A figure standing at a point of the town: its depth is its bottom edge.
class Figure : public VisualObject {
public:
    Figure(std::shared_ptr<kolta::fw::a3d::Animation> animation, int x, int y, int height) : x_(x), y_(y), h_(height) {
        render_.set_animation(std::move(animation));
    }
    int depth_key() const override { return y_ + h_; }
    void update(float dt) override {
        render_.update(dt);
        cache_depth();
    }
    void draw(Fw::Graphics& g) override {
        render_.set_position(static_cast<float>(x_), static_cast<float>(y_));
        render_.render(g);
    }

private:
    kolta::fw::a3d::AnimationRender render_;
    int x_, y_, h_;
};

struct TownPicture {
    TownPicture() {
        canvas->Create(1024, 768);
        backdrop.set_animation(picture(1024, 768, 0xFF8FBC5Cu));
        // Characters and objects scattered over the town, listed out of depth order.
        for (int i = 0; i < 10; ++i)
            figures.push_back(std::make_unique<Figure>(picture(64, 128, 0xFFC08040u), 80 + 90 * i,
                                                       300 + (i * 73) % 200, 128));
        for (int i = 0; i < 20; ++i)
            figures.push_back(std::make_unique<Figure>(picture(48, 48, 0xFF4060C0u), 40 + 48 * i,
                                                       250 + (i * 131) % 400, 48));
    }

    template <class Sort>
    void frame(Sort sort) {
        Fw::Graphics g(canvas.get());
        backdrop.render(g);
        std::vector<VisualObject*> objects;
        objects.reserve(figures.size());
        for (auto& figure : figures) objects.push_back(figure.get());
        for (VisualObject* object : objects) object->update(0.016f);
        sort(objects, g);
    }

    std::shared_ptr<Fw::MemoryImage> canvas = std::make_shared<Fw::MemoryImage>();
    kolta::fw::a3d::AnimationRender backdrop;
    std::vector<std::unique_ptr<Figure>> figures;
};

void BM_TownDepthSortedPicture(benchmark::State& state) {
    TownPicture town;
    bench::run_against_anchor_cpu(
        state,
        [&] {
            town.frame([](std::vector<VisualObject*>& objects, Fw::Graphics& g) { draw_in_depth_order(objects, g); });
        },
        [&] {
            town.frame([](std::vector<VisualObject*>& objects, Fw::Graphics& g) {
                std::sort(objects.begin(), objects.end(), [](const VisualObject* a, const VisualObject* b) {
                    return a->cached_depth() < b->cached_depth();
                });
                for (VisualObject* object : objects) object->draw(g);
            });
        });
    benchmark::DoNotOptimize(town.canvas->GetBits()[0]);
}
BENCHMARK(BM_TownDepthSortedPicture)->UseManualTime();

}  // namespace
