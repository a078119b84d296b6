#include "verdane/mini_games/fly_catcher_control.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "fw_game/gui/design_subject_ways_control.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/controls/position_on_window_selecter.h"
#include "kolta/fw/mini_games/base_mini_game_control.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/fw_property_manager.h"
#include "properties/property_manager.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/vitality.h"
#include "verdane/editor/button_click_value_selecter.h"
#include "verdane/mini_games/mini_game_callback.h"
#include "verdane/screens/between_days/ambient_audio_player.h"
#include "verdane/widgets/farm_text_controls.h"

namespace kolta::verdane {

using fw::a3d::AnimationRender;
using fw_game::gui::SubjectPointsHolder;
using fw_game::gui::SubjectWayMover;
using Fly = FlyCathcerMiniGameControl;

namespace {

constexpr const char* kInfoText = "root/mini_games/flycatcher_minigame/@text";
constexpr const char* kWonText = "root/mini_games/flycatcher_minigame/@won";
constexpr const char* kSkippedText = "root/mini_games/flycatcher_minigame/@skipped";

constexpr const char* kMoveSuffixes[5] = {"/move_down", "/move_right", "/move_right_down", "/move_right_up",
                                          "/move_up"};

std::vector<std::string> split_list(const std::string& text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    for (;;) {
        const auto semi = text.find(';', at);
        std::string item = text.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
        const auto first = item.find_first_not_of(" \t");
        const auto last = item.find_last_not_of(" \t");
        item = first == std::string::npos ? std::string() : item.substr(first, last - first + 1);
        if (!item.empty()) items.push_back(item);
        if (semi == std::string::npos) break;
        at = semi + 1;
    }
    return items;
}

template <class T, class F>
properties::UpdaterPtr updater(F setter) {
    return std::make_shared<properties::PropertyValueUpdater<T>>(std::move(setter));
}

// Advances a looping render: back to 0 once its time passes its play time.
void advance_looping(AnimationRender& render, float seconds) {
    render.update(seconds);
    if (render.get_time() > render.play_time()) render.set_time(0.0f);
}

void draw(const Fly::RenderPtr& render, Fw::Graphics* g) {
    if (render && render->has_animation() && g) render->render(*g);
}

// A part that has no size of its own (a bug, the wanted bugs' frames, a click's effect)
// draws its animation around its point: the drawing is clipped to the meadow, not to the
// part's own empty rectangle, which would hide it whole.
void draw_over_meadow(const Fly& fly, const fw::Control& part, const Fly::RenderPtr& render, Fw::Graphics* g) {
    if (!render || !render->has_animation() || !g) return;
    const auto meadow = fly.get_absolute_position();
    const auto at = part.get_absolute_position();
    const auto size = fly.get_dimensions();
    g->SetClip(meadow.x - at.x, meadow.y - at.y, size.width, size.height);
    render->render(*g);
}

math::Dimensions2<int> bounds_of(fw::a3d::Animation& animation) {
    const auto box = animation.dimensions(0.0f);
    return {int(std::lround(box.right - box.left)), int(std::lround(box.bottom - box.top))};
}

// The manager of the mini game's settings, or null.
properties::PropertyManager* settings_manager(const std::string& id) {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    return selecter ? selecter->manager(id) : nullptr;
}

// Removes a temporary way: its own set and its points' sets.
void remove_way_sets(const std::string& id, const std::string& path) {
    auto* manager = settings_manager(id);
    if (!manager) return;
    std::vector<std::string> doomed;
    for (const auto& entry : manager->all_properties()) {
        if (entry.first == path || entry.first.rfind(path + "/", 0) == 0) doomed.push_back(entry.first);
    }
    for (const auto& set : doomed) manager->remove_properties(set);
}

}  // namespace

// ---------------------------------------------------------------- the control

Fly::FlyCathcerMiniGameControl(std::string name) : name_(std::move(name)) {
    if (auto* selecter = fw::PropertyManagerSelecter::instance()) {
        try {
            selecter->register_property_manager(kFlyCatcherAmbientsId,
                                                "xml/ambients/ambients_minigame_flycatcher.xml");
            ambients_registered_ = true;
        } catch (const std::exception&) {
            // Without its file the game plays without ambient sound.
        }
    }
}

Fly::~FlyCathcerMiniGameControl() {
    holders_.clear();
    ambient_.reset();
    for (auto& bug : bugs_) bug->detach();
    for (auto& effect : click_effects_) effect->detach();
    bugs_.clear();
    click_effects_.clear();
    if (ambients_registered_) {
        if (auto* selecter = fw::PropertyManagerSelecter::instance())
            selecter->unregister_property_manager(kFlyCatcherAmbientsId);
    }
}

std::shared_ptr<fw::a3d::Animation> Fly::animation(const std::string& name) const {
    if (name.empty() || !callback()) return nullptr;
    auto& resources = callback()->resources();
    return resources ? resources->animation(name) : nullptr;
}

Fly::RenderPtr Fly::render_of(const std::string& name) const {
    auto loaded = animation(name);
    if (!loaded) return nullptr;
    auto render = std::make_shared<AnimationRender>();
    render->set_animation(std::move(loaded));
    return render;
}

bool Fly::is_complete() const { return callback() && callback()->is_complete(); }

bool Fly::waiting() const { return !is_screen_on_top(); }

void Fly::play(const std::string& sound) const {
    if (callback()) callback()->play_sound(kFlyCatcherSounds + sound);
}

int Fly::flying_count() const {
    return int(std::count_if(bugs_.begin(), bugs_.end(), [](const auto& bug) { return bug->kind() == Bug::flying; }));
}

void Fly::build() {
    set_dimensions(fw::mini_games::application_size());
    back_.reset();
    ambient_.reset();
    if (ambients_registered_) {
        ambient_ = std::make_unique<AmbientAudioPlayer>(callback()->config()->path() + "/ambient",
                                                        kFlyCatcherAmbientsId);
        ambient_->load();
    }
    read_properties();
}

void Fly::read_properties() {
    fw::FwPropertyHolder* config = callback()->config();
    config_path_ = config->path();
    manager_id_ = config->manager_id();
    // The updaters below go with this control: its own holder of the same settings.
    holders_.push_back(std::make_unique<fw::FwPropertyHolder>(config_path_, manager_id_));
    fw::FwPropertyHolder* own = holders_.back().get();
    layer_ = std::make_unique<fw::Control>();
    layer_->set_dimensions(get_dimensions());
    add_child(*layer_);

    bugs_folder_ = config->value("bugs_folder", "data/bugs");
    own->value("a3d_back_name", std::string(),
                  updater<const std::string&>([this](const std::string& v) { set_back_animation(v); }));
    stars_path_ = config->value("stars_path", std::string());
    click_effects_path_ = config->value("click_effects_path", std::string());
    click_delay_ = config->float_value("click_delay", 1.0f);
    length_to_ridge_ = config->float_value("lenght_to_ridge", 250.0f);
    fly_in_delay_ = config->float_value("delay_flycathcer_anim", 2.0f);

    ridge_ = std::make_shared<RidgeControl>(*this, *layer_);
    add_sortable(*ridge_, *ridge_);

    own->int_value("count_ways", 0, updater<int>([this](int count) { create_ways(count); }));
    // The designer picks the plant's mouth on the window; a pick moves it at once.
    if (properties::PropertyValueSelecters* selecters = design_selecters())
        selecters->set(config_path_, "postition_bug_to_eated", fw::make_position_on_window_selecter());
    eat_position_ = own->point_value("postition_bug_to_eated", {0, 0},
                                     updater<const math::Point2<int>&>([this](const math::Point2<int>& at) {
                                         eat_position_ = at;
                                     }));
    own->value("decorations", std::string(),
                  updater<const std::string&>([this](const std::string& v) { create_decorations(v); }));

    progress_ = std::make_shared<MiniGameProgressA3d>(*this, *this);
    want_ = std::make_shared<WantControl>(*this, *this);

    info_image_ = std::make_unique<fw::StaticImage>(*this, config_path_ + "/info_back_image",
                                                    fw::lang_property_manager_id);
    if (callback()->resources()) info_image_->set_image(callback()->resources()->image("data/mini_games/flycatcherminigame/hint"));
    auto* farm_resources = dynamic_cast<MiniGameResources*>(callback()->resources().get());
    info_text_ = std::make_unique<VDStaticTextMarkup>(config_path_ + "/info_text", fw::lang_property_manager_id,
                                                      farm_resources ? farm_resources->manager() : nullptr);
    info_text_->set_text(fw::skin_text(kInfoText));
    add_child(*info_text_);
}

void Fly::set_back_animation(const std::string& name) { back_ = render_of(name); }

void Fly::create_ways(int count) {
    way_points_.clear();
    way_configs_.clear();
    way_speeds_.clear();
    for (int n = 1; n <= count; ++n) {
        const std::string path = config_path_ + "/bug_way_" + std::to_string(n);
        way_points_.push_back(std::make_shared<SubjectPointsHolder>(path, manager_id_));
        auto config = std::make_shared<fw::FwPropertyHolder>(path, manager_id_);
        way_configs_.push_back(config);
        const std::string names = config->value("bug_names", std::string());
        const float delay = config->float_value("delay", 0.0f);
        const int bugs = config->int_value("count_bugs", 0);
        const std::string start = config->value("start_point_name", std::string());
        const std::string end = config->value("end_point_name", std::string());
        // The pace of the way's walking bugs; a way without it keeps the mover's own.
        way_speeds_.push_back(config->float_value("speed", SubjectWayMover().speed()));
        add_way_spawns(names, delay, bugs, n - 1, start, end);
        if (properties::PropertyValueSelecters* selecters = design_selecters()) {
            // A button in the property window, for this run only: it opens the way's editor.
            config->value("edit_way", "edit_way");
            if (properties::Properties* set = config->properties())
                if (properties::Property* entry = set->own_property("edit_way")) entry->set_transient(true);
            // The registry outlives the game: a press after the game has gone does nothing.
            selecters->set(path, "edit_way",
                           std::make_shared<ButtonClickValueSelecter>([alive = VitalityWatcher(this), this, n] {
                               if (alive.is_alive()) edit_way(n - 1);
                           }));
        }
    }
}

properties::PropertyValueSelecters* Fly::design_selecters() const {
    return callback() && callback()->is_design_mode() ? properties::property_value_selecters() : nullptr;
}

void Fly::edit_way(int index) {
    if (index < 0 || std::size_t(index) >= way_points_.size()) return;
    // The editor open before goes first, so that one editor takes the input.
    way_editor_.reset();
    way_editor_ = std::make_unique<fw_game::gui::DesignSubjectWaysControl>(way_points_[std::size_t(index)]);
    add_child(*way_editor_);
}

void Fly::add_way_spawns(const std::string& names, float delay, int count, int way, const std::string& start,
                         const std::string& end) {
    spawn_lists_.emplace_back();
    const auto list = split_list(names);
    if (list.empty()) return;
    for (int j = 0; j < count; ++j) {
        const std::string& picked = list[std::size_t(crt_rand()) % list.size()];
        spawn_lists_.back().push_back({picked, j == 0 ? 0.0f : delay, way, start, end});
        spawn_names_.push_back(picked);
    }
}

void Fly::create_decorations(const std::string& list) {
    for (const auto& name : split_list(list)) {
        auto decoration = std::make_shared<Decoration>(*this, *layer_, name);
        decorations_.push_back(decoration);
        add_sortable(*decoration, *decoration);
    }
}

void Fly::add_sortable(fw::Control& control, SortableObjects& sortable) { sortables_.push_back({&control, &sortable}); }

void Fly::remove_sortable(SortableObjects& sortable) {
    sortables_.erase(std::remove_if(sortables_.begin(), sortables_.end(),
                                    [&](const auto& entry) { return entry.second == &sortable; }),
                     sortables_.end());
}

std::vector<SortableObjects*> Fly::drawing_order() const {
    std::vector<SortableObjects*> order;
    for (const auto& entry : sortables_) order.push_back(entry.second);
    return order;
}

fw::HandlingResult Fly::process_event(const fw::events::Event& event) {
    if (callback() && callback()->is_design_mode()) {
        if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) {
            if (key->key() == 70) callback()->set_complete(true);
            if (key->key() == 27) way_editor_.reset();
        }
    }
    if (!event.processed_by()) {
        const auto* move = dynamic_cast<const fw::PositionEvent*>(&event);
        const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
        const fw::CursorEvent* cursor = move ? static_cast<const fw::CursorEvent*>(move) : press;
        if (cursor) {
            const auto origin = get_absolute_position();
            const auto at = cursor->get_position();
            if (offer_cursor({at.x - origin.x, at.y - origin.y}, press != nullptr)) event.set_processed_by(this);
        }
    }
    return callback() ? callback()->process_event(event) : fw::HandlingResult(false);
}

bool Fly::offer_cursor(const math::Point2<int>& at, bool press) {
    // Topmost first: the reverse of the drawing order.
    for (auto it = sortables_.rbegin(); it != sortables_.rend(); ++it) {
        auto* bug = dynamic_cast<Bug*>(it->second);
        if (bug && bug->take_cursor(at, press)) return true;
    }
    return false;
}

void Fly::spawn(float seconds) {
    for (auto& list : spawn_lists_) {
        if (list.empty()) continue;
        SpawnRecord& first = list.front();
        first.delay -= seconds;
        if (first.delay >= 0.0f) continue;
        const std::size_t way = std::size_t(first.way);
        if (way < way_points_.size()) {
            auto bug = std::make_shared<Bug>(*this, bugs_folder_, first.name, way_points_[way], first.start, first.end,
                                             Bug::walking);
            if (way < way_speeds_.size() && way_speeds_[way] > 0.0f) bug->mover().set_speed(way_speeds_[way]);
            bugs_.push_back(bug);
            layer_->add_child(*bug);
            add_sortable(*bug, *bug);
        }
        list.pop_front();
    }
}

void Fly::sort_children() {
    std::stable_sort(sortables_.begin(), sortables_.end(),
                     [](const auto& a, const auto& b) { return a.second->sort_key() < b.second->sort_key(); });
    for (const auto& entry : sortables_) layer_->add_child(*entry.first);
}

void Fly::catch_bug(Bug& bug) {
    ++catch_counter_;
    const std::string path = "for_remove/mini_games/bug_way." + format_index(catch_counter_);
    // A restarted counter may meet a way left from an earlier game: start it empty.
    remove_way_sets(manager_id_, path);
    if (auto* manager = settings_manager(manager_id_)) {
        if (auto* set = manager->create_properties(path)) set->set_transient();
    }
    auto way = std::make_shared<SubjectPointsHolder>(path, manager_id_);
    const auto from = way->create_point(bug.get_position());
    const auto to = way->create_point(eat_position_);
    if (auto* manager = settings_manager(manager_id_)) {
        for (const auto& point : {from, to}) {
            if (auto* set = manager->properties(path + "/" + point->get_name())) set->set_transient();
        }
    }
    way->link(from->get_name(), to->get_name());
    auto flying = std::make_shared<Bug>(*this, bugs_folder_, bug.name(), way, from->get_name(), to->get_name(),
                                        Bug::flying);
    flying->set_temporary_path(path);
    bugs_.push_back(flying);
    layer_->add_child(*flying);
    add_sortable(*flying, *flying);
    click_cooldown_ = click_delay_;
    auto effect = std::make_shared<ClickEffectA3d>(*this, click_effects_path_, bug.get_position());
    click_effects_.push_back(effect);
    add_child(*effect);
    play("select_bug");
}

void Fly::remove_bug(const std::shared_ptr<Bug>& bug) {
    if (!bug) return;
    bugs_.remove(bug);
    remove_sortable(*bug);
    bug->detach();
    if (!bug->temporary_path().empty()) remove_way_sets(manager_id_, bug->temporary_path());
}

void Fly::on_update(float seconds) {
    // The game waits while a screen (the game menu) lies over it; its parts wait with it.
    if (waiting()) return;
    if (ambient_) ambient_->update(seconds);
    if (is_complete()) {
        if (!won_shown_ && info_text_) {
            const auto* farm = dynamic_cast<const MiniGameCallback*>(callback().get());
            info_text_->set_text(fw::skin_text(farm && farm->skipped() ? kSkippedText : kWonText));
        }
        won_shown_ = true;
        return;
    }
    for (auto it = click_effects_.begin(); it != click_effects_.end();) {
        if ((*it)->done()) {
            (*it)->detach();
            it = click_effects_.erase(it);
        } else {
            ++it;
        }
    }
    click_cooldown_ = std::max(0.0f, click_cooldown_ - seconds);
    if (back_) back_->update(seconds);
    spawn(seconds);
    sort_children();
    if (catch_state_ == showing) {
        std::vector<std::shared_ptr<Bug>> dropped;
        for (const auto& bug : bugs_) {
            if (bug->kind() == Bug::flying && bug->alive()) dropped.push_back(bug);
        }
        for (const auto& bug : dropped) remove_bug(bug);
    }
    // The displays, the progress and the effects lie above everything.
    add_child(*want_);
    add_child(*progress_);
    for (const auto& effect : click_effects_) add_child(*effect);
    if (way_editor_) add_child(*way_editor_);
}

void Fly::on_draw(Fw::Graphics* g) { draw(back_, g); }

// ---------------------------------------------------------------- bugs

Fly::Bug::Bug(FlyCathcerMiniGameControl& owner, const std::string& folder, const std::string& name,
              std::shared_ptr<SubjectPointsHolder> way, const std::string& start, const std::string& end, int kind)
    : owner_(owner), name_(name), start_(start), end_(end), way_(std::move(way)), kind_(kind) {
    mover_.set_network(way_);
    for (int i = 0; i < 5; ++i) moves_[i] = owner_.render_of(folder + "/" + name_ + kMoveSuffixes[i] + ".a3d");
    mover_.set_start(start_);
    mover_.set_target(end_);
    fw::FwPropertyHolder config(owner_.config_path() + "/bugs/" + name_, owner_.manager_id());
    click_radius_ = config.float_value("click_radius", 15.0f);
    if (kind_ == flying) {
        const float length = mover_.length_to(end_);
        const float walk = mover_.speed();
        const float time = owner_.length_to_ridge() / walk + owner_.fly_in_delay() * float(owner_.flying_count());
        if (length > 0.0f && time > 0.0f && std::isfinite(length / time)) {
            mover_.set_speed(length / time);
            animation_speed_ = length / time / walk;
        } else {
            // Nothing to fly, or no time for it: it arrives at its next update.
            arrive_at_once_ = true;
            animation_speed_ = 1.0f;
        }
    }
    if (owner_.catch_state() == catching) alpha_ = 1.0f;
    if (kind_ == flying) stars_ = owner_.render_of(owner_.stars_path_.empty() ? "" : owner_.stars_path_ + ".a3d");
    set_position(mover_.position());
}

Fly::Bug::~Bug() = default;

int Fly::Bug::sort_key() const { return int(float(get_position().y) + 0.5f * click_radius_ + 0.5f); }

bool Fly::Bug::take_cursor(const math::Point2<int>& at, bool press) {
    if (!alive_ || kind_ != walking || owner_.is_complete()) return false;
    if (owner_.click_cooldown() > 0.0f || owner_.catch_state() != catching) return false;
    const auto here = get_position();
    const int d = int(std::hypot(float(at.x - here.x), float(at.y - here.y)));
    if (float(d) >= click_radius_) return false;
    if (press) {
        catch_bug();
    } else if (owner_.callback()) {
        owner_.callback()->set_cursor("enciting");
    }
    return true;
}

void Fly::Bug::catch_bug() {
    alive_ = false;
    owner_.catch_bug(*this);
}

Fly::RenderPtr Fly::Bug::current_animation() {
    int index = 1;
    bool mirror = false;
    switch (mover_.direction()) {
        case SubjectWayMover::right: index = 1; break;
        case SubjectWayMover::left: index = 1; mirror = true; break;
        case SubjectWayMover::up: index = 4; break;
        case SubjectWayMover::down: index = 0; break;
        case SubjectWayMover::up_right: index = 3; break;
        case SubjectWayMover::up_left: index = 3; mirror = true; break;
        case SubjectWayMover::down_right: index = 2; break;
        case SubjectWayMover::down_left: index = 2; mirror = true; break;
    }
    RenderPtr render = moves_[index];
    if (render) render->set_mirror(mirror);
    return render;
}

void Fly::Bug::on_update(float seconds) {
    if (owner_.waiting()) return;
    const auto colour = [this](const RenderPtr& render) {
        if (render) render->set_color(Fw::Color(255, 255, 255, int(std::lround(alpha_ * 255.0f))));
    };
    if (owner_.is_complete()) {
        if (alive_) {
            alpha_ -= seconds;
            if (alpha_ <= 0.0f) {
                alpha_ = 0.0f;
                alive_ = false;
            }
        }
        colour(current_animation());
        return;
    }
    if (arrive_at_once_) {
        arrive_at_once_ = false;
        mover_.set_start(end_);
    }
    mover_.update(seconds);
    if (alive_ && owner_.catch_state() == showing) {
        alpha_ -= seconds;
        if (alpha_ <= 0.0f) {
            alpha_ = 0.0f;
            alive_ = false;
        }
    } else if (alive_ && owner_.catch_state() == catching && alpha_ < 1.0f) {
        alpha_ = std::min(1.0f, alpha_ + seconds);
    }
    RenderPtr render = current_animation();
    colour(render);
    if (!mover_.finished()) {
        if (render) advance_looping(*render, seconds * animation_speed_);
        set_position(mover_.position());
    }
    if (kind_ == walking && mover_.finished()) {
        mover_.set_start(start_);
        mover_.set_target(end_);
        set_position(mover_.position());
        if (!alive_ && owner_.catch_state() == catching) {
            alive_ = true;
            alpha_ = 1.0f;
        }
    }
    if (stars_) stars_->update(seconds);
}

void Fly::Bug::on_draw(Fw::Graphics* g) {
    if (!alive_) return;
    draw_over_meadow(owner_, *this, current_animation(), g);
    draw_over_meadow(owner_, *this, stars_, g);
}

// ---------------------------------------------------------------- the plant

Fly::RidgeControl::RidgeControl(FlyCathcerMiniGameControl& owner, fw::Control& parent)
    : fw::Control(parent, owner.config_path() + "/ridge_control", owner.manager_id()), owner_(owner) {
    // The designer moves it on the window in design mode.
    set_editable(true);
    holder_ = std::make_unique<fw::FwPropertyHolder>(owner.config_path() + "/ridge_control", owner.manager_id());
    const auto load = [this](RenderPtr& slot) {
        return updater<const std::string&>([this, &slot](const std::string& name) {
            slot = owner_.render_of(name);
            fit();
        });
    };
    holder_->value("a3d_ridge_animation", std::string(),
                   updater<const std::string&>([this](const std::string& v) { set_ridge_animation(v); }));
    holder_->value("a3d_vegetation_animation", std::string(), load(idle_));
    holder_->value("a3d_vegetation_animation_decor", std::string(), load(decor_));
    holder_->value("a3d_vegetation_animation_catch", std::string(), load(catch_));
    holder_->value("a3d_vegetation_animation_return", std::string(), load(return_));
    holder_->value("a3d_vegetation_animation_bad_target", std::string(), load(bad_target_));
    return_speed_ = holder_->float_value("anim_speed_faster_return", 3.0f);
    catch_speed_ = holder_->float_value("anim_speed_faster_catch", 3.0f);
    bad_target_speed_ = holder_->float_value("anim_speed_faster_bad_target", 1.0f);
    catch_limit_ = holder_->float_value("a3d_vegetation_animation_catch_max_play_time", 0.0f);
    return_limit_ = holder_->float_value("a3d_vegetation_animation_return_max_play_time", 0.0f);
    bad_target_limit_ = holder_->float_value("a3d_vegetation_animation_bad_target_max_play_time", 0.0f);
}

Fly::RidgeControl::~RidgeControl() { holder_.reset(); }

void Fly::RidgeControl::set_ridge_animation(const std::string& name) {
    ridge_ = owner_.render_of(name);
    fit();
}

void Fly::RidgeControl::fit() {
    // The control clips what it draws: it covers the ridge and every state of the plant,
    // which may stand taller than the ridge.
    math::Dimensions2<int> size{0, 0};
    bool any = false;
    for (const auto& render : {ridge_, idle_, decor_, catch_, return_, bad_target_}) {
        if (!render || !render->has_animation()) continue;
        const auto bounds = bounds_of(*render->animation());
        size = {std::max(size.width, bounds.width), std::max(size.height, bounds.height)};
        any = true;
    }
    if (any) set_dimensions(size);
}

int Fly::RidgeControl::sort_key() const { return get_position().y + get_dimensions().height / 2; }

bool Fly::RidgeControl::play_state(const RenderPtr& render, float seconds, float speed, float limit) {
    // A state without its animation has nothing to play: it ends at once.
    if (!render) return true;
    render->update(seconds * speed);
    return render->get_time() > render->play_time() || (limit > 0.0f && render->get_time() > limit);
}

void Fly::RidgeControl::end_catch() {
    const bool right = owner_.want().check_caught_bug(caught_name_);
    owner_.play(right ? "flycathcer_eat_bug" : "flycathcer_eat_wrong_bug");
    state_ = right ? returning : bad_target;
    if (caught_bug_) caught_bug_->clear_parent();
    caught_bug_.reset();
    caught_name_.clear();
    if (return_) return_->set_time(0.0f);
    if (bad_target_) bad_target_->set_time(0.0f);
}

void Fly::RidgeControl::take_arrived_bugs() {
    std::vector<std::shared_ptr<Bug>> arrived;
    for (const auto& bug : owner_.bugs()) {
        if (bug->kind() == Bug::flying && bug->mover().finished()) arrived.push_back(bug);
    }
    for (const auto& bug : arrived) {
        const bool take = owner_.catch_state() == FlyCathcerMiniGameControl::catching;
        if (take) {
            caught_name_ = bug->name();
            if (caught_bug_) caught_bug_->clear_parent();
            caught_bug_ = bug->current_animation();
            if (caught_bug_) caught_bug_->set_color(Fw::Color(255, 255, 255, 255));
            if (catch_) {
                catch_->set_time(0.0f);
                if (caught_bug_) caught_bug_->set_parent(catch_.get(), "node_01");
            }
            state_ = catching;
        }
        owner_.remove_bug(bug);
    }
}

void Fly::RidgeControl::on_update(float seconds) {
    if (owner_.is_complete() || owner_.waiting()) return;
    if (ridge_) ridge_->update(seconds);
    if (decor_) decor_->update(seconds);
    if (idle_) {
        idle_->update(seconds);
        math::Vector2<float> offset{0.0f, 0.0f};
        if (ridge_) {
            const auto a = ridge_->animation()->get_object_position("pivot_point", ridge_->get_time());
            const auto b = idle_->animation()->get_object_position("pivot_point", idle_->get_time());
            offset = {a.x - b.x, a.y - b.y};
        }
        for (const auto& render : {idle_, catch_, return_, bad_target_, decor_}) {
            if (render) render->set_position(offset);
        }
    }
    switch (state_) {
        case catching:
            if (caught_bug_) advance_looping(*caught_bug_, seconds);
            if (play_state(catch_, seconds, catch_speed_, catch_limit_)) end_catch();
            break;
        case idle:
            take_arrived_bugs();
            break;
        case returning:
            if (play_state(return_, seconds, return_speed_, return_limit_)) {
                state_ = idle;
                if (idle_) idle_->set_time(0.0f);
            }
            break;
        case bad_target:
            if (play_state(bad_target_, seconds, bad_target_speed_, bad_target_limit_)) {
                state_ = idle;
                if (idle_) idle_->set_time(0.0f);
            }
            break;
        default:
            break;
    }
}

void Fly::RidgeControl::on_draw(Fw::Graphics* g) {
    draw(ridge_, g);
    draw(decor_, g);
    switch (state_) {
        case idle: draw(idle_, g); break;
        case catching:
            if (!catch_) draw(caught_bug_, g);
            draw(catch_, g);
            break;
        case returning: draw(return_, g); break;
        case bad_target: draw(bad_target_, g); break;
        default: break;
    }
}

// ---------------------------------------------------------------- progress

Fly::MiniGameProgressA3d::MiniGameProgressA3d(FlyCathcerMiniGameControl& owner, fw::Control& parent)
    : fw::Control(parent, owner.config_path() + "/mini_game_progress", owner.manager_id()), owner_(owner) {
    // The designer moves it on the window in design mode.
    set_editable(true);
    holder_ = std::make_unique<fw::FwPropertyHolder>(owner.config_path() + "/mini_game_progress", owner.manager_id());
    holder_->value("progress_anim", std::string(), updater<const std::string&>([this](const std::string& name) {
                       render_ = owner_.render_of(name);
                       if (render_) set_dimensions(bounds_of(*render_->animation()));
                   }));
}

Fly::MiniGameProgressA3d::~MiniGameProgressA3d() { holder_.reset(); }

void Fly::MiniGameProgressA3d::set_value(float value) {
    if (value < value_) falling_ = true;
    if (value > value_) falling_ = false;
    value_ = value;
}

void Fly::MiniGameProgressA3d::on_update(float seconds) {
    if (owner_.waiting()) return;
    if (owner_.is_complete()) {
        if (render_) render_->set_time(render_->play_time());
        return;
    }
    if (!falling_) {
        if (value_ > shown_) shown_ = std::min(value_, shown_ + seconds);
        else if (value_ < shown_) shown_ = value_;
    } else {
        if (value_ < shown_) shown_ = std::max(value_, shown_ - seconds);
        else if (value_ > shown_) shown_ = value_;
    }
    if (total_ <= 0.0f) {
        // Nothing is wanted: nothing is left to catch.
        if (owner_.callback()) owner_.callback()->set_complete(true);
        return;
    }
    if (render_) render_->set_time(render_->play_time() * shown_ / total_);
    if (shown_ / total_ > 0.98f && owner_.callback()) owner_.callback()->set_complete(true);
}

void Fly::MiniGameProgressA3d::on_draw(Fw::Graphics* g) { draw(render_, g); }

// ---------------------------------------------------------------- wanted bugs

Fly::WantControl::WantControl(FlyCathcerMiniGameControl& owner, fw::Control& parent)
    : fw::Control(parent, owner.config_path() + "/want_control", owner.manager_id()), owner_(owner) {
    // The designer moves it on the window in design mode.
    set_editable(true);
    holder_ = std::make_unique<fw::FwPropertyHolder>(owner.config_path() + "/want_control", owner.manager_id());
    holder_->int_value("count_levels", 0, updater<int>([this](int count) { create_levels(count); }));
    holder_->value("want_anim_name", std::string(),
                   updater<const std::string&>([this](const std::string& v) { set_want_animation(v); }));
    zoom_ = holder_->float_value("zoom", 1.0f);
    zoom_bug_ = holder_->float_value("zoom_bug", 1.0f);
    show_time_ = holder_->float_value("show_time", 0.85f);
    fade_start_ = holder_->float_value("transparent_bug_start_time", 1.0f);
    choose_wanted_bugs();
    start_showing();
    owner_.progress().set_total(float(wanted_total()));
}

Fly::WantControl::~WantControl() { holder_.reset(); }

void Fly::WantControl::create_levels(int count) {
    levels_.clear();
    for (int n = 1; n <= count; ++n) {
        fw::FwPropertyHolder level(owner_.config_path() + "/want_control/level_" + std::to_string(n),
                                   owner_.manager_id());
        Level record;
        record.count = level.int_value("count", 0);
        record.speed_reduce = level.float_value("speed_reduce_per", 0.0f);
        levels_.push_back(record);
    }
}

void Fly::WantControl::set_want_animation(const std::string& name) { want_animation_ = owner_.animation(name); }

math::Point2<int> Fly::WantControl::shown_at(const Display& display) const {
    const auto at = get_absolute_position();
    if (!display.want || !display.want->has_animation()) return at;
    const auto middle = display.want->animation()->get_object_position("Point01", display.want->get_time());
    const float scale = display.want->get_scale();
    const auto from = display.want->get_position();
    return {at.x + int(std::lround(from.x + middle.x * scale)), at.y + int(std::lround(from.y + middle.y * scale))};
}

int Fly::WantControl::wanted_total() const {
    int total = 0;
    for (const auto& level : levels_) total += int(level.names.size());
    return total;
}

void Fly::WantControl::choose_wanted_bugs() {
    for (auto& level : levels_) {
        level.names.clear();
        std::vector<std::string> pool = owner_.spawn_names();
        std::string last;
        for (int j = 0; j < level.count && !pool.empty(); ++j) {
            std::size_t index = std::size_t(crt_rand()) % pool.size();
            for (int again = 0; again < 5 && pool[index] == last; ++again) index = std::size_t(crt_rand()) % pool.size();
            level.names.push_back(pool[index]);
            last = pool[index];
            pool.erase(pool.begin() + std::ptrdiff_t(index));
        }
    }
}

Fly::RenderPtr Fly::WantControl::bug_animation(const std::string& name) const {
    return owner_.render_of(owner_.bugs_folder() + "/" + name + "/move_right_down.a3d");
}

void Fly::WantControl::skip_empty_levels() {
    while (current_level_ < int(levels_.size()) && levels_[std::size_t(current_level_)].names.empty()) {
        ++current_level_;
        position_ = 0;
    }
}

void Fly::WantControl::add_display(const std::string& name) {
    if (!want_animation_) return;
    Display display;
    display.remaining = show_time_;
    display.bug = bug_animation(name);
    if (!display.bug) return;
    display.want = std::make_shared<AnimationRender>();
    display.want->set_animation(want_animation_);
    display.bug->set_parent(display.want.get(), "Point01");
    display.bug->set_scale(zoom_bug_);
    display.want->set_time(0.0f);
    display.bug->set_time(0.0f);
    displays_.push_back(std::move(display));
}

void Fly::WantControl::start_showing() {
    skip_empty_levels();
    if (current_level_ >= int(levels_.size())) return;
    owner_.set_catch_state(FlyCathcerMiniGameControl::showing);
    shown_index_ = 0;
    add_display(levels_[std::size_t(current_level_)].names.front());
    owner_.play("start_show_want_bugs");
}

bool Fly::WantControl::check_caught_bug(const std::string& name) {
    skip_empty_levels();
    if (current_level_ >= int(levels_.size())) return true;
    const Level& level = levels_[std::size_t(current_level_)];
    bool result = true;
    if (position_ < level.names.size()) {
        if (level.names[position_] != name) {
            position_ = 0;
            start_showing();
            result = false;
        } else {
            ++position_;
        }
    }
    if (result && position_ >= level.names.size()) {
        ++current_level_;
        position_ = 0;
        skip_empty_levels();
        if (current_level_ < int(levels_.size())) start_showing();
    }
    int before = 0;
    for (int i = 0; i < current_level_ && i < int(levels_.size()); ++i) before += int(levels_[std::size_t(i)].names.size());
    owner_.progress().set_value(float(before + int(position_)));
    return result;
}

void Fly::WantControl::on_update(float seconds) {
    if (owner_.is_complete() || owner_.waiting()) return;
    if (displays_.empty()) {
        owner_.set_catch_state(FlyCathcerMiniGameControl::catching);
        return;
    }
    if (owner_.catch_state() != FlyCathcerMiniGameControl::showing) return;
    const float reduce =
        current_level_ < int(levels_.size()) ? levels_[std::size_t(current_level_)].speed_reduce : 0.0f;
    const float dt = seconds - seconds * reduce;
    for (auto it = displays_.begin(); it != displays_.end();) {
        it->want->set_scale(zoom_);
        it->want->update(dt);
        if (it->want->get_time() > it->want->play_time() && it->remaining <= 0.0f) {
            it = displays_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& display : displays_) {
        if (display.remaining <= 0.0f) continue;
        display.remaining -= dt;
        if (display.remaining < 0.0f) {
            display.remaining = 0.0f;
            ++shown_index_;
            if (current_level_ < int(levels_.size())) {
                const Level& level = levels_[std::size_t(current_level_)];
                if (shown_index_ < int(level.names.size())) add_display(level.names[std::size_t(shown_index_)]);
            }
        }
        break;
    }
}

void Fly::WantControl::on_draw(Fw::Graphics* g) {
    for (const auto& display : displays_) {
        draw_over_meadow(owner_, *this, display.want, g);
        if (!display.bug) continue;
        const float t = display.want->get_time();
        const float end = display.want->play_time();
        const Fw::Color kept = display.bug->get_color();
        if (t >= fade_start_ && end > fade_start_) {
            const float f = 1.0f - (t - fade_start_) / (end - fade_start_);
            if (f >= 0.0f) {
                Fw::Color faded = kept;
                faded.mAlpha = int(std::lround(float(kept.mAlpha) * f));
                display.bug->set_color(faded);
            }
        }
        draw_over_meadow(owner_, *this, display.bug, g);
        display.bug->set_color(kept);
    }
}

// ---------------------------------------------------------------- decorations and effects

Fly::Decoration::Decoration(FlyCathcerMiniGameControl& owner, fw::Control& parent, const std::string& name)
    : fw::Control(parent, owner.config_path() + "/decorations/" + name, owner.manager_id()), owner_(owner) {
    // The designer moves it on the window in design mode.
    set_editable(true);
    holder_ = std::make_unique<fw::FwPropertyHolder>(owner.config_path() + "/decorations/" + name, owner.manager_id());
    holder_->value("decoration_anim", std::string(),
                   updater<const std::string&>([this](const std::string& v) { set_animation(v); }));
}

Fly::Decoration::~Decoration() { holder_.reset(); }

void Fly::Decoration::set_animation(const std::string& name) {
    render_ = owner_.render_of(name);
    if (render_) set_dimensions(bounds_of(*render_->animation()));
}

void Fly::Decoration::on_update(float seconds) {
    if (render_ && !owner_.is_complete() && !owner_.waiting()) render_->update(seconds);
}

void Fly::Decoration::on_draw(Fw::Graphics* g) { draw(render_, g); }

int Fly::Decoration::sort_key() const { return get_position().y + get_dimensions().height / 2; }

Fly::ClickEffectA3d::ClickEffectA3d(FlyCathcerMiniGameControl& owner, const std::string& animation,
                                    const math::Point2<int>& position)
    : owner_(owner), render_(owner.render_of(animation)) {
    set_position(position);
}

Fly::ClickEffectA3d::~ClickEffectA3d() = default;

void Fly::ClickEffectA3d::on_update(float seconds) {
    if (render_ && !owner_.waiting()) render_->update(seconds);
}

void Fly::ClickEffectA3d::on_draw(Fw::Graphics* g) { draw_over_meadow(owner_, *this, render_, g); }

bool Fly::ClickEffectA3d::done() const { return !render_ || render_->get_time() > render_->play_time(); }

}  // namespace kolta::verdane
