#include "verdane/inventory_sample.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/brevinor_game.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/hint_game_object.h"
#include "fw_game/lw_engine/inventory_control.h"
#include "fw_game/lw_engine/inventory_game_object.h"
#include "fw_game/lw_engine/inventory_items.h"
#include "fw_game/lw_engine/inventory_show_controller.h"
#include "fw_game/lw_engine/scene_input_handler.h"
#include "fw_game/lw_engine/scene_objects.h"
#include "kolta/log_channels.h"
#include "verdane/garden_views_sample.h"

namespace kolta::verdane {

namespace {

using namespace fw_game::lw_engine;

constexpr const char* kPrefix = "Inventory sample: ";

template <class T>
std::shared_ptr<T> first_of(const BrevinorScene& scene) {
    for (const auto& object : scene.objects())
        if (auto typed = std::dynamic_pointer_cast<T>(object)) return typed;
    return nullptr;
}

bool fail(const char* what) {
    kolta::channels::information().stream() << kPrefix << what << '\n';
    return false;
}

}  // namespace

bool inventory_sample_ready(const BrevinorGame& game) {
    auto scene = std::dynamic_pointer_cast<BrevinorScene>(game.current_scene());
    auto key = scene ? first_of<InventoryItemSceneObject>(*scene) : nullptr;
    return key && key->is_visible();
}

bool play_inventory_sample(BrevinorGame& game, InventorySampleReport& report) {
    auto scene = std::dynamic_pointer_cast<BrevinorScene>(game.current_scene());
    auto inventory = find_inventory(&game);
    auto hints = find_hint_object(&game);
    if (!scene || !inventory || !hints) return fail("no scene, inventory or hint object");
    auto key = first_of<InventoryItemSceneObject>(*scene);
    auto chest = find_scene_object(*scene, "chest");
    auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
    if (!key || !chest || !handler) return fail("the garden has no key, chest or input handler");

    draw_hint_indicator(game);
    hints->request_hint();
    report.hint_before = hints->do_hint().last_description();
    draw_hint_indicator(game);
    auto item = inventory->take_item(key);
    scene->remove_object(key.get());
    report.entries_after_take = int(inventory->items_count());

    auto control = inventory->get_control().lock();
    if (!control) return fail("the inventory has no panel");
    report.slots = control->slots_count();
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

    // The panel hangs above the view: activated as by the pointer, it slides down for the
    // key, and back up when deactivated.
    auto shows = inventory->get_show_controller().lock();
    if (!shows || !game.session()) return fail("the inventory has no show controller");
    auto slide = [&](const fw_game::logic::ActionType& type, const char* what) {
        game.session()->action_dispatcher().dispatch(fw_game::logic::BaseAction(type));
        const int from = control->get_position().y;
        int frames = 0;
        for (; shows->is_moving() && frames < 500; ++frames) game.session()->update(0.02f);
        kolta::channels::information().stream() << kPrefix << "the panel " << what << ": y " << from << " to "
                                                 << control->get_position().y << " in " << frames << " frames\n";
        return control->get_position().y;
    };
    report.panel_closed_y = control->get_position().y;
    report.panel_open_y = slide(activate_inventory_action(), "slides into the view");
    report.panel_closed_again_y = slide(deactivate_inventory_action(), "slides out of the view");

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
