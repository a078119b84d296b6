#include "verdane/dialogs/vd_dialog_manager.h"

#include <cstdlib>

#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/io/stream.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "verdane/dialogs/vd_dialog_actions.h"

namespace kolta::verdane {

namespace {

// "pages_count" of the dialog's node, looked up only: 0 when the node or key is missing.
int pages_count(const std::string& base_path, const std::string& manager_id) {
    properties::PropertyManager* manager = fw::property_manager(manager_id);
    properties::Properties* node = manager ? manager->properties(base_path) : nullptr;
    properties::Property* count = node ? node->property("pages_count") : nullptr;
    return count ? std::atoi(count->value().c_str()) : 0;
}

}  // namespace

std::string page_text_path(const std::string& base_path, int page) {
    return base_path + "/page_" + std::to_string(page) + "/@text";
}

VDDialogControl::~VDDialogControl() = default;

void VDDialogControl::update(float dt) { DialogControl::update(dt); }

VDDialogManager::VDDialogManager(std::function<void()> on_dialog_started,
                                 fw_game::gui::ReadActionsFunction read_actions,
                                 fw_game::gui::PlaySoundFunction play_sound, std::function<void()> finish_callback,
                                 DialogGame* game)
    : DialogManager(std::move(on_dialog_started), std::move(read_actions), std::move(play_sound),
                    fw::settings::config_keys().debug_design_mode.get()),
      finish_callback_(std::move(finish_callback)),
      game_(game) {}

VDDialogManager::~VDDialogManager() { finish_callback_ = nullptr; }

std::shared_ptr<fw_game::gui::DialogControl> VDDialogManager::create_control(
    std::shared_ptr<fw_game::gui::DialogSpotFactory> spot_factory,
    std::shared_ptr<fw_game::gui::DialogResources> resources, std::shared_ptr<fw_game::gui::DialogPageActionDispatcher>,
    const std::string& path, std::string manager_id, const fw_game::gui::ReadActionsFunction& read_actions,
    const fw_game::gui::PlaySoundFunction& play_sound, bool design_mode, int32_t start_page) {
    auto dispatcher = std::make_shared<VDDialogPageActionDispatcher>(game_);
    return std::make_shared<VDDialogControl>(std::move(spot_factory), std::move(resources), std::move(dispatcher),
                                             path, std::move(manager_id), read_actions, play_sound, design_mode,
                                             start_page);
}

void VDDialogManager::on_save(io::OStream& s) const { s << uint32_t{0}; }

void VDDialogManager::on_load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
}

void VDDialogManager::on_dialog_end() {
    if (finish_callback_) finish_callback_();
}

void VDDialogManager::on_page_inserted(const std::string& base_path, const std::string& manager_id, int index) {
    fw::Skin* texts = fw::skin();
    if (!texts) return;
    const int count = pages_count(base_path, manager_id);
    std::wstring carry = L"text";
    for (int n = index + 1; n <= count; ++n) {
        const std::string key = page_text_path(base_path, n);
        std::wstring old = texts->get_text(key);
        texts->set_text(key, carry);
        carry = std::move(old);
    }
}

void VDDialogManager::on_page_deleted(const std::string& base_path, const std::string& manager_id, int index) {
    fw::Skin* texts = fw::skin();
    if (!texts) return;
    const int count = pages_count(base_path, manager_id);
    int n = index + 1;
    for (; n <= count; ++n) {
        const std::string next = page_text_path(base_path, n + 1);
        texts->set_text(page_text_path(base_path, n), texts->exists(next) ? texts->get_text(next) : L"text");
    }
    if (texts->exists(page_text_path(base_path, n)))
        texts->remove_attribute(base_path + "/page_" + std::to_string(n), "text");
}

}  // namespace kolta::verdane
