#include "verdane/hud/left_right_buttons.h"

#include <utility>
#include <vector>

#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"
#include "resources/app.h"
#include "verdane/bouquets/town.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/helper.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/items.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/hud/effect_controllers.h"
#include "verdane/hud/flying_item_controllers.h"
#include "verdane/hud/hud_screens.h"
#include "verdane/quests/quests_info.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* corner_picture_path = "data/a3dinterface/left_coner";

std::unique_ptr<fw::StaticImage> make_corner(fw::Control& owner, std::shared_ptr<Fw::Image>& picture, bool mirrored) {
    if (auto resources = VDResourceManager::instance()) picture = resources->image(corner_picture_path);
    auto corner = std::make_unique<fw::StaticImage>(owner);
    if (picture) corner->set_image(picture);
    corner->set_mirrored(mirrored);
    return corner;
}

std::unique_ptr<VDUniversalSpotButton> make_button(fw::Control& owner, const std::string& path,
                                                   std::function<void()> click) {
    auto button = std::make_unique<VDUniversalSpotButton>(owner, path, fw::common_property_manager_id, true);
    button->set_on_click(std::move(click));
    return button;
}

std::shared_ptr<VDProgressA3DButtonSpot> make_progress(const std::string& path) {
    return std::make_shared<VDProgressA3DButtonSpot>(nullptr, nullptr, nullptr, nullptr, path,
                                                     fw::common_property_manager_id, nullptr, false, false);
}

bool contains_water(const std::string& name) { return name.find("water") != std::string::npos; }

int kind_count(InventoryManager& manager, const std::string& kind) {
    const Inventory* items = manager.items(kind);
    return items ? items->items_count() : 0;
}

void set_shown(VDA3DButtonSpot& spot, bool shown) {
    if (spot.is_visible() != shown) spot.set_visible(shown);
}

}  // namespace

// ---------------------------------------------------------------- LeftButtonsControl

LeftButtonsControl::LeftButtonsControl(fw::Control& panel, const std::string& panel_path, Game* game, CornerHost host)
    : fw::Control(panel, panel_path + "/left_buttons_control", fw::lang_property_manager_id),
      game_(game),
      host_(std::move(host)) {
    const std::string& path = get_path();
    corner_ = make_corner(*this, corner_picture_, false);
    menu_button_ = make_button(*this, path + "/menu_button", [this] { on_menu_click(); });
    menu_button_->use_hand_cursor();
    quest_button_ = make_button(*this, path + "/quest_button", [this] { on_quest_click(); });
    quest_highlight_ =
        VDA3DButtonSpot::create(path + "/quest_button/spots/active_a3d", fw::common_property_manager_id, nullptr);
    quest_button_->add_spot(quest_highlight_);
    quest_highlight_->set_visible(false);
}

LeftButtonsControl::~LeftButtonsControl() = default;

fw::VotingResult LeftButtonsControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) != nullptr;
}

fw::HandlingResult LeftButtonsControl::process_event(const fw::events::Event& event) {
    const auto* move = dynamic_cast<const fw::PositionEvent*>(&event);
    if (!move) return false;
    const math::Point2<int> p = move->get_position();
    if (!quest_button_->inside(p) && !menu_button_->inside(p)) return false;
    set_cursor(select_cursor);
    return true;
}

void LeftButtonsControl::set_cursor(int kind) {
    if (auto* app = dynamic_cast<App*>(fw::studio_app())) app->cursor_ctrl().set_cursor(kind);
}

void LeftButtonsControl::on_update(float) {
    ProfileBlock scope("LeftButtonsControl::on_update");
    // Only the quest button's click puts the glow out again.
    if (game_ && game_->quests_info().has_new_quest()) quest_highlight_->set_visible(true);
}

void LeftButtonsControl::on_menu_click() {
    if (host_.request_menu)
        host_.request_menu();
    else if (game_)
        open_menu_screen(*game_);
}

void LeftButtonsControl::on_quest_click() {
    quest_highlight_->set_visible(false);
    if (game_) game_->quests_info().set_has_new_quest(false);
    if (host_.show_quest_screen)
        host_.show_quest_screen();
    else if (game_)
        open_quest_screen(*game_);
}

// ---------------------------------------------------------------- RightButtonsControl

RightButtonsControl::RightButtonsControl(fw::Control& panel, const std::string& panel_path, Game* game,
                                         CornerHost host)
    : fw::Control(panel, panel_path + "/right_buttons_control", fw::lang_property_manager_id),
      game_(game),
      host_(std::move(host)) {
    const std::string& path = get_path();
    corner_ = make_corner(*this, corner_picture_, true);
    const auto highlight = [](VDUniversalSpotButton& button, const std::string& spot_path) {
        auto spot = VDA3DButtonSpot::create(spot_path, fw::common_property_manager_id, nullptr);
        button.add_spot(spot);
        return spot;
    };
    buy_water_button_ = make_button(*this, path + "/buy_water_button", [this] { on_buy_water_click(); });
    buy_water_highlight_ = highlight(*buy_water_button_, path + "/buy_water_button/spots/active_a3d");
    sell_button_ = make_button(*this, path + "/sell_products_button", [this] { on_sell_click(); });
    sell_highlight_ = highlight(*sell_button_, path + "/sell_products_button/spots/active_a3d");
    // The day buttons lie above the shop buttons.
    fire_button_ = make_button(*this, path + "/fire_button", [this] { on_fire_click(); });
    fire_progress_ = make_progress(path + "/fire_button/spots/progress");
    fire_button_->fw_game::gui::ButtonWithSpots::add_spot(fire_progress_, 0);
    gather_button_ = make_button(*this, path + "/geather_button", [this] { on_gather_click(); });
    gather_progress_ = make_progress(path + "/geather_button/spots/progress");
    gather_button_->fw_game::gui::ButtonWithSpots::add_spot(gather_progress_, 0);
}

RightButtonsControl::~RightButtonsControl() = default;

bool RightButtonsControl::fire_enabled() const {
    const User* user = game_ ? game_->user() : nullptr;
    return user && user->tamsel_fire();
}

bool RightButtonsControl::gather_magic_enabled() const {
    const User* user = game_ ? game_->user() : nullptr;
    return user && user->gather_magic();
}

void RightButtonsControl::on_update(float seconds) {
    ProfileBlock scope("RightButtonsControl::on_update");
    if (!game_) return;
    update_highlights();
    const int mode = host_.mode ? host_.mode() : 0;
    if (mode == 2) {
        const bool fire = fire_enabled() && game_->helper();
        const bool gather = gather_magic_enabled();
        if (fire || gather) {
            wants_visible_ = true;
            buy_water_button_->hide();
            sell_button_->hide();
            fire_button_->set_visible(true);
            gather_button_->set_visible(true);
            fire_button_->set_enabled(fire);
            gather_button_->set_enabled(gather);
        } else {
            wants_visible_ = false;
        }
    } else if (mode == 1) {
        wants_visible_ = !(game_->have_mark("cant_buy_water") && game_->have_mark("cant_sell_items"));
        buy_water_button_->set_visible(true);
        sell_button_->set_visible(true);
        fire_button_->hide();
        gather_button_->hide();
    }
    update_buttons();
    charge(*fire_button_, *fire_progress_, seconds, true);
    charge(*gather_button_, *gather_progress_, seconds, false);
}

void RightButtonsControl::update_highlights() {
    set_shown(*buy_water_highlight_, game_->low_water());
    set_shown(*sell_highlight_, game_->storage_full() || game_->low_storage());
}

void RightButtonsControl::update_buttons() {
    if (buy_water_button_->is_visible())
        buy_water_button_->set_enabled(!Water().is_full(game_) && !game_->have_mark("cant_buy_water"));
    if (!sell_button_->is_visible()) return;
    if (game_->have_mark("cant_sell_items")) {
        sell_button_->set_enabled(false);
        return;
    }
    Farm* farm = game_->current_farm();
    if (farm && farm->has_bouquet_items()) {
        sell_button_->set_enabled(true);
        return;
    }
    int held = 0;
    if (farm) held = kind_count(farm->inventory_manager(), "product") + kind_count(farm->inventory_manager(), "bug_item");
    sell_button_->set_enabled(held > 0);
}

// The charge grows only while its button can be used; its full time is read only then,
// for a hidden button costs every frame nothing.
void RightButtonsControl::charge(VDUniversalSpotButton& button, VDProgressA3DButtonSpot& progress, float dt,
                                 bool fire) {
    if (!button.is_enabled() || !button.is_visible()) return;
    const float total = fire ? game_->time_to_tamsel_fire() : game_->time_to_gather_magic();
    const float charged = fire ? game_->tamsel_fire_timer() : game_->gather_magic_timer();
    if (charged < total) {
        if (fire)
            game_->add_tamsel_fire_timer(dt);
        else
            game_->add_gather_magic_timer(dt);
        const float now = fire ? game_->tamsel_fire_timer() : game_->gather_magic_timer();
        progress.set_progress(total > 0.0f ? now / total : 1.0f);
    } else {
        progress.set_progress(1.0f);
    }
}

void RightButtonsControl::on_buy_water_click() {
    if (!game_) return;
    buy_water_screen_ = make_buy_water_screen(*game_);
    push_shop_screen_over(*game_, buy_water_screen_);
}

void RightButtonsControl::on_sell_click() {
    if (!game_) return;
    if (auto town = game_->current_town()) town->set_bouquets_requested(true);
}

void RightButtonsControl::on_fire_click() {
    if (!game_ || !fire_progress_->is_finished()) return;
    Helper* helper = game_->helper();
    if (!helper || helper->is_hungry()) return;
    helper->fire_attack();
    Farm* farm = game_->current_farm();
    if (farm) {
        const PointF at = helper->position();
        farm->controllers().add(std::make_shared<HelperFireController>(math::Vector2<float>(at.x, at.y)));
        // A dying bug may hatch new ones into the farm's list: walk the bugs of the press.
        const std::vector<std::shared_ptr<Bug>> bugs(farm->bugs().begin(), farm->bugs().end());
        for (const auto& bug : bugs)
            if (bug) bug->hit(bug->life(), 1.0f, true);
    }
    fire_progress_->set_progress(0.0f);
    game_->reset_tamsel_fire_timer();
}

void RightButtonsControl::on_gather_click() {
    if (!game_ || !gather_progress_->is_finished()) return;
    bool gathered = gather_plants();
    const int level = game_->bonuses().gather_magic_level;
    if (level >= 2 && gather_prizes()) gathered = true;
    if (level >= 3 && gather_field_items()) gathered = true;
    if (!gathered) return;
    gather_progress_->set_progress(0.0f);
    game_->reset_gather_magic_timer();
}

bool RightButtonsControl::gather_plants() {
    Farm* farm = game_->current_farm();
    if (!farm) return false;
    bool gathered = false;
    for (const auto& ridge : farm->ridges()) {
        const auto& plant = ridge ? ridge->vegetation() : nullptr;
        ProductOnVegetation* products = plant ? plant->products() : nullptr;
        if (products && products->gather_all()) gathered = true;
    }
    return gathered;
}

// Paying a prize out may change the field: the pass walks the prizes of the press and
// takes each off by its id.
bool RightButtonsControl::gather_prizes() {
    Farm* farm = game_->current_farm();
    if (!farm) return false;
    bool gathered = false;
    const std::vector<std::pair<std::int32_t, std::shared_ptr<DroppedItem>>> prizes(farm->prizes().begin(),
                                                                                    farm->prizes().end());
    for (const auto& [id, prize] : prizes) {
        if (!prize || !farm->has_prize(id)) continue;
        bool take = true;
        if (!contains_water(prize->name()))
            farm->controllers().add(std::make_shared<GatherBugItemEffectController>(prize->position(), prize, farm));
        else if (farm->water_storage().is_full())
            take = farm->give_water_to_plants(prize->value());
        if (take) {
            farm->gather_prize(id);
            gathered = true;
        } else {
            game_->feedback().on_no_room_water(prize->position(), *game_);
        }
    }
    return gathered;
}

bool RightButtonsControl::gather_field_items() {
    Farm* farm = game_->current_farm();
    if (!farm) return false;
    bool gathered = false;
    const std::vector<std::pair<std::int32_t, std::shared_ptr<FieldItem>>> items(farm->dropped_items().begin(),
                                                                                 farm->dropped_items().end());
    const auto take_off = [farm](std::int32_t id) {
        farm->way_map().release_area(id);
        farm->dropped_items().erase(id);
    };
    for (const auto& [id, item] : items) {
        if (!item || !farm->has_dropped_item(id)) continue;
        const std::string kind = item->kind();
        if (kind == "quest_item") {
            game_->feedback().on_gather_quest_item(*item, *game_);
            game_->add_item(item);
            take_off(id);
            gathered = true;
        } else if (kind == "bug_item") {
            // A full storage ends the pass: what lies after stays on the field.
            if (farm->product_storage().is_full()) break;
            auto taken = std::make_shared<DroppedBugItem>(item->name(), farm->location());
            farm->controllers().add(std::make_shared<GatherDroppedBugItemEffectController>(item->position(), taken, farm));
            game_->add_item(taken);
            game_->feedback().on_gather_dropped_bug_item(*item, *game_);
            farm->product_storage().update_progress();
            take_off(id);
            gathered = true;
        }
    }
    return gathered;
}

}  // namespace kolta::verdane
