#pragma once
// The farm game's mouse pointer: a picture for each action the player can take where the
// mouse is (gather, pour, attack, sell, talk, leave ...). Screens and the field choose a
// kind by number; the manager loads the kind's image and 3-D animations on first use,
// tells the framework which system cursor stands for it and, with custom cursors on,
// draws the picture itself at the mouse position after everything else. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw
namespace kolta::fw {
class FwPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace kolta::fw

namespace kolta::verdane {

class VDResourceManager;

// What the manager needs of the application: the framework's cursor number, the left
// mouse button, and the resource groups its files are recorded in.
class CursorHost {
public:
    virtual ~CursorHost() = default;
    virtual int framework_cursor() const = 0;
    virtual void set_framework_cursor(int number) = 0;
    virtual bool left_button_down() const = 0;
    virtual void push_group(const std::string& name) = 0;
    virtual void pop_group() = 0;
    virtual void unload_group(const std::string& name) = 0;
    // Whether anybody sees the frames the cursor is drawn into (not so headless): where
    // nobody does, an animated cursor keeps its picture, else it alone would keep a still
    // screen drawing.
    virtual bool frames_seen() const { return true; }
};

enum CursorKind {
    kCursorNone = 0,
    kCursorNormal = 1,
    kCursorGatherProduct = 2,
    kCursorSelect = 3,
    kCursorSelectHelper = 4,
    kCursorPour = 5,
    kCursorAttack = 6,
    kCursorBuy = 7,
    kCursorSell = 8,
    kCursorTalk = 9,
    kCursorHelperPour = 10,
    kCursorUpgrade = 11,
    kCursorEnciting = 12,
    kCursorWaterFromWell = 13,
    kCursorUse = 14,
    kCursorTake = 15,
    kCursorKirka = 16,
    kCursorExit = 17,
    kCursorExitRightTop = 18,
    kCursorSkipDialogPage = 19,
    kCursorKindCount = 20,
};

// The kind's name ("" for 0 and for any number outside 0..19) and back (unknown names 0).
const std::string& cursor_name(int kind);
int cursor_kind(const std::string& name);
// The framework cursor standing for a kind: 0 arrow, 1 hand, 2 dragging, 5 move, 11 none.
int framework_cursor_of(int kind);

class CursorManager {
public:
    struct CursorData {
        std::shared_ptr<Fw::Image> image;
        std::shared_ptr<fw::a3d::AnimationRender> animation;
        std::shared_ptr<fw::a3d::AnimationRender> click_animation;
        math::Vector2<int> offset{0, 0};
        float angle = 0.0f;
        std::shared_ptr<fw::FwPropertyHolder> properties;
    };

    CursorManager(CursorHost& host, VDResourceManager& resources);
    ~CursorManager();

    // On: every kind's cursor is loaded and the normal one shown. Off: the table goes and
    // the group "cursor" is unloaded.
    void set_enabled(bool enabled);
    bool enabled() const { return enabled_; }
    void set_cursor(int kind);
    int kind() const { return kind_; }
    void set_position(const math::Point2<int>& position) { position_ = position; }
    const math::Point2<int>& position() const { return position_; }
    // Replaces "attack" for kind 6 when not empty.
    void set_weapon_cursor_name(const std::string& name) { weapon_cursor_ = name; }
    void update(float dt);
    // Draws the current cursor at the mouse position, or with its hot spot at a point
    // of the graphics' own (a picture of the pointer alone).
    void draw_cursor(Fw::Graphics& g) { draw_cursor(g, position_); }
    void draw_cursor(Fw::Graphics& g, const math::Point2<int>& at) { draw(g, at, false); }
    // The window system's pointer picture: its animation moves in steps of this length,
    // so that a looping cursor shows the same few pictures over and over.
    static constexpr float kPictureStep = 0.04f;
    // Draws the current cursor with its hot spot at a point of the graphics' own, as it
    // stands at the start of its animation's step.
    void draw_pointer_picture(Fw::Graphics& g, const math::Point2<int>& at) { draw(g, at, true); }
    // What draw_pointer_picture draws now, as a number that differs whenever the picture
    // may (never 0).
    std::uint64_t picture_key();

    const CursorData* current() const { return current_; }
    const std::map<std::string, std::shared_ptr<CursorData>>& table() const { return table_; }
    int framework_cursor() const { return framework_cursor_; }

private:
    void load_cursor(const std::string& name);
    void rewind();
    // Turns the game's cursor with a widget that asked for the hand or the arrow.
    void follow_framework_cursor();
    void draw(Fw::Graphics& g, const math::Point2<int>& at, bool stepped);
    // The animation draw shows now (null for a picture or nothing).
    fw::a3d::AnimationRender* shown_animation(bool down) const;

    CursorHost& host_;
    VDResourceManager& resources_;
    bool enabled_ = false;
    math::Point2<int> position_{0, 0};
    int framework_cursor_ = 0;
    int kind_ = 0;
    std::string weapon_cursor_;
    bool pressed_ = false;
    CursorData* current_ = nullptr;
    // Counts the tables loaded, so that a key never stands for a cursor of an older one.
    std::uint64_t tables_ = 0;
    std::map<std::string, std::shared_ptr<CursorData>> table_;
};

}  // namespace kolta::verdane
