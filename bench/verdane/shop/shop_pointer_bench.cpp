// The farm shop following the pointer: 40 cursor moves a frame over a shop of 30 items
// standing on the field (the first item under the cursor in list order, its hover and
// leave, and the cursor it asks for), beside a plain loop of the same rectangle tests on
// the same points, printed as x_anchor.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "verdane/farm/fakes.h"
#include "verdane/shop/shop_item.h"

namespace {

using namespace kolta::verdane;

// An item hit on its 90 x 70 rectangle, with the cursor "buy".
class FieldItem : public ShopItem {
public:
    FieldItem(int index, PointI at) : kind_("item_" + std::to_string(index)), at_(at) {}
    int depth_key() const override { return at_.y + 70; }
    void draw(Fw::Graphics&) override {}
    const std::wstring& title() override { return text_; }
    int price() override { return 10; }
    std::shared_ptr<Fw::Image> icon() override { return nullptr; }
    const std::wstring& description() override { return text_; }
    bool is_locked() override { return false; }
    std::string kind() override { return kind_; }
    bool hit_test(const PointI& p) override { return inside(at_, p); }
    std::shared_ptr<ShopItem> clone() const override { return std::make_shared<FieldItem>(*this); }
    int cursor() override { return 7; }

    static bool inside(const PointI& at, const PointI& p) {
        return p.x >= at.x && p.x < at.x + 90 && p.y >= at.y && p.y < at.y + 70;
    }

private:
    std::string kind_;
    PointI at_;
    std::wstring text_ = L"item";
};

// The cursor the shop would show, and how often it would redraw.
class Host : public ShopItemHost {
public:
    void set_cursor(int kind) override { cursor = kind; }
    void redraw() override { ++redraws; }
    int cursor = 1;
    int redraws = 0;
};

struct Shop {
    Shop() : list(host, game) {
        std::vector<std::string> names;
        for (int i = 0; i < 30; ++i) {
            const PointI at{20 + (i % 10) * 100, 120 + (i / 10) * 180};
            places.push_back(at);
            names.push_back("item_" + std::to_string(i));
        }
        int next = 0;
        list.fill(names, [&](const std::string&) { return std::make_shared<FieldItem>(next, places[next++]); });
        for (int i = 0; i < 40; ++i) cursor.push_back({(i * 97) % 1024, 100 + (i * 53) % 560});
    }

    int step() {
        for (const PointI& p : cursor) list.mouse_move(p);
        return host.cursor + host.redraws;
    }

    // The same tests: the first rectangle under each point, in list order.
    int plain() const {
        int seen = 0;
        for (const PointI& p : cursor)
            for (std::size_t i = 0; i < places.size(); ++i)
                if (FieldItem::inside(places[i], p)) {
                    seen += static_cast<int>(i);
                    break;
                }
        return seen;
    }

    farm_fakes::FakeGame game;
    Host host;
    ShopItemList list;
    std::vector<PointI> places;
    std::vector<PointI> cursor;
};

void BM_ShopFollowsThePointer(benchmark::State& state) {
    Shop shop;
    int sink = 0;
    bench::run_against_anchor(
        state, [&] { sink ^= shop.step(); }, [&] { sink ^= shop.plain(); });
    benchmark::DoNotOptimize(sink);
    state.counters["items"] = static_cast<double>(shop.list.items().size());
}
BENCHMARK(BM_ShopFollowsThePointer)->UseManualTime();

}  // namespace
