#include "verdane/screens/between_days/quest_screen.h"

#include <string>

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/quests/quest_screen_control.h"
#include "verdane/quests/quests_info.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/quest_screen";

}  // namespace

void init_scroll_panel(fw::ScrollablePanel& panel) {
    panel.use_default_images();
    auto resources = VDResourceManager::instance();
    static const char* const states[] = {"normal", "active", "selected", "disabled"};
    static const char* const arrows[] = {"up", "down", "left", "right"};
    static const char* const thumbs[] = {"thumb_hor", "thumb"};
    for (int state = 0; state < 4; ++state) {
        for (int arrow = 0; arrow < 4; ++arrow)
            if (auto picture = resources->image(std::string("data/scroll_bar/") + arrows[arrow] + "_" + states[state]))
                panel.set_arrow_image(picture, arrow, state);
        for (int thumb = 0; thumb < 2; ++thumb)
            if (auto picture = resources->image(std::string("data/scroll_bar/") + thumbs[thumb] + "_" + states[state]))
                panel.set_thumb_image(picture, thumb, state);
    }
}

QuestScreen::QuestScreen(std::shared_ptr<ScreenHost> host, Game& game)
    : VDBasicScreen(host->screen_system(), kLayout, kQuestScreenName), host_(std::move(host)), game_(game) {
    fw::ScreenControl& root = control();
    window_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    title_plate_ = std::make_unique<fw::StaticImage>(root, kLayout + "/back_title", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_plate_, kLayout + "/title_text",
                                                           "root/quest/header/@text", host_->resources());
    quest_list_ = std::make_unique<QuestScreenControl>(game_, host_->resources());
    ok_button_ = std::make_unique<VDStringButton>(&root, kLayout + "/ok", fw::common_property_manager_id,
                                                  std::string("root/button/ok/@label"), false, -1, false,
                                                  host_->resources());
    scroll_panel_ = std::make_unique<fw::ScrollablePanel>();
    init_scroll_panel(*scroll_panel_);
    scroll_holder_ = std::make_unique<fw::PropertyControlHolder>(*scroll_panel_, kLayout + "/q_control",
                                                                 fw::common_property_manager_id);
    root.set_dimensions({host_->width(), host_->height()});
    root.add_child(*ok_button_);
    if (auto resources = host_->resources())
        if (auto picture = resources->image("data/game/window_title")) title_plate_->set_image(picture);
    // Opening the journal is reading the news, even when it is closed at once.
    QuestsInfo& info = game_.quests_info();
    info.set_has_new_quest(false);
    info.refresh(game_);
    quest_list_->rebuild();
    scroll_panel_->set_content(quest_list_.get());
    scroll_panel_->set_editable(true);
    ok_button_->set_on_click([this] { close(true); });
    window_->add_child(*scroll_panel_);
    // An empty journal says so, where the list would start.
    if (quest_list_->children().empty())
        no_quests_text_ = std::make_unique<StaticTextSpotPropFarm>(*window_, kLayout + "/no_quests_text",
                                                                   "root/quest/@no_quests", host_->resources());
}

QuestScreen::~QuestScreen() = default;

}  // namespace kolta::verdane
