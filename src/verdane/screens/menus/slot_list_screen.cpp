#include "verdane/screens/menus/slot_list_screen.h"

#include <algorithm>

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

SlotListScreen::SlotListScreen(std::shared_ptr<ScreenHost> host, const std::string& layout, const std::string& name,
                               const std::string& title_path)
    : VDBasicScreen(host->screen_system(), layout, name), host_(std::move(host)), layout_(layout),
      effect_(this, *host_, kEffectTime) {
    fw::ScreenControl& root = control();
    auto resources = host_->resources();
    background_ = std::make_unique<ScreenBackGroundControl>(root, layout_, resources);
    title_image_ = std::make_unique<fw::StaticImage>(root, layout_ + "/title_image", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, layout_ + "/title_image/title_text",
                                                           title_path, resources);
    back_button_ = std::make_unique<VDStringButton>(&root, layout_ + "/back", fw::common_property_manager_id,
                                                    std::string("root/button/back/@label"), false, -1, false,
                                                    resources);
    slots_panel_ = std::make_unique<fw::ScrollablePanel>();
    slots_container_ = std::make_unique<fw::Control>();
    slots_area_ = std::make_unique<fw::PropertyControlHolder>(*slots_panel_, kSlotsLayout,
                                                              fw::common_property_manager_id);
    init_scroll_panel(*slots_panel_);
    if (resources)
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    back_button_->set_on_click([this] { on_escape(); });
    root.set_dimensions({host_->width(), host_->height()});
    slots_panel_->set_content(slots_container_.get());
    background_->add_child(*slots_panel_);
}

SlotListScreen::~SlotListScreen() {
    // The entries live in the container, which goes before them otherwise.
    clear_entries();
}

void SlotListScreen::bind_spacing() {
    slots_area_->int_value("slots_offset_y", kDefaultSpacing,
                           std::make_shared<properties::PropertyValueUpdater<int>>([this](int value) {
                               spacing_ = value;
                               rebuild_slots();
                           }));
}

void SlotListScreen::clear_entries() {
    buttons_.clear();
    captions_.clear();
    labels_.clear();
}

int SlotListScreen::add_button_entry(int entry, const std::wstring& label, int y) {
    auto button = std::make_shared<VDStringButton>(slots_container_.get(), layout_ + "/slots/slot",
                                                   fw::common_property_manager_id, label, true, -1, false,
                                                   host_->resources());
    button->set_position({0, y});
    button->set_on_click([this, entry] { select_entry(entry); });
    const auto size = button->get_dimensions();
    buttons_.push_back(button);
    labels_.push_back(label);
    const int next = y + size.height + spacing_;
    slots_container_->set_dimensions({size.width, next});
    return next;
}

int SlotListScreen::add_captioned_entry(int entry, const std::wstring& label, const std::wstring& caption, int y) {
    auto text = std::make_shared<StaticTextSpotPropFarm>(*slots_container_, layout_ + "/slots/text", std::string(),
                                                         host_->resources());
    text->text_spot().spot()->set_text(caption);
    text->set_position({0, y});
    captions_.push_back(text);
    const int next = add_button_entry(entry, label, y + text->get_dimensions().height);
    // The list is as wide as its widest part: a caption longer than the buttons shows whole.
    const auto size = slots_container_->get_dimensions();
    slots_container_->set_dimensions({std::max(size.width, text->get_dimensions().width), size.height});
    return next;
}

void SlotListScreen::on_escape() {
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
}

void SlotListScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (chosen_ < 0) return;
    const int entry = chosen_;
    chosen_ = -1;
    chosen(entry);
}

void SlotListScreen::ask(int entry, const std::string& text_path) {
    pending_ = entry;
    question_ = std::make_shared<MessageScreen>(host_, 1, text_path, MessageScreen::Callback());
    if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(question_);
}

void SlotListScreen::on_focus() {
    VDBasicScreen::on_focus();
    if (!question_) return;
    MessageScreen::ButtonType answer = MessageScreen::no;
    if (question_->get_answer(answer) && answer == MessageScreen::yes) confirmed(pending_);
    pending_ = -1;
    question_.reset();
}

}  // namespace kolta::verdane
