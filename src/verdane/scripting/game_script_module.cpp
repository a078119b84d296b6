#include "verdane/scripting/game_script_module.h"

#include <luabind/return_reference_to_policy.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "kolta/log.h"
#include "kolta/lua_debug_wnd.h"
#include "kolta/math/box2.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"
#include "scripting/luabind_support.h"
#include "scripting/lua_state.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/town.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/inventory_item.h"
#include "verdane/game/profiles/user.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/quest_towns.h"
#include "verdane/quests/quests_info.h"
#include "verdane/scripting/game_script_functions.h"
#include "verdane/scripting/script_faces.h"
#include "verdane/scripting/script_host.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function_script_wrapper.h"

namespace kolta::verdane {
namespace {

using luabind::class_;
using luabind::constructor;
using luabind::def;
using PositionI = math::Point2<int>;
using DimensionsF = math::Dimensions2<float>;
using Dimensions = math::Dimensions2<int>;
using Rectangle = math::Box2<int>;
using Vector2I = math::Vector2<int>;
using fw::properties_quests::PropertiesQuestManager;

struct HelpEntry {
    const char* key;
    const char* text;
};

// The module's functions with their help texts, then three names registered elsewhere.
const HelpEntry help_entries[] = {
        {"print_html(", "(s) print to debug_wnd info html_formated"},
        {"set_mark_action(", "(const String& name, Game& g)"},
        {"reset_mark_action(", "(const String& name, Game& g)"},
        {"start_mini_game_action(", "(const String& name, Game& g)"},
        {"start_script_func_action(", "(const String& name, Game& g)"},
        {"set_pests_key_action(", "(const String& name, Game& g)"},
        {"set_waves_name_key_action(", "(const String& name, Game& g)"},
        {"set_boss_bug_action(", "(const String& name, Game& g)"},
        {"add_exp_action(", "(int count, Game& g)"},
        {"add_exp_tamsel_action(", "(int count, Game& g)"},
        {"set_money_action(", "(int count, Game& g)"},
        {"set_no_bugs_action(", "(int count, Game& g)"},
        {"set_boxes_action(", "(int count, Game& g)"},
        {"add_items_action(", "(const String& name, int count, Game& g)"},
        {"add_shop_item_action(", "(const String& name, int count, Game& g)"},
        {"remove_items_action(", "(const String& name, int count, const String& location, Game& g)"},
        {"enable_farm_action(", "(const String& name, Game& g)"},
        {"enable_town_action(", "(const String& name, Game& g)"},
        {"disable_farm_action(", "(const String& name, Game& g)"},
        {"disable_town_action(", "(const String& name, Game& g)"},
        {"add_weapon_action(", "(const String& name, Game& g)"},
        {"remove_vegetation_action(", "(const String& name, Game& g)"},
        {"add_vegetation_action(", "(const String& name, Game& g)"},
        {"enable_buy_vegetation_action(", "(const String& name, Game& g)"},
        {"disable_buy_vegetation_action(", "(const String& name, Game& g)"},
        {"enable_helper_action(", "(Game& g)"},
        {"disable_helper_action(", "(Game& g)"},
        {"clear_bouquets_action(", "(Game& g)"},
        {"remove_all_vegetations_action(", "(Game& g)"},
        {"save_first_dieing_vegetation_action(", "(Game& g)"},
        {"enable_bug_item_action(", "(const String& item_name, int count, Game& g)"},
        {"reset_bug_item_action(", "(const String& item_name, Game& g)"},
        {"enable_buy_water_action(", "(bool enable, Game& g)"},
        {"set_grab_product_mark_mode_action(", "(bool enable, Game& g)"},
        {"enable_manual_work_action(", "(bool enable, Game& g)"},
        {"set_farm_day_loop_action(", "(bool enable, Game& g)"},
        {"set_helper_grab_action(", "(bool val, const String&, Game& g)"},
        {"set_enciting_mode_action(", "(bool mode, Game& g)"},
        {"set_enciting_mode_radius_action(", "(bool enabled, float radius, Game& g)"},
        {"set_barrels_action(", "(int count, Game& g)"},
        {"set_ridges_action(", "(int installed, int not_installed, Game& g)"},
        {"set_need_to_go_town_action(", "(bool, Game& g)"},
        {"start_day_action(", "(bool, Game& g)"},
        {"set_quest_status_by_path_action(", "(const String& location, const String& quest_path, const String& quest_status, Game& g)"},
        {"quest_enable_by_path_action(", "(const String& location, const String& quest_path, Game& g)"},
        {"quest_disable_by_path_action(", "(const String& location, const String& quest_path, Game& g)"},
        {"start_dialog_path_action(", "(const String& name, const String& location, const String& quest_path, Game& g)"},
        {"complete_task_path_action(", "(const String& location, const String& path, Game& g)"},
        {"set_quest_group_id_action(", "(const String& location, const String& id, Game& g)"},
        {"reset_delay_action(", "(const String& id, Game& g)"},
        {"debug_message_action(", "(const String& id)"},
        {"store_state_action(", "(const String& id, Game& g)"},
        {"restore_state_action(", "(const String& id, Game& g)"},
        {"save_farm_action(", "(const String& id, Game& g)"},
        {"save_money_action(", "(const String& id, Game& g)"},
        {"load_money_action(", "(const String& id, Game& g)"},
        {"load_add_money_action(", "(const String& id, Game& g)"},
        {"load_farm_action(", "(const String& id, Game& g)"},
        {"set_geather_magic_action(", "(bool value, Game& g)"},
        {"set_tamsel_fire_action(", "(bool value, Game& g)"},
        {"set_decoration_level_action(", "(const String& name, const String& location, int level, Game& g)"},
        {"set_bouquets_count_action(", "(const String& location, int count, Game& g)"},
        {"start_tutorial_action(", "(const String& tut_name, Game& g)"},
        {"start_tutorial_force_action(", "(const String& tut_name, Game& g)"},
        {"start_task_path_action(", "(const String& name, const String& path, const String& location, Game& g)"},
        {"set_no_producing_flowers_mode_action(", "(bool b, const String& location, Game& g)"},
        {"set_no_want_water_flowers_mode_action(", "(bool b, const String& location, Game& g)"},
        {"set_no_price_bouquets_mode_action(", "(bool b, const String& location, Game& g)"},
        {"pause_action(", "(Game& g)"},
        {"unpause_action(", "(Game& g)"},
        {"start_script_text_action(", "(String& sctipt_text)"},
        {"have_marks(", "(const String& marks, Game& game) return boolean "},
        {"in_screen(", "(const String& location, const String& screen_name, const Game& game) return boolean "},
        {"have_vegetations_count_from_list(", "(const String& names, int count, Game& game) return boolean "},
        {"have_not_vegetations_all_from_list(", "(const String& names, int count, Game& game) return boolean "},
        {"have_vegetations(", "(const String& name, int count, Game& game) return boolean "},
        {"have_decoration_level(", "(const String& name, int level, Game& game) return boolean "},
        {"have_items(", "(const String& name, int count, const String& location, Game& game) return boolean "},
        {"day_delay(", "(const String& id, int delay, Game& game) return boolean "},
        {"bouqets_selled_counts(", "(const String& id, int count, Game& game) return boolean "},
        {"killed_vegs_counts(", "(const String& id, int count, Game& game) return boolean "},
        {"have_empty_ridge(", "(Game& game) return boolean "},
        {"have_tamsel(", "(Game& game) return boolean "},
        {"can_level_up(", "(Game& game) return boolean "},
        {"can_level_up_tamsel(", "(Game& game) return boolean "},
        {"quest_status(", "(const String& status, const String& location, const String& path, Game& game) return boolean "},
        {"have_bug(", "(const String& location, Game& game) return boolean "},
        {"have_prize_item(", "(const String& location, Game& game) return boolean "},
        {"have_product_on_vegetation(", "(const String& location, Game& game) return boolean "},
        {"water_is_full(", "(const String& location, Game& game) return boolean "},
        {"have_vetation_want_water(", "(const String& location, Game& game) return boolean "},
        {"have_dieing_vegetation(", "(const String& location, Game& game) return boolean "},
        {"ridge_has_vegetation(", "(const String& location, int num_ridge, Game& game) return boolean "},
        {"can_complete_task_path(", "(const String& location, const String& path, Game& game) return boolean "},
        {"reload_scripts()", "() reload make.lua file in all modules in"},
        {"clear_debug_wnd()", "() clear debug window"},
        {"activate_all_task_action(", "const String& location, Game& g)"},
        {"clear_quests_texts_action(", "const String& location, Game& g)"},
        {"show_town_decoration_action(", "const String& name, const String& location, float time, Game& g)"},
        {"hide_town_decoration_action(", "const String& name, const String& location, float time, Game& g)"},
        {"print(", "(s) print to debug_wnd info"},
        {"script_fucntion(", "(const String& func_name) return boolean "},
        {"g_game:stop_all_scripts()", "() stoping all scripts"},
};

// "__typename" answers the saved spelling of the value's class, as a method and without
// an argument (the serialisers call it so).
template <class T>
constexpr const char* saved_type_name = nullptr;
template <>
constexpr const char* saved_type_name<PositionI> = "class kolta::math::Point2<int>";
template <>
constexpr const char* saved_type_name<DimensionsF> = "class kolta::math::Dimensions2<float>";
template <class T>
std::string type_name(lua_State*) {
    return saved_type_name<T>;
}
template <class T>
std::string type_name_method(const T&, lua_State*) {
    return saved_type_name<T>;
}

int point_x(const PositionI& p) { return p.x; }
int point_y(const PositionI& p) { return p.y; }
PositionI& point_set_x(PositionI& p, scripting::WholeNumber x) {
    p.x = x;
    return p;
}
PositionI& point_set_y(PositionI& p, scripting::WholeNumber y) {
    p.y = y;
    return p;
}

float dimensions_lx(const DimensionsF& d) { return d.width; }
float dimensions_ly(const DimensionsF& d) { return d.height; }
DimensionsF& dimensions_set_lx(DimensionsF& d, float lx) {
    d.width = lx;
    return d;
}
DimensionsF& dimensions_set_ly(DimensionsF& d, float ly) {
    d.height = ly;
    return d;
}

// The box's minimum corner is (left, top), its maximum (right, bottom); its size is the
// difference. Moving the minimum by set_x or set_y keeps the size. Scripts make boxes
// from edges, from two corners, or from a corner and a size.
struct ScriptRectangle : Rectangle {
    ScriptRectangle() = default;
    ScriptRectangle(scripting::WholeNumber min_x, scripting::WholeNumber min_y, scripting::WholeNumber max_x,
                    scripting::WholeNumber max_y)
        : Rectangle(min_x, min_y, max_x, max_y) {}
    ScriptRectangle(const PositionI& from, const PositionI& to) : Rectangle(from.x, from.y, to.x, to.y) {}
    ScriptRectangle(const PositionI& from, const Dimensions& size)
        : Rectangle(from.x, from.y, from.x + size.width, from.y + size.height) {}
    ScriptRectangle(const PositionI& from, scripting::WholeNumber width, scripting::WholeNumber height)
        : Rectangle(from.x, from.y, from.x + int(width), from.y + int(height)) {}
};
template <>
constexpr const char* saved_type_name<ScriptRectangle> = "class kolta::math::Box2<int>";
int box_min_x(const ScriptRectangle& r) { return r.left; }
int box_min_y(const ScriptRectangle& r) { return r.top; }
int box_max_x(const ScriptRectangle& r) { return r.right; }
int box_max_y(const ScriptRectangle& r) { return r.bottom; }
int box_width(const ScriptRectangle& r) { return r.right - r.left; }
int box_height(const ScriptRectangle& r) { return r.bottom - r.top; }
int box_square(const ScriptRectangle& r) { return box_width(r) * box_height(r); }
bool box_contains(const ScriptRectangle& r, const PositionI& p) { return r.contains(p.x, p.y); }
template <int Rectangle::*Edge>
ScriptRectangle& box_set_edge(ScriptRectangle& r, scripting::WholeNumber value) {
    r.*Edge = value;
    r.empty = false;
    return r;
}
ScriptRectangle& box_set_x(ScriptRectangle& r, scripting::WholeNumber x) {
    const int width = box_width(r);
    r.left = x;
    r.right = r.left + width;
    return r;
}
ScriptRectangle& box_set_y(ScriptRectangle& r, scripting::WholeNumber y) {
    const int height = box_height(r);
    r.top = y;
    r.bottom = r.top + height;
    return r;
}
ScriptRectangle& box_set_width(ScriptRectangle& r, scripting::WholeNumber width) {
    r.right = r.left + int(width);
    return r;
}
ScriptRectangle& box_set_height(ScriptRectangle& r, scripting::WholeNumber height) {
    r.bottom = r.top + int(height);
    return r;
}

// Scripts make vectors from components or from one point to another.
struct ScriptVector : Vector2I {
    ScriptVector() = default;
    ScriptVector(scripting::WholeNumber x, scripting::WholeNumber y) : Vector2I(int(x), int(y)) {}
    ScriptVector(const PositionI& from, const PositionI& to) : Vector2I(to.x - from.x, to.y - from.y) {}
};
int vector_x(const ScriptVector& v) { return v.x; }
int vector_y(const ScriptVector& v) { return v.y; }
// Whole units, rounded down.
int vector_length(const ScriptVector& v) {
    return static_cast<int>(std::sqrt(double(v.x) * double(v.x) + double(v.y) * double(v.y)));
}

std::string game_text(const Game&) { return "Game"; }
SimpleTown* game_current_town(Game& game) { return game.current_town().get(); }
VDTutorialManager& game_tutorial_manager(Game& game) {
    static VDTutorialManager none;
    VDTutorialManager* manager = game.tutorial_manager();
    return manager ? *manager : none;
}
bool game_low_storage(const Game& game) { return game.low_storage(); }
// The session user's abilities: the helper's fire magic and the hero's gather magic.
bool game_have_tamsel_fire(const Game& game) {
    const User* user = game.user();
    return user && user->tamsel_fire();
}
bool game_have_geather_magic(const Game& game) {
    const User* user = game.user();
    return user && user->gather_magic();
}
int game_day(const Game& game) { return game.day(); }
// The tutorial configured under "root/tutorials/" + name; the position is where the
// tutorial manager places it once it keeps positions.
void game_start_tutorial(Game& game, const std::string& name, const PositionI& point) {
    game.start_tutorial(name, PointI(point.x, point.y));
}

PropertiesQuestManager* town_quests_manager(const SimpleTown& town) {
    if (!town.game()) return nullptr;
    std::optional<QuestTown> found = quest_town(*town.game(), town.location());
    return found ? found->quests : nullptr;
}

int farm_quality(const Farm& farm) { return farm.quality(); }
// The player's automatic-bouquet level of the farm's location; null without a player.
AutoBouquetLevel* farm_autobouquet_level(Farm& farm) {
    Game* game = farm.game();
    User* user = game ? game->user() : nullptr;
    return user ? user->auto_bouquet_level(game->current_location()).get() : nullptr;
}
unsigned farm_bouquet_targets_count(const Farm& farm) { return static_cast<unsigned>(farm.bouquet_targets_count()); }

PositionI ridge_center(Ridge& ridge) { return ridge.center_position(); }
math::Point2<float> ridge_center_f(Ridge& ridge) { return ridge.center_position_f(); }

void vegetation_set_force_brake(Vegetation& vegetation, const std::string&, bool brake) {
    vegetation.set_force_brake_by_state(brake ? 1 : 0);
}
DimensionsF vegetation_dimensions(const Vegetation& vegetation) {
    const math::Vector2<float> size = vegetation.a3d_anim_dimensions();
    return DimensionsF(size.x, size.y);
}
bool vegetation_inside_for_pour(Vegetation& vegetation, const PositionI& p, const Ridge& ridge) {
    return vegetation.inside_for_pour(p, ridge);
}

bool tutorials_running(VDTutorialManager& manager) { return manager.have_tutorials(); }
void set_tutorial_position(VDTutorialManager& manager, const std::string& key, const PositionI& point) {
    manager.set_tutorial_position(key, {point.x, point.y});
}

// A script number outside the int range names no place.
int place_index(scripting::WholeNumber index) {
    return index.value < 0 || index.value > std::numeric_limits<int>::max() ? -1 : static_cast<int>(index.value);
}
int bouquet_n_places(const Bouquet& bouquet) { return bouquet.n_places(); }
PositionI bouquet_place_position(const Bouquet& bouquet, scripting::WholeNumber index) {
    return bouquet.place_position(place_index(index));
}
PositionI bouquet_global_place_position(const Bouquet& bouquet, scripting::WholeNumber index) {
    return bouquet.global_place_position(place_index(index));
}
Dimensions bouquet_dimensions(const Bouquet& bouquet) { return bouquet.get_dimensions(); }
PositionI bouquet_position(const Bouquet& bouquet) { return bouquet.get_position(); }
PositionI bouquet_absolute_position(const Bouquet& bouquet) { return bouquet.get_absolute_position(); }
std::shared_ptr<BouquetItem> bouquet_placed_item(const Bouquet& bouquet, scripting::WholeNumber index) {
    return bouquet.placed_item(place_index(index));
}
bool bouquet_can_be_sold(const Bouquet& bouquet) { return bouquet.can_be_salled(); }
// A place past the end is a script error.
std::shared_ptr<BouquetItem> bouquet_request(const Bouquet& bouquet, scripting::WholeNumber index) {
    return bouquet.request_ptr(place_index(index));
}

bool bouquet_item_equal(const BouquetItem& item, const BouquetItem& other) { return item.equal(other); }
int bouquet_item_storage_index(const BouquetItem& item) { return item.storage_index(); }
bool bouquet_item_needed(const BouquetItem& item) { return item.need_for_bouquet(); }
int bouquet_item_radius(const BouquetItem& item) { return item.radius(); }

void register_values(lua_State* state) {
    using luabind::return_reference_to;
    luabind::module(state)[(
        class_<PositionI>("PositionI")
            .def(constructor<scripting::WholeNumber, scripting::WholeNumber>())
            .def("x", &point_x)
            .def("y", &point_y)
            .def("set_x", &point_set_x, return_reference_to(_1))
            .def("set_y", &point_set_y, return_reference_to(_1))
            .def("__typename", &type_name<PositionI>)
            .def("__typename", &type_name_method<PositionI>),
        class_<DimensionsF>("DimensionsF")
            .def(constructor<float, float>())
            .def("lx", &dimensions_lx)
            .def("ly", &dimensions_ly)
            .def("set_lx", &dimensions_set_lx, return_reference_to(_1))
            .def("set_ly", &dimensions_set_ly, return_reference_to(_1))
            .def("__typename", &type_name<DimensionsF>)
            .def("__typename", &type_name_method<DimensionsF>),
        class_<ScriptRectangle>("Rectangle")
            .def(constructor<>())
            .def(constructor<scripting::WholeNumber, scripting::WholeNumber, scripting::WholeNumber,
                             scripting::WholeNumber>())
            .def(constructor<const PositionI&, const PositionI&>())
            .def(constructor<const PositionI&, const Dimensions&>())
            .def(constructor<const PositionI&, scripting::WholeNumber, scripting::WholeNumber>())
            .def("min_x", &box_min_x)
            .def("min_y", &box_min_y)
            .def("max_x", &box_max_x)
            .def("max_y", &box_max_y)
            .def("x", &box_min_x)
            .def("y", &box_min_y)
            .def("lx", &box_width)
            .def("ly", &box_height)
            .def("width", &box_width)
            .def("height", &box_height)
            .def("square", &box_square)
            .def("contains", &box_contains)
            .def("set_min_x", &box_set_edge<&Rectangle::left>, return_reference_to(_1))
            .def("set_min_y", &box_set_edge<&Rectangle::top>, return_reference_to(_1))
            .def("set_max_x", &box_set_edge<&Rectangle::right>, return_reference_to(_1))
            .def("set_max_y", &box_set_edge<&Rectangle::bottom>, return_reference_to(_1))
            .def("set_x", &box_set_x, return_reference_to(_1))
            .def("set_y", &box_set_y, return_reference_to(_1))
            .def("set_lx", &box_set_width, return_reference_to(_1))
            .def("set_ly", &box_set_height, return_reference_to(_1))
            .def("set_width", &box_set_width, return_reference_to(_1))
            .def("set_height", &box_set_height, return_reference_to(_1))
            .def("__typename", &type_name<ScriptRectangle>)
            .def("__typename", &type_name_method<ScriptRectangle>),
        class_<ScriptVector>("Vector2I")
            .def(constructor<>())
            .def(constructor<scripting::WholeNumber, scripting::WholeNumber>())
            .def(constructor<const PositionI&, const PositionI&>())
            .def("x", &vector_x)
            .def("y", &vector_y)
            .def("length", &vector_length))];
}

void register_game_classes(lua_State* state) {
    luabind::module(state)[(
        class_<Game>("Game")
            .def("have_town", &Game::have_town)
            .def("have_farm", &Game::have_farm)
            .def("set_tutorial_key", &Game::set_tutorial_key)
            .def("reset_tutorial_key", &Game::reset_tutorial_key)
            .def("have_tutorial_key", &Game::have_tutorial_key)
            .def("compleate_tutorial", &Game::compleate_tutorial)
            .def("current_farm", &Game::current_farm)
            .def("current_town", &game_current_town)
            .def("stop_all_scripts", &Game::stop_all_scripts)
            .def("quests_info", &Game::quests_info)
            .def("have_tamsel_fire", &game_have_tamsel_fire)
            .def("have_geather_magic", &game_have_geather_magic)
            .def("full_storage", &Game::full_storage)
            .def("low_storage", &game_low_storage)
            .def("items_count", &Game::items_count)
            .def("tutorial_manager", &game_tutorial_manager)
            .def("day", &game_day)
            .def("water_count", &Game::water_count)
            .def("start_tutorial", &game_start_tutorial)
            .def("__tostring", &game_text),
        class_<Farm>("Farm")
            .def("quality", &farm_quality)
            .def("set_time_left", &Farm::set_time_left)
            .def("quality_increser", &Farm::quality_increser)
            .def("set_quality_increse", &Farm::set_quality_increse)
            .def("add_to_quality_increse", &Farm::add_to_quality_increse)
            .def("autobouquet_level", &farm_autobouquet_level)
            .def("set_disable_grab_bug_item", &Farm::set_disable_grab_bug_item)
            .def("set_disable_grab_prize", &Farm::set_disable_grab_prize)
            .def("set_disable_attack_bug", &Farm::set_disable_attack_bug)
            .def("set_disable_pour_vegetation", &Farm::set_disable_pour_vegetation)
            .def("set_disable_grab_product", &Farm::set_disable_grab_product)
            .def("bouquet_targets_count", &farm_bouquet_targets_count)
            .def("total_time", &Farm::total_time)
            .def("time_left", &Farm::time_left)
            .def("bouquet", &Farm::bouquet)
            .def("bouquets_count", &Farm::bouquets_count),
        class_<Ridge>("Ridge").def("center_position", &ridge_center).def("center_position_f", &ridge_center_f),
        class_<Vegetation>("Vegetation")
            .def("fake_pour", &Vegetation::fake_pour)
            .def("upgrade_time", &Vegetation::upgrade_time)
            .def("set_upgrade_time", &Vegetation::set_upgrade_time)
            .def("hide_custom_progress", &Vegetation::hide_custom_progress)
            .def("show_custom_progress", &Vegetation::show_custom_progress)
            .def("custom_progress", &Vegetation::custom_progress)
            .def("set_custom_progress", &Vegetation::set_custom_progress)
            .def("inside_for_pour", &vegetation_inside_for_pour)
            .def("ridge", &Vegetation::ridge)
            .def("position", &Vegetation::position)
            .def("add_product", &Vegetation::add_product)
            .def("set_force_brake_by_state", &vegetation_set_force_brake)
            .def("set_state", &Vegetation::set_state)
            .def("life", &Vegetation::life)
            .def("a3d_anim_dimensions", &vegetation_dimensions)
            .def("height", &Vegetation::height),
        class_<SimpleTown>("Town").def("vd_quests_manager", &town_quests_manager),
        class_<PropertiesQuestManager>("PropertiesQuestManager").def("update", &PropertiesQuestManager::update),
        class_<QuestsInfo>("QuestsInfo").def("has_new_quest", &QuestsInfo::has_new_quest),
        class_<VDTutorialManager>("VDDialogManager")
            .def("have_tutorials", &tutorials_running)
            .def("set_tutorial_position", &set_tutorial_position),
        class_<AutoBouquetLevel>("AutoBouquetLevel")
            .def("inc", &AutoBouquetLevel::inc)
            .def("level", &AutoBouquetLevel::level)
            .def("levels", &AutoBouquetLevel::levels)
            .def("count", &AutoBouquetLevel::count)
            .def("complete", &AutoBouquetLevel::complete)
            .def("level_complete_percent", &AutoBouquetLevel::level_complete_percent),
        class_<Bouquet>("Bouquet")
            .def("n_places", &bouquet_n_places)
            .def("place_position", &bouquet_place_position)
            .def("global_place_position", &bouquet_global_place_position)
            .def("dimensions", &bouquet_dimensions)
            .def("position", &bouquet_position)
            .def("absolute_position", &bouquet_absolute_position)
            .def("placed_item", &bouquet_placed_item)
            .def("can_be_salled", &bouquet_can_be_sold)
            .def("request", &bouquet_request),
        class_<BouquetItem, std::shared_ptr<BouquetItem>>("BouquetItem")
            .def("position", &BouquetItem::position)
            .def("inventory_item_name", &BouquetItem::inventory_item_name)
            .def("inventory_name", &BouquetItem::inventory_name)
            .def("equal", &bouquet_item_equal)
            .def("product_storadge_index", &bouquet_item_storage_index)
            .def("need_for_bouquet", &bouquet_item_needed)
            .def("radius", &bouquet_item_radius))];
}

void register_screen_faces(lua_State* state) {
    luabind::module(state)[(
        class_<BouquetItemsScript>("BouquetItems").def("remove_item", &BouquetItemsScript::remove_item),
        class_<DragBouquetItemControlScript>("DragBouquetItemControl")
            .def("drag_item", &DragBouquetItemControlScript::drag_item)
            .def("on_release", &DragBouquetItemControlScript::on_release)
            .def("set_need_bi", &DragBouquetItemControlScript::set_need_bi)
            .def("reset_need_bi", &DragBouquetItemControlScript::reset_need_bi)
            .def("set_need_bouquet_index", &DragBouquetItemControlScript::set_need_bouquet_index)
            .def("reset_need_bouquet_index", &DragBouquetItemControlScript::reset_need_bouquet_index)
            .def("set_bouquet_place_index", &DragBouquetItemControlScript::set_bouquet_place_index)
            .def("reset_bouquet_place_index", &DragBouquetItemControlScript::reset_bouquet_place_index)
            .def("set_drag_item", &DragBouquetItemControlScript::set_drag_item)
            .def("reset_drag_state_to_normal", &DragBouquetItemControlScript::reset_drag_state_to_normal),
        class_<SellBouquetItemControlScript>("SellAllBouquetItemControl")
            .def("absolute_position", &SellBouquetItemControlScript::absolute_position)
            .def("dimensions", &SellBouquetItemControlScript::dimensions)
            .def("hide", &SellBouquetItemControlScript::hide)
            .def("show", &SellBouquetItemControlScript::show)
            .def("inside", &SellBouquetItemControlScript::inside),
        class_<BouquetsScreenScript>("BouquetsScreen")
            .def("items_count", &BouquetsScreenScript::items_count)
            .def("drag_bouquet_item_control", &BouquetsScreenScript::drag_bouquet_item_control)
            .def("bi_by_index", &BouquetsScreenScript::bi_by_index)
            .def("sell_one_bouquet_item_control", &BouquetsScreenScript::sell_one_bouquet_item_control)
            .def("bouquets_items_by_index", &BouquetsScreenScript::bouquets_items_by_index)
            .def("bouquets_items_count", &BouquetsScreenScript::bouquets_items_count)
            .def("timed_bouquet", &BouquetsScreenScript::timed_bouquet)
            .def("sell_all_bouquet_item_control", &BouquetsScreenScript::sell_all_bouquet_item_control)
            .def("set_normal_drag_state", &BouquetsScreenScript::set_normal_drag_state),
        class_<TownScreenScript>("TownScreen")
            .def("large_quest_holder", &TownScreenScript::large_quest_holder)
            .def("large_quest_full_showed", &TownScreenScript::large_quest_full_showed)
            .def("large_quest_on_top_screen", &TownScreenScript::large_quest_on_top_screen)
            .def("large_quest_holder_position", &TownScreenScript::large_quest_holder_position)
            .def("large_quest_holder_dimensions", &TownScreenScript::large_quest_holder_dimensions),
        class_<ShopScreenFarmScript>("ShopScreenFarm").def("shop_control", &ShopScreenFarmScript::shop_control),
        class_<ShopControlScript>("ShopControl").def("ridges_shop_item", &ShopControlScript::ridges_shop_item),
        class_<RidgesShopItemScript>("RidgesShopItem")
            .def("have_sell_button", &RidgesShopItemScript::have_sell_button)
            .def("sell_button_visible", &RidgesShopItemScript::sell_button_visible)
            .def("sell_button_center_position", &RidgesShopItemScript::sell_button_center_position),
        class_<GlobalMapScreenScript>("GlobalMapScreen")
            .def("towns_count", &GlobalMapScreenScript::towns_count)
            .def("town_center_position", &GlobalMapScreenScript::town_center_position))];
    // The sell-one button has the sell-all button's face under its own name.
    lua_pushglobaltable(state);
    lua_getfield(state, -1, "SellAllBouquetItemControl");
    lua_setfield(state, -2, "SellOneBouquetItemControl");
    lua_pop(state, 1);
}

}  // namespace

void register_game_bindings_help() {
    auto& window = lua_debug_wnd::DebugLuaWndCallback::instance();
    for (const HelpEntry& entry : help_entries) window.set_value(entry.key, entry.text);
}

bool register_game_bindings(lua_State* state) {
    std::string error;
    const bool registered = scripting::run_protected(
        state,
        [](lua_State* s) {
            register_values(s);
            register_game_classes(s);
            // The base of the plant behaviours that scripts define.
            luabind::module(s)[vegetation_function_script_class()];
            register_screen_faces(s);
            register_game_functions(s);
        },
        &error);
    if (!registered) scripting::lua_error_log().stream() << "The game's script module failed: " << error << '\n';
    return register_host_functions(state) && registered;
}

void install_game_script_module() {
    set_game_script_module({register_game_bindings_help, register_game_bindings});
}

}  // namespace kolta::verdane
