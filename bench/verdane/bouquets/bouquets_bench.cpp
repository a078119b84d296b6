// The bouquets screen's frame step: six bouquets of three places each brought up to date
// (price, label, placed times) and four storage boxes of 30 items hit-tested at every
// item's position and at a row of cursor points, beside a plain loop of the same
// rectangle and alpha tests over the masks' pixels, printed as x_anchor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/memory_image.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/bouquet_items.h"

namespace {

using namespace kolta::verdane;

constexpr int kWidth = 160;
constexpr int kHeight = 96;

// A request of a fixed price, without a picture.
class PricedItem : public BouquetItem {
public:
    explicit PricedItem(int price) : price_(price) {}
    InventoryItem* inventory_item() const override { return nullptr; }
    int price() const override { return price_; }
    bool equal(const BouquetItem& other) const override { return &other == this; }
    std::shared_ptr<kolta::fw::a3d::Animation> animation() const override { return nullptr; }
    int radius() const override { return 10; }
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}

private:
    int price_;
};

struct Screen {
    Screen() : pixels(static_cast<std::size_t>(kWidth * kHeight)) {
        // The mask leaves its top left quarter transparent.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[static_cast<std::size_t>(y * kWidth + x)] =
                    (x < kWidth / 2 && y < kHeight / 2) ? 0x00000000u : 0xFF000000u;
        for (int b = 0; b < 6; ++b) {
            auto bouquet = std::make_shared<Bouquet>("buqet_" + std::to_string(b + 1));
            for (int p = 0; p < 3; ++p) bouquet->add_place(std::make_shared<PricedItem>(10 + p));
            bouquet->place_item(0, std::make_shared<PricedItem>(10));
            bouquets.push_back(bouquet);
        }
        for (int n = 0; n < 4; ++n) {
            auto box = std::make_unique<BouquetItems>(nullptr, 30, n + 1);
            box->set_rectangle({n * 200, 500}, {kWidth, kHeight});
            auto mask = std::make_shared<Fw::MemoryImage>();
            mask->SetBits(pixels.data(), kWidth, kHeight, true);
            box->set_mask(mask);
            for (int i = 0; i < 30; ++i) {
                auto item = std::make_shared<PricedItem>(i);
                item->set_storage_index_only(-1);
                box->add_item(item);
            }
            boxes.push_back(std::move(box));
        }
        for (int i = 0; i < 40; ++i) cursor.push_back({i * 20, 500 + (i * 7) % kHeight});
    }

    int step() {
        int hits = 0;
        for (const auto& bouquet : bouquets) bouquet->on_update(0.016f);
        for (const auto& box : boxes) {
            for (const auto& item : box->items()) hits += box->inside(item->position());
            for (const PointI& p : cursor) hits += box->inside(p);
        }
        return hits;
    }

    // The same rectangle and alpha tests on the raw pixels.
    int plain() const {
        int hits = 0;
        for (const auto& box : boxes) {
            const PointI at = box->position();
            const auto test = [&](const PointI& p) {
                if (p.x < at.x || p.x >= at.x + kWidth || p.y < at.y || p.y >= at.y + kHeight) return 0;
                return (pixels[static_cast<std::size_t>((p.y - at.y) * kWidth + (p.x - at.x))] >> 24) != 0 ? 1 : 0;
            };
            for (const auto& item : box->items()) hits += test(item->position());
            for (const PointI& p : cursor) hits += test(p);
        }
        return hits;
    }

    std::vector<std::uint32_t> pixels;
    std::vector<std::shared_ptr<Bouquet>> bouquets;
    std::vector<std::unique_ptr<BouquetItems>> boxes;
    std::vector<PointI> cursor;
};

void BM_BouquetsScreenFrame(benchmark::State& state) {
    Screen screen;
    int sink = 0;
    bench::run_against_anchor(
        state, [&] { sink ^= screen.step(); }, [&] { sink ^= screen.plain(); });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_BouquetsScreenFrame)->UseManualTime();

}  // namespace
