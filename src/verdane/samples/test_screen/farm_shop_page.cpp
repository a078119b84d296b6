#include "verdane/samples/test_screen/farm_shop_page.h"

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/log_channels.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/game.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/widgets/shop_control.h"

namespace kolta::verdane {

FarmShopCell::FarmShopCell(std::shared_ptr<FarmPanelsSample> sample, std::shared_ptr<VDResourceManager> resources)
    : FarmPanelCell(L"Farm shop (click: item, then buy)", std::move(sample), std::move(resources), 0xFF3C6A28u) {
    shop_ = std::make_unique<ShopControl>(stage(), this->sample().farm.get(), this->resources());
}

FarmShopCell::~FarmShopCell() { shop_.reset(); }

PointI FarmShopCell::stage_point(int32_t x, int32_t y) {
    return {(x - kViewX) * kStageWidth / kViewWidth, (y - kViewY) * kStageHeight / kViewHeight};
}

void FarmShopCell::click(const PointI& p) {
    if (shop_->bubble() && shop_->bubble()->get_parent()) {
        BuyShopItemControl* dialog = shop_->buy_dialog();
        ShopItem* item = shop_->item_at(shop_->click_point());
        if (dialog && item && dialog->buy_button().is_enabled()) {
            channels::information().stream() << "Farm shop: bought " << item->kind() << '\n';
            shop_->buy_item(*item);
        } else {
            shop_->close_bubble();
        }
        return;
    }
    if (ShopItem* item = shop_->item_at(p)) shop_->on_item_clicked(*item, p);
}

void FarmShopCell::MouseDown(int32_t x, int32_t y, int32_t, int32_t) { click(stage_point(x, y)); }

bool AddFarmShopPage(TestScreen& screen, std::shared_ptr<VDResourceManager> resources) {
    if (!screen.StartPage()) return false;
    auto sample = std::make_shared<FarmPanelsSample>();
    screen.AddPanel(std::make_unique<FarmShopCell>(sample, resources));
    return true;
}

}  // namespace kolta::verdane
