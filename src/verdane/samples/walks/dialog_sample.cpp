#include "verdane/samples/walks/dialog_sample.h"

#include <memory>

#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/actions/dialog_page_dispatchers.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/inventory_chapters.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game_objects/engine_dialogs.h"
#include "fw_game/lw_engine/game_objects/inventory_flights.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/log_channels.h"
#include "verdane/samples/walks/engine_scenario.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGame;
using fw_game::lw_engine::BrevinorGameSession;
using fw_game::lw_engine::BrevinorScene;

constexpr const char* kPrefix = "Dialog sample: ";
// Far more frames than two pages of one and a half seconds take.
constexpr int kMaxFrames = 600;
constexpr float kFrame = 0.02f;

kolta::LogEntry log() {
    kolta::LogEntry entry = kolta::channels::information().stream();
    entry << kPrefix;
    return entry;
}

std::shared_ptr<BrevinorScene> current_scene(BrevinorGameSession& session) {
    auto* game = dynamic_cast<BrevinorGame*>(session.game().get());
    return game ? std::dynamic_pointer_cast<BrevinorScene>(game->current_scene()) : nullptr;
}

// Logs each page the scene's dialog turns to, and its end.
class PageWatch {
public:
    explicit PageWatch(std::string name) : name_(std::move(name)) {}

    void look(BrevinorScene& scene) {
        const auto& control = scene.dialog_manager().control();
        const int page = control && !control->pages().empty() ? control->current_page() : -1;
        if (page == page_) return;
        if (page < 0) {
            log() << name_ << " ended\n";
        } else {
            log() << name_ << " shows page " << page + 1 << " of " << page + int(control->pages().size()) << " with "
                  << control->pages().front()->spots().size() << " spots\n";
        }
        page_ = page;
    }
    int page() const { return page_; }

private:
    std::string name_;
    int page_ = -1;
};

// Runs frames until the scene's dialog is on the page (index), or has ended when page is
// -1; false after kMaxFrames.
bool run_dialog(BrevinorGameSession& session, SampleRenderables& flights, PageWatch& watch, int page) {
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        session.update(kFrame);
        flights.advance(kFrame);
        auto scene = current_scene(session);
        if (!scene) return false;
        watch.look(*scene);
        const bool idle = !scene->dialog_manager().control() && scene->dialog_manager().pushed_dialogs().empty();
        if (page < 0 ? idle : watch.page() == page) return true;
    }
    return false;
}

// The scene's dialog of that name, with the scene's resources and a dispatcher.
void push_scene_dialog(BrevinorScene& scene, const std::string& name,
                       std::shared_ptr<fw_game::gui::DialogPageActionDispatcher> dispatcher,
                       const fw_game::gui::DialogPageChangeableSpots* spots) {
    scene.dialog_manager().push_dialog(
        std::make_shared<fw_game::lw_engine::DialogResources>(scene.scene_resources()), std::move(dispatcher),
        "root/scenes/" + scene.name() + "/dialogs/" + name, scene.name(), spots);
}

bool fail(const char* what) {
    log() << what << '\n';
    return false;
}

bool play(BrevinorGameSession& session) {
    auto user = session.users().load_user(L"Engine sample");
    if (!user) user = session.users().create_user(L"Engine sample");
    if (!user) return fail("no profile could be made");
    session.set_user(user);
    auto game = std::make_shared<BrevinorGame>();
    if (!game->start_scenario("root/lw_engine/scenario") || !game->scenario()) return fail("the scenario does not start");
    const uint32_t index = game->scenario()->find_scene_index("engine_garden");
    if (index == fw_game::lw_engine::BrevinorGameScenario::npos || !game->make_next_scene(int32_t(index)))
        return fail("the scenario has no engine_garden");
    if (!session.game_resources) {
        session.game_resources = std::make_shared<fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
    }
    int hand_overs = 0;
    fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(fw_game::lw_engine::custom_action_action(), [](const fw_game::logic::BaseAction& action) {
        const auto& block = static_cast<const fw_game::lw_engine::CustomAction&>(action).block;
        std::string mark;
        if (block.name == "set_global_mark" && block.get_string("name", mark))
            log() << "a page action sets the mark " << mark << '\n';
    });
    watch.subscribe(fw_game::logic::attach_control_action(), [](const fw_game::logic::BaseAction& action) {
        const auto& attach = static_cast<const fw_game::logic::AttachControlAction&>(action);
        if (dynamic_cast<fw_game::lw_engine::LWDialogControl*>(attach.control))
            log() << "the dialog's control goes onto the game screen, layer " << attach.layer << '\n';
    });
    watch.subscribe(fw_game::lw_engine::take_inventory_item_from_dialog_action(),
                    [&](const fw_game::logic::BaseAction& action) {
                        ++hand_overs;
                        log() << "the dialog hands "
                              << static_cast<const fw_game::lw_engine::TakeInventoryItemFromDialogAction&>(action).name
                              << " over\n";
                    });
    // The coin flies from the dialog's picture into its slot.
    watch.subscribe(fw_game::logic::add_renderable_action(), [](const fw_game::logic::BaseAction& action) {
        const auto& added = static_cast<const fw_game::logic::AddRenderableAction&>(action);
        if (auto* flight = dynamic_cast<fw_game::lw_engine::FlyFromInventoryItemDialogRenderable*>(added.renderable.get()))
            log() << "the coin flies from the page's picture at " << flight->picture()->position().x << "; "
                  << flight->picture()->position().y << " to its slot at " << flight->target().x << "; "
                  << flight->target().y << " on layer " << added.render_control << '\n';
    });
    SampleRenderables flights(session.action_dispatcher());
    session.attach_game(game, false);
    // The garden loads on the preparer's worker: on a busy machine that takes real time.
    std::shared_ptr<BrevinorScene> scene;
    update_session_until(session, [&] {
        auto current = current_scene(session);
        if (current && game->scene_preparers().empty() && fw_game::lw_engine::resources_idle()) scene = current;
        return scene != nullptr;
    }, kMaxFrames);
    if (!scene) return fail("the garden is not entered");
    if (auto cupboard = std::dynamic_pointer_cast<fw_game::lw_engine::ContainerSceneObject>(
            fw_game::lw_engine::find_scene_object(*scene, "cupboard"))) {
        std::string items;
        for (const std::string& item : cupboard->items()) items += (items.empty() ? "" : ", ") + item;
        log() << "the cupboard holds " << (items.empty() ? "nothing" : items) << '\n';
    }

    PageWatch talk("the gardener's talk");
    push_scene_dialog(*scene, "talk", std::make_shared<fw_game::lw_engine::DialogPageSceneActionDispatcher>(scene),
                      nullptr);
    if (!run_dialog(session, flights, talk, -1)) return fail("the talk does not end");
    log() << "the marks after the talk: garden_talk_heard " << (game->has_global_mark("garden_talk_heard") ? "set" : "not set")
          << ", garden_talk_over " << (game->has_global_mark("garden_talk_over") ? "set" : "not set") << '\n';

    // The coin's dialog, as the scene shows an inventory item's: its text and picture.
    fw_game::gui::DialogPageChangeableSpots spots;
    spots.set_text("text", "root/inventory_item_dialog/@coin");
    spots.set_image("image", fw_game::lw_engine::global_item_image_name("inventory/coin"));
    PageWatch coin("the coin's dialog");
    push_scene_dialog(*scene, "inventory_item_dialog",
                      std::make_shared<fw_game::lw_engine::DialogPageInventoryItemActionDispatcher>(scene, "coin"),
                      &spots);
    if (!run_dialog(session, flights, coin, 1)) return fail("the coin's dialog does not reach its second page");
    auto inventory = fw_game::lw_engine::find_inventory(game.get());
    // The flight lands after its last particle, while the second page is still shown.
    int frames = 0;
    for (; frames < kMaxFrames && inventory && !inventory->has_item("coin") &&
           flights.find<fw_game::lw_engine::FlyFromInventoryItemDialogRenderable>();
         ++frames) {
        session.update(kFrame);
        flights.advance(kFrame);
    }
    log() << "the coin's flight ends " << frames << " frames after the second page began\n";
    log() << "the inventory " << (inventory && inventory->has_item("coin") ? "holds" : "lacks") << " the coin\n";

    const std::string file = session.saved_game_path(user);
    session.action_dispatcher().dispatch(fw_game::logic::BaseAction(fw_game::lw_engine::save_game_action()));
    session.update(0.0f);
    session.action_dispatcher().dispatch(fw_game::logic::BaseAction(fw_game::lw_engine::load_game_action()));
    session.update(0.0f);
    auto* loaded = dynamic_cast<BrevinorGame*>(session.game().get());
    if (!loaded || loaded == game.get()) return fail("the game saved on the coin's second page does not load");
    log() << "saved and loaded " << file << " on the coin's second page\n";
    PageWatch resumed("the loaded coin's dialog");
    if (!run_dialog(session, flights, resumed, -1)) return fail("the loaded coin's dialog does not end");
    inventory = fw_game::lw_engine::find_inventory(loaded);
    log() << "the coin was handed over " << hand_overs << (hand_overs == 1 ? " time" : " times")
          << "; the loaded inventory " << (inventory && inventory->has_item("coin") ? "holds" : "lacks") << " it\n";
    session.detach_game();
    return hand_overs == 1;
}

}  // namespace

bool play_dialog_sample(const std::string& profiles) { return play_in_engine_session(profiles, kPrefix, play); }

}  // namespace kolta::verdane
