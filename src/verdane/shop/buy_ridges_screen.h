#pragma once
// The screen on which the player picks one of the farm's ridges still for sale and pays
// for it. It lies over the shop screen, draws only the ridges for sale, highlights the
// one under the mouse and, on a left press on one, charges its price (half on a lucky
// roll of the cheap-buy perk), installs the ridge and closes. Escape closes it without a
// purchase. Main thread only.
#include <memory>

#include "kolta/fw/gui/screens/basic_screen.h"
#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

class RidgesShopItem;

class BuyRidgesScreen : public fw::BasicScreen {
public:
    explicit BuyRidgesScreen(RidgesShopItem* item);
    ~BuyRidgesScreen() override;

    void on_escape() override;
    void draw(Fw::Graphics* g) override;
    void on_mouse_move(int x, int y) override;
    // Buys the first ridge for sale under the last point, then closes once.
    void on_select_press() override;
    // The press's own point is the last point: a press on a ridge whose pointer moves
    // reached the screen before it was on top (or not at all) still buys that ridge.
    void on_select_press_at(const PointI& point) override;

    const PointI& last_point() const { return last_point_; }
    // Pops asked for by this screen.
    int pops_requested() const { return pops_requested_; }

private:
    void request_pop();

    RidgesShopItem* item_;
    PointI last_point_{0, 0};
    int pops_requested_ = 0;
};

}  // namespace kolta::verdane
