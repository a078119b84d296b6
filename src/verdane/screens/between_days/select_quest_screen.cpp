#include "verdane/screens/between_days/select_quest_screen.h"

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/select_quest_screen";

}  // namespace

std::string SelectQuestScreen::header_path(const std::string& location, const Quest& quest) {
    const Quest* titled = &quest;
    if (!quest.own_title())
        while (titled->parent()) titled = titled->parent();
    return "root/quests/" + location + "/" + titled->path() + "/@quest_header";
}

SelectQuestScreen::SelectQuestScreen(std::shared_ptr<ScreenHost> host, std::vector<Quest*> quests,
                                     std::string location)
    : VDBasicScreen(host->screen_system(), kLayout, kSelectQuestScreenName), host_(std::move(host)),
      location_(std::move(location)), quests_(std::move(quests)) {
    fw::ScreenControl& root = control();
    window_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    title_plate_ = std::make_unique<fw::StaticImage>(root, kLayout + "/back_title", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_plate_, kLayout + "/back_title/header_text",
                                                           kLayout + "/@title", host_->resources());
    layout_ = std::make_unique<fw::FwPropertyHolder>(kLayout, fw::common_property_manager_id);
    if (auto resources = host_->resources())
        if (auto picture = resources->image("data/game/window_title")) title_plate_->set_image(picture);
    root.set_dimensions({host_->width(), host_->height()});

    const math::Point2<int> start = layout_->point_value("position_buttons", {0, 0});
    const int offset_y = layout_->int_value("offset_y", 5);

    column_ = std::make_unique<fw::Control>();
    panel_ = std::make_unique<fw::ScrollablePanel>();
    init_scroll_panel(*panel_);
    panel_holder_ = std::make_unique<fw::PropertyControlHolder>(*panel_, kLayout + "/scroll_panel",
                                                                fw::common_property_manager_id);

    int y = start.y;
    int last_width = 0;
    for (std::size_t i = 0; i < quests_.size(); ++i) {
        const std::string header = quests_[i] ? header_path(location_, *quests_[i]) : std::string();
        auto button = std::make_shared<VDStringButton>(column_.get(), kLayout + "/button",
                                                       fw::common_property_manager_id, header, true, -1, false,
                                                       host_->resources());
        button->set_position({start.x, y});
        const math::Dimensions2<int> size = button->get_dimensions();
        y += size.height + offset_y;
        last_width = size.width;
        const int index = static_cast<int>(i);
        button->set_on_click([this, index] { choose_quest(index); });
        buttons_.push_back(std::move(button));
    }
    column_->set_dimensions({quests_.empty() ? start.x : start.x + last_width, y});

    cancel_ = std::make_shared<VDStringButton>(&root, kLayout + "/cancel_button", fw::common_property_manager_id,
                                               std::string("root/button/cancel/@label"), false, -1, false,
                                               host_->resources());
    cancel_->set_on_click([this] { on_escape(); });

    panel_->set_content(column_.get());
    window_->add_child(*panel_);
}

SelectQuestScreen::~SelectQuestScreen() {
    // The choice takes effect now, after the screen left the stack: the quest's select
    // actions (usually its dialog) run over the town.
    if (!quests_.empty() && chosen_ >= 0 && static_cast<std::size_t>(chosen_) < quests_.size() && quests_[chosen_])
        quests_[chosen_]->select();
    buttons_.clear();
    cancel_.reset();
    if (panel_) panel_->set_content(nullptr);
}

void SelectQuestScreen::on_escape() { close(true); }

void SelectQuestScreen::choose_quest(int index) {
    chosen_ = index;
    on_escape();
}

void register_select_quest_screen() {
    TownScreenOpeners openers = town_screen_openers();
    openers.select_quest = [](std::shared_ptr<ScreenHost> host, std::vector<SelectQuestScreen::Quest*> quests,
                              const std::string& location) -> std::shared_ptr<screens::Screen> {
        return std::make_shared<SelectQuestScreen>(std::move(host), std::move(quests), location);
    };
    set_town_screen_openers(std::move(openers));
}

}  // namespace kolta::verdane
