#pragma once
// The fly-catcher: bugs walk their ways over the meadow; at the start of each level the
// wanted bugs are shown one after another (catching is off and the walkers fade out
// meanwhile); then the player clicks walking bugs, each caught one flies to the plant,
// which eats the right one and spits out a wrong one. A right bug fills the progress; a
// wrong one winds it back to the level's start and shows the level again. When the shown
// progress passes 98 % of all wanted bugs, the game is solved and the information panel
// says so; no bug is caught after that. There is no losing. While a screen (the game
// menu) lies over the game, the game and all its parts wait.
//
// Everything is read at "root/mini_games/<name>" in the callback's configuration:
// "bugs_folder", "a3d_back_name", "stars_path", "click_effects_path", "click_delay",
// "lenght_to_ridge", "delay_flycathcer_anim", "count_ways" (ways at "/bug_way_<n>", each
// with its bugs' walking "speed", 100 units a second without it),
// "postition_bug_to_eated", "decorations" (at "/decorations/<name>"), the plant at
// "/ridge_control", the levels at "/want_control" ("/level_<n>") and the progress at
// "/mini_game_progress". The information panel's picture and text are laid out at
// "/info_back_image" and "/info_text" in the language's layout; its text is the skin text
// "root/mini_games/flycatcher_minigame/@text". Animations and pictures come through the
// callback's resources; a missing one is simply not drawn. Main thread only.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/gui/subject_way_mover.h"
#include "kolta/fw/mini_games/base_mini_game_control.h"
#include "kolta/math/point2.h"

namespace kolta::properties {
class PropertyValueSelecters;
}  // namespace kolta::properties
namespace kolta::fw_game::gui {
class DesignSubjectWaysControl;
}  // namespace kolta::fw_game::gui
namespace kolta::fw {
class FwPropertyHolder;
class StaticImage;
namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d
}  // namespace kolta::fw

namespace kolta::verdane {

class AmbientAudioPlayer;
class VDStaticTextMarkup;

// A child whose drawing order follows its key: a lower key draws earlier (further back).
class SortableObjects {
public:
    virtual ~SortableObjects() = default;
    virtual int sort_key() const = 0;
};

inline constexpr const char* kFlyCatcherAmbientsId = "ambients_minigame_flycatcher";
inline constexpr const char* kFlyCatcherSounds = "data/sounds/mini_games/flycatcherminigame/";

class FlyCathcerMiniGameControl : public fw::mini_games::BaseMiniGameControl {
public:
    enum CatchState { showing = 0, catching = 1 };
    using RenderPtr = std::shared_ptr<fw::a3d::AnimationRender>;

    struct SpawnRecord {
        std::string name;
        float delay = 0.0f;
        int way = 0;
        std::string start;
        std::string end;
    };

    class Bug;
    class RidgeControl;
    class WantControl;
    class MiniGameProgressA3d;
    class Decoration;
    class ClickEffectA3d;

    explicit FlyCathcerMiniGameControl(std::string name);
    ~FlyCathcerMiniGameControl() override;

    // Takes the window's size, starts the ambient sound and reads everything.
    void build() override;
    void read_properties();
    void set_back_animation(const std::string& name);
    void create_ways(int count);
    void add_way_spawns(const std::string& names, float delay, int count, int way, const std::string& start,
                        const std::string& end);
    void create_decorations(const std::string& list);
    // Design mode: lays the editor of the way's points and links (from 0) over the game,
    // in place of one already open; the way's bugs walk the edited network. Nothing for a
    // way that does not exist.
    void edit_way(int index);
    // The open way editor, or null.
    fw_game::gui::DesignSubjectWaysControl* way_editor() const { return way_editor_.get(); }

    fw::VotingResult catch_event(const fw::events::Event& event) override { return true; }
    // In design mode "F" solves the game and Escape closes the way editor. Cursor moves
    // and presses are offered to the walking bugs, topmost first; then the callback has
    // its look.
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    // The cursor at a point (relative to this control), moved or pressed: the first alive
    // walking bug, topmost first, within its radius takes it. True when one did.
    bool offer_cursor(const math::Point2<int>& at, bool press);

    // What the parts share.
    std::shared_ptr<fw::a3d::Animation> animation(const std::string& name) const;
    RenderPtr render_of(const std::string& name) const;
    bool is_complete() const;
    // A screen (the game menu) lies over the game: nothing moves meanwhile.
    bool waiting() const;
    void play(const std::string& sound) const;
    const std::string& name() const { return name_; }
    const std::string& config_path() const { return config_path_; }
    const std::string& manager_id() const { return manager_id_; }
    const std::string& bugs_folder() const { return bugs_folder_; }
    int catch_state() const { return catch_state_; }
    void set_catch_state(int state) { catch_state_ = state; }
    float click_cooldown() const { return click_cooldown_; }
    float click_delay() const { return click_delay_; }
    float length_to_ridge() const { return length_to_ridge_; }
    float fly_in_delay() const { return fly_in_delay_; }
    const math::Point2<int>& eat_position() const { return eat_position_; }
    const std::list<std::shared_ptr<Bug>>& bugs() const { return bugs_; }
    std::list<std::shared_ptr<Bug>>& bugs() { return bugs_; }
    const std::vector<std::string>& spawn_names() const { return spawn_names_; }
    const std::vector<std::list<SpawnRecord>>& spawn_lists() const { return spawn_lists_; }
    int flying_count() const;
    RidgeControl& ridge() const { return *ridge_; }
    WantControl& want() const { return *want_; }
    MiniGameProgressA3d& progress() const { return *progress_; }
    const std::vector<std::shared_ptr<Decoration>>& decorations() const { return decorations_; }
    const std::list<std::shared_ptr<ClickEffectA3d>>& click_effects() const { return click_effects_; }
    const std::vector<std::shared_ptr<fw_game::gui::SubjectPointsHolder>>& ways() const { return way_points_; }
    int catch_counter() const { return catch_counter_; }
    AmbientAudioPlayer* ambient() const { return ambient_.get(); }
    // The information panel: its picture and the English rules over it.
    fw::StaticImage* info_image() const { return info_image_.get(); }
    VDStaticTextMarkup* info_text() const { return info_text_.get(); }
    // The sortable children in their drawing order, back to front.
    std::vector<SortableObjects*> drawing_order() const;

    // Called by the parts.
    void catch_bug(Bug& bug);
    // Takes a bug off the list and out of the control; its temporary way goes with it.
    void remove_bug(const std::shared_ptr<Bug>& bug);

private:
    // The registry of value selecters while the game runs in design mode, else null.
    properties::PropertyValueSelecters* design_selecters() const;
    void spawn(float seconds);
    void sort_children();
    void add_sortable(fw::Control& control, SortableObjects& sortable);
    void remove_sortable(SortableObjects& sortable);

    std::string name_;
    std::string config_path_;
    std::string manager_id_;
    RenderPtr back_;
    std::unique_ptr<fw::Control> layer_;
    std::unique_ptr<fw::StaticImage> info_image_;
    std::unique_ptr<VDStaticTextMarkup> info_text_;
    std::shared_ptr<RidgeControl> ridge_;
    std::vector<std::shared_ptr<fw_game::gui::SubjectPointsHolder>> way_points_;
    std::vector<std::shared_ptr<fw::FwPropertyHolder>> way_configs_;
    // Each way's walking pace ("speed", units a second).
    std::vector<float> way_speeds_;
    std::shared_ptr<WantControl> want_;
    std::vector<std::shared_ptr<Decoration>> decorations_;
    std::list<std::shared_ptr<Bug>> bugs_;
    std::vector<std::string> spawn_names_;
    std::string bugs_folder_ = "data/bugs";
    int catch_counter_ = 0;
    math::Point2<int> eat_position_{0, 0};
    float click_delay_ = 1.0f;
    float click_cooldown_ = 0.0f;
    float length_to_ridge_ = 250.0f;
    std::string stars_path_;
    std::string click_effects_path_;
    int catch_state_ = showing;
    std::vector<std::list<SpawnRecord>> spawn_lists_;
    std::shared_ptr<MiniGameProgressA3d> progress_;
    float fly_in_delay_ = 2.0f;
    std::list<std::shared_ptr<ClickEffectA3d>> click_effects_;
    std::unique_ptr<AmbientAudioPlayer> ambient_;
    // The sortable children with their controls, in the last frame's drawing order.
    std::vector<std::pair<fw::Control*, SortableObjects*>> sortables_;
    bool ambients_registered_ = false;
    // The information panel says the game is won.
    bool won_shown_ = false;
    std::unique_ptr<fw_game::gui::DesignSubjectWaysControl> way_editor_;
    // Last: the holders whose updaters write into the fields above go first.
    std::vector<std::unique_ptr<fw::FwPropertyHolder>> holders_;
};

class FlyCathcerMiniGameControl::Bug : public fw::Control, public SortableObjects {
public:
    enum Kind { walking = 0, flying = 1 };

    Bug(FlyCathcerMiniGameControl& owner, const std::string& folder, const std::string& name,
        std::shared_ptr<fw_game::gui::SubjectPointsHolder> way, const std::string& start, const std::string& end,
        int kind);
    ~Bug() override;

    // The cursor at a point relative to the fly-catcher: a move within the radius turns
    // the cursor to "enciting", a press within it catches the bug; true when taken.
    bool take_cursor(const math::Point2<int>& at, bool press);
    void catch_bug();
    // The move animation for the direction of travel, mirrored as needed; may be null.
    RenderPtr current_animation();
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    int sort_key() const override;

    const std::string& name() const { return name_; }
    int kind() const { return kind_; }
    bool alive() const { return alive_; }
    float alpha() const { return alpha_; }
    float click_radius() const { return click_radius_; }
    float animation_speed() const { return animation_speed_; }
    fw_game::gui::SubjectWayMover& mover() { return mover_; }
    const fw_game::gui::SubjectWayMover& mover() const { return mover_; }
    const std::shared_ptr<fw_game::gui::SubjectPointsHolder>& way() const { return way_; }
    // The temporary way's path of a flying bug, else empty.
    const std::string& temporary_path() const { return temporary_path_; }
    void set_temporary_path(const std::string& path) { temporary_path_ = path; }

private:
    RenderPtr moves_[5];
    fw_game::gui::SubjectWayMover mover_;
    FlyCathcerMiniGameControl& owner_;
    std::string name_;
    std::string start_;
    std::string end_;
    float click_radius_ = 15.0f;
    bool alive_ = true;
    float alpha_ = 0.0f;
    float animation_speed_ = 1.0f;
    std::shared_ptr<fw_game::gui::SubjectPointsHolder> way_;
    int kind_;
    RenderPtr stars_;
    bool arrive_at_once_ = false;
    std::string temporary_path_;
};

class FlyCathcerMiniGameControl::RidgeControl : public fw::Control, public SortableObjects {
public:
    enum State { idle = 0, catching = 1, returning = 2, bad_target = 3 };

    explicit RidgeControl(FlyCathcerMiniGameControl& owner, fw::Control& parent);
    ~RidgeControl() override;

    void set_ridge_animation(const std::string& name);
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    int sort_key() const override;

    int state() const { return state_; }
    const std::string& caught_name() const { return caught_name_; }
    float catch_limit() const { return catch_limit_; }
    float catch_speed() const { return catch_speed_; }

private:
    // Sizes the control to the largest of its animations.
    void fit();
    void take_arrived_bugs();
    void end_catch();
    // Advances a state's animation; true when the state is over (at once without one).
    bool play_state(const RenderPtr& render, float seconds, float speed, float limit);

    RenderPtr ridge_, idle_, catch_, return_, bad_target_, caught_bug_, decor_;
    FlyCathcerMiniGameControl& owner_;
    int state_ = idle;
    std::string caught_name_;
    float return_speed_ = 3.0f;
    float catch_speed_ = 3.0f;
    float bad_target_speed_ = 1.0f;
    float catch_limit_ = 0.0f;
    float bad_target_limit_ = 0.0f;
    float return_limit_ = 0.0f;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

class FlyCathcerMiniGameControl::MiniGameProgressA3d : public fw::Control {
public:
    MiniGameProgressA3d(FlyCathcerMiniGameControl& owner, fw::Control& parent);
    ~MiniGameProgressA3d() override;

    void set_total(float total) { total_ = total; }
    void set_value(float value);
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    float total() const { return total_; }
    float value() const { return value_; }
    float shown() const { return shown_; }
    bool falling() const { return falling_; }
    // The bar's animation, set to the shown share of its play time; none without one.
    const RenderPtr& render() const { return render_; }

private:
    FlyCathcerMiniGameControl& owner_;
    RenderPtr render_;
    float total_ = 100.0f;
    float value_ = 0.0f;
    float shown_ = 0.0f;
    bool falling_ = false;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

class FlyCathcerMiniGameControl::WantControl : public fw::Control {
public:
    struct Level {
        int count = 0;
        std::vector<std::string> names;
        float speed_reduce = 0.0f;
    };
    struct Display {
        float remaining = 0.0f;
        RenderPtr want;
        RenderPtr bug;
    };

    WantControl(FlyCathcerMiniGameControl& owner, fw::Control& parent);
    ~WantControl() override;

    void create_levels(int count);
    void set_want_animation(const std::string& name);
    void choose_wanted_bugs();
    void start_showing();
    // True for the right bug (and, with no level left, for any bug).
    bool check_caught_bug(const std::string& name);
    RenderPtr bug_animation(const std::string& name) const;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    const std::vector<Level>& levels() const { return levels_; }
    int current_level() const { return current_level_; }
    unsigned position() const { return position_; }
    const std::list<Display>& displays() const { return displays_; }
    // Where a display's bug stands in the window: its frame's middle ("Point01").
    math::Point2<int> shown_at(const Display& display) const;
    int wanted_total() const;
    float show_time() const { return show_time_; }

private:
    void skip_empty_levels();
    void add_display(const std::string& name);

    FlyCathcerMiniGameControl& owner_;
    std::vector<Level> levels_;
    unsigned position_ = 0;
    int current_level_ = 0;
    float zoom_ = 1.0f;
    float zoom_bug_ = 1.0f;
    float show_time_ = 0.85f;
    float fade_start_ = 1.0f;
    int shown_index_ = 0;
    std::shared_ptr<fw::a3d::Animation> want_animation_;
    std::list<Display> displays_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

class FlyCathcerMiniGameControl::Decoration : public fw::Control, public SortableObjects {
public:
    Decoration(FlyCathcerMiniGameControl& owner, fw::Control& parent, const std::string& name);
    ~Decoration() override;

    void set_animation(const std::string& name);
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    int sort_key() const override;
    bool has_animation() const { return render_ != nullptr; }

private:
    FlyCathcerMiniGameControl& owner_;
    RenderPtr render_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

class FlyCathcerMiniGameControl::ClickEffectA3d : public fw::Control {
public:
    ClickEffectA3d(FlyCathcerMiniGameControl& owner, const std::string& animation, const math::Point2<int>& position);
    ~ClickEffectA3d() override;

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    // No render, or its time has passed its play time.
    bool done() const;

private:
    FlyCathcerMiniGameControl& owner_;
    RenderPtr render_;
};

}  // namespace kolta::verdane
