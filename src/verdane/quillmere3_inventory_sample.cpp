#include "verdane/quillmere3_inventory_sample.h"

#include <memory>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/engine_actions.h"
#include "fw_game/lw_engine/hand_item.h"
#include "fw_game/lw_engine/game_session.h"
#include "fw_game/lw_engine/inventory_flights.h"
#include "fw_game/lw_engine/inventory_item_scene_object.h"
#include "fw_game/lw_engine/inventory_show_controller.h"
#include "fw_game/lw_engine/macos_like_inventory_control.h"
#include "fw_game/lw_engine/quillmere3_game.h"
#include "fw_game/lw_engine/quillmere3_inventory.h"
#include "kolta/log_channels.h"
#include "verdane/engine_scenario.h"
#include "verdane/inventory_sample.h"

namespace kolta::verdane {

namespace {

using namespace fw_game::lw_engine;

constexpr const char* kPrefix = "Inventory sample: ";
constexpr float kFrame = 0.02f;
constexpr int kMaxFrames = 500;

auto say() { return kolta::channels::information().stream() << kPrefix << "Quillmere 3: "; }

bool fail(const char* what) {
    say() << what << '\n';
    return false;
}

}  // namespace

bool play_quillmere3_inventory_sample(BrevinorGameSession& session, Quillmere3Game& game) {
    if (!update_session_until(session, [&] { return inventory_sample_ready(game); }))
        return fail("the garden's key is not shown");
    auto scene = std::dynamic_pointer_cast<BrevinorScene>(game.current_scene());
    auto inventory = std::dynamic_pointer_cast<Quillmere3InventoryGameObject>(find_inventory(&game));
    auto dock = inventory ? std::dynamic_pointer_cast<MacOSLikeInventoryControl>(inventory->get_control().lock()) : nullptr;
    auto shows = inventory ? inventory->get_show_controller().lock() : nullptr;
    if (!scene || !dock || !std::dynamic_pointer_cast<Quillmere3InventoryShowController>(shows))
        return fail("the game has no dock with its own show controller");
    std::shared_ptr<InventoryItemSceneObject> key;
    for (const auto& object : scene->objects())
        if (auto item = std::dynamic_pointer_cast<InventoryItemSceneObject>(object); item && item->name() == "key") key = item;
    if (!key) return fail("the garden has no key");

    SampleRenderables flights(session.action_dispatcher());
    const auto frame = [&] {
        session.update(kFrame);
        flights.advance();
    };
    // The dock settles where it waits.
    for (int i = 0; i < kMaxFrames && shows->is_moving(); ++i) frame();
    const int waiting_y = dock->get_position().y;
    say() << "the dock (" << dock->layout_path() << ") waits at y " << waiting_y << " below the view and opens to y "
          << shows->opened_position(1).y << '\n';

    session.action_dispatcher().dispatch(ObjectAction(click_inventory_item_action(), key));
    auto whirl = flights.find<WhirlFlyToInventorySlotRenderable>();
    if (!whirl) return fail("the key does not whirl");
    say() << "the key whirls to " << whirl->target().x << "; " << whirl->target().y << " (" << whirl->target_size().width
          << "x" << whirl->target_size().height << "), its slot in the opened dock, while the dock stands at y "
          << dock->get_position().y << '\n';
    int frames = 0;
    for (; frames < kMaxFrames && !inventory->has_item("key"); ++frames) frame();
    if (!inventory->has_item("key")) return fail("the key does not land");
    // The screen updates its controls: the dock builds its icons.
    dock->on_update(kFrame);
    say() << "the key lands in its slot after " << frames << " frames; the dock has risen to y " << dock->get_position().y
          << " and shows " << dock->placeholders_count() << " icon(s) and room for one more\n";
    frames = 0;
    for (; frames < kMaxFrames && shows->state() != LWInventoryShowController::closed; ++frames) frame();
    say() << "the dock goes down again after " << frames << " frames: y " << dock->get_position().y << '\n';
    return true;
}

}  // namespace kolta::verdane
