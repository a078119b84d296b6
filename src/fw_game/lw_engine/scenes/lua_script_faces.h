#pragma once
// What scripts see of the running engine: an Object (a scene object held weakly), the
// Scene and the Game (faces owned by their scene and game, cut loose when these go, so
// a script that keeps one past a scene change gets neutral answers), and Sound. The
// faces fire the engine's catalogue actions on their scene for scripts. Engine parts
// that scripts query (hint, information, inventory, input) answer through the narrow
// interfaces below; without one the faces answer neutral values. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lua_color.h"
#include "fw_game/named_properties.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class Control;
}
namespace kolta::fw_game::logic {
class BaseGame;
class BaseScene;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorGame;
class BrevinorScene;
class RenderableSceneObject;
class LuaSceneWrapper;
class LuaGameWrapper;

// The hint game object as scripts see it.
class ScriptHintFace {
public:
    virtual ~ScriptHintFace() = default;
    virtual float energy() const = 0;
    // Adds the amount, the energy kept within 0..1.
    virtual void charge(float amount) = 0;
    // Already scaled by the game's difficulty.
    virtual float charge_time() const = 0;
    virtual bool hidden_mode() const = 0;
};

// The information game object: the text it shows.
class ScriptInfoFace {
public:
    virtual ~ScriptInfoFace() = default;
    virtual std::string info_text() const = 0;
};

// The inventory game object: its panel and its items.
class ScriptInventoryFace {
public:
    virtual ~ScriptInventoryFace() = default;
    virtual fw::Control* inventory_control() const = 0;
    virtual bool has_inventory_item(const std::string& name) const = 0;
};

// The scene's input handler as scripts see it.
class ScriptInputFace {
public:
    virtual ~ScriptInputFace() = default;
    virtual math::Point2<int> script_cursor_position() const = 0;
    virtual std::shared_ptr<RenderableSceneObject> script_overed_object() const = 0;
    virtual std::string script_item_in_hand() const = 0;
    virtual std::string script_item_in_hand_target() const = 0;
    virtual void script_reset_item_in_hand(bool flag) = 0;
    // Sets the cancel flag while an input event is in progress.
    virtual void script_cancel_input_event() = 0;
    // True (and "set_cursor" dispatched) for a cursor name the handler knows.
    virtual bool script_set_cursor(const std::string& name) = 0;
};

// Texts of action values: numbers "%0.2f", flags "true"/"false", points "x; y" rounded
// half away from zero.
std::string action_number(float value);
std::string action_flag(bool value);
std::string action_point(const math::Point2<float>& point);

// Runs one catalogue action built by a script on the scene at once; without a scene it
// is logged and dropped.
void dispatch_script_action(BrevinorScene* scene, NamedProperties record);

// The names of the script sound: one playing instance of a scene's sound.
class LuaSoundWrapper {
public:
    LuaSoundWrapper(std::weak_ptr<LuaSceneWrapper> scene, std::string name)
        : scene_(std::move(scene)), name_(std::move(name)) {}
    ~LuaSoundWrapper();
    LuaSoundWrapper(const LuaSoundWrapper&) = delete;
    LuaSoundWrapper& operator=(const LuaSoundWrapper&) = delete;

    void play(bool looped = false);
    void stop();
    void fade_out();
    float length() const;
    bool playing() const;
    const std::string& name() const { return name_; }
    int32_t handle() const { return handle_; }

private:
    BrevinorScene* scene() const;

    std::weak_ptr<LuaSceneWrapper> scene_;
    std::string name_;
    int32_t handle_ = 0;
};

// The Lua "Object": a renderable scene object held weakly; once the object is gone
// every getter answers its neutral value and every setter does nothing.
class LuaObjectHandle {
public:
    LuaObjectHandle() = default;
    explicit LuaObjectHandle(std::weak_ptr<RenderableSceneObject> object) : object_(std::move(object)) {}

    std::shared_ptr<RenderableSceneObject> lock() const { return object_.lock(); }
    bool operator==(const LuaObjectHandle& other) const { return lock() == other.lock(); }

    void set_position(const math::Point2<float>& position, bool saveable = false);
    void set_position_saveable();
    void set_alpha(float alpha, bool saveable = false);
    void set_alpha_saveable();
    void set_scale(float scale, bool saveable = false);
    void set_scale_saveable();
    void set_angle(float degrees);
    void set_angle(float degrees, const math::Point2<float>& centre, bool saveable = false);
    void set_angle_saveable();
    void set_deep_level(int level, bool saveable = false);
    void set_deep_level_saveable();

    std::string name() const;
    bool visible() const;
    math::Point2<float> position() const;
    math::Dimensions2<int> dimensions() const;
    math::Point2<float> safe_position() const;
    math::Dimensions2<int> safe_dimensions() const;
    math::Point2<float> hint_offset() const;
    float alpha() const;
    float scale() const;
    // Degrees.
    float angle() const;
    math::Point2<float> rotation_center() const;
    int deep_level() const;
    std::string state() const;
    bool inside(const math::Point2<float>& point) const;
    bool showing() const;
    bool hiding() const;
    bool is_dropping() const;
    // Images overlap where both are opaque, compared every step pixels.
    bool is_crossing(const LuaObjectHandle& other, int step = 8) const;

    void prepare_new_rotation_center(const math::Point2<float>& centre);
    void hide_shadow();
    void show_shadow();
    // Modes "mul", "add", "sub", "rep"; any other changes nothing, the image is set again.
    void apply_alpha(const math::Point2<float>& offset, const std::string& image, const std::string& mode);
    void apply_image(const math::Point2<float>& offset, const std::string& image);
    LuaColor pixel(const math::Point2<float>& point) const;

    void set_animation_time(float seconds);
    bool animation_paused() const;
    float animation_time() const;
    float animation_play_time() const;
    unsigned animation_points_count() const;
    // From 1; "" outside the range.
    std::string animation_point_name(unsigned index) const;
    math::Point2<float> animation_point(const std::string& name) const;
    void set_animation_texture(const std::string& material, const std::string& image);
    // 1 for an animation drawable holding an animation, else 0.
    int is_animation() const;

    // Catalogue actions on the object's scene.
    void show(float show_time = 0);
    void hide(float hide_time = 0, bool remove_on_hide = false);
    void drop(const math::Point2<float>& position, float time, float x_ra, float x_rb, float y_ra, float y_rb);
    void break_drop();
    void set_cursor(const std::string& cursor);
    void set_state(const std::string& state);
    void enable_blink();
    void disable_blink();
    void pause_animation(bool pause);

private:
    BrevinorScene* scene_of(const RenderableSceneObject& object) const;
    void dispatch(NamedProperties record);

    std::weak_ptr<RenderableSceneObject> object_;
};

class LuaGameWrapper {
public:
    explicit LuaGameWrapper(logic::BaseGame* game) : game_(game) {}
    // The game is going: every call answers neutral values from now on.
    void detach_game() { game_ = nullptr; }
    logic::BaseGame* game() const { return game_; }

    std::shared_ptr<LuaSceneWrapper> current_scene() const;
    // The inventory panel for "inventory"; null otherwise or without one.
    fw::Control* control(const std::string& name) const;
    bool item_in_inventory(const std::string& name) const;
    float hint_energy() const;
    void charge_hint(float amount);
    float hint_charge_time() const;
    bool hint_hidden_mode() const;
    std::string game_info() const;
    void press_hint_button();
    void set_global_mark(const std::string& name);
    void reset_global_mark(const std::string& name);
    bool have_global_mark(const std::string& name) const;

private:
    std::shared_ptr<ScriptHintFace> hint() const;
    std::shared_ptr<ScriptInfoFace> info() const;
    BrevinorScene* scene() const;

    logic::BaseGame* game_;
    mutable std::weak_ptr<ScriptHintFace> hint_object_;
    mutable std::weak_ptr<ScriptInfoFace> info_object_;
    mutable bool hint_missing_ = false;
    mutable bool info_missing_ = false;
};

class LuaSceneWrapper : public std::enable_shared_from_this<LuaSceneWrapper> {
public:
    explicit LuaSceneWrapper(BrevinorScene* scene) : scene_(scene) {}
    // The scene is going: its sounds fade out and every call answers neutral values.
    void detach_scene();
    // The scene left its game: the script sounds fade out and are forgotten.
    void fade_out_sounds();
    BrevinorScene* scene() const { return scene_; }

    std::shared_ptr<LuaGameWrapper> game() const;
    std::string name() const;
    bool is_hos() const;
    math::Point2<float> cursor_position() const;
    LuaObjectHandle overed_object() const;
    unsigned objects_count();
    // From 1, as the last objects_count left the list; empty outside it.
    LuaObjectHandle object(unsigned index) const;
    LuaObjectHandle object(const std::string& name) const;
    LuaObjectHandle object(const math::Point2<float>& point) const;
    std::string item_in_hand() const;
    std::string item_in_hand_target() const;
    void reset_item_in_hand(bool flag);
    std::shared_ptr<LuaSoundWrapper> sound(const std::string& name);
    std::shared_ptr<LuaSoundWrapper> play_sound(const std::string& name, bool looped = false);
    bool have_mark(const std::string& name) const;
    bool have_global_mark(const std::string& name) const;
    void cancel_input_event();
    void set_cursor(const std::string& name);
    size_t sounds_count() const { return sounds_.size(); }

    void show_interface();
    void begin_show_interface();
    void hide_interface();
    void begin_hide_interface();
    void set_permanent_cursor(const std::string& cursor);
    void show_dialog(const std::string& name, bool common = false);
    void open_container(const std::string& name);
    void close_container(const std::string& name);
    void enable_input(bool enable);
    void enable_close_container(bool enable);
    void execute_action(const std::string& name);
    void set_hint(const std::string& name);
    void set_mark(const std::string& name);
    void reset_mark(const std::string& name);
    void set_global_mark(const std::string& name);
    void reset_global_mark(const std::string& name);
    void enter_music_mode(const std::string& mode);
    void set_objects_min_deep_level(int level);
    void reset_objects_min_deep_level();

private:
    std::shared_ptr<ScriptInputFace> input() const;
    void dispatch_named(const std::string& kind, const std::string& key, const std::string& value);

    BrevinorScene* scene_;
    std::vector<std::shared_ptr<LuaSoundWrapper>> sounds_;
    std::vector<std::weak_ptr<RenderableSceneObject>> objects_;
};

// The one face of an engine game or scene, made on first request; null for other games
// and scenes. The game's and the scene's destructors cut their faces loose, so a script
// that keeps one answers neutral values afterwards.
std::shared_ptr<LuaGameWrapper> lua_game_wrapper(logic::BaseGame* game);
std::shared_ptr<LuaSceneWrapper> lua_scene_wrapper(logic::BaseScene* scene);
void forget_lua_game_wrapper(const BrevinorGame* game);
void forget_lua_scene_wrapper(const BrevinorScene* scene);
// The scene left its game: the sounds its scripts made fade out.
void fade_out_script_sounds(const BrevinorScene* scene);

// "game_button_open" (a game button opened) and "skipable_block_skipped" (a skipable
// block was skipped), each carrying a NameAction with the button's or block's name.
const logic::ActionType& game_button_open_action();
const logic::ActionType& skipable_block_skipped_action();

// The offset of the game area inside the window, as floats.
math::Point2<float> wide_screen_offset();

}  // namespace kolta::fw_game::lw_engine
