#pragma once
// The player's money of every location in one line: each amount above 0 followed by the
// money word of its location ("root/location_N/money/@text", N = 1 to 5), in location
// order. The game's state keeps one at "root/game/global_money_holder" of the language
// properties; a screen that shows it attaches it, and each attachment reads the amounts
// again. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/text_params.h"

namespace kolta::verdane {

class Game;
class ScreenBackGroundControl;
class VDResourceManager;
class VDStaticTextMarkup;

inline constexpr const char* kGlobalMoneyHolderPath = "root/game/global_money_holder";

class GlobalMoneyHolderControl : public fw::Control {
public:
    GlobalMoneyHolderControl(const std::string& path, Game* game,
                             std::shared_ptr<VDResourceManager> resources = nullptr);
    ~GlobalMoneyHolderControl() override;

    void refresh();
    const std::wstring& text() const;
    VDStaticTextMarkup& money_text() { return *money_text_; }

    bool is_editable() const override { return true; }
    void on_attached() override { refresh(); }

private:
    TextParams money_words_;
    Game* game_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<VDStaticTextMarkup> money_text_;
};

// The game's own holder, made on first use.
GlobalMoneyHolderControl& global_money_holder(Game& game);

}  // namespace kolta::verdane
