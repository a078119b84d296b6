#include "verdane/dialogs/vd_dialog_actions.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/named_properties.h"
#include "kolta/factory.h"
#include "kolta/io/stream.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

uint32_t read_version(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    return version;
}

}  // namespace

const std::string& dialog_page_complete_action_name() {
    static const std::string name = "dialog_page_complete_action";
    return name;
}

void VDDialogPageActionDispatcher::save(io::OStream& s) const { s << uint32_t{0}; }

void VDDialogPageActionDispatcher::load(io::IStream& s) { read_version(s); }

void VDDialogPageActionDispatcher::dispatch(const fw_game::gui::DialogActions& actions) {
    if (!game_) return;
    for (const auto& record : actions) {
        if (!record || !game_->try_condition(*record)) continue;
        game_->dispatch(NamedAction(*record));
    }
    game_->dispatch(fw_game::logic::BaseAction(fw_game::logic::ActionType(dialog_page_complete_action_name())));
}

VDDialogResources::VDDialogResources() = default;

std::shared_ptr<VDResourceManager> VDDialogResources::manager() const {
    return manager_ ? manager_ : VDResourceManager::instance();
}

void VDDialogResources::save(io::OStream& s) const { s << uint32_t{0}; }

void VDDialogResources::load(io::IStream& s) { read_version(s); }

std::shared_ptr<Fw::Image> VDDialogResources::image(const std::string& name, bool) {
    return manager()->image(name);
}

std::shared_ptr<fw::a3d::Animation> VDDialogResources::animation(const std::string& name, bool) {
    if (name.empty()) return nullptr;
    return manager()->animation(name);
}

std::shared_ptr<Fw::Font> VDDialogResources::font(const std::string& name, bool) {
    return manager()->get_font(name);
}

void register_dialog_classes() {
    static Factory<VDDialogPageActionDispatcher, 2> dispatcher("class kolta::verdane::VDDialogPageActionDispatcher");
    static Factory<VDDialogResources, 2> resources("class kolta::verdane::VDDialogResources");
}

}  // namespace kolta::verdane
