#include "verdane/screens/between_days/global_map_screen.h"

#include <functional>

#include "framework/images/image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/bouquets/game_town.h"
#include "verdane/bouquets/trophy_award.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/state/tutorial_starter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/screens/between_days/ambient_audio_player.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/between_days/global_shop_screens.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/scripting/script_host.h"
#include "verdane/widgets/farm_tooltip.h"
#include "verdane/widgets/global_money_holder.h"
#include "verdane/widgets/global_shop_button.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kCommonManager = "common_property_manager_id";
constexpr const char* kImageFolder = "data/game/global_map/";
constexpr const char* kActionButtons = "root/gloabl_map_screen/action_buttons";
constexpr const char* kGlobalMapManager = "global_map";

std::vector<std::string> listed_locations() {
    const auto names = init_locations();
    return {names.begin(), names.end()};
}

math::Point2<int> center_of(const fw::Control& control) {
    const auto position = control.get_absolute_position();
    const auto size = control.get_dimensions();
    return {position.x + size.width / 2, position.y + size.height / 2};
}

// A render of the animation, or none when it is missing.
std::shared_ptr<fw::a3d::AnimationRender> render_of(const std::shared_ptr<VDResourceManager>& resources,
                                                    const std::string& path) {
    auto animation = resources ? resources->animation(path) : nullptr;
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

}  // namespace

GlobalMapScreen::GlobalMapScreen(std::shared_ptr<ScreenHost> host)
    : GlobalMapScreen(std::move(host), listed_locations()) {}

GlobalMapScreen::GlobalMapScreen(std::shared_ptr<ScreenHost> host, const std::vector<std::string>& locations)
    : VDBasicScreen(host->screen_system(), std::string(), kGlobalMapScreenName), host_(std::move(host)) {
    // A game without the map's own properties has no scripted buttons.
    if (fw::property_manager(kGlobalMapManager))
        action_buttons_holder_ = std::make_shared<fw::FwPropertyHolder>(kActionButtons, kGlobalMapManager);
    ambient_player_ = make_ambient_player("root/locations/ambients_global_map/ambient", "ambients_global_map");
    set_global_map_global(this);
    set_resource_group(kGlobalMapGroup);
    // What the map loads while it is built belongs to its group.
    fw::CurrentLoadingGroup recorded(kGlobalMapGroup);
    for (const auto& location : locations) build_town_button(location);
    // The button's label and its fonts are the language's: a map built without the
    // language's layout has no way back but its town.
    if (fw::property_manager(fw::lang_property_manager_id)) {
        to_town_button_ = std::make_unique<VDStringButton>(&control(), "root/global_map/to_town", kCommonManager,
                                                           std::string("root/button/map_to_town/@label"), false, -1,
                                                           false, host_->resources());
        to_town_button_->set_on_click([this] {
            if (Game* game = host_->game()) go_to_location(game->current_location());
        });
        to_town_button_->set_visible(false);
    }
    background_animation_ = render_of(host_->resources(), kGlobalMapBackground);
    control().set_dimensions({host_->width(), host_->height()});
    if (ambient_player_) ambient_player_->load();
    if (action_buttons_holder_)
        action_buttons_holder_->value("buttons", std::string(),
                                      properties::make_property_value_updater<const std::string&>(
                                          [this](const std::string& list) { build_action_buttons(list); }));
    new_balloon();
    // The tutorial points at the balloon while the map is on top.
    source_game_ = host_->game();
    if (source_game_)
        source_game_->set_global_shop_point_source([this]() -> std::optional<PointI> {
            if (!is_top() || balloons_.empty() || !balloons_.back()->get_parent()) return std::nullopt;
            const auto centre = global_shop_button_center();
            return PointI{centre.x, centre.y};
        });
}

GlobalMapScreen::~GlobalMapScreen() {
    // The game may have gone before the map (the stack goes last at shut-down).
    if (source_game_ && host_->game() == source_game_) source_game_->set_global_shop_point_source(nullptr);
    clear_global_map_global();
    action_buttons_.clear();
    action_buttons_holder_.reset();
    balloons_.clear();
    global_shop_button_.reset();
}

void GlobalMapScreen::build_town_button(const std::string& location) {
    LocData data;
    data.location = location;
    data.button = std::make_shared<fw::ImagePushButton>(control(), std::string());
    data.button->set_sound("data/sounds/global_map/button_%state%");
    // The button names its own location for the click, for the game and for its images.
    data.button->set_on_click([this, location] { go_to_location(location); });
    data.button->use_hand_cursor();
    data.button->set_tooltip(
        FarmTooltip::make("root/tooltip", "text_spot_town_" + location, "root/global_map/@" + location, host_->resources()));
    data.holder = std::make_shared<fw::PropertyControlHolder>(*data.button, "root/global_map/town_" + location,
                                                              kCommonManager);
    fw::ImagePushButton* button = data.button.get();
    fw::PropertyControlHolder* holder = data.holder.get();
    using Setter = void (fw::ImagePushButton::*)(std::shared_ptr<Fw::Image>);
    const std::pair<const char*, Setter> states[] = {
        {"normal_image", &fw::ImagePushButton::set_normal_image},
        {"active_image", &fw::ImagePushButton::set_active_image},
        {"selected_image", &fw::ImagePushButton::set_selected_image},
        {"disabled_image", &fw::ImagePushButton::set_disabled_image},
    };
    for (const auto& [name, setter] : states) {
        const Setter set = setter;
        holder->value(name, std::string(),
                      properties::make_property_value_updater<const std::string&>(
                          [this, button, holder, set](const std::string& value) {
                              if (value.empty()) return;
                              auto image = image_or_none(host_->resources(), kImageFolder + value);
                              if (!image) return;
                              images_.push_back(image);
                              (button->*set)(image);
                              holder->set_dimensions({image->GetWidth(), image->GetHeight()});
                          }));
    }
    locations_.push_back(std::move(data));
}

math::Point2<int> GlobalMapScreen::town_center_position(int index) {
    if (index < 0 || index >= towns_count()) return {0, 0};
    const auto& button = locations_[static_cast<std::size_t>(index)].button;
    return button ? center_of(*button) : math::Point2<int>{0, 0};
}

void GlobalMapScreen::build_action_buttons(const std::string& list) {
    for (auto& [name, button] : action_buttons_) button->detach();
    action_buttons_.clear();
    for (const std::string& name : split_semicolon_list(list)) {
        const std::string path = std::string(kActionButtons) + "/" + name;
        auto button = std::make_shared<GlobalMapActionButton>(host_->game(), control(), path, false, host_->resources());
        button->set_visible(button->conditions_hold());
        TextParams money;
        for (const auto& data : locations_)
            money.set(L"%money_" + std::wstring(data.location.begin(), data.location.end()) + L"%",
                      fw::skin_text("root/" + data.location + "/money/@text"));
        const std::string tooltip_path = std::string(kActionButtons) + "/tooltips/" + name;
        auto tooltip = FarmTooltip::make(tooltip_path, name, tooltip_path + "/@label", host_->resources());
        tooltip->set_text(fw::skin_text(tooltip_path + "/@label", money));
        button->set_tooltip(tooltip);
        // The whole rectangle takes the click, not only the pixels of its spots.
        button->set_use_rect_for_input(true);
        button->use_hand_cursor();
        // The actions run after the click; the next update shows what they changed (the
        // global shop opened, the button itself closed).
        button->set_on_click([this] { action_ran_ = true; });
        action_buttons_[name] = std::move(button);
    }
}

void GlobalMapScreen::show_action_buttons() {
    for (auto& [name, button] : action_buttons_) button->set_visible(button->conditions_hold());
}

void GlobalMapScreen::new_balloon() {
    for (auto& balloon : balloons_) balloon->detach();
    balloons_.clear();
    if (locations_.empty()) return;
    const int n = random_int_between(1, towns_count());
    auto balloon = std::make_shared<GlobalShopButton>("root/global_map/global_shop_button_" + std::to_string(n),
                                                      host_->resources());
    balloon->set_on_click([this] { open_global_shop(); });
    balloons_.push_back(std::move(balloon));
}

void GlobalMapScreen::show_global_shop() {
    Game* game = host_->game();
    if (!game || !game->have_mark(kGlobalShopMark)) return;
    if (!global_shop_button_) {
        global_shop_button_ = std::make_shared<VDUniversalSpotButton>(control(), "root/global_map/global_shop_button",
                                                                      kCommonManager, true, host_->resources());
        global_shop_button_->set_on_click([this] { open_global_shop(); });
        global_shop_button_->use_hand_cursor();
    }
    if (!balloons_.empty()) control().add_child(*balloons_.back());
}

void GlobalMapScreen::open_global_shop() {
    Game* game = host_->game();
    screens::ScreenSystem* system = host_->screen_system();
    if (!game || !system) return;
    global_shop_screen_ = std::make_shared<GlobalShopScreen>(host_, *game);
    system->push_over(global_shop_screen_);
}

math::Point2<int> GlobalMapScreen::global_shop_button_center() const {
    return balloons_.empty() ? math::Point2<int>{0, 0} : center_of(*balloons_.back());
}

void GlobalMapScreen::go_to_location(const std::string& location) {
    Game* game = host_->game();
    if (!game || !game->town_enabled(location)) return;
    new_balloon();
    game->set_current_location(location);
    game->enter_town();
    post_screen_statistics("global_map&to=" + location);
    push_town_screen();
}

void GlobalMapScreen::push_town_screen() {
    screens::ScreenSystem* system = host_->screen_system();
    if (!system) return;
    town_screen_ = std::make_shared<TownScreen>(host_, [this] { start_day(); }, [this] { release_game_screen(); });
    system->push(town_screen_);
}

void GlobalMapScreen::start_day() {
    Game* game = host_->game();
    screens::ScreenSystem* system = host_->screen_system();
    if (!game || !system) return;
    const auto farm = game->enter_farm();
    if (!farm) return;
    // The game screen readied this day when the last one ended; a new game or a loaded
    // one readies it here.
    farm->prepare_day();
    game_screen_ = std::make_shared<GameScreen>(host_);
    system->push(game_screen_);
    start_first_day_tutorial(*farm);
    game->next_day();
    channels::information().stream() << "Global map: day " << game->day() << " on " << farm->location() << '\n';
}

void GlobalMapScreen::start_first_day_tutorial(Farm& farm) {
    TutorialStarter* tutorials = host_->tutorial_starter();
    Ridge* first = nullptr;
    for (const auto& ridge : farm.ridges())
        if (ridge && ridge->is_installed()) {
            first = ridge.get();
            break;
        }
    if (!tutorials || !first) return;
    // Queued after the game screen's push: the step comes over the field.
    tutorials->set_target(kFirstDayTutorial, first->center_position());
    tutorials->start(kFirstDayTutorial);
}

void GlobalMapScreen::refresh_towns() {
    Game* game = host_->game();
    for (const auto& data : locations_) {
        if (!data.button) continue;
        const bool open = game && game->town_enabled(data.location);
        data.button->set_enabled(open);
        auto* town = game ? dynamic_cast<Town*>(game->town(data.location).get()) : nullptr;
        if (!town) continue;
        town->clear_quest_holders();
        if (!open) continue;
        if (auto* quests = town->quest_manager()) quests->update();
    }
    if (to_town_button_) to_town_button_->set_visible(game && game->town_enabled(game->current_location()));
}

void GlobalMapScreen::load_animations() {
    if (!background_animation_) background_animation_ = render_of(host_->resources(), kGlobalMapBackground);
    if (!active_animation_) active_animation_ = render_of(host_->resources(), kGlobalMapMarker);
    if (!active_quest_animation_) active_quest_animation_ = render_of(host_->resources(), kGlobalMapQuestMarker);
}

void GlobalMapScreen::on_unfocus() {
    VDBasicScreen::on_unfocus();
    background_animation_.reset();
    active_animation_.reset();
    active_quest_animation_.reset();
}

void GlobalMapScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    dt_ = fw::app_frame_seconds();
    if (!control().is_visible()) return;
    load_animations();
    if (action_ran_) {
        action_ran_ = false;
        show_action_buttons();
        show_global_shop();
    }
    if (is_top() && ambient_player_) ambient_player_->update(dt_);
    for (const auto& render : {background_animation_, active_quest_animation_, active_animation_})
        if (render) render->update(dt_);
    if (Game* game = host_->game()) show_ready_trophy(*this, *game);
}

void GlobalMapScreen::draw(Fw::Graphics* g) {
    if (!g) return;
    if (background_animation_) background_animation_->render(*g);
    Game* game = host_->game();
    if (!game) return;
    for (const auto& data : locations_) {
        if (!data.button || !game->town_enabled(data.location)) continue;
        auto* town = dynamic_cast<Town*>(game->town(data.location).get());
        const bool quests = town && !town->quest_holders().empty();
        fw::a3d::AnimationRender* marker = quests && active_quest_animation_ ? active_quest_animation_.get()
                                                                             : active_animation_.get();
        if (!marker) continue;
        const auto centre = center_of(*data.button);
        marker->set_position(float(centre.x), float(centre.y));
        marker->render(*g);
    }
}

void GlobalMapScreen::on_focus() {
    VDBasicScreen::on_focus();
    screens::ScreenSystem* system = host_->screen_system();
    Game* game = host_->game();
    if (!system) return;
    if (game && !game->auto_start_location().empty()) {
        game->set_current_location(game->auto_start_location());
        game->enter_town();
        game->set_auto_start_location(std::string());
    }
    show_global_shop();
    show_action_buttons();
    if (host_->pending_game_slot() != -1) return;
    game_screen_.reset();
    town_screen_.reset();
    game_menu_screen_.reset();
    global_shop_screen_.reset();
    if (host_->leaving() || !game) {
        system->pop();
        return;
    }
    if (game->town_opened()) game->set_town_opened(false);
    const PlaceRecord place = game->state().place;
    if (place.in_town) push_town_screen();
    if (place.on_farm) {
        if (town_screen_) {
            town_screen_->skip_next_refresh();
            town_screen_->check_day_end(true);
        }
        // The day goes on where it was saved: the farm is entered, its day not begun again.
        if (game->enter_farm()) {
            game_screen_ = std::make_shared<GameScreen>(host_);
            system->push(game_screen_);
        }
        return;
    }
    if (place.in_shop) {
        if (town_screen_) {
            town_screen_->skip_next_refresh();
            town_screen_->check_day_end(true);
        }
        return;
    }
    if (town_screen_ || !is_top()) return;
    refresh_towns();
    control().add_child(global_money_holder(*game));
    load_animations();
    if (system->is_idle()) host_->play_music_list("data/music/global_map_town_shop_list.txt");
}

void GlobalMapScreen::on_popped() {
    VDBasicScreen::on_popped();
    if (fw::GroupLoading* loading = fw::group_loading()) loading->unload_group(kGlobalMapGroup);
}

void GlobalMapScreen::on_escape() {
    screens::ScreenSystem* system = host_->screen_system();
    if (!system) return;
    game_menu_screen_ = std::make_shared<GameMenuScreen>(host_);
    system->push_over(game_menu_screen_);
}

}  // namespace kolta::verdane
