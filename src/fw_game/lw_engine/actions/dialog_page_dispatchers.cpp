#include "fw_game/lw_engine/actions/dialog_page_dispatchers.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/engine_dialogs.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/ptr_io.h"
#include "kolta/log_channels.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

DialogPageSceneActionDispatcher::DialogPageSceneActionDispatcher(const std::shared_ptr<BrevinorScene>& scene)
    : scene_(scene) {}

void DialogPageSceneActionDispatcher::save(io::OStream& s) const { s << version << scene_.lock(); }

void DialogPageSceneActionDispatcher::load(io::IStream& s) {
    scene_.reset();
    absence_reported_ = false;
    if (!read_block_version(s, version)) return;
    std::weak_ptr<BrevinorScene> read;
    s >> read;
    if (s.ok()) scene_ = read;
}

std::shared_ptr<BrevinorScene> DialogPageSceneActionDispatcher::scene_or_report(const char* what) {
    auto scene = scene_.lock();
    if (!scene && !absence_reported_) {
        absence_reported_ = true;
        channels::warning().stream() << "Dialog page dispatcher: no scene to " << what
                                     << "; its page actions run nothing and its conditions hold\n";
    }
    return scene;
}

void DialogPageSceneActionDispatcher::dispatch(const gui::DialogActions& actions) {
    if (auto scene = scene_or_report("run page actions on")) dispatch_custom_actions(actions, *scene);
}

bool DialogPageSceneActionDispatcher::check_conditions(const std::string& path) {
    auto scene = scene_or_report("check conditions in");
    // Without its level file the scene has no conditions to test either.
    if (!scene || !fw::property_manager(scene->name())) return true;
    std::string conditions;
    {
        fw::FwPropertyHolder holder(path, scene->name());
        conditions = holder.value("conditions", "");
    }
    NamedProperties record("");
    record.parameters["conditions"] = conditions;
    record.parameters["conditions_prop_base"] = path;
    record.parameters["property_manager_id"] = scene->name();
    return action_active(record, scene.get());
}

DialogPageInventoryItemActionDispatcher::DialogPageInventoryItemActionDispatcher(
    const std::shared_ptr<BrevinorScene>& scene, std::string item_name)
    : DialogPageSceneActionDispatcher(scene), item_name_(std::move(item_name)) {}

void DialogPageInventoryItemActionDispatcher::save(io::OStream& s) const {
    s << version;
    DialogPageSceneActionDispatcher::save(s);
    io::write_string(s, item_name_);
    io::write_byte(s, uint8_t(item_given_ ? 1 : 0));
}

void DialogPageInventoryItemActionDispatcher::load(io::IStream& s) {
    item_name_.clear();
    item_given_ = false;
    if (!read_block_version(s, version)) return;
    DialogPageSceneActionDispatcher::load(s);
    std::string name;
    uint8_t given = 0;
    io::read_string(s, name);
    io::read_byte(s, given);
    if (!s.ok()) return;
    item_name_ = std::move(name);
    item_given_ = given != 0;
}

void DialogPageInventoryItemActionDispatcher::dispatch(const gui::DialogActions& actions) {
    DialogPageSceneActionDispatcher::dispatch(actions);
    if (item_given_ || !dispatching) return;
    // The scene's absence was reported by the page actions' run.
    auto scene = this->scene();
    if (!scene) return;
    const auto& control = scene->dialog_manager().control();
    // The page being left still counts: two left means the next page is the last.
    if (!control || control->pages().size() != 2) return;
    item_given_ = true;
    if (scene->game() && scene->game()->session())
        scene->action_dispatcher().dispatch(TakeInventoryItemFromDialogAction(item_name_));
}

}  // namespace kolta::fw_game::lw_engine
