#include "verdane/samples/walks/quillmere3_inventory_sample.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_flights.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/game_objects/macos_like_inventory_control.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"
#include "fw_game/lw_engine/variants/quillmere3_inventory.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/gui/controls/macos_like_panel.h"
#include "kolta/log_channels.h"
#include "verdane/samples/walks/engine_scenario.h"
#include "verdane/samples/walks/inventory_sample.h"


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

// "hint_object" on the key in the dock and the chest in the garden: the Quillmere 3 hint
// object's stars fly from the hint button's corner to the key's slot and to the chest.
void show_stars(BrevinorGameSession& session, Quillmere3Game& game, const std::function<void()>& frame) {
    auto hints = find_hint_object(&game);
    if (!hints) return;
    fw_game::NamedProperties mark("hint_object");
    mark.parameters = {{"name", "key; chest"}, {"infinite", "false"}};
    session.action_dispatcher().dispatch(CustomAction(mark));
    std::vector<std::shared_ptr<Quillmere3HintRenderable>> stars;
    for (const auto& marker : hints->hints())
        if (auto star = std::dynamic_pointer_cast<Quillmere3HintRenderable>(marker)) stars.push_back(star);
    auto line = say();
    line << "\"hint_object\" on the key and the chest: " << stars.size() << " stars";
    for (const auto& star : stars)
        line << ", one from " << star->start().x << "; " << star->start().y << " to " << star->position().x << "; "
             << star->position().y << (star->has_star() ? "" : " (no star animation)");
    line << '\n';
    int frames = 0;
    const auto flying = [&] {
        return std::any_of(stars.begin(), stars.end(), [](const auto& star) { return star->flight_remaining() > 0; });
    };
    for (; frames < kMaxFrames && flying(); ++frames) frame();
    say() << "the stars reach their marks after " << frames << " frames, trailing puffs; the marks fade out later\n";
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
    const auto key = garden_key(*scene);
    if (!key) return fail("the garden has no key");

    SampleRenderables flights(session.action_dispatcher());
    const auto frame = [&] {
        session.update(kFrame);
        flights.advance();
        // As the screen updates its controls: the dock builds and lays out its icons.
        dock->on_update(kFrame);
        dock->panel().on_update(kFrame);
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
    frame();
    say() << "the key lands in its slot after " << frames << " frames; the dock has risen to y " << dock->get_position().y
          << " and shows " << dock->placeholders_count() << " icon(s) and room for one more\n";
    show_stars(session, game, frame);
    frames = 0;
    for (; frames < kMaxFrames && shows->state() != LWInventoryShowController::closed; ++frames) frame();
    say() << "the dock goes down again after " << frames << " frames: y " << dock->get_position().y << '\n';
    return true;
}

}  // namespace kolta::verdane
