#include "verdane/screens/between_days/bouquets_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/screens/screen_system.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/bouquet_items.h"
#include "verdane/bouquets/timed_bouquet.h"
#include "verdane/bouquets/trophy_award.h"
#include "verdane/farm/farm.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/game_bonuses.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/controllers.h"
#include "verdane/hud/effect_controllers.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/hud/game_quest_panel.h"
#include "verdane/hud/stat_panels.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/scripting/script_host.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/auto_bouquet_level_control.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/widgets/info_free_bouquets_control.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/bouquets_screen";
constexpr float kInfoFadeTime = 1.0f;

bool has_common_properties() { return fw::property_manager(fw::common_property_manager_id) != nullptr; }

// The count of one kind of the farm's inventory; 0 when the kind is missing.
int kind_count(Farm& farm, const std::string& kind) {
    Inventory* inventory = farm.inventory_manager().items(kind);
    return inventory ? inventory->items_count() : 0;
}

// A remembered cell that no longer exists (the storage has fewer cells now) counts as
// none.
int remembered_cell(int cell, int cells) { return cell >= 1 && cell <= cells ? cell : -1; }

template <class Item, class Wrapper>
std::shared_ptr<BouquetItem> wrap(const std::shared_ptr<Item>& item, int cell) {
    auto wrapped = std::make_shared<Wrapper>(item);
    // A fresh item finds a free point in its cell; a remembered one keeps its point.
    wrapped->set_storage_index_only(cell);
    return wrapped;
}

}  // namespace

ControllerManagerControl::ControllerManagerControl() : manager_(std::make_unique<ControllerManager>()) {}

ControllerManagerControl::~ControllerManagerControl() = default;

void ControllerManagerControl::on_update(float dt) { manager_->update(dt); }

void ControllerManagerControl::on_draw(Fw::Graphics* g) {
    if (g) manager_->draw(*g);
}

BouquetsScreen::BouquetsScreen(std::shared_ptr<ScreenHost> host, Farm& farm)
    : VDBasicScreen(host->screen_system(), kLayout, kBouquetsScreenName),
      BouquetsBoard(farm.game(), &VDBasicScreen::control()),
      host_(std::move(host)),
      farm_(farm),
      game_(farm.game()) {
    fw::ScreenControl& root = VDBasicScreen::control();
    // The window's size first: the drag control covers the root as it is made, and a
    // smaller one would drop every carried item at the first move off it.
    root.set_dimensions({host_->width(), host_->height()});
    auto resources = host_->resources();
    effects_ = std::make_unique<ControllerManagerControl>();
    corner_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/coner_image", fw::lang_property_manager_id);
    exit_button_ = std::make_unique<VDStringButton>(&root, kLayout + "/exit", fw::common_property_manager_id,
                                                    std::string("root/button/back/@label"), false, -1, false,
                                                    resources);
    info_control_ = std::make_unique<BouquetItemInfoControl>(root, *this);
    if (User* user = game_ ? game_->user() : nullptr)
        if (const auto& record = user->auto_bouquet_level(farm_.location()))
            auto_bouquet_level_ = std::make_unique<AutoBouquetLevelControl>(*record, *this);
    drag_control_ = std::make_unique<DragBouquetItemControl>(*this);
    sell_one_control_ = std::make_unique<SellOneBouquetItemControl>(*this);
    sell_all_control_ = std::make_unique<SellAllBouquetItemControl>(*this);
    BouquetsBoard::drag = drag_control_.get();
    BouquetsBoard::sell_one = sell_one_control_.get();
    BouquetsBoard::sell_all = sell_all_control_.get();
    if (has_common_properties()) {
        fw::FwPropertyHolder timed(kLayout + "/" + farm_.location() + "/timed_bouquet",
                                   fw::common_property_manager_id);
        timed_.min_size = timed.int_value("min_size", timed_.min_size);
        timed_.max_size = timed.int_value("max_size", timed_.max_size);
        timed_.min_products_in_busket = timed.int_value("min_products_in_busket", timed_.min_products_in_busket);
        timed_.min_time_for_one = timed.float_value("min_time_for_one", timed_.min_time_for_one);
        timed_.max_time_for_one = timed.float_value("max_time_for_one", timed_.max_time_for_one);
        timed_.probability = timed.float_value("probability", timed_.probability);
    }
    if (game_) money_holder_ = std::make_unique<MoneyHolderControl>(root, game_, "bouquet_screen");
    quest_button_ = std::make_unique<VDUniversalSpotButton>(root, kLayout + "/quest_button",
                                                            fw::common_property_manager_id, false, resources);
    quest_button_->set_use_rect_for_input(true);
    quest_button_->use_hand_cursor();
    product_count_ = std::make_unique<ChangeCapacityCountControl>(kLayout + "/product_count", resources);
    product_count_->set_mode(ChangeCapacityCountControl::button_and_text);
    product_count_->disable_buttons();
    if (farm_.no_price_bouquets_mode())
        free_bouquets_info_ = std::make_unique<InfoFreeBouquetsControl>(InfoFreeBouquetsControl::kPath, resources);

    effects_->set_dimensions({host_->width(), host_->height()});
    quest_button_->set_on_click([this] { open_quest_screen(); });

    farm_.refill_bouquets();
    exit_button_->set_on_click([this] { close(true); });
    fill_item_cells();

    // One timed bouquet a day at most, on the first visit of the day.
    if (farm_.inventory_manager().items("product") && !farm_.timed_bouquet_checked()) {
        if (game_ && game_->have_mark("timed_bouquet_enabled") && !farm_.no_price_bouquets_mode() &&
            kind_count(farm_, "product") > timed_.min_products_in_busket)
            try_timed_bouquet();
        farm_.set_timed_bouquet_checked(true);
    }

    add_bouquet_controls();
    make_tent();
    root.add_child(*drag_control_);
    root.add_child(*exit_button_);
    root.add_child(*effects_);
    root.add_child(*product_count_);

    set_bouquets_screen_global(this);
    published_ = true;
    if (resources)
        if (auto picture = resources->image("data/a3dinterface/coner_one_button")) corner_image_->set_image(picture);
    if (auto animation = resources ? resources->animation(kBouquetsBackground) : nullptr) {
        background_render_ = std::make_shared<fw::a3d::AnimationRender>();
        background_render_->set_animation(std::move(animation));
    }
    quest_panel_holder_ = std::make_unique<fw::Control>(root, kLayout + "/quest_panel_control_holder",
                                                        fw::lang_property_manager_id);
    quest_panel_holder_->set_editable(true);
    if (game_) {
        quest_panel_ = std::make_unique<GameQuestPanelControl>(
            game_, kLayout + "/quest_panel_control_holder/quest_panel_control");
        quest_panel_holder_->add_child(*quest_panel_);
    }
    info_control_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(info_control_.get(), kInfoFadeTime));
    update_count();
}

void BouquetsScreen::make_tent() {
    if (!game_ || game_->have_mark(kTentShownMark)) return;
    fw::ScreenControl& root = VDBasicScreen::control();
    // The wider tent of the perk for more bouquets plays once, the first time it is met.
    const bool wider = game_->bonuses().extra_bouquets >= 1;
    tent_ = std::make_unique<AnimationRenderControl>(root, kLayout + "/tent", wider ? kTentWider : kTent, true,
                                                     fw::lang_property_manager_id, host_->resources());
    tent_holder_ = std::make_unique<fw::ControlPropertyHolder>(*tent_, kLayout + "/tent",
                                                               fw::lang_property_manager_id);
    if (wider) game_->set_mark(kTentShownMark);
}

BouquetsScreen::~BouquetsScreen() {
    flying_texts_.give_back(VDBasicScreen::control());
    // The timed bouquet lives only as long as the screen.
    if (timed_bouquet_) {
        timed_bouquet_->detach();
        farm_.remove_bouquet(timed_bouquet_->control_name());
        timed_bouquet_.reset();
    }
    for (const auto& bouquet : farm_.bouquets())
        if (bouquet) bouquet->detach();
    if (published_) clear_bouquets_screen_global();
    quest_panel_.reset();
    tent_holder_.reset();
    tent_.reset();
    // The board's controls go before the board's cells.
    sell_all_control_.reset();
    sell_one_control_.reset();
    drag_control_.reset();
    auto_bouquet_level_.reset();
    info_control_.reset();
}

void BouquetsScreen::add_bouquet_controls() {
    fw::ScreenControl& root = VDBasicScreen::control();
    auto& list = farm_.bouquets();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it) root.add_child(**it);
    if (free_bouquets_info_) root.add_child(*free_bouquets_info_);
}

void BouquetsScreen::restack() {
    add_bouquet_controls();
    fw::ScreenControl& root = VDBasicScreen::control();
    if (tent_) root.add_child(*tent_);
    root.add_child(*exit_button_);
    // The sale's money and experience fly over the shop.
    flying_texts_.show_over(game_, root);
    root.add_child(*drag_control_);
    // The sell effects draw over everything.
    root.add_child(*effects_);
}

void BouquetsScreen::on_focus() {
    VDBasicScreen::on_focus();
    if (User* user = game_ ? game_->user() : nullptr) {
        user->add_mark("can_buy_water");
        user->add_mark("sell_prod");
    }
    restack();
}

void BouquetsScreen::on_unfocus() {
    VDBasicScreen::on_unfocus();
    // The screen pushed over this one does not show the orders.
    for (const auto& bouquet : farm_.bouquets())
        if (bouquet) bouquet->detach();
}

void BouquetsScreen::update_count() {
    const int count = kind_count(farm_, "bug_item") + kind_count(farm_, "product");
    TextParams params;
    params.set(L"%max%", delimiter_int(farm_.product_capacity()));
    params.set(L"%count%", delimiter_int(count));
    std::wstring text = shop_text("root/product_storage/@value", params);
    if (text == count_text_) return;
    count_text_ = std::move(text);
    product_count_->set_value_text(count_text_);
}

void BouquetsScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (background_render_) background_render_->update(fw::app_frame_seconds());
    const bool tutorial_dialog = host_->tutorial().dialog_running();
    quest_button_->set_enabled(!tutorial_dialog);
    exit_button_->set_enabled(!tutorial_dialog);
    update_count();

    if (timed_bouquet_ && timed_bouquet_->is_finished()) {
        // An expired incomplete timed bouquet simply disappears.
        const auto finished = timed_bouquet_;
        if (finished->can_be_salled()) sell_with_effect(*finished, false);
        finished->detach();
        farm_.remove_bouquet(finished->control_name());
        timed_bouquet_.reset();
    }
    // A sale with refill replaces the order at its point: walk by index.
    for (std::size_t i = 0; i < farm_.bouquets().size(); ++i) {
        const auto bouquet = farm_.bouquets()[i];
        if (!bouquet || !bouquet->can_be_salled()) continue;
        bouquet->update_price();
        bouquet->detach();
        sell_with_effect(*bouquet, true);
    }

    restack();
    const BouquetItem* dragged = drag_control_->drag_item().get();
    for (auto& [number, cell] : item_cells_) cell->raise_selected(dragged);
    if (game_) show_ready_trophy(*this, *game_);
    update_quest_panel();
}

void BouquetsScreen::update_quest_panel() {
    if (!quest_panel_) return;
    quest_panel_holder_->add_child(*quest_panel_);
    // The item information makes room while a quest notice shows or comes.
    const auto state = quest_panel_->state();
    const bool notice = state == GameQuestPanelControl::shown || state == GameQuestPanelControl::fading_in;
    if (info_control_->is_visible() && notice) info_control_->set_visible(false);
    if (!info_control_->is_visible() && !notice) info_control_->set_visible(true);
    const auto panel = quest_panel_->frame_dimensions();
    const auto holder = quest_panel_holder_->get_dimensions();
    quest_panel_->set_dimensions(panel);
    quest_panel_->set_position({(holder.width - panel.width) / 2, (holder.height - panel.height) / 2});
}

void BouquetsScreen::draw(Fw::Graphics* g) {
    if (!g) return;
    if (background_render_) background_render_->render(*g);
    const BouquetItem* dragged = drag_control_->drag_item().get();
    for (auto& [number, cell] : item_cells_) cell->draw(*g, dragged);
}

void BouquetsScreen::sell_with_effect(Bouquet& bouquet, bool refill) {
    const SizeI size = bouquet.get_dimensions();
    if (size.width > 0 && size.height > 0) {
        auto snapshot = std::make_shared<Fw::MemoryImage>();
        snapshot->Create(size.width, size.height);
        snapshot->ClearBits();
        {
            Fw::Graphics g(snapshot.get());
            bouquet.draw_at(g, 0, 0);
        }
        snapshot->OnBitsChanged();
        effects_->controllers().add(
            std::make_shared<BouquetEffectController>(std::move(snapshot), bouquet.get_absolute_position()));
    }
    farm_.sell_bouquet(bouquet, refill);
}

void BouquetsScreen::fill_item_cells() {
    item_cells_.clear();
    ProductStorageObj& storage = farm_.product_storage();
    storage.ensure_levels();
    for (int n = 1; n <= storage.level(); ++n) {
        const auto data = storage.level_data(n);
        const int base = data ? data->max_capacity : 0;
        const float bonus = game_ ? game_->bonuses().product_capacity : 0.0f;
        const int capacity = base + static_cast<int>(std::floor(static_cast<float>(base) * bonus + 0.5f));
        item_cells_[n] = std::make_shared<BouquetItems>(game_, capacity, n);
    }
    // No cells: nothing to place the items in.
    const int cells = static_cast<int>(item_cells_.size());
    if (cells == 0) return;
    const auto random_cell = [cells] { return random_int_between(1, cells); };

    std::vector<std::shared_ptr<Product>> loose_products;
    std::map<std::string, int> cell_of_name;
    if (Inventory* products = farm_.inventory_manager().items("product")) {
        for (const auto& [name, list] : products->items())
            for (const auto& entry : list) {
                auto product = std::dynamic_pointer_cast<Product>(entry);
                if (!product) continue;
                const int cell = remembered_cell(product->bouquet_slot(), cells);
                if (cell == -1) {
                    loose_products.push_back(std::move(product));
                    continue;
                }
                item_cells_[cell]->add_item(wrap<Product, ProductBouquetItem>(product, cell));
                cell_of_name[name] = std::max(cell_of_name[name], cell);
            }
        for (const auto& product : loose_products) {
            const auto noted = cell_of_name.find(product->name());
            const int cell = noted != cell_of_name.end() ? noted->second : random_cell();
            item_cells_[cell]->add_item(wrap<Product, ProductBouquetItem>(product, -1));
        }
    }

    if (Inventory* bugs = farm_.inventory_manager().items("bug_item")) {
        std::vector<std::shared_ptr<DroppedBugItem>> loose_bugs;
        int bug_cell = -1;
        for (const auto& [name, list] : bugs->items())
            for (const auto& entry : list) {
                auto bug = std::dynamic_pointer_cast<DroppedBugItem>(entry);
                if (!bug) continue;
                const int cell = remembered_cell(bug->bouquet_slot(), cells);
                if (cell == -1) {
                    loose_bugs.push_back(std::move(bug));
                    continue;
                }
                item_cells_[cell]->add_item(wrap<DroppedBugItem, DroppedBugBouquetItem>(bug, cell));
                bug_cell = std::max(bug_cell, cell);
            }
        for (const auto& bug : loose_bugs) {
            const int cell = bug_cell != -1 ? bug_cell : random_cell();
            item_cells_[cell]->add_item(wrap<DroppedBugItem, DroppedBugBouquetItem>(bug, -1));
        }
    }
}

void BouquetsScreen::try_timed_bouquet() {
    if (random_between(0.0f, 1.0f) > timed_.probability) return;
    const int size = random_int_between(timed_.min_size, timed_.max_size);
    const float time_for_one = random_between(timed_.min_time_for_one, timed_.max_time_for_one);
    auto bouquet = std::make_shared<TimedBouquet>("timed_bouquet", static_cast<float>(size) * time_for_one, &farm_);

    std::vector<std::shared_ptr<BouquetItem>> pool;
    if (Inventory* products = farm_.inventory_manager().items("product"))
        for (const auto& [name, list] : products->items())
            for (const auto& entry : list)
                if (auto product = std::dynamic_pointer_cast<Product>(entry))
                    pool.push_back(std::make_shared<ProductBouquetItem>(product));
    // The pool may run dry before the bouquet reaches its size: it stays smaller.
    while (bouquet->places_count() < size && !pool.empty()) {
        const int at = random_int_between(0, static_cast<int>(pool.size()) - 1);
        bouquet->add_place(pool[static_cast<std::size_t>(at)]);
        pool.erase(pool.begin() + at);
    }
    // Nothing to ask for: no timed bouquet.
    if (bouquet->places_count() == 0) return;
    bouquet->init_places();
    bouquet->set_on_top([this] { return BouquetsBoard::on_top(); });
    timed_bouquet_ = bouquet;
    farm_.add_bouquet(bouquet);
}

void BouquetsScreen::open_quest_screen() {
    if (!game_) return;
    quest_screen_ = std::make_shared<QuestScreen>(host_, *game_);
    if (auto* system = host_->screen_system()) system->push_over(quest_screen_);
}

std::vector<Bouquet*> BouquetsScreen::bouquets() const {
    std::vector<Bouquet*> list;
    for (const auto& bouquet : farm_.bouquets())
        if (bouquet) list.push_back(bouquet.get());
    return list;
}

std::map<int, BouquetItems*> BouquetsScreen::cells() const {
    std::map<int, BouquetItems*> list;
    for (const auto& [number, cell] : item_cells_) list[number] = cell.get();
    return list;
}

bool BouquetsScreen::has_sellable() const {
    if (farm_.has_bouquet_items()) return true;
    return kind_count(farm_, "product") + kind_count(farm_, "bug_item") > 0;
}

int BouquetsScreen::items_count() const {
    int count = 0;
    for (const auto& [number, cell] : item_cells_) count += static_cast<int>(cell->items().size());
    return count;
}

const BouquetItem* BouquetsScreen::bi_by_index(int index) const {
    if (index < 0) return nullptr;
    for (const auto& [number, cell] : item_cells_) {
        const auto& items = cell->items();
        if (index < static_cast<int>(items.size())) return items[static_cast<std::size_t>(index)].get();
        index -= static_cast<int>(items.size());
    }
    return nullptr;
}

BouquetItemsScript* BouquetsScreen::bouquets_items_by_index(int index) {
    const auto found = item_cells_.find(index);
    return found == item_cells_.end() ? nullptr : found->second.get();
}

Bouquet* BouquetsScreen::timed_bouquet() { return timed_bouquet_.get(); }

void BouquetsScreen::set_normal_drag_state() { drag_control_->set_drag_state(0); }

void register_bouquets_screen() {
    TownScreenOpeners openers = town_screen_openers();
    openers.bouquets = [](std::shared_ptr<ScreenHost> host) -> std::shared_ptr<screens::Screen> {
        Game* game = host->game();
        Farm* farm = game ? game->current_farm() : nullptr;
        if (!farm) return nullptr;
        return std::make_shared<BouquetsScreen>(std::move(host), *farm);
    };
    set_town_screen_openers(std::move(openers));
}

}  // namespace kolta::verdane
