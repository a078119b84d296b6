#pragma once
// The test screen's page of the farm shop, which no game screen places yet: the shop of
// location_1 between two days on a stage of the whole screen, shown scaled down in its
// cell. A click on an item opens its buy bubble; the next click buys it when the money
// reaches the price, or closes the bubble. The page shares the farm panels' sample game.
#include <memory>

#include "verdane/farm/farm_types.h"
#include "verdane/samples/test_screen/farm_panels_page.h"

namespace kolta::verdane {

class ShopControl;

class FarmShopCell final : public FarmPanelCell {
public:
    FarmShopCell(std::shared_ptr<FarmPanelsSample> sample, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmShopCell() override;

    ShopControl& shop() { return *shop_; }
    // A point of the cell on the stage.
    static PointI stage_point(int32_t x, int32_t y);
    // The click at a stage point, as described above.
    void click(const PointI& p);
    using FarmPanelCell::MouseDown;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;

private:
    std::unique_ptr<ShopControl> shop_;
};

// Begins a page of the screen and adds the shop cell; false when the screen has no page left.
bool AddFarmShopPage(TestScreen& screen, std::shared_ptr<VDResourceManager> resources = nullptr);

}  // namespace kolta::verdane
