#include "verdane/screens/day/choice_buttons.h"

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/town.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr float kEffectTime = 0.2f;

}  // namespace

void arrange_choice_buttons(int area_width, int y_offset, const std::vector<fw::Control*>& buttons) {
    const auto centre = [&](fw::Control& button) {
        button.set_position({(area_width - button.get_dimensions().width) / 2, y_offset});
    };
    const auto right = [&](fw::Control& button) { button.set_position({area_width - button.get_dimensions().width, 0}); };
    if (buttons.size() == 1) {
        centre(*buttons[0]);
    } else if (buttons.size() == 2) {
        right(*buttons[1]);
    } else if (buttons.size() == 3) {
        centre(*buttons[0]);
        right(*buttons[2]);
    }
}

LevelUpChoiceScreen::LevelUpChoiceScreen(std::shared_ptr<ScreenHost> host, const std::string& layout,
                                         const std::string& name, bool companion, std::string sound)
    : VDBasicScreen(host->screen_system(), layout, name),
      host_(std::move(host)),
      companion_(companion),
      effect_(this, *host_, kEffectTime),
      sound_(std::move(sound)) {
    ok_ = std::make_unique<VDStringButton>(&control(), layout + "/ok", fw::common_property_manager_id,
                                           std::string("root/button/ok/@label"), false, -1, false, host_->resources());
}

LevelUpChoiceScreen::~LevelUpChoiceScreen() = default;

void LevelUpChoiceScreen::add_avatar_label(const std::string& layout) {
    avatar_label_ = std::make_unique<StaticTextSpotPropFarm>(
        control(), layout + "/avatar_label",
        companion_ ? "root/level_up_choice/@helper" : "root/level_up_choice/@hero", host_->resources());
}

void LevelUpChoiceScreen::on_focus() {
    VDBasicScreen::on_focus();
    if (Game* game = host_->game())
        if (auto town = game->current_town())
            if (auto* quests = town->quest_manager()) quests->update();
    screens::ScreenSystem* system = screen_system();
    if (is_top() && system && system->is_idle() && !sound_played_) {
        fw::play_random_sound(sound_, false);
        sound_played_ = true;
    }
}

void LevelUpChoiceScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    ok_->set_enabled(true);
}

fw::ScreenEffect* LevelUpChoiceScreen::make_close_effect() {
    effect_.set_closing(true);
    return &effect_;
}

std::shared_ptr<ScreenHost> session_screen_host(Game& game) {
    auto* session = dynamic_cast<GameSession*>(game.session());
    if (!session) return nullptr;
    return std::make_shared<SessionScreenHost>(*session);
}

}  // namespace kolta::verdane
