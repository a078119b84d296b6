#include "verdane/widgets/bouquet_controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/bouquet_items.h"
#include "verdane/bouquets/town.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/game_bonuses.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/profiles/user.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/scripting/script_host.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"

namespace kolta::verdane {

namespace {

int round_half_up(double value) {
    const double v = value + 0.5;
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The integer part of the distance between two points.
int whole_distance(const PointI& a, const PointI& b) {
    const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

bool has_database(const char* id) { return fw::property_manager(id) != nullptr; }

constexpr int kFar = 999999;

// The layout path, or none without the language layout (tools, benchmarks).
std::string bound(const std::string& path) {
    return has_database(fw::lang_property_manager_id) ? path : std::string();
}

}  // namespace

int bouquet_item_sell_price(Game& game, const BouquetItem& item) {
    const InventoryItem* inventory = item.inventory_item();
    const int base = inventory ? inventory->base_sell_price() : item.price();
    const double difficulty = has_current_difficult() ? current_difficult().sell_price() : 1.0;
    const int p = round_half_up(double(game.skill("sell_goods")) * double(base) * difficulty);
    return p + round_half_up(double(p) * double(game.bonuses().trade));
}

// ------------------------------------------------------------------ board

BouquetsBoard::BouquetsBoard(Game* game, fw::Control* root, std::string skin_path)
    : game_(game), root_(root), skin_path_(std::move(skin_path)) {}

BouquetsBoard::~BouquetsBoard() = default;

void BouquetsBoard::set_info_text(std::string title_path, std::string text_path, Placeholders placeholders) {
    info_title_ = std::move(title_path);
    info_text_ = std::move(text_path);
    info_placeholders_ = std::move(placeholders);
}

void BouquetsBoard::clear_info_text() { set_info_text({}, {}, {}); }

bool BouquetsBoard::has_sellable() const {
    for (Bouquet* bouquet : bouquets())
        if (bouquet && bouquet->has_items()) return true;
    for (const auto& [index, cell] : cells())
        if (cell && !cell->items().empty()) return true;
    return false;
}

bool BouquetsBoard::on_top() const { return !root_ || root_->is_screen_on_top(); }

int BouquetsBoard::auto_bouquet_level() const {
    if (!game_) return 0;
    User* user = game_->user();
    if (!user) return 0;
    const auto& level = user->auto_bouquet_level(game_->current_location());
    return level ? level->level() : 0;
}

// ------------------------------------------------------------------ drag control

DragBouquetItemControl::InputHandler::InputHandler(DragBouquetItemControl& owner) : owner_(owner) {}

fw::VotingResult DragBouquetItemControl::InputHandler::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::SelectPressEvent*>(&event) || dynamic_cast<const fw::SelectReleaseEvent*>(&event) ||
           dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::KeyPressEvent*>(&event);
}

fw::HandlingResult DragBouquetItemControl::InputHandler::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) {
        if (key->key() == 82 && owner_.cheats_enabled()) owner_.reload_scripts_and_quests();
        return false;
    }
    const auto* cursor = dynamic_cast<const fw::CursorEvent*>(&event);
    if (!cursor) return false;
    const PointI at = cursor->get_position();
    const PointI origin = get_absolute_position();
    const PointI p{at.x - origin.x, at.y - origin.y};
    if (dynamic_cast<const fw::PositionEvent*>(&event)) {
        // A cursor that leaves the screen leaves nothing on it.
        if (inside(at))
            owner_.on_move(p);
        else
            owner_.on_release(at);
        return false;
    }
    if (dynamic_cast<const fw::SelectPressEvent*>(&event)) return owner_.on_press(p);
    if (dynamic_cast<const fw::SelectReleaseEvent*>(&event)) owner_.on_release(p);
    return false;
}

bool DragBouquetItemControl::cheats_enabled() const { return fw::settings::config_keys().debug_cheats_enabled.get(); }

void DragBouquetItemControl::reload_scripts_and_quests() {
    reload_scripts();
    if (Game* game = board_.game())
        if (auto town = game->current_town())
            if (auto* quests = town->quest_manager()) quests->update();
}

DragBouquetItemControl::DragBouquetItemControl(BouquetsBoard& board)
    : fw::Control(bound(board.skin_path() + "/drag_bouquet_item_control"), fw::lang_property_manager_id),
      board_(board) {
    if (board.root()) {
        board.root()->add_child(*this);
        set_dimensions(board.root()->get_dimensions());
    }
    input_handler_ = std::make_unique<InputHandler>(*this);
    add_child(*input_handler_);
    input_handler_->set_position({0, 0});
    input_handler_->set_dimensions(get_dimensions());
    if (has_database(fw::common_property_manager_id)) {
        properties_ = std::make_shared<fw::FwPropertyHolder>(board.skin_path() + "/drag_bouquet_item_control",
                                                             fw::common_property_manager_id);
        time_to_fly_ = properties_->float_value("time_to_fly", 0.25f, properties::make_value_updater(&time_to_fly_));
        click_time_ = properties_->float_value("click_time", 0.25f, properties::make_value_updater(&click_time_));
    }
    click_timer_ = click_time_ + 1.0f;
    board_.drag = this;
}

DragBouquetItemControl::~DragBouquetItemControl() {
    properties_.reset();
    if (board_.drag == this) board_.drag = nullptr;
    if (input_handler_) input_handler_->detach();
}

Bouquet* DragBouquetItemControl::bouquet_at(int index) const {
    const auto list = board_.bouquets();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

PointI DragBouquetItemControl::slot_position(const Bouquet& bouquet, int j) const {
    const PointI at = bouquet.get_absolute_position();
    const PointI offset = bouquet.place_position(j);
    return {at.x + offset.x, at.y + offset.y};
}

bool DragBouquetItemControl::bouquet_allowed(int index) const {
    return need_bouquet_index_ == -1 || need_bouquet_index_ == index;
}

bool DragBouquetItemControl::place_allowed(int j) const {
    return bouquet_place_index_ == -1 || bouquet_place_index_ == j;
}

DragBouquetItemControl::Candidate DragBouquetItemControl::nearest_stored(
    const PointI& p, const std::function<bool(const BouquetItem&)>& filter) const {
    const auto cells = board_.cells();
    const auto taken = [&](const BouquetItem& item) { return !filter || filter(item); };
    // What the player sees under the pointer, where items of a full pile overlap: the cells
    // are drawn in order and each its items in order, so the last drawn is on top.
    for (auto c = cells.rbegin(); c != cells.rend(); ++c) {
        if (!c->second) continue;
        const auto& items = c->second->items();
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (*it && taken(**it) && (*it)->inside(p)) return {c->second, *it};
    }
    // Beside every picture: the nearest within its radius, whichever cell holds it.
    Candidate found;
    int best = kFar;
    for (const auto& [index, cell] : cells) {
        if (!cell) continue;
        for (const auto& item : cell->items()) {
            if (!item || !taken(*item)) continue;
            const PointI pick{item->position().x - item->offset().x, item->position().y - item->offset().y};
            const int d = whole_distance(p, pick);
            if (d > item->radius() || d >= best) continue;
            best = d;
            found = {cell, item};
        }
    }
    return found;
}

void DragBouquetItemControl::highlight_needed(const PointI& p) {
    const auto list = board_.bouquets();
    for (Bouquet* bouquet : list) {
        if (!bouquet || bouquet->is_full()) continue;
        int best = kFar;
        int chosen = -1;
        for (int j = 0; j < bouquet->n_places(); ++j) {
            if (!bouquet->is_slot_free(j)) continue;
            const int d = whole_distance(p, slot_position(*bouquet, j));
            if (d < bouquet->request(j).radius() && d <= best) {
                best = d;
                chosen = j;
            }
        }
        board_.set_needed_item(nullptr);
        if (chosen >= 0) {
            board_.set_needed_item(bouquet->request_ptr(chosen));
            return;
        }
    }
}

void DragBouquetItemControl::update_hovered(const PointI& p) {
    board_.set_hovered_item(nullptr);
    if (Candidate found = nearest_stored(p, nullptr); found.item) {
        board_.set_hovered_item(found.item);
        return;
    }
    for (Bouquet* bouquet : board_.bouquets()) {
        if (!bouquet || bouquet->is_full()) continue;
        int best = kFar;
        int chosen = -1;
        for (int j = 0; j < bouquet->n_places(); ++j) {
            if (bouquet->is_reserved(j)) continue;
            const int d = whole_distance(p, slot_position(*bouquet, j));
            if (d < bouquet->request(j).radius() && d <= best) {
                best = d;
                chosen = j;
            }
        }
        if (chosen >= 0) {
            auto placed = bouquet->placed_item(chosen);
            board_.set_hovered_item(placed ? placed : bouquet->request_ptr(chosen));
            return;
        }
    }
}

void DragBouquetItemControl::on_move(const PointI& p) {
    // A hand that carried the press away has dragged, wherever it lets go.
    if (took_on_press_ && whole_distance(p, press_point_) > kClickSlack) took_on_press_ = false;
    if (!dragged_ && drag_state_ == 0 && board_.auto_bouquet_level() >= 1) highlight_needed(p);
    update_hovered(p);
    if (dragged_) board_.set_hovered_item(dragged_);
    if (!dragged_) {
        board_.set_cursor(drag_state_ == 1 || drag_state_ == 2 ? "sell" : "normal");
        return;
    }
    const auto list = board_.bouquets();
    bool snapped = false;
    for (int b = 0; b < static_cast<int>(list.size()) && !snapped; ++b) {
        Bouquet* bouquet = list[static_cast<std::size_t>(b)];
        if (!bouquet || bouquet->is_full() || !bouquet_allowed(b)) continue;
        int best = 99999999;
        int chosen = -1;
        for (int j = 0; j < bouquet->n_places(); ++j) {
            if (!place_allowed(j) || !bouquet->is_slot_free(j) || !bouquet->request(j).equal(*dragged_)) continue;
            const int d = whole_distance(p, slot_position(*bouquet, j));
            if (d < bouquet->request(j).radius() && d <= best) {
                best = d;
                chosen = j;
            }
        }
        if (chosen >= 0) {
            dragged_->set_position(slot_position(*bouquet, chosen));
            snapped = true;
        }
    }
    if (!snapped) dragged_->set_position(p);
    if (cursor_kind_ != "normal") {
        board_.set_cursor("normal");
        cursor_kind_ = "normal";
    }
}

void DragBouquetItemControl::sell_with_one(const std::shared_ptr<BouquetItem>& item) {
    if (board_.sell_one)
        board_.sell_one->sell_item(item);
}

bool DragBouquetItemControl::on_press(const PointI& p) {
    if (dragged_) {
        // The press ends the carrying: a release, never a click that would keep the item.
        took_on_press_ = false;
        on_release(p);
        return false;
    }
    if (board_.sell_one && board_.sell_one->inside(p))
        pressed_on_sell_one_ = true;
    else if (board_.sell_all && board_.sell_all->inside(p))
        pressed_on_sell_all_ = true;
    click_timer_ = 0.0f;
    press_point_ = p;
    took_on_press_ = false;
    const auto list = board_.bouquets();
    if (drag_state_ == 1 || drag_state_ == 2) {
        for (int b = 0; b < static_cast<int>(list.size()); ++b) {
            Bouquet* bouquet = list[static_cast<std::size_t>(b)];
            if (!bouquet) continue;
            for (int j = 0; j < bouquet->n_places(); ++j) {
                if (!bouquet->placed_item(j) || bouquet->is_reserved(j)) continue;
                const PointI at = slot_position(*bouquet, j);
                if (whole_distance(p, at) >= bouquet->request(j).radius()) continue;
                origin_position_ = at;
                origin_bouquet_ = b;
                origin_slot_ = j;
                auto item = bouquet->placed_item(j);
                bouquet->release_place(j);
                dragged_ = item;
                sell_with_one(item);
                dragged_.reset();
                return true;
            }
        }
        Candidate found = nearest_stored(p, nullptr);
        if (!found.item) return false;
        dragged_ = found.item;
        origin_position_ = found.item->position();
        origin_bouquet_ = origin_slot_ = -1;
        found.cell->remove_item(found.item);
        if (drag_state_ == 1) {
            sell_with_one(found.item);
        } else if (board_.sell_all) {
            board_.sell_all->sell_item(found.item);
        }
        dragged_.reset();
        return true;
    }
    for (int b = 0; b < static_cast<int>(list.size()) && !dragged_; ++b) {
        Bouquet* bouquet = list[static_cast<std::size_t>(b)];
        if (!bouquet) continue;
        int best = kFar;
        int chosen = -1;
        for (int j = 0; j < bouquet->n_places(); ++j) {
            if (!bouquet->placed_item(j) || bouquet->is_reserved(j)) continue;
            const int d = whole_distance(p, slot_position(*bouquet, j));
            if (d < bouquet->request(j).radius() && d <= best) {
                best = d;
                chosen = j;
            }
        }
        if (chosen < 0) continue;
        origin_position_ = slot_position(*bouquet, chosen);
        origin_bouquet_ = b;
        origin_slot_ = chosen;
        dragged_ = bouquet->placed_item(chosen);
        bouquet->release_place(chosen);
        if (Game* game = board_.game()) dragged_->return_to_game(*game);
        dragged_->set_position(p);
    }
    if (!dragged_) {
        const auto limit = need_bi_.lock();
        Candidate found = nearest_stored(p, [&](const BouquetItem& item) { return !limit || item.equal(*limit); });
        if (found.item) {
            dragged_ = found.item;
            origin_position_ = found.item->position();
            origin_bouquet_ = origin_slot_ = -1;
            found.cell->remove_item(found.item);
        }
    }
    took_on_press_ = dragged_ != nullptr;
    return took_on_press_;
}

void DragBouquetItemControl::on_release(const PointI& p) {
    if (!dragged_) {
        if (board_.sell_one && board_.sell_one->inside(p) && pressed_on_sell_one_)
            board_.sell_one->toggle_mode();
        else if (board_.sell_all && board_.sell_all->inside(p) && pressed_on_sell_all_)
            board_.sell_all->toggle_mode();
    }
    pressed_on_sell_one_ = pressed_on_sell_all_ = false;
    // A press let go where it began, the pointer never carried away, is a click however long
    // the hand held it: a person's click often lasts longer than the quick one, and dropping
    // the item where it lay would look as if the press had taken nothing.
    const bool in_place = took_on_press_ && whole_distance(p, press_point_) <= kClickSlack;
    took_on_press_ = false;
    const bool click = click_timer_ < click_time_ || in_place;
    if (click && dragged_) return;
    if (!dragged_) {
        if (click) {
            const int level = board_.auto_bouquet_level();
            if (level == 2)
                auto_fill_slot(p);
            else if (level >= 3)
                auto_fill_bouquet(p);
        }
        return;
    }
    drop(false);
}

void DragBouquetItemControl::drop(bool arrived) {
    if (!dragged_) return;
    const std::shared_ptr<BouquetItem> item = std::move(dragged_);
    dragged_.reset();
    // The card of the item on the pointer goes with it; the next move shows what lies under
    // the pointer then, counted afresh.
    if (board_.hovered_item() == item) board_.set_hovered_item(nullptr);
    const PointI q = item->position();
    const auto list = board_.bouquets();
    for (int b = 0; b < static_cast<int>(list.size()); ++b) {
        Bouquet* bouquet = list[static_cast<std::size_t>(b)];
        if (!bouquet || bouquet->is_full() || !bouquet_allowed(b)) continue;
        for (int j = 0; j < bouquet->n_places(); ++j) {
            if (!place_allowed(j) || !bouquet->is_slot_free(j) || !bouquet->request(j).equal(*item)) continue;
            if (whole_distance(q, slot_position(*bouquet, j)) >= 5) continue;
            item->set_dragged(false);
            bouquet->put_item(item, j);
            if (Game* game = board_.game()) game->clean_inventories();
            return;
        }
    }
    if (board_.sell_one && board_.sell_one->inside(q)) {
        board_.sell_one->sell_item(item);
        return;
    }
    if (board_.sell_all && board_.sell_all->inside(q)) {
        board_.sell_all->sell_item(item);
        return;
    }
    for (const auto& [index, cell] : board_.cells()) {
        if (!cell || !cell->inside(q)) continue;
        cell->add_item(item);
        item->set_dragged(false);
        return;
    }
    if (arrived) {
        // An item back at its origin that nothing takes (an origin outside every cell, a
        // place filled meanwhile) goes into the first cell instead of flying for ever.
        for (const auto& [index, cell] : board_.cells()) {
            if (!cell) continue;
            item->set_storage_index_only(-1);
            cell->add_item(item);
            item->set_dragged(false);
            return;
        }
        return;
    }
    const bool from_slot = origin_bouquet_ >= 0 && origin_slot_ >= 0;
    Flight flight;
    flight.from = {float(q.x), float(q.y)};
    flight.to = {float(origin_position_.x), float(origin_position_.y)};
    flight.bouquet = origin_bouquet_;
    flight.slot = origin_slot_;
    flight.item = item;
    if (from_slot)
        if (Bouquet* bouquet = bouquet_at(origin_bouquet_)) bouquet->reserve_slot(origin_slot_);
    fly_back_.push_back(std::move(flight));
}

bool DragBouquetItemControl::auto_fill_slot(const PointI& p) {
    const auto list = board_.bouquets();
    Slot target;
    for (int b = 0; b < static_cast<int>(list.size()) && target.bouquet < 0; ++b) {
        Bouquet* bouquet = list[static_cast<std::size_t>(b)];
        if (!bouquet || bouquet->is_full() || !bouquet->auto_fillable()) continue;
        int best = kFar;
        for (int j = 0; j < bouquet->n_places(); ++j) {
            if (!bouquet->is_slot_free(j)) continue;
            const int d = whole_distance(p, slot_position(*bouquet, j));
            if (d < bouquet->request(j).radius() && d <= best) {
                best = d;
                target = {b, j};
            }
        }
    }
    if (target.bouquet < 0) return false;
    Bouquet& bouquet = *list[static_cast<std::size_t>(target.bouquet)];
    const BouquetItem& wanted = bouquet.request(target.slot);
    Candidate found;
    for (const auto& [index, cell] : board_.cells()) {
        if (!cell) continue;
        for (const auto& item : cell->items())
            if (item && item->need_for_bouquet() && wanted.equal(*item)) {
                found = {cell, item};
                break;
            }
        if (found.item) break;
    }
    for (const auto& flight : fly_queue_)
        if (flight.bouquet == target.bouquet && flight.slot == target.slot) return false;
    if (!found.item) return false;
    found.cell->remove_item(found.item);
    bouquet.reserve_slot(target.slot);
    const PointI to = slot_position(bouquet, target.slot);
    Flight flight;
    flight.from = {float(found.item->position().x), float(found.item->position().y)};
    flight.to = {float(to.x), float(to.y)};
    flight.bouquet = target.bouquet;
    flight.slot = target.slot;
    flight.item = found.item;
    fly_queue_.push_back(std::move(flight));
    return true;
}

bool DragBouquetItemControl::auto_fill_bouquet(const PointI& p) {
    for (Bouquet* bouquet : board_.bouquets()) {
        if (!bouquet || !bouquet->auto_fillable() || bouquet->is_full() || !bouquet->inside(p)) continue;
        for (int j = 0; j < bouquet->n_places(); ++j) auto_fill_slot(slot_position(*bouquet, j));
        return true;
    }
    return false;
}

void DragBouquetItemControl::move_flight(Flight& flight, float dt, bool& arrived) {
    flight.elapsed += dt;
    const float f = time_to_fly_ > 0.0f ? std::min(flight.elapsed / time_to_fly_, 1.0f) : 1.0f;
    const float x = flight.from.x + f * (flight.to.x - flight.from.x);
    const float y = flight.from.y + f * (flight.to.y - flight.from.y);
    if (flight.item) flight.item->set_position({static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f))});
    arrived = f >= 1.0f;
}

void DragBouquetItemControl::on_update(float dt) {
    click_timer_ += dt;
    const std::shared_ptr<BouquetItem> saved_item = dragged_;
    const float saved_timer = click_timer_;
    if (!fly_back_.empty()) {
        click_timer_ = click_time_ + 1.0f;
        for (auto it = fly_back_.begin(); it != fly_back_.end();) {
            bool arrived = false;
            move_flight(*it, dt, arrived);
            if (!arrived) {
                ++it;
                continue;
            }
            Flight done = std::move(*it);
            it = fly_back_.erase(it);
            if (done.bouquet >= 0 && done.slot >= 0)
                if (Bouquet* bouquet = bouquet_at(done.bouquet)) bouquet->free_slot(done.slot);
            dragged_ = done.item;
            drop(true);
        }
    }
    if (!fly_queue_.empty()) {
        click_timer_ = click_time_ + 1.0f;
        bool arrived = false;
        move_flight(fly_queue_.front(), dt, arrived);
        if (arrived) {
            Flight done = std::move(fly_queue_.front());
            fly_queue_.pop_front();
            if (Bouquet* bouquet = bouquet_at(done.bouquet)) bouquet->free_slot(done.slot);
            dragged_ = done.item;
            drop(true);
        }
    }
    dragged_ = saved_item;
    click_timer_ = saved_timer;
}

namespace {

void draw_item(Fw::Graphics& g, const BouquetItem& item, float scale, const Fw::Color& colour, const PointI& shift) {
    const auto shown = item.animation();
    if (!shown) return;
    fw::a3d::AnimationRender render;
    render.set_animation(shown);
    render.set_sounds_enabled(false);
    render.set_position(static_cast<float>(item.position().x + shift.x), static_cast<float>(item.position().y + shift.y));
    render.set_scale(scale);
    render.set_color(colour);
    render.render(g);
}

}  // namespace

void DragBouquetItemControl::on_draw(Fw::Graphics* graphics) {
    if (!graphics) return;
    Fw::Graphics& g = *graphics;
    const Fw::Color white(255, 255, 255, 255);
    for (const auto* list : {&fly_back_, &fly_queue_})
        for (const auto& flight : *list)
            if (flight.item) draw_item(g, *flight.item, flight.item->scale(), white, {0, 0});
    if (!dragged_ || !dragged_->animation()) return;
    const float scale = dragged_->scale() * 1.25f;
    const std::int32_t op = g.GetColorOp();
    g.SetColorOp(3);
    if (!dragged_->is_dragged()) dragged_->set_dragged(true);
    draw_item(g, *dragged_, scale * dragged_->shadow_scale(), dragged_->shadow_color(), dragged_->shadow_offset());
    g.SetColorOp(op);
    draw_item(g, *dragged_, scale, white, {0, 0});
}

void DragBouquetItemControl::refresh_buttons() {
    if (board_.sell_one) board_.sell_one->update_image();
    if (board_.sell_all) board_.sell_all->update_image();
}

void DragBouquetItemControl::set_drag_state(int state) {
    drag_state_ = state;
    refresh_buttons();
}

// ------------------------------------------------------------------ sell buttons

SellAllBouquetItemControl::SellAllBouquetItemControl(BouquetsBoard& board)
    : SellAllBouquetItemControl(board, "/sell_all_bi", "root/shop/buttons/@sell_all_item", 2,
                                "root/shop/buttons/@sell_all_hint") {
    board_.sell_all = this;
}

SellAllBouquetItemControl::SellAllBouquetItemControl(BouquetsBoard& board, const std::string& suffix,
                                                     const std::string& caption_text, int state,
                                                     const std::string& hint_text)
    : fw::Control(bound(board.skin_path() + suffix), fw::lang_property_manager_id),
      board_(board),
      state_(state),
      caption_text_(caption_text),
      hint_text_(hint_text) {
    const std::string path = board.skin_path() + suffix;
    if (board.root()) board.root()->add_child(*this);
    if (has_database(fw::lang_property_manager_id))
        layout_ = std::make_unique<fw::ControlPropertyHolder>(*this, path, fw::lang_property_manager_id);
    caption_ = std::make_unique<StaticTextSpotPropFarm>(*this, path + "/caption", caption_text);
    image_ = std::make_unique<fw::StaticImage>(*this);
    if (has_database(fw::lang_property_manager_id)) {
        properties_ = std::make_shared<fw::FwPropertyHolder>(path, fw::lang_property_manager_id);
        properties_->value("normal_image", "data/bouquets_shop/sell_all_bi",
                           properties::make_property_value_updater<std::string>(
                               [this](const std::string& name) { load_image(normal_image_, name); }));
        properties_->value("active_image", "data/bouquets_shop/sell_all_bi",
                           properties::make_property_value_updater<std::string>(
                               [this](const std::string& name) { load_image(active_image_, name); }));
        font_ = properties_->value("font", "", properties::make_value_updater(&font_));
    } else {
        load_image(normal_image_, "data/bouquets_shop/sell_all_bi");
        load_image(active_image_, "data/bouquets_shop/sell_all_bi");
    }
    if (normal_image_) {
        image_->set_image(normal_image_);
        const math::Dimensions2<int> size{normal_image_->GetWidth(), normal_image_->GetHeight()};
        image_->set_dimensions(size);
        set_dimensions(size);
    }
    raise_caption();
}

SellAllBouquetItemControl::~SellAllBouquetItemControl() {
    properties_.reset();
    if (board_.sell_all == this) board_.sell_all = nullptr;
    if (board_.sell_one == this) board_.sell_one = nullptr;
}

void SellAllBouquetItemControl::load_image(std::shared_ptr<Fw::Image>& slot, const std::string& name) {
    slot = shop_image(name);
}

bool SellAllBouquetItemControl::inside(const math::Point2<int>& point) const {
    const PointI at = get_absolute_position();
    const auto size = get_dimensions();
    return at.x <= point.x && point.x < at.x + size.width && at.y <= point.y && point.y < at.y + size.height;
}

void SellAllBouquetItemControl::raise_caption() {
    if (caption_) add_child(*caption_);
}

void SellAllBouquetItemControl::toggle_mode() {
    if (board_.drag) {
        const int now = board_.drag->drag_state();
        board_.drag->set_drag_state(board_.has_sellable() ? (now == state_ ? 0 : state_) : 0);
    }
    // A click with nothing to sell says so for a while.
    nothing_note_left_ = board_.has_sellable() ? 0.0f : kNothingNoteSeconds;
    raise_caption();
}

void SellAllBouquetItemControl::on_update(float dt) {
    // While the button's sale waits for a choice, the information panel says what to click,
    // unless it tells of the item under the pointer.
    if (board_.drag && board_.drag->drag_state() == state_) {
        nothing_note_left_ = 0.0f;
        if (!board_.hovered_item()) board_.set_info_text(caption_text_, hint_text_);
    } else if (nothing_note_left_ > 0.0f) {
        nothing_note_left_ = std::max(0.0f, nothing_note_left_ - dt);
        if (!board_.hovered_item()) board_.set_info_text(caption_text_, "root/shop/buttons/@nothing_to_sell");
    }
}

void SellAllBouquetItemControl::update_image() {
    active_shown_ = board_.drag && board_.drag->drag_state() == state_;
    const auto& shown = active_shown_ ? active_image_ : normal_image_;
    if (shown) image_->set_image(shown);
    raise_caption();
}

void SellAllBouquetItemControl::after_sale() {
    raise_caption();
    if (!board_.has_sellable() && board_.drag) board_.drag->set_drag_state(0);
}

void SellAllBouquetItemControl::sell_item(const std::shared_ptr<BouquetItem>& item) {
    Game* game = board_.game();
    if (!item || !game) return;
    InventoryItem* sold = item->inventory_item();
    const int p = bouquet_item_sell_price(*game, *item);
    // Every stored entry of the name is paid, and exactly those leave: the dragged item
    // is one of them when it is still in the storage, else it is paid and leaves too.
    std::vector<std::shared_ptr<InventoryItem>> leaving;
    bool dragged_counted = false;
    if (sold) {
        if (Inventory* list = game->inventory_manager(*sold).items(sold->kind())) {
            const auto found = list->items().find(item->inventory_item_name());
            if (found != list->items().end())
                for (const auto& entry : found->second) {
                    if (!entry) continue;
                    if (entry.get() == sold) dragged_counted = true;
                    leaving.push_back(entry);
                }
        }
    }
    const int n = static_cast<int>(leaving.size()) + (dragged_counted || !sold ? 0 : 1);
    const int total = p * n;
    game->farm_parts().play_sound("data/sounds/sell_all");
    game->set_money_display(game->money());
    game->add_money(total);
    game->feedback().on_sell(total);
    game->show_money_change(game->money(), {0, 0});
    item->mark_removed();
    for (const auto& entry : leaving) entry->mark_removed();
    game->clean_inventories();
    board_.refresh_items();
    after_sale();
}

SellOneBouquetItemControl::SellOneBouquetItemControl(BouquetsBoard& board)
    : SellAllBouquetItemControl(board, "/sell_one_bi", "root/shop/buttons/@sell_one_item", 1,
                                "root/shop/buttons/@sell_one_hint") {
    board_.sell_one = this;
}

void SellOneBouquetItemControl::sell_item(const std::shared_ptr<BouquetItem>& item) {
    Game* game = board_.game();
    if (!item || !game) return;
    const int p = bouquet_item_sell_price(*game, *item);
    game->farm_parts().play_sound("data/sounds/sell_one");
    game->set_money_display(game->money());
    game->add_money(p);
    game->show_money_change(game->money(), {0, 0});
    game->feedback().on_sell(p);
    item->mark_removed();
    game->clean_inventories();
    after_sale();
}

// ------------------------------------------------------------------ item information

namespace {

const char* const kLabelNames[] = {"/name_label", "/text_label", "/count_label", "/price_label", "/dropped_item_label"};

}  // namespace

BouquetItemInfoControl::BouquetItemInfoControl(fw::Control& parent, BouquetsBoard& board)
    : fw::Control(parent, parent.get_path() + "/items_info_control", fw::lang_property_manager_id), board_(board) {
    background_ = std::make_unique<ScreenBackGroundControl>(*this, get_path());
    for (int k = 0; k < label_count; ++k)
        labels_[k] = std::make_unique<StaticTextSpotPropFarm>(*background_, get_path() + kLabelNames[k], "");
    // Nothing under the pointer yet: no empty frame over the counter.
    background_->set_visible(false);
}

BouquetItemInfoControl::~BouquetItemInfoControl() = default;

bool BouquetItemInfoControl::label_visible(Label which) const { return labels_[which]->is_visible(); }

void BouquetItemInfoControl::show_text(Label which, const std::wstring& text) {
    texts_[which] = text;
    labels_[which]->text_spot().spot()->set_text(text);
    labels_[which]->set_visible(true);
    background_->set_visible(true);
}

void BouquetItemInfoControl::on_update(float dt) {
    if (!board_.info_title_path().empty() || !board_.info_text_path().empty()) {
        TextParams params;
        for (const auto& [key, value] : board_.info_placeholders()) params.set(key, value);
        show_text(name_label, board_.info_title_path().empty() ? std::wstring()
                                                               : shop_text(board_.info_title_path(), params));
        show_text(text_label, board_.info_text_path().empty() ? std::wstring()
                                                              : shop_text(board_.info_text_path(), params));
        board_.clear_info_text();
        return;
    }
    const auto& hovered = board_.hovered_item();
    if (shown_ && shown_ == hovered) return;
    shown_ = hovered;
    ++refreshes_;
    if (!hovered) {
        for (auto& label : labels_) label->set_visible(false);
        background_->set_visible(false);
        return;
    }
    const std::string name = hovered->inventory_item_name();
    const std::string path = get_path();
    if (!name.empty()) {
        Game* game = board_.game();
        const InventoryItem* inventory = hovered->inventory_item();
        const int count = game && inventory ? game->inventory_manager(*inventory).items_count(*inventory) : 0;
        const int price = game ? bouquet_item_sell_price(*game, *hovered) : hovered->price();
        shown_count_ = count;
        shown_price_ = price;
        TextParams text;
        text.set(L"%text%", shop_text("root/bouquet_items/" + name + "/@desc"));
        show_text(text_label, shop_text(path + "/text_label/@text", text));
        TextParams counted;
        counted.set(L"%count%", delimiter_int(count));
        show_text(count_label, shop_text(path + "/count_label/@text", counted));
        TextParams named;
        named.set(L"%text%", shop_text("root/bouquet_items/" + name + "/@name"));
        show_text(name_label, shop_text(path + "/name_label/@text", named));
        TextParams priced;
        priced.set(L"%count%", delimiter_int(price));
        const std::string location = game ? game->current_location() : std::string();
        priced.set(L"%money%", shop_text("root/" + location + "/money/@text"));
        show_text(price_label, shop_text(path + "/price_label/@text", priced));
        labels_[dropped_item_label]->set_visible(false);
    } else if (hovered->inventory_name() == "bug_item") {
        TextParams text;
        text.set(L"%text%", shop_text("root/bouquet_items/dropped_items/@desc"));
        show_text(dropped_item_label, shop_text(path + "/dropped_item_label/@text", text));
        for (Label other : {name_label, text_label, count_label, price_label}) labels_[other]->set_visible(false);
    }
}

}  // namespace kolta::verdane
