#include "verdane/game/state/game_record.h"

#include <list>
#include <string>
#include <vector>

#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/named_properties.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "resources/group_resource_manager.h"
#include "verdane/bouquets/town.h"
#include "verdane/creatures/helper.h"
#include "verdane/farm/farm.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/progress/skill_events.h"
#include "verdane/game/profiles/user.h"
#include "verdane/scripting/script_host.h"

namespace kolta::verdane {

namespace {

// Counts are 32-bit signed; a negative or impossible count fails the stream.
bool read_count(io::IStream& s, std::int32_t& count, std::uint64_t min_bytes) {
    count = 0;
    s >> count;
    if (!s.ok()) return false;
    if (count < 0 || !s.count_fits(std::uint64_t(count) * min_bytes)) {
        count = 0;
        s.set_state(io::Stream::failbit);
        return false;
    }
    return true;
}

void write_flag(io::OStream& s, bool value) { io::write_byte(s, value); }
void read_flag(io::IStream& s, bool& value) { io::read_byte(s, value); }

void write_counts(io::OStream& s, const std::map<std::string, std::int32_t>& counts) {
    s << std::int32_t(counts.size());
    for (const auto& [name, value] : counts) {
        io::write_string(s, name);
        s << value;
    }
}

void read_counts(io::IStream& s, std::map<std::string, std::int32_t>& counts) {
    counts.clear();
    std::int32_t count = 0;
    if (!read_count(s, count, 8)) return;
    for (std::int32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        std::int32_t value = 0;
        io::read_string(s, name);
        s >> value;
        if (s.ok()) counts[std::move(name)] = value;
    }
}


bool debug_quests() { return fw::settings::config_keys().debug_debug_quests.get(); }

}  // namespace

void write_place(io::OStream& s, const PlaceRecord& place) {
    s << std::int32_t(1);
    io::write_string(s, place.location);
    write_flag(s, place.on_farm);
    write_flag(s, place.in_town);
    write_flag(s, place.in_shop);
}

void read_place(io::IStream& s, PlaceRecord& place) {
    std::int32_t version = 0;
    s >> version;
    io::read_string(s, place.location);
    read_flag(s, place.on_farm);
    read_flag(s, place.in_town);
    place.in_shop = false;
    if (version >= 1) read_flag(s, place.in_shop);
}

void write_game(io::OStream& s, Game& game) {
    GameState& state = *game.state_;
    s << game_record_version;
    fw::WebStatistics::instance().save_ingame(s);
    s << game.holder_;
    io::write_string(s, game.name_);
    if (game.name_ == kAdventureGame) {
        if (User* player = game.user()) {
            player->write_game_progress(s);
        } else {
            User(L"", "").write_game_progress(s);
        }
    }
    io::write_string(s, game.champing_name_);
    write_place(s, state.place);
    s << std::int32_t(state.farms.size());
    for (const auto& [location, farm] : state.farms) s << *farm;
    s << std::int32_t(state.towns.size());
    for (const auto& [location, town] : state.towns) town->save(s);
    s << state.inventory;
    write_counts(s, state.money);
    s << game.total_money_ << game.day_;
    s << state.enabled_towns;
    s << state.enabled_farms;
    write_counts(s, state.bug_items_left);
    s << state.spare_names;
    s << state.marks;
    write_flag(s, game.spare_flag_a_);
    write_counts(s, state.bug_items_total);
    s << game.difficulty_;
    write_flag(s, game.helper_ != nullptr);
    if (game.helper_) s << *game.helper_;
    write_quests_info(s, state.quests_info);
    s << game.counter_a_ << game.counter_b_;
    write_flag(s, game.spare_flag_b_);
    io::write_string(s, game.note_);
    s << state.tutorial_keys;
    io::write_string(s, game.auto_start_location_);
    state.tutorial_manager.save(s);
    // A hidden-object game running now is put away with the others and resumes at load.
    if (game.session_ && game.session_->game() && !game.hidden_object_game_.empty()) {
        state.engine_games[game.hidden_object_game_] = game.session_->game();
        game.pending_mini_game_ = game.hidden_object_game_;
    }
    s << std::int32_t(state.engine_games.size());
    for (const auto& [name, engine_game] : state.engine_games) {
        io::write_string(s, name);
        s << engine_game;
    }
    io::write_string(s, game.hidden_object_game_);
    // A plain mini game open now is asked for again at load: it was not finished.
    io::write_string(s, game.pending_mini_game_.empty() ? game.open_mini_game_ : game.pending_mini_game_);
    s << game.gather_magic_timer_ << game.tamsel_fire_timer_;
    state.item_creator.write(s);
    resources::GroupResourceManager::write_empty_ignores(s);
    s << std::int32_t(game.mini_game_skip_charges_.size());
    for (const auto& [name, seconds] : game.mini_game_skip_charges_) {
        io::write_string(s, name);
        s << seconds;
    }
}

void read_game(io::IStream& s, Game& game, GameRead use) {
    GameState& state = *game.state_;
    std::int32_t v = 0;
    s >> v;
    if (!s.ok()) return;
    if (v >= 12) {
        fw::WebStatistics::InGameData statistics;
        if (fw::WebStatistics::read_ingame(s, statistics) && use == GameRead::whole)
            fw::WebStatistics::instance().apply_ingame(statistics);
    }
    std::shared_ptr<GameHolder> holder;
    s >> holder;
    if (holder) game.holder_ = holder;
    game.holder_->set_game(&game);
    io::read_string(s, game.name_);
    if (game.name_ == kAdventureGame) {
        if (User* player = game.user()) {
            player->read_game_progress(s);
            game.feedback().add_listener(&player->skill_events());
        } else {
            User(L"", "").read_game_progress(s);
        }
    }
    std::string champing;
    io::read_string(s, champing);
    game.set_champing_name(champing);
    read_place(s, state.place);

    state.farms.clear();
    std::int32_t count = 0;
    if (!read_count(s, count, 4)) return;
    for (std::int32_t i = 0; i < count && s.ok(); ++i) {
        auto farm = std::make_shared<Farm>(&game);
        s >> *farm;
        if (s.ok()) state.farms[farm->location()] = farm;
    }
    state.towns.clear();
    if (!read_count(s, count, 4)) return;
    for (std::int32_t i = 0; i < count && s.ok(); ++i) {
        auto town = game.new_town(std::string());
        town->load(s);
        if (s.ok()) state.towns[town->location()] = town;
    }
    s >> state.inventory;
    if (v < 8) {
        std::shared_ptr<InventoryItem> weapon;
        s >> weapon;
        if (weapon) game.add_item(weapon);
    }
    if (v <= 10 && game.have_farm("location_1")) {
        auto& storage = game.farm("location_1")->product_storage();
        if (!storage.is_loaded()) storage.load_levels();
        if (storage.levels_count() > 0 && storage.level() == storage.levels_count() - 1)
            game.set_mark("product_storage_4");
    }
    read_counts(s, state.money);
    s >> game.total_money_;
    game.total_money_ = std::max(game.total_money_, game.money());
    s >> game.day_;
    s >> state.enabled_towns;
    s >> state.enabled_farms;
    read_counts(s, state.bug_items_left);
    s >> state.spare_names;
    s >> state.marks;
    read_flag(s, game.spare_flag_a_);
    read_counts(s, state.bug_items_total);
    s >> game.difficulty_;
    if (v < 2) {
        // A list of strings the oldest records carried: read and dropped.
        std::vector<std::string> dropped;
        s >> dropped;
    }
    game.helper_.reset();
    bool has_helper = false;
    read_flag(s, has_helper);
    if (has_helper && s.ok()) {
        auto helper = std::make_shared<Helper>();
        s >> *helper;
        game.helper_ = helper;
        if (state.place.on_farm) helper->set_farm(game.current_farm());
    }
    if (!s.ok()) return;
    state.item_creator.register_kinds(game.holder_);
    for (const auto& [name, left] : state.bug_items_left) game.register_quest_item(name);
    state.marks_by_day.apply(game, game.day_);
    if (debug_quests()) {
        game.set_mark("debug");
        game.set_mark("first_vegetation");
    } else {
        game.reset_mark("debug");
    }
    game.set_mark(difficult_name(game.difficulty_));
    game.clean_inventories();
    read_quests_info(s, state.quests_info);
    s >> game.counter_a_ >> game.counter_b_;
    read_flag(s, game.spare_flag_b_);
    io::read_string(s, game.note_);
    s >> state.tutorial_keys;
    if (v < 7) {
        // The global-shop block of old records moved to the profile: read and dropped.
        std::uint32_t shop_version = 0;
        std::int32_t shop_count = 0;
        s >> shop_version;
        if (read_count(s, shop_count, 5)) {
            for (std::int32_t i = 0; i < shop_count && s.ok(); ++i) {
                std::string name;
                bool bought = false;
                io::read_string(s, name);
                read_flag(s, bought);
            }
        }
    }
    io::read_string(s, game.auto_start_location_);
    if (v < 9) {
        fw_game::NamedProperties dropped;
        dropped.load(s);
    }
    if (v >= 1) state.tutorial_manager.load(s);
    state.engine_games.clear();
    // No mini game's screen is open in a game just read: one open at the save is pending.
    game.open_mini_game_.clear();
    if (v >= 5) {
        if (!read_count(s, count, 8)) return;
        for (std::int32_t i = 0; i < count && s.ok(); ++i) {
            std::string name;
            std::shared_ptr<fw_game::logic::BaseGame> engine_game;
            io::read_string(s, name);
            s >> engine_game;
            if (s.ok()) state.engine_games[name] = engine_game;
        }
        io::read_string(s, game.hidden_object_game_);
        io::read_string(s, game.pending_mini_game_);
    } else if (v >= 3) {
        bool suspended = false;
        read_flag(s, suspended);
        std::shared_ptr<fw_game::logic::BaseGame> engine_game;
        if (suspended) s >> engine_game;
        if (v == 4) {
            io::read_string(s, game.hidden_object_game_);
            game.pending_mini_game_ = game.hidden_object_game_;
        } else if (suspended) {
            game.pending_mini_game_ = "hidden_object";
        }
        if (suspended && s.ok()) state.engine_games[game.pending_mini_game_] = engine_game;
    }
    if (v >= 6) s >> game.gather_magic_timer_ >> game.tamsel_fire_timer_;
    if (v >= 10) state.item_creator.read(s);
    if (v >= 13 && s.ok()) {
        // The farm keeps no ignored resources: the block is read and dropped. Its reader
        // throws on a short block; here that fails the stream like every other short read.
        try {
            resources::GroupResourceManager::read_ignores(s);
        } catch (const io::Failure&) {
            s.set_state(io::Stream::failbit);
        }
    }
    game.mini_game_skip_charges_.clear();
    if (v >= 14 && s.ok() && read_count(s, count, 8)) {
        for (std::int32_t i = 0; i < count && s.ok(); ++i) {
            std::string name;
            float seconds = 0.0f;
            io::read_string(s, name);
            s >> seconds;
            if (s.ok()) game.set_mini_game_skip_charge(name, seconds);
        }
    }
    if (!s.ok() || use == GameRead::summary) return;
    game.load_combo_set();
    game.apply_location_settings();
    game.money_change_effect().set_value(game.money());
    game.apply_profile();
    set_game_global(&game);
}

}  // namespace kolta::verdane
