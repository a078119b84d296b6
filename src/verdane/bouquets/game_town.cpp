#include "verdane/bouquets/game_town.h"

#include <algorithm>
#include <cstdint>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/saved_lists.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "fw_game/game_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "properties/properties.h"
#include "properties/value_updater.h"
#include "verdane/bouquets/hidden_items.h"
#include "verdane/bouquets/town_decoration.h"
#include "verdane/creatures/helper.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/saved_names.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"
#include "verdane/quests/game_actions_internal.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/quests/quest_commands.h"
#include "verdane/quests/quest_named_action.h"
#include "verdane/quests/read_actions.h"
#include "verdane/quests/vd_quest.h"
#include "verdane/quests/vd_task.h"
#include "verdane/shop/shop_services.h"

namespace kolta::verdane {

namespace pq = fw::properties_quests;

namespace {

TownScreens& town_screens() {
    static TownScreens screens;
    return screens;
}

const char* const kLocations[] = {"location_1", "location_2", "location_3", "location_4", "location_5"};

// The fewest bytes of one saved entry of each table, for counts read from a file.
constexpr std::uint64_t kIntEntryBytes = 8;
constexpr std::uint64_t kStringBytes = 4;

pq::PropertiesBaseQuest& root_of(pq::PropertiesBaseQuest& quest) {
    pq::PropertiesBaseQuest* root = &quest;
    while (root->parent()) root = root->parent();
    return *root;
}

void write_int_map(io::OStream& s, const std::map<std::string, int>& map) {
    s << std::uint32_t(map.size());
    for (const auto& [key, value] : map) {
        io::write_string(s, key);
        s << std::int32_t(value);
    }
}

void read_int_map(io::IStream& s, std::map<std::string, int>& map) {
    map.clear();
    std::uint32_t count = 0;
    if (!io::read_plain_count(s, count, kIntEntryBytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string key;
        std::int32_t value = 0;
        io::read_string(s, key);
        s >> value;
        if (s.ok()) map[key] = value;
    }
}

void write_state(io::OStream& s, const Town::StoredState& state) {
    s << std::uint32_t(0);
    io::write_byte(s, state.valid);
    io::write_byte(s, state.manual_work);
    io::write_string(s, state.pests_key);
    s << std::uint32_t(state.buyable_vegetations.size());
    for (const auto& name : state.buyable_vegetations) io::write_string(s, name);
    io::write_byte(s, state.has_helper);
    for (bool open : state.farms_open) io::write_byte(s, open);
    for (bool open : state.towns_open) io::write_byte(s, open);
    io::write_string(s, state.weapon_name);
    s << state.water;
}

void read_state(io::IStream& s, Town::StoredState& state) {
    std::uint32_t version = 0;
    s >> version;
    io::read_byte(s, state.valid);
    io::read_byte(s, state.manual_work);
    io::read_string(s, state.pests_key);
    std::uint32_t count = 0;
    if (!io::read_array_count(s, count, kStringBytes)) return;
    state.buyable_vegetations.clear();
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (s.ok()) state.buyable_vegetations.push_back(std::move(name));
    }
    io::read_byte(s, state.has_helper);
    for (bool& open : state.farms_open) io::read_byte(s, open);
    for (bool& open : state.towns_open) io::read_byte(s, open);
    io::read_string(s, state.weapon_name);
    s >> state.water;
}

}  // namespace

void set_town_screens(TownScreens screens) { town_screens() = std::move(screens); }

Town::Town(Game* game, std::string location) : SimpleTown(game, std::move(location)) {
    hidden_items_ = std::make_unique<HiddenItemsControl>(this->location(), utils::read_actions, game);
    subscribe();
    if (this->location().empty()) return;
    init_decorations();
}

Town::~Town() {
    subscriptions_.reset();
    open_dialogs_.clear();
    decorations_.clear();
}

void Town::subscribe() {
    if (!game()) return;
    subscriptions_ = std::make_unique<fw_game::logic::ActionSubscriptions>(game()->action_dispatcher());
    subscriptions_->subscribe(properties_quest_custom_action_type(),
                              [this](const fw_game::logic::BaseAction& action) { on_custom_action(action); });
}

fw::properties_quests::PropertiesQuestManager* Town::quest_manager() {
    make_managers(true);
    return quests_.get();
}

fw::properties_tasks::PropertiesTasksManager* Town::tasks_manager() {
    make_managers(true);
    return tasks_.get();
}

// The managers are made on first use, once the game keeps the town: loading quests tests
// conditions, which look the town up.
void Town::make_managers(bool load_files) {
    if (made_ || !game() || location().empty()) return;
    made_ = true;
    std::string root;
    std::string manager;
    if (game()->name() == kAdventureGame) {
        root = "root/quests/" + location();
        manager = "quests_" + location();
    } else if (game()->name() == kChampingGame && !game()->champing_name().empty()) {
        root = "root/champings/" + game()->champing_name() + "/quests/" + location();
        manager = game()->champing_name();
    }
    // A game without quests, or data without the database: no managers.
    if (manager.empty() || !fw::property_manager(manager)) return;
    quests_ = std::make_unique<pq::PropertiesQuestManager>(std::make_shared<VDQuestBuilder>(game(), location()),
                                                           utils::read_actions,
                                                           std::make_shared<VDQuestActionsDispatcher>(game()),
                                                           read_quest_commands);
    tasks_ = std::make_unique<fw::properties_tasks::PropertiesTasksManager>(
        utils::read_actions, std::make_shared<VDTaskBuilder>(game()), std::make_shared<VDTasksActionsDispatcher>(game()));
    quests_->connect(game()->action_dispatcher());
    if (!load_files) return;
    quests_->load(root, manager);
    for (const auto& [name, quest] : quests_->quests())
        if (quest) collect_quest_persons(*quest);
}

void Town::collect_quest_persons(pq::PropertiesBaseQuest& quest) {
    if (const auto& holder = quest.holder()) {
        const std::string dialogs = holder->path() + "/dialogs";
        for (const std::string& dialog : detail::child_names(holder->manager_id(), dialogs)) {
            const std::string dialog_path = dialogs + "/" + dialog;
            fw::FwPropertyHolder dialog_holder(dialog_path, holder->manager_id());
            const int pages = dialog_holder.int_value("pages_count", 0);
            for (int n = 1; n <= pages; ++n) {
                const std::string page_path = dialog_path + "/page_" + std::to_string(n);
                fw::FwPropertyHolder page(page_path, holder->manager_id());
                for (const std::string& spot : split_semicolon_list(page.value("spots", ""))) {
                    std::string kind = spot;
                    fw_game::remove_number_suffix(kind);
                    if (kind != "person") continue;
                    fw::FwPropertyHolder person(page_path + "/" + spot, holder->manager_id());
                    persons_[person.value("person_name", "")].insert(quest.path());
                }
            }
        }
    }
    for (const auto& [name, sub] : quest.sub_quests())
        if (sub) collect_quest_persons(*sub);
}

std::shared_ptr<fw::a3d::AnimationRender> Town::animation() {
    if (animation_ || location().empty()) return animation_;
    auto loaded = shop_animation("data/game/towns/a3d/" + location() + "/" + location() + ".a3d");
    if (!loaded) return nullptr;
    animation_ = std::make_shared<fw::a3d::AnimationRender>();
    animation_->set_animation(std::move(loaded));
    return animation_;
}

void Town::attach_controls(fw::Control& screen_control) {
    for (const auto& [name, decoration] : decorations_)
        if (decoration && decoration->control()) screen_control.add_child(*decoration->control());
    if (game() && game()->name() == kAdventureGame) screen_control.add_child(*hidden_items_);
}

void Town::collect_visual_objects(std::vector<VisualObject*>& objects) {
    for (const auto& [name, decoration] : decorations_)
        if (decoration) objects.push_back(decoration.get());
    if (hidden_items_->get_parent())
        for (const auto& item : hidden_items_->items())
            if (item) objects.push_back(item.get());
}

void Town::init_decorations() {
    decorations_holder_.reset();
    const std::string manager = "town_decoration_" + location();
    if (!fw::property_manager(manager)) {
        sync_decorations(std::string());
        return;
    }
    decorations_holder_ =
        std::make_shared<fw::FwPropertyHolder>("root/locations/" + location() + "/town/decorations", manager);
    const auto sync = [this](const std::string& list) { sync_decorations(list); };
    sync(decorations_holder_->value("decorations", "", properties::make_property_value_updater<const std::string&>(sync)));
}

void Town::sync_decorations(const std::string& list) {
    const std::vector<std::string> names = split_semicolon_list(list);
    for (const std::string& name : names)
        if (!name.empty() && !decorations_.count(name)) decorations_[name] = std::make_shared<TownDecoration>(name, this);
    for (auto it = decorations_.begin(); it != decorations_.end();) {
        if (std::find(names.begin(), names.end(), it->first) != names.end()) {
            ++it;
            continue;
        }
        if (decorations_holder_ && decorations_holder_->properties()) {
            const std::string node = "root/locations/" + location() + "/town/decorations/" + it->first;
            if (auto* manager = fw::property_manager(decorations_holder_->manager_id()))
                if (auto* set = manager->properties(node)) set->set_transient();
        }
        it = decorations_.erase(it);
    }
}

void Town::show_decoration(const std::string& name, float seconds) {
    const auto found = decorations_.find(name);
    if (found != decorations_.end()) found->second->show(seconds);
}

void Town::hide_decoration(const std::string& name, float seconds) {
    const auto found = decorations_.find(name);
    if (found != decorations_.end()) found->second->hide(seconds);
}

void Town::open_dialog(const std::string& dialog_path, const std::string& quest_path) {
    const TownScreens& screens = town_screens();
    if (!game() || !screens.make_dialog) return;
    auto dialog = screens.make_dialog(*game(), dialog_path, quest_path);
    if (!dialog) return;
    open_dialogs_.push_back(dialog);
    push_shop_screen_over(*game(), dialog);
}

void Town::start_dialog(const std::string& dialog_path, const std::string& quest_path, const std::string& screen) {
    const TownScreens& screens = town_screens();
    const std::string top = game() && screens.current_screen_name ? screens.current_screen_name(*game()) : "";
    if (screen.empty() || screen == top) {
        open_dialog(dialog_path, quest_path);
        return;
    }
    pending_[screen].push_back({dialog_path, quest_path});
}

void Town::update(float dt, bool may_open_dialog) {
    if (animation_) animation_->update(dt);
    if (pending_.empty() || !game() || !may_open_dialog) return;
    const TownScreens& screens = town_screens();
    const std::string top = screens.current_screen_name ? screens.current_screen_name(*game()) : "";
    const auto found = pending_.find(top);
    if (found == pending_.end()) return;
    if (!found->second.empty()) {
        const PendingDialog next = found->second.front();
        found->second.pop_front();
        open_dialog(next.dialog_path, next.quest_path);
    }
    if (found->second.empty()) pending_.erase(found);
}

void Town::remove_finished_dialogs() {
    const TownScreens& screens = town_screens();
    if (!screens.finished) return;
    std::erase_if(open_dialogs_, [&](const auto& dialog) { return !dialog || screens.finished(*dialog); });
}

void Town::on_custom_action(const fw_game::logic::BaseAction& action) {
    if (action.type != properties_quest_custom_action_type()) return;
    const auto& command = static_cast<const QuestNamedAction&>(action);
    const std::string* location = command.properties.find("location");
    if (!command.quest || !location || *location != this->location()) return;
    const std::string& kind = command.properties.name;
    const std::string* name = command.properties.find("name");
    const bool named = name && !name->empty();
    pq::PropertiesBaseQuest& sender = *command.quest;
    pq::PropertiesBaseQuest& root = root_of(sender);
    if (kind == "reg_quest_on_holder") {
        if (const std::string* holders = command.properties.find("holder_name"))
            for (const std::string& holder : split_semicolon_list(*holders))
                if (!holder.empty()) quest_holders_[holder].push_back(&sender);
    } else if (kind == "start_dialog" || kind == "start_root_dialog") {
        pq::PropertiesBaseQuest& quest = kind == "start_dialog" ? sender : root;
        if (named && quest.holder()) start_dialog(quest.holder()->path() + "/dialogs/" + *name, quest.path(), "");
    } else if (kind == "do_select") {
        sender.select();
    } else if (kind == "start_task" || kind == "start_root_task") {
        if (named && tasks_manager()) detail::create_and_activate_task(*tasks_, kind == "start_task" ? sender : root, *name);
    } else if (kind == "complete_task" || kind == "complete_root_task") {
        pq::PropertiesBaseQuest& quest = kind == "complete_task" ? sender : root;
        if (named && tasks_manager())
            if (auto* task = tasks_->task_by_path(quest.path() + "/" + *name)) task->complete();
    } else if (kind == "set_this_quest_status" || kind == "set_root_quest_status") {
        const std::string* status = command.properties.find("quest_status");
        if (status && !status->empty()) (kind == "set_this_quest_status" ? sender : root).set_status_text(*status);
    }
}

void Town::store_state(const std::string& id) {
    if (!game()) return;
    Game& g = *game();
    Farm* farm = g.current_farm();
    StoredState state;
    state.valid = true;
    if (farm) {
        state.manual_work = farm->manual_work_enabled();
        state.pests_key = farm->bug_arriver().pests_key();
        state.buyable_vegetations.assign(farm->buy_vegetation_set().begin(), farm->buy_vegetation_set().end());
    }
    state.has_helper = g.helper() != nullptr;
    for (int i = 0; i < 5; ++i) state.farms_open[i] = g.farm_enabled(kLocations[i]);
    for (int i = 0; i < 5; ++i) state.towns_open[i] = g.town_enabled(kLocations[i]);
    state.weapon_name = g.weapon_name();
    state.water = g.water_count();
    stored_states_[id] = std::move(state);
}

void Town::restore_state(const std::string& id) {
    if (!game()) return;
    Game& g = *game();
    Farm* farm = g.current_farm();
    StoredState state;
    const auto found = stored_states_.find(id);
    if (found != stored_states_.end()) state = found->second;
    if (!state.valid) {
        for (const char* location : kLocations) g.enable_farm(location);
        for (const char* location : kLocations) g.enable_town(location);
        g.set_helper(std::make_shared<Helper>());
        if (farm) farm->bug_arriver().set_pests_key("");
        return;
    }
    if (farm) {
        farm->set_manual_work_enabled(state.manual_work);
        farm->bug_arriver().set_pests_key(state.pests_key);
    }
    g.set_helper(state.has_helper ? std::make_shared<Helper>() : nullptr);
    for (int i = 0; i < 5; ++i) state.farms_open[i] ? g.enable_farm(kLocations[i]) : g.disable_farm(kLocations[i]);
    for (int i = 0; i < 5; ++i) state.towns_open[i] ? g.enable_town(kLocations[i]) : g.disable_town(kLocations[i]);
    if (!state.weapon_name.empty()) {
        try {
            auto weapon = std::make_shared<Weapon>();
            weapon->configure(state.weapon_name);
            g.choose_weapon(weapon);
        } catch (const std::string&) {
            // A weapon the data no longer has: the player keeps the current one.
        }
    }
    // Water: every unit is given up, then the recorded units come back within the tank.
    // The removal repeats while it takes units away, and stops once the count stays.
    const Water water;
    InventoryManager& manager = g.inventory_manager(water);
    int held = manager.items_count(water);
    while (held > 0) {
        for (const auto& [kind, inventory] : manager.inventories())
            for (const auto& [name, list] : inventory.items())
                for (const auto& item : list)
                    if (item && item->kind() == water.kind()) item->mark_removed();
        g.clean_inventories();
        const int left = manager.items_count(water);
        if (left >= held) break;
        held = left;
    }
    if (farm) {
        const int n = std::min<int>(state.water, farm->water_capacity() - manager.items_count(water));
        for (int i = 0; i < n; ++i) {
            auto unit = g.create_item("water");
            if (!unit) break;
            g.add_item(unit);
        }
        farm->clear_buy_vegetation_set();
        for (const std::string& name : state.buyable_vegetations) farm->enable_buy_vegetation(name);
    }
    stored_states_.erase(id);
}

void Town::save_farm(const std::string& id) {
    if (!game()) return;
    saved_farms_[id] = game()->farm(location());
    game()->set_farm(location(), std::make_shared<Farm>(game(), location()));
}

void Town::load_farm(const std::string& id) {
    const auto found = saved_farms_.find(id);
    if (found == saved_farms_.end() || !game()) return;
    game()->set_farm(location(), found->second);
    saved_farms_.erase(found);
}

void Town::save_money(const std::string& id) {
    if (game()) saved_money_[id] = game()->money();
}

void Town::load_money(const std::string& id) {
    const auto found = saved_money_.find(id);
    if (found == saved_money_.end() || !game()) return;
    game()->set_money(found->second);
    saved_money_.erase(found);
}

void Town::load_add_money(const std::string& id) {
    const auto found = saved_money_.find(id);
    if (found == saved_money_.end() || !game()) return;
    game()->add_money(found->second);
    saved_money_.erase(found);
}

void Town::save(io::OStream& s) const {
    s << std::uint32_t(1);
    write_block(s);
}

void Town::write_block(io::OStream& s) const {
    s << block_version;
    io::write_string(s, location());
    // Quests never asked for are made now, so that the saved town carries them.
    auto& self = const_cast<Town&>(*this);
    self.make_managers(true);
    if (quests_) {
        quests_->write(s);
    } else {
        // A town without quests: empty managers.
        s << std::uint32_t(0);
        io::write_string(s, "");
        io::write_string(s, "");
        s << std::uint32_t(0);
        io::write_string(s, "");
    }
    s << reserved_;
    if (tasks_) {
        tasks_->write(s);
    } else {
        s << std::uint32_t(0) << std::int32_t(0);
    }
    write_int_map(s, self.day_delays());
    write_int_map(s, self.bouquet_counts());
    write_int_map(s, self.killed_vegetation_counts());
    s << std::uint32_t(stored_states_.size());
    for (const auto& [id, state] : stored_states_) {
        io::write_string(s, id);
        write_state(s, state);
    }
    s << std::uint32_t(saved_money_.size());
    for (const auto& [id, amount] : saved_money_) {
        io::write_string(s, id);
        s << amount;
    }
    s << std::uint32_t(saved_farms_.size());
    for (const auto& [id, farm] : saved_farms_) {
        io::write_string(s, id);
        s << *farm;
    }
    io::write_byte(s, bouquets_requested());
    s << std::uint32_t(pending_.size());
    for (const auto& [screen, list] : pending_) {
        io::write_string(s, screen);
        s << std::uint32_t(list.size());
        for (const PendingDialog& dialog : list) {
            s << std::uint32_t(0);
            io::write_string(s, dialog.dialog_path);
            io::write_string(s, dialog.quest_path);
        }
    }
    s << std::uint32_t(persons_.size());
    for (const auto& [person, quests] : persons_) {
        io::write_string(s, person);
        s << std::uint32_t(quests.size());
        for (const std::string& quest : quests) io::write_string(s, quest);
    }
    hidden_items_->save(s);
    s << std::uint32_t(decorations_.size());
    for (const auto& [name, decoration] : decorations_) {
        io::write_string(s, name);
        s << decoration;
    }
}

void Town::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    if (!s.ok()) return;
    if (version < 1) hidden_items_->load(s);
    if (s.ok()) read_block(s);
}

void Town::read_block(io::IStream& s) {
    std::uint32_t version = 0;
    std::string location;
    s >> version;
    io::read_string(s, location);
    if (!s.ok()) return;
    // The location names the quest, decoration and hidden-item databases and folders.
    if (version > block_version || location.empty() || !is_plain_name(location)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    set_location(location);
    made_ = false;
    make_managers(false);
    std::uint32_t quests_version = 0;
    std::string root;
    std::string manager_id;
    s >> quests_version;
    io::read_string(s, root);
    io::read_string(s, manager_id);
    if (!s.ok()) return;
    if (manager_id.empty()) {
        // A town without quests: nothing may follow but an empty group.
        std::uint32_t quests = 0;
        std::string group;
        s >> quests;
        io::read_string(s, group);
        if (quests != 0) s.set_state(io::Stream::failbit);
    } else if (quests_) {
        quests_->read_body(s, root, manager_id);
    } else {
        // Quests of a database this game does not have.
        s.set_state(io::Stream::failbit);
        return;
    }
    s >> reserved_;
    if (tasks_) {
        tasks_->read(s);
    } else {
        std::uint32_t tasks_version = 0;
        std::int32_t tasks = 0;
        s >> tasks_version >> tasks;
        if (tasks != 0) s.set_state(io::Stream::failbit);
    }
    read_int_map(s, day_delays());
    read_int_map(s, bouquet_counts());
    read_int_map(s, killed_vegetation_counts());
    std::uint32_t count = 0;
    stored_states_.clear();
    if (!io::read_plain_count(s, count, kStringBytes + 4)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string id;
        StoredState state;
        io::read_string(s, id);
        read_state(s, state);
        if (s.ok()) stored_states_[id] = std::move(state);
    }
    saved_money_.clear();
    if (!io::read_plain_count(s, count, kIntEntryBytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string id;
        std::int32_t amount = 0;
        io::read_string(s, id);
        s >> amount;
        if (s.ok()) saved_money_[id] = amount;
    }
    saved_farms_.clear();
    if (!io::read_plain_count(s, count, kStringBytes + 4)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string id;
        io::read_string(s, id);
        auto farm = std::make_shared<Farm>(game());
        s >> *farm;
        if (s.ok()) saved_farms_[id] = std::move(farm);
    }
    bool requested = false;
    io::read_byte(s, requested);
    set_bouquets_requested(requested);
    pending_.clear();
    if (version >= 1) {
        if (!io::read_plain_count(s, count, kStringBytes + 4)) return;
        for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
            std::string screen;
            io::read_string(s, screen);
            std::uint32_t dialogs = 0;
            if (!io::read_array_count(s, dialogs, 12)) return;
            auto& list = pending_[screen];
            for (std::uint32_t j = 0; j < dialogs && s.ok(); ++j) {
                std::uint32_t record = 0;
                PendingDialog dialog;
                s >> record;
                io::read_string(s, dialog.dialog_path);
                io::read_string(s, dialog.quest_path);
                if (s.ok()) list.push_back(std::move(dialog));
            }
            if (list.empty()) pending_.erase(screen);
        }
    }
    if (version >= 2 && version <= 5) {
        // Records of an older form: three strings each, read and dropped.
        if (!io::read_plain_count(s, count, 3 * kStringBytes)) return;
        for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
            std::string dropped;
            for (int k = 0; k < 3; ++k) io::read_string(s, dropped);
        }
    }
    persons_.clear();
    if (version >= 3) {
        if (!io::read_plain_count(s, count, 2 * kStringBytes)) return;
        for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
            std::string person;
            io::read_string(s, person);
            std::uint32_t quests = 0;
            if (!io::read_plain_count(s, quests, kStringBytes)) return;
            auto& paths = persons_[person];
            for (std::uint32_t j = 0; j < quests && s.ok(); ++j) {
                std::string path;
                io::read_string(s, path);
                if (s.ok()) paths.insert(std::move(path));
            }
        }
    }
    if (version >= 4) {
        hidden_items_->load(s);
        if (!s.ok()) return;
    }
    decorations_.clear();
    if (version >= 5) {
        if (!io::read_plain_count(s, count, kStringBytes + fw_game::logic::kMinReferenceBytes)) return;
        for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
            std::string name;
            std::shared_ptr<TownDecoration> decoration;
            io::read_string(s, name);
            s >> decoration;
            if (!s.ok() || !decoration) continue;
            decoration->set_town(this);
            decorations_[name] = std::move(decoration);
        }
    }
    if (s.ok()) init_decorations();
}

void register_town() {
    Game::set_town_factory([](Game* game, const std::string& location) { return std::make_shared<Town>(game, location); });
}

}  // namespace kolta::verdane
