#include "verdane/widgets/global_money_holder.h"

#include "kolta/fw/gui/skins/skin.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"

namespace kolta::verdane {

namespace {

constexpr int kLocations = 5;

std::string location_name(int n) { return "location_" + std::to_string(n); }

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

GlobalMoneyHolderControl::GlobalMoneyHolderControl(const std::string& path, Game* game,
                                                   std::shared_ptr<VDResourceManager> resources)
    : fw::Control(path, fw::lang_property_manager_id), game_(game) {
    background_ = std::make_unique<ScreenBackGroundControl>(*this, path, resources);
    money_text_ = std::make_unique<VDStaticTextMarkup>(path + "/money_text", fw::lang_property_manager_id, resources);
    background_->add_child(*money_text_);
    for (int n = 1; n <= kLocations; ++n) {
        const std::string name = location_name(n);
        money_words_.set(L"%" + widen(name) + L"%", fw::skin_text("root/" + name + "/money/@text"));
    }
}

GlobalMoneyHolderControl::~GlobalMoneyHolderControl() = default;

const std::wstring& GlobalMoneyHolderControl::text() const { return money_text_->get_text(); }

void GlobalMoneyHolderControl::refresh() {
    std::wstring text;
    if (game_) {
        for (int n = 1; n <= kLocations; ++n) {
            const int money = game_->money_at(location_name(n));
            if (money <= 0) continue;
            text += delimiter_int(money) + L" %" + widen(location_name(n)) + L"% ";
        }
    }
    money_words_.apply(text);
    money_text_->set_text(text);
}

GlobalMoneyHolderControl& global_money_holder(Game& game) {
    auto& holder = game.state().global_money_holder;
    if (!holder) holder = std::make_unique<GlobalMoneyHolderControl>(kGlobalMoneyHolderPath, &game);
    return *holder;
}

}  // namespace kolta::verdane
