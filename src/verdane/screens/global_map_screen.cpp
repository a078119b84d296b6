#include "verdane/screens/global_map_screen.h"

#include <functional>

#include "framework/images/image.h"
#include "kolta/fw/gui/control_property_holders.h"
#include "kolta/fw/gui/image_buttons.h"
#include "kolta/fw/gui/screen_control.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/farm_paths.h"
#include "verdane/game/game.h"
#include "verdane/game/game_state.h"
#include "verdane/game/tutorial_starter.h"
#include "verdane/game/vd_resource_manager.h"
#include "verdane/scripting/script_host.h"
#include "verdane/screens/game_menu_screen.h"
#include "verdane/screens/game_screen.h"
#include "verdane/screens/screen_host.h"
#include "verdane/screens/town_screen.h"

namespace kolta::verdane {

namespace {

constexpr const char* kCommonManager = "common_property_manager_id";
constexpr const char* kImageFolder = "data/game/global_map/";

std::vector<std::string> listed_locations() {
    const auto names = init_locations();
    return {names.begin(), names.end()};
}

math::Point2<int> center_of(const fw::Control& control) {
    const auto position = control.get_absolute_position();
    const auto size = control.get_dimensions();
    return {position.x + size.width / 2, position.y + size.height / 2};
}

}  // namespace

GlobalMapScreen::GlobalMapScreen(std::shared_ptr<ScreenHost> host)
    : GlobalMapScreen(std::move(host), listed_locations()) {}

GlobalMapScreen::GlobalMapScreen(std::shared_ptr<ScreenHost> host, const std::vector<std::string>& locations)
    : VDBasicScreen(host->screen_system(), std::string(), kGlobalMapScreenName), host_(std::move(host)) {
    set_global_map_global(this);
    for (const auto& location : locations) build_town_button(location);
    control().set_dimensions({host_->width(), host_->height()});
}

GlobalMapScreen::~GlobalMapScreen() { clear_global_map_global(); }

void GlobalMapScreen::build_town_button(const std::string& location) {
    LocData data;
    data.location = location;
    data.button = std::make_shared<fw::ImagePushButton>(control(), std::string());
    data.button->set_sound("data/sounds/global_map/button_%state%");
    // The button names its own location for the click, for the game and for its images.
    data.button->set_on_click([this, location] { go_to_location(location); });
    data.button->use_hand_cursor();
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

void GlobalMapScreen::go_to_location(const std::string& location) {
    Game* game = host_->game();
    if (!game || !game->town_enabled(location)) return;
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
        data.button->set_enabled(game && game->town_enabled(data.location));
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
    if (host_->pending_game_slot() != -1) return;
    game_screen_.reset();
    town_screen_.reset();
    game_menu_screen_.reset();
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
    host_->play_music_list("data/music/global_map_town_shop_list.txt");
}

void GlobalMapScreen::on_escape() {
    screens::ScreenSystem* system = host_->screen_system();
    if (!system) return;
    game_menu_screen_ = std::make_shared<GameMenuScreen>(host_);
    system->push_over(game_menu_screen_);
}

}  // namespace kolta::verdane
