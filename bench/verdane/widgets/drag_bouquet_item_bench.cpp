// The bouquets screen's drag control following the cursor: 40 cursor moves per frame over
// four storage cells of 30 items and six bouquets of three places (the item under the
// cursor, the place it wants at auto-bouquet level 1), beside a plain loop of the same
// distance tests on the same points, printed as x_anchor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "anchor.h"
#include "kolta/fw/gui/controls/control.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/bouquet_items.h"
#include "verdane/widgets/bouquet_controls.h"

namespace {

using namespace kolta::verdane;

// A stored item or request of one kind, without a picture.
class KindItem : public BouquetItem {
public:
    explicit KindItem(int kind) : kind_(kind) {}
    InventoryItem* inventory_item() const override { return nullptr; }
    int price() const override { return 10; }
    bool equal(const BouquetItem& other) const override {
        const auto* same = dynamic_cast<const KindItem*>(&other);
        return same && same->kind_ == kind_;
    }
    std::shared_ptr<kolta::fw::a3d::Animation> animation() const override { return nullptr; }
    int radius() const override { return 20; }
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}

private:
    int kind_;
};

class LevelOneBoard : public BouquetsBoard {
public:
    using BouquetsBoard::BouquetsBoard;
    int auto_bouquet_level() const override { return 1; }
};

struct Screen {
    Screen() : board(nullptr, &root) {
        root.set_dimensions({1024, 768});
        for (int b = 0; b < 6; ++b) {
            auto bouquet = std::make_shared<Bouquet>("buqet_" + std::to_string(b + 1));
            for (int p = 0; p < 3; ++p) bouquet->add_place(std::make_shared<KindItem>(p));
            bouquet->init_places();
            bouquet->set_position({50 + 160 * b, 100});
            list.push_back(bouquet.get());
            bouquets.push_back(bouquet);
        }
        std::map<int, BouquetItems*> cells;
        for (int n = 0; n < 4; ++n) {
            auto cell = std::make_unique<BouquetItems>(nullptr, 30, n + 1);
            cell->set_rectangle({n * 250, 400}, {240, 200});
            for (int i = 0; i < 30; ++i) {
                auto item = std::make_shared<KindItem>(i % 3);
                item->set_position({n * 250 + 10 + (i % 6) * 38, 410 + (i / 6) * 38});
                cell->add_item(item);
            }
            cells[n + 1] = cell.get();
            boxes.push_back(std::move(cell));
        }
        board.set_bouquets(list);
        board.set_cells(cells);
        drag = std::make_unique<DragBouquetItemControl>(board);
        for (int i = 0; i < 40; ++i) cursor.push_back({(i * 97) % 1000, 90 + (i * 53) % 520});
    }

    int step() {
        int seen = 0;
        for (const PointI& p : cursor) {
            drag->on_move(p);
            seen += board.hovered_item() != nullptr;
        }
        return seen;
    }

    // The same distance tests: every place, then every stored item, for each point.
    int plain() const {
        int seen = 0;
        for (const PointI& p : cursor) {
            for (const Bouquet* bouquet : list)
                for (int j = 0; j < bouquet->n_places(); ++j) {
                    const PointI at = bouquet->global_place_position(j);
                    const double dx = p.x - at.x, dy = p.y - at.y;
                    seen += static_cast<int>(std::sqrt(dx * dx + dy * dy)) < 20;
                }
            for (const auto& cell : boxes)
                for (const auto& item : cell->items()) {
                    const double dx = p.x - item->position().x, dy = p.y - item->position().y;
                    seen += static_cast<int>(std::sqrt(dx * dx + dy * dy)) <= 20;
                }
        }
        return seen;
    }

    kolta::fw::Control root;
    LevelOneBoard board;
    std::vector<std::shared_ptr<Bouquet>> bouquets;
    std::vector<Bouquet*> list;
    std::vector<std::unique_ptr<BouquetItems>> boxes;
    std::unique_ptr<DragBouquetItemControl> drag;
    std::vector<PointI> cursor;
};

void BM_DragControlCursorMoves(benchmark::State& state) {
    Screen screen;
    int sink = 0;
    bench::run_against_anchor(
        state, [&] { sink ^= screen.step(); }, [&] { sink ^= screen.plain(); });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_DragControlCursorMoves)->UseManualTime();

}  // namespace
