#include "verdane/screens/menus/patches_manager_screen.h"

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/screens/patches_manager_screen";
constexpr std::uint32_t kUnitLimit = 1023;

}  // namespace

PatchSize scale_patch_size(std::uint32_t bytes) {
    PatchSize size{bytes, 0};
    while (size.value > kUnitLimit) {
        size.value >>= 10;
        ++size.unit;
    }
    return size;
}

PatchesManagerScreen::PatchesManagerScreen(std::shared_ptr<ScreenHost> host)
    : VDBasicScreen(host->screen_system(), kLayout, kPatchesManagerScreenName), host_(std::move(host)) {
    fw::ScreenControl& root = control();
    auto resources = host_->resources();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, resources);
    slots_content_ = std::make_unique<fw::Control>();
    slots_panel_ = std::make_unique<fw::ScrollablePanel>();
    slots_panel_holder_ = std::make_unique<fw::PropertyControlHolder>(*slots_panel_, kLayout + "/slots",
                                                                      fw::common_property_manager_id);
    title_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/back_title", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kLayout + "/title_text",
                                                           "root/titles/@patches_manager_screen", resources);
    back_button_ = std::make_unique<VDStringButton>(background_.get(), kLayout + "/back",
                                                    fw::common_property_manager_id,
                                                    std::string("root/button/back/@label"), false, -1, false,
                                                    resources);
    root.set_dimensions({host_->width(), host_->height()});
    if (resources)
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    init_scroll_panel(*slots_panel_);
    slots_panel_->set_content(slots_content_.get());
    background_->add_child(*slots_panel_);
    slots_panel_holder_->int_value("slots_offset_y", 5,
                                   std::make_shared<properties::PropertyValueUpdater<int>>([this](int value) {
                                       slots_offset_y_ = value;
                                       rebuild_slots();
                                   }));
    back_button_->set_on_click([this] { on_escape(); });
}

PatchesManagerScreen::~PatchesManagerScreen() {
    slots_.clear();
    description_.reset();
}

std::shared_ptr<VDStringButton> PatchesManagerScreen::make_slot(int index, bool selected) {
    const auto patches = fw::patches::installed_patches();
    const std::wstring name = index < static_cast<int>(patches.size()) ? patches[static_cast<std::size_t>(index)].name
                                                                         : std::wstring();
    auto button = std::make_shared<VDStringButton>(
        slots_content_.get(), kLayout + (selected ? "/champings_buttons_selected" : "/champings_buttons"),
        fw::common_property_manager_id, name, false, -1, false, host_->resources());
    button->set_on_click([this, index] { request(index); });
    return button;
}

void PatchesManagerScreen::rebuild_slots() {
    slots_.clear();
    const auto count = static_cast<int>(fw::patches::installed_patches().size());
    int y = 0;
    for (int i = 0; i < count; ++i) {
        auto button = make_slot(i, false);
        button->set_position({0, y});
        const auto size = button->get_dimensions();
        slots_content_->set_dimensions({size.width, y + size.height});
        y += size.height + slots_offset_y_;
        slots_.push_back(std::move(button));
    }
}

std::wstring PatchesManagerScreen::description_text(int index) const {
    const auto patches = fw::patches::installed_patches();
    if (index < 0 || index >= static_cast<int>(patches.size())) return std::wstring();
    const auto& patch = patches[static_cast<std::size_t>(index)];
    const PatchSize size = scale_patch_size(patch.size);
    User* user = host_->user();
    TextParams params;
    params.set(L"%current_hero_level%", (user ? user->hero_level() : 0) + 1);
    params.set(L"%current_tamsel_level%", (user ? user->tamsel_level() : 0) + 1);
    params.set(L"%size_of_path%", delimiter_int(static_cast<int>(size.value)));
    params.set(L"%size_postfix%", fw::skin_text_or_path("root/size_postfixs/@value_" + std::to_string(size.unit)));
    std::wstring text = patch.description;
    params.apply(text);
    return text;
}

void PatchesManagerScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (requested_index_ == -1) return;
    const int requested = requested_index_;
    requested_index_ = -1;
    if (requested == selected_index_) return;
    const auto restyle = [this](int index, bool selected) {
        if (index < 0 || index >= static_cast<int>(slots_.size())) return;
        auto& slot = slots_[static_cast<std::size_t>(index)];
        const auto at = slot->get_position();
        slot = make_slot(index, selected);
        slot->set_position(at);
    };
    restyle(selected_index_, false);
    selected_index_ = requested;
    restyle(selected_index_, true);
    description_ = std::make_shared<VDStaticTextMarkup>(kLayout + "/desc_text", fw::common_property_manager_id,
                                                        host_->resources());
    background_->add_child(*description_);
    description_->set_text(description_text(selected_index_));
}

}  // namespace kolta::verdane
