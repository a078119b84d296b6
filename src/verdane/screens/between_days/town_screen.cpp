#include "verdane/screens/between_days/town_screen.h"

#include <algorithm>
#include <set>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "verdane/bouquets/game_town.h"
#include "verdane/bouquets/town_decoration.h"
#include "verdane/bouquets/trophy_award.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/dialogs/vd_dialog_page_animation3d_spot.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/visual_object.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/screens/between_days/ambient_audio_player.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/between_days/quest_holder_control.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/scripting/script_host.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/town_screen";
constexpr const char* kCommonManager = "common_property_manager_id";
constexpr const char* kMusicList = "data/music/global_map_town_shop_list.txt";
constexpr float kButtonFadeTime = 0.2f;
// The item-statistics panel's mode in the town.
constexpr int kTownStatPanelMode = 0;
constexpr const char* kTownGroupPrefix = "town_";
constexpr const char* kShopGroupPrefix = "shop_";
// The level at which the town asks for the groups of the farm shop and the farm day.
constexpr int kPreloadLevel = 3;

TownScreenOpeners& openers() {
    static TownScreenOpeners registered;
    return registered;
}

using fw::properties_quests::PropertiesBaseQuest;

}  // namespace

void set_town_screen_openers(TownScreenOpeners value) { openers() = std::move(value); }

void draw_in_depth_order(std::vector<VisualObject*>& objects, Fw::Graphics& g) {
    std::stable_sort(objects.begin(), objects.end(), [](const VisualObject* a, const VisualObject* b) {
        return a->cached_depth() < b->cached_depth();
    });
    for (VisualObject* object : objects) object->draw(g);
}
const TownScreenOpeners& town_screen_openers() { return openers(); }

// The first child of the town: a press anywhere restarts the reminder, and each frame's
// time reaches the screen.
class TownScreen::InputHandler : public fw::Control {
public:
    explicit InputHandler(TownScreen& screen) : screen_(screen) {}
    void on_select_down(int, int) override { screen_.restart_reminder(); }
    fw::VotingResult catch_event(const fw::events::Event& event) override {
        return dynamic_cast<const fw::PositionEvent*>(&event) != nullptr;
    }
    // Off a character the talk cursor goes.
    fw::HandlingResult process_event(const fw::events::Event& event) override {
        if (event.processed_by()) return false;
        if (CursorManager* cursors = farm_cursors(screen_.system()); cursors && cursors->kind() == kCursorTalk)
            cursors->set_cursor(kCursorNormal);
        return false;
    }
    void on_update(float seconds) override {
        screen_.frame_seconds_ = seconds;
        screen_.update_reminder(seconds);
    }

private:
    TownScreen& screen_;
};

namespace {

// The part of the town picture that leads back to the map; the pointer over it wears
// the exit cursor.
class ExitArea : public fw::Control {
public:
    ExitArea(std::function<void()> leave, std::function<CursorManager*()> cursors)
        : leave_(std::move(leave)), cursors_(std::move(cursors)) {}
    void on_select_down(int, int) override {
        if (leave_) leave_();
    }
    fw::VotingResult catch_event(const fw::events::Event& event) override {
        return dynamic_cast<const fw::PositionEvent*>(&event) != nullptr;
    }
    fw::HandlingResult process_event(const fw::events::Event& event) override {
        const auto* move = dynamic_cast<const fw::PositionEvent*>(&event);
        CursorManager* cursors = cursors_();
        if (!move || !cursors || event.processed_by()) return false;
        const auto point = move->get_position();
        const auto origin = get_absolute_position();
        const auto size = get_dimensions();
        const bool over = point.x >= origin.x && point.y >= origin.y && point.x < origin.x + size.width &&
                          point.y < origin.y + size.height;
        if (over) {
            cursors->set_cursor(kCursorExit);
        } else if (cursors->kind() == kCursorExit) {
            cursors->set_cursor(kCursorNormal);
        }
        return false;
    }

private:
    std::function<void()> leave_;
    std::function<CursorManager*()> cursors_;
};

}  // namespace

TownScreen::TownScreen(std::shared_ptr<ScreenHost> host, std::function<void()> start_day,
                       std::function<void()> day_done)
    : VDBasicScreen(host->screen_system(), kLayout, kTownScreenName),
      host_(std::move(host)),
      start_day_(std::move(start_day)),
      day_done_(std::move(day_done)) {
    game_ = host_->game();
    if (game_) {
        town_ = game_->current_town();
        location_ = game_->current_location();
    }
    control().set_dimensions({host_->width(), host_->height()});
    input_handler_ = std::make_shared<InputHandler>(*this);
    input_handler_->set_dimensions({host_->width(), host_->height()});
    control().add_child(*input_handler_);
    exit_area_ = std::make_shared<ExitArea>([this] { go_to_global_map(); }, [this] { return farm_cursors(system()); });
    exit_area_holder_ = std::make_shared<fw::PropertyControlHolder>(
        *exit_area_, "root/locations/" + location_ + "/town/to_global_map", kCommonManager);
    control().add_child(*exit_area_);
    set_town_screen_global(this);
    if (game_ && game_->location_changed()) skip_next_refresh_ = true;
    if (!location_.empty())
        ambient_player_ =
            make_ambient_player("root/locations/" + location_ + "/town/ambient", "ambients_town_" + location_);
    if (ambient_player_) ambient_player_->load();
    // The town's pictures load under the loading screen; its buttons are built once they are in.
    if (!location_.empty()) set_resource_group(town_group());
}

std::string TownScreen::town_group() const { return kTownGroupPrefix + location_; }

void TownScreen::build_buttons() {
    release_buttons();
    const auto resources = host_->resources();
    to_global_map_button_ =
        std::make_shared<VDStringButton>(&control(), std::string(kLayout) + "/to_global_map", kCommonManager,
                                         std::string("root/button/town_to_global_map/@label"), false, -1, false,
                                         resources);
    to_global_map_button_->set_on_click([this] { go_to_global_map(); });
    to_global_map_button_->use_hand_cursor();
    to_global_map_button_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(to_global_map_button_.get(), kButtonFadeTime));
    farm_shop_button_ = std::make_shared<VDUniversalSpotButton>(
        control(), std::string(kLayout) + "/shop_screen_farm", kCommonManager, false, resources);
    farm_shop_button_->set_on_click([this] {
        go_to_farm_shop();
        if (game_) game_->compleate_tutorial("go_to_town");
    });
    farm_shop_button_->use_hand_cursor();
    // The whole laid-out rectangle takes the click, whatever pictures the layout gives.
    farm_shop_button_->set_use_rect_for_input(true);
    farm_shop_button_->set_enabled(farm_enabled());
    farm_shop_button_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(farm_shop_button_.get(), kButtonFadeTime));
    // The glow that calls the player to the farm shop while nobody in the town has
    // something to say.
    std::shared_ptr<fw::AnimationLoader> animations;
    if (resources) animations = std::shared_ptr<fw::AnimationLoader>(resources, &resources->animation_loader());
    farm_shop_active_ = std::make_shared<VDA3DButtonSpot>(nullptr, nullptr, nullptr, nullptr,
                                                          std::string(kLayout) + "/shop_screen_farm/active_a3d",
                                                          kCommonManager, animations, false, resources);
    farm_shop_button_->add_spot(farm_shop_active_);
}

void TownScreen::release_buttons() {
    farm_shop_active_.reset();
    for (fw::Control* button : {static_cast<fw::Control*>(to_global_map_button_.get()),
                                static_cast<fw::Control*>(farm_shop_button_.get())})
        if (button) button->detach();
    to_global_map_button_.reset();
    farm_shop_button_.reset();
}

TownScreen::~TownScreen() {
    clear_town_screen_global();
    talker_.reset();
    replaced_.reset();
    large_holder_.reset();
    holders_.clear();
    retired_.clear();
}

bool TownScreen::large_quest_full_showed() const { return large_holder_ && large_holder_->is_fully_shown(); }

bool TownScreen::large_quest_on_top_screen() const { return large_holder_ && large_holder_->is_on_top_screen(); }

math::Point2<int> TownScreen::large_quest_holder_position() const {
    return large_holder_ ? large_holder_->get_position() : math::Point2<int>{0, 0};
}

math::Dimensions2<int> TownScreen::large_quest_holder_dimensions() const {
    return large_holder_ ? large_holder_->get_dimensions() : math::Dimensions2<int>{0, 0};
}

void TownScreen::sync_quest_holders() {
    auto* town = dynamic_cast<Town*>(this->town());
    if (!town) return;
    std::set<std::string> names;
    for (const auto& [name, quests] : town->quest_holders()) names.insert(name);
    std::vector<std::shared_ptr<QuestHolderControl>> kept;
    for (auto& holder : holders_) {
        if (names.erase(holder->name()) != 0) {
            kept.push_back(holder);
            continue;
        }
        if (talker_ == holder) talker_.reset();
        if (replaced_ == holder) replaced_.reset();
        holder->detach();
        retired_.push_back(holder);
    }
    holders_ = std::move(kept);
    for (const auto& name : names)
        holders_.push_back(std::make_shared<QuestHolderControl>(
            this, location_, name, [this](const std::string& clicked) { on_quest_holder_click(clicked); }, false,
            host_->resources()));
    // Added again in order: the last added stands in front.
    for (auto& holder : holders_) control().add_child(*holder);
    if (large_holder_) control().add_child(*large_holder_);
    if (holders_.empty() && large_holder_) {
        large_holder_->detach();
        retired_.push_back(std::move(large_holder_));
        large_holder_.reset();
    }
}

void TownScreen::update_large_quest_holder() {
    auto* town = dynamic_cast<Town*>(this->town());
    if (!town || holders_.empty()) return;
    std::shared_ptr<QuestHolderControl> chosen;
    for (const auto& [name, quests] : town->quest_holders()) {
        bool says = false;
        for (PropertiesBaseQuest* quest : quests) {
            if (!quest) continue;
            const QuestTask task = quest_task(*quest);
            if (task == QuestTask::ready ||
                (task == QuestTask::none && quest->status() == fw::properties_quests::quest_status_active))
                says = true;
        }
        if (!says) continue;
        for (const auto& holder : holders_)
            if (holder->name() == name) chosen = holder;
    }
    if (!chosen) {
        if (large_holder_) {
            large_holder_->detach();
            retired_.push_back(std::move(large_holder_));
            large_holder_.reset();
        }
        for (auto& holder : holders_) holder->appear();
        if (talker_) {
            talker_->appear();
            talker_->set_visible(true);
        }
        talker_.reset();
        return;
    }
    if (chosen == talker_) return;
    if (!large_holder_ || large_holder_->name() != chosen->name()) {
        if (large_holder_) {
            large_holder_->detach();
            retired_.push_back(std::move(large_holder_));
        }
        large_holder_ = std::make_shared<QuestHolderControl>(
            this, location_, chosen->name(), [this](const std::string& clicked) { on_quest_holder_click(clicked); },
            true, host_->resources());
        large_holder_->set_show_progress(0.0f);
        large_holder_->appear();
        control().add_child(*large_holder_);
        chosen->disappear();
        if (replaced_ && replaced_ != chosen) {
            replaced_->set_visible(true);
            replaced_->appear();
        }
        replaced_ = chosen;
    }
    large_holder_->set_visible(true);
    talker_ = chosen;
}

void TownScreen::draw(Fw::Graphics* g) {
    if (!g) return;
    if (SimpleTown* current = town())
        if (const auto animation = current->animation()) animation->render(*g);
    std::vector<VisualObject*> objects;
    if (large_holder_) objects.push_back(&large_holder_->visual_object());
    for (const auto& holder : holders_) objects.push_back(&holder->visual_object());
    if (SimpleTown* current = town()) current->collect_visual_objects(objects);
    for (VisualObject* object : objects) object->update(frame_seconds_);
    draw_in_depth_order(objects, *g);
}

bool TownScreen::farm_enabled() const { return game_ && game_->farm_enabled(location_); }

void TownScreen::request_start_day() {
    start_day_requested_ = true;
    talker_.reset();
}

void TownScreen::go_to_global_map() {
    post_screen_statistics("town&to=global_map");
    if (game_) game_->leave_town();
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop(this);
    talker_.reset();
}

void TownScreen::go_to_farm_shop() {
    post_screen_statistics("town&to=shop_farm");
    screens::ScreenSystem* system = host_->screen_system();
    const auto& make = openers().farm_shop;
    if (!system || !make) return;
    farm_shop_screen_ = make(host_, [this] { request_start_day(); });
    if (farm_shop_screen_) system->push(farm_shop_screen_);
    talker_.reset();
}

void TownScreen::push_bouquets() {
    screens::ScreenSystem* system = host_->screen_system();
    const auto& make = openers().bouquets;
    if (!system || !make) return;
    if (auto screen = make(host_)) system->push(screen);
}

void TownScreen::go_to_bouquets() {
    const auto& make_shop = openers().farm_shop;
    if (make_shop) farm_shop_screen_ = make_shop(host_, [this] { request_start_day(); });
    push_bouquets();
    if (Farm* farm = game_ ? game_->current_farm() : nullptr) farm->set_day_played(false);
    talker_.reset();
    day_end_check_ = true;
}

bool TownScreen::can_make_bouquets() const {
    if (!game_ || game_->have_mark("cant_sell_items")) return false;
    Farm* farm = game_->current_farm();
    if (!farm) return false;
    if (farm->has_bouquet_items()) return true;
    int count = 0;
    for (const char* kind : {"product", "bug_item"})
        if (Inventory* items = farm->inventory_manager().items(kind)) count += items->items_count();
    return count > 0;
}

bool TownScreen::task_ready() const {
    auto* tasks = town() ? town()->tasks_manager() : nullptr;
    if (!tasks) return false;
    for (const auto& [path, task] : tasks->tasks())
        if (task && task->is_active() && task->can_complete()) return true;
    return false;
}

TownScreen::QuestTask TownScreen::quest_task(PropertiesBaseQuest& quest) const {
    auto* tasks = town() ? town()->tasks_manager() : nullptr;
    if (!tasks) return QuestTask::none;
    PropertiesBaseQuest* top = &quest;
    while (top->parent()) top = top->parent();
    const std::string own = quest.path();
    const std::string root = top->path();
    bool belongs = false;
    for (const auto& [path, task] : tasks->tasks()) {
        if (!task || (task->parent_path() != own && task->parent_path() != root)) continue;
        belongs = true;
        if (task->is_active() && task->can_complete()) return QuestTask::ready;
    }
    return belongs ? QuestTask::unfinished : QuestTask::none;
}

int TownScreen::holder_quest_choice(const std::vector<QuestTask>& quests) {
    if (quests.size() == 1) return 0;
    for (std::size_t i = 0; i < quests.size(); ++i)
        if (quests[i] != QuestTask::unfinished) return static_cast<int>(i);
    return -1;
}

void TownScreen::on_quest_holder_click(const std::string& name) {
    post_screen_statistics("town&talk_to=" + name);
    auto* town = dynamic_cast<Town*>(this->town());
    if (town) {
        const auto& holders = town->quest_holders();
        const auto found = holders.find(name);
        if (found != holders.end() && !found->second.empty()) {
            // A copy: a quest's actions may rebuild the town's holders.
            const auto quests = found->second;
            std::vector<QuestTask> standing;
            for (PropertiesBaseQuest* quest : quests)
                standing.push_back(quest ? quest_task(*quest) : QuestTask::unfinished);
            const int chosen = holder_quest_choice(standing);
            if (chosen >= 0) {
                if (PropertiesBaseQuest* quest = quests[static_cast<std::size_t>(chosen)]) quest->select();
            } else if (const auto& make = openers().select_quest; make && host_->screen_system()) {
                select_quest_screen_ = make(host_, quests, location_);
                if (select_quest_screen_) host_->screen_system()->push_over(select_quest_screen_);
            }
        }
    }
    talker_.reset();
    for (const auto& holder : holders_)
        if (holder->name() == name) talker_ = holder;
    refresh();
}

void TownScreen::on_resources_ready() {
    build_buttons();
    // The town's picture, which the game keeps from visit to visit, is taken in the group.
    if (SimpleTown* current = town()) (void)current->animation();
    VDBasicScreen::on_resources_ready();
    refresh();
    // The farm shop and the farm day come next: their groups load in the background.
    if (fw::GroupLoading* loading = fw::group_loading(); loading && !location_.empty()) {
        loading->load_group(kShopGroupPrefix + location_, kPreloadLevel);
        loading->load_group(location_, kPreloadLevel);
    }
}

void TownScreen::on_popped() {
    VDBasicScreen::on_popped();
    // Off the stack the town needs neither its buttons nor its groups, nor those of the
    // farm shop and the day it may lead to. What is still shown keeps its pictures: the
    // groups' unloads free only what nothing holds.
    release_buttons();
    if (fw::GroupLoading* loading = fw::group_loading(); loading && !location_.empty())
        for (const std::string& group : {town_group(), kShopGroupPrefix + location_, location_})
            loading->unload_group(group);
}

void TownScreen::on_focus() {
    VDBasicScreen::on_focus();
    if (auto* town = dynamic_cast<Town*>(this->town())) town->remove_finished_dialogs();
    if (select_quest_screen_ && !select_quest_screen_->is_top()) select_quest_screen_.reset();
    refresh();
    // A new location's first visit has been shown.
    if (game_ && game_->location_changed() && !game_->state().place.on_farm) game_->set_location_changed(false);
}

void TownScreen::decide_day_end() {
    Farm* farm = game_ ? game_->farm(location_).get() : nullptr;
    Farm* current = game_ ? game_->current_farm() : nullptr;
    if (!farm) return;
    const bool ready = task_ready();
    if ((!can_make_bouquets() || !farm->day_played()) && current) current->set_day_played(false);
    if (!ready && !farm->need_to_go_town() && farm->day_played()) {
        go_to_bouquets();
    } else if (!ready && !farm->need_to_go_town() && !farm->day_played()) {
        go_to_farm_shop();
    }
    if (farm->need_to_go_town()) {
        farm->set_need_to_go_town(false);
        if (current) game_->disable_farm(current->location());
        farm_shop_button_->set_enabled(false);
    }
}

void TownScreen::refresh() {
    // Its buttons stand from the end of the loading until the town leaves the stack.
    if (!farm_shop_button_ || !to_global_map_button_) return;
    if (SimpleTown* current = town()) current->attach_controls(control());
    sync_quest_holders();
    if (ItemStatControl* stats = game_ ? game_->item_stat_control() : nullptr) stats->set_mode(kTownStatPanelMode);
    to_global_map_button_->set_visible(true);
    farm_shop_button_->set_visible(true);
    screens::ScreenSystem* system = host_->screen_system();
    if (!game_ || !system) return;
    if (host_->pending_game_slot() != -1) return;
    if (skip_next_refresh_) {
        skip_next_refresh_ = false;
        // The first look at a town (a new location, a loaded game) decides nothing yet, but
        // its people already stand where their quests put them.
        update_quests();
        sync_quest_holders();
        update_large_quest_holder();
        return;
    }
    if (is_top() && game_->have_mark("win") && !game_->have_mark("highscored")) {
        go_to_global_map();
        return;
    }
    if (farm_shop_screen_ && !is_top()) return;
    game_menu_screen_.reset();
    farm_shop_button_->set_enabled(farm_enabled());
    if (farm_shop_screen_) {
        const auto& left = openers().left_to_town;
        if (left && left(*farm_shop_screen_)) day_end_check_ = false;
        farm_shop_screen_.reset();
    }
    if (host_->leaving() && system->is_idle()) {
        system->pop(this);
        return;
    }
    if (game_->town_opened() && is_top()) {
        go_to_global_map();
        return;
    }
    if (!day_started_) {
        day_started_ = game_->state().place.on_farm;
    } else {
        day_started_ = false;
        if (day_done_) day_done_();
    }
    update_quests();
    // A quest that opened or closed the farm just now shows on the button at once.
    farm_shop_button_->set_enabled(farm_enabled());
    // A mini game a quest has just started, or a quest's dialog kept for the town, opens
    // over the town first (the game starts the one and the town opens the other once it is
    // on top): the day's end waits for the town's next turn.
    const auto* quest_town = dynamic_cast<const Town*>(this->town());
    const bool quest_comes_first = !game_->pending_mini_game().empty() ||
                                 (quest_town && quest_town->pending_dialogs().count(kTownScreenName));
    bool left_town = false;
    if (!day_end_check_ && !quest_comes_first) {
        if (start_day_requested_) {
            start_day_requested_ = false;
            if (start_day_) start_day_();
            day_started_ = true;
            day_end_check_ = true;
            left_town = true;
        } else if (town() && town()->bouquets_requested()) {
            town()->set_bouquets_requested(false);
            push_bouquets();
            day_end_check_ = true;
            left_town = true;
        }
    }
    // The decision waits for the town to be on top again after the day or the bouquets.
    if (day_end_check_ && !left_town && !quest_comes_first) {
        day_end_check_ = false;
        decide_day_end();
    }
    sync_quest_holders();
    deferred_large_holder_ = false;
    if (!talker_ && large_holder_)
        deferred_large_holder_ = true;
    else
        update_large_quest_holder();
    if (talker_) talker_->set_visible(true);
    if (large_holder_) large_holder_->set_visible(true);
    farm_shop_active_->set_visible(farm_shop_button_->is_enabled() && !large_holder_);
    if (is_top() && system->is_idle()) host_->play_music_list(kMusicList);
    // Back in the town with a level waiting: its screens open once no tutorial is about, and
    // not between a quest's steps (its mini game or dialog waiting to open over the town).
    const auto& tutorial = host_->tutorial();
    if (is_top() && !tutorial.dialog_running() && !tutorial.has_queued_tutorials() && system->is_idle() &&
        !quest_comes_first)
        level_ups::check_level_ups(*game_);
}

void TownScreen::update_quests() {
    auto* town = dynamic_cast<Town*>(this->town());
    if (!town) return;
    town->clear_quest_holders();
    if (auto* quests = town->quest_manager()) quests->update();
}

bool TownScreen::dialog_covers_town() const {
    screens::ScreenSystem* system = host_->screen_system();
    const auto top = system ? system->top() : nullptr;
    auto* dialog = dynamic_cast<QuestDialogScreen*>(top.get());
    if (!dialog || dialog->name() != kQuestDialogScreenName) return false;
    const auto& control = dialog->dialog_manager().control();
    if (!control || control->pages().empty() || !control->pages().front()) return false;
    for (const auto& [name, spot] : control->pages().front()->spots()) {
        const auto* animation = dynamic_cast<const VDDialogPageAnimation3dSpot*>(spot.get());
        if (animation && !animation->draw_under_anim()) return true;
    }
    return false;
}

void TownScreen::on_calculate() {
    // A dialog page whose animation fills the window leaves nothing of the town to draw.
    if (dialog_covers_town()) {
        if (control().is_visible()) {
            control().set_visible(false);
            hidden_under_dialog_ = true;
        }
        return;
    }
    if (hidden_under_dialog_) {
        hidden_under_dialog_ = false;
        control().set_visible(true);
    }
    VDBasicScreen::on_calculate();
    retired_.clear();
    // Under a dialog the buttons fade out; on top they come back, also after a dialog that
    // opened and closed while they were still fading out (a show during the fade is lost).
    for (fw::Control* button : {static_cast<fw::Control*>(to_global_map_button_.get()),
                                static_cast<fw::Control*>(farm_shop_button_.get())})
        if (button && button->is_visible() != is_top()) button->set_visible(is_top());
    if (!is_top()) return;
    if (ambient_player_) ambient_player_->update(fw::app_frame_seconds());
    if (deferred_large_holder_) {
        deferred_large_holder_ = false;
        update_large_quest_holder();
    }
    if (game_) show_ready_trophy(*this, *game_);
}

void TownScreen::restart_reminder() {
    if (reminder_timer_ != 0.0f) reminder_timer_ = reminder_period_;
}

void TownScreen::update_reminder(float seconds) {
    screens::ScreenSystem* system = host_->screen_system();
    if (!game_ || !system || !is_top()) return;
    if (game_->start_day_requested()) {
        go_to_farm_shop();
        return;
    }
    // A screen already pushed over the town (a level's choice) goes first: the dialog waits
    // for the town to be on top again.
    if (auto* town = dynamic_cast<Town*>(this->town())) town->update(seconds, system->is_idle());
    if (!farm_shop_button_ || !farm_shop_button_->is_enabled() || reminder_timer_ == 0.0f) return;
    if (game_->day() > kGoToFarmReminderLastDay) return;
    const auto& tutorial = host_->tutorial();
    if (tutorial.has_queued_tutorials() || tutorial.dialog_running() || !system->is_idle()) return;
    reminder_timer_ -= seconds;
    if (reminder_timer_ >= 0.0f) return;
    game_->reset_tutorial_key(kGoToFarmTutorial);
    if (!game_->have_tutorial_key(kGoToFarmTutorial)) {
        game_->set_tutorial_key(kGoToFarmTutorial);
        if (VDTutorialManager* tutorials = game_->tutorial_manager())
            tutorials->queue_tutorial(kGoToFarmTutorial, kTownScreenName);
    }
    reminder_timer_ = reminder_period_;
}

void TownScreen::on_escape() {
    screens::ScreenSystem* system = host_->screen_system();
    if (!system) return;
    game_menu_screen_ = std::make_shared<GameMenuScreen>(host_);
    system->push_over(game_menu_screen_);
}

}  // namespace kolta::verdane
