#include "verdane/samples/walks/inventory_sample.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/base_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_flights.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/log_channels.h"
#include "verdane/samples/walks/garden_views_sample.h"

namespace kolta::verdane {

namespace {

using namespace fw_game::lw_engine;

constexpr const char* kPrefix = "Inventory sample: ";

bool fail(const char* what) {
    kolta::channels::information().stream() << kPrefix << what << '\n';
    return false;
}

}  // namespace

std::shared_ptr<InventoryItemSceneObject> garden_key(const BrevinorScene& scene) {
    for (const auto& object : scene.objects())
        if (auto key = std::dynamic_pointer_cast<InventoryItemSceneObject>(object)) return key;
    return nullptr;
}

bool inventory_sample_ready(const BrevinorGame& game) {
    auto scene = std::dynamic_pointer_cast<BrevinorScene>(game.current_scene());
    auto key = scene ? garden_key(*scene) : nullptr;
    return key && key->is_visible();
}

bool play_inventory_sample(BrevinorGame& game, InventorySampleReport& report) {
    auto scene = std::dynamic_pointer_cast<BrevinorScene>(game.current_scene());
    auto inventory = find_inventory(&game);
    auto hints = find_hint_object(&game);
    if (!scene || !inventory || !hints) return fail("no scene, inventory or hint object");
    auto key = garden_key(*scene);
    auto chest = find_scene_object(*scene, "chest");
    auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
    if (!key || !chest || !handler) return fail("the garden has no key, chest or input handler");

    draw_hint_indicator(game);
    hints->request_hint();
    report.hint_before = hints->do_hint().last_description();
    draw_hint_indicator(game);
    auto control = inventory->get_control().lock();
    auto shows = inventory->get_show_controller().lock();
    if (!control || !shows || !game.session()) return fail("the inventory has no panel or show controller");
    report.slots = control->slots_count();
    report.panel_closed_y = control->get_position().y;

    // The key flies into its slot while the panel slides into the view for it; nothing
    // else draws here, so the sample steps the flight it is handed.
    std::shared_ptr<fw_game::BaseRenderable> flight;
    fw_game::logic::ActionSubscriptions watch(game.session()->action_dispatcher());
    watch.subscribe(fw_game::logic::add_renderable_action(), [&](const fw_game::logic::BaseAction& action) {
        const auto& add = static_cast<const fw_game::logic::AddRenderableAction&>(action);
        if (dynamic_cast<FlyToInventorySlotRenderable*>(add.renderable.get())) flight = add.renderable;
    });
    inventory->take_by_flight(key);
    scene->remove_object(key.get());
    if (!flight) return fail("the key does not fly");
    auto frame = [&] {
        if (!flight->is_finished()) flight->update(0.02f);
        game.session()->update(0.02f);
    };
    int frames = 0;
    for (; frames < 500 && !inventory->has_item("key"); ++frames) frame();
    auto item = inventory->item(0).lock();
    if (!item) return fail("the key does not land");
    report.entries_after_take = int(inventory->items_count());
    report.panel_open_y = control->get_position().y;
    kolta::channels::information().stream() << kPrefix << "the key flies into its slot in " << frames
                                             << " frames while the panel slides into the view: y "
                                             << report.panel_closed_y << " to " << report.panel_open_y << '\n';

    const auto size = control->get_dimensions();
    Fw::MemoryImage picture;
    picture.Create(std::max(size.width, 1), std::max(size.height, 1));
    {
        Fw::Graphics graphics(&picture);
        control->on_draw(&graphics);
    }
    kolta::channels::information().stream() << kPrefix << "took " << item->name() << " into slot \"" << item->slot_name()
                                             << "\"; the panel at " << control->get_position().x << ", "
                                             << control->get_position().y << " shows " << report.entries_after_take
                                             << " of its " << report.slots << " slots\n";

    // A second after the landing the panel's request runs out and it slides away.
    frames = 0;
    for (; frames < 500 && shows->state() != LWInventoryShowController::closed; ++frames) frame();
    report.panel_closed_again_y = control->get_position().y;
    kolta::channels::information().stream() << kPrefix << "the panel slides out of the view after " << frames
                                             << " frames: y " << report.panel_closed_again_y << '\n';

    handler->take_item_in_hand(item);
    handler->use_item_in_hand(chest);
    // The hand lets a used item go at the input handler's next update.
    if (game.session()) game.session()->update(0.02f);
    report.entries_after_use = int(inventory->items_count());
    report.hand_empty_after_use = handler->item_in_hand() == nullptr;
    kolta::channels::information().stream() << kPrefix << "used " << item->name() << " on " << chest->name() << ": "
                                             << report.entries_after_use << " entries left, "
                                             << (handler->item_in_hand() ? "still in hand" : "the hand is empty") << '\n';
    hints->request_hint();
    report.hint_after = hints->do_hint().last_description();
    return true;
}

}  // namespace kolta::verdane
