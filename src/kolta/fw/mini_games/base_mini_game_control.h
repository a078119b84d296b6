#pragma once
// The mini-game kit: a small contract between a puzzle control and whatever hosts it.
// A kit game knows nothing of scenes, saves or screens; everything it needs (settings,
// pictures, sounds, the cursor) and everything it reports (solved, left, ready) passes
// through one callback object that its host sets once. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {

class FwPropertyHolder;

namespace a3d {
class Animation;
}

namespace mini_games {

// Where a kit game takes its fonts, pictures and animations; empty pointers for names
// that do not exist.
class BaseMiniGameResources {
public:
    virtual ~BaseMiniGameResources() = default;
    virtual std::shared_ptr<Fw::Font> font(const std::string& name) = 0;
    virtual std::shared_ptr<Fw::Image> image(const std::string& name) = 0;
    virtual std::shared_ptr<a3d::Animation> animation(const std::string& name) = 0;
};

// The host as a kit game sees it.
class BaseMiniGameCallback {
public:
    virtual ~BaseMiniGameCallback() = default;
    virtual void set_complete(bool complete) = 0;
    virtual void set_leave(bool leave) = 0;
    virtual void set_ready(bool ready) = 0;
    // A host ignores a name equal to the one it set last.
    virtual void set_cursor(const std::string& name) = 0;
    virtual void play_sound(const std::string& name) = 0;
    virtual std::shared_ptr<BaseMiniGameResources>& resources() = 0;
    virtual FwPropertyHolder* config() = 0;
    virtual std::string name() const = 0;
    virtual bool is_complete() const = 0;
    virtual bool is_leaving() const = 0;
    virtual bool is_ready() const = 0;
    virtual bool is_design_mode() const = 0;
    // The host's first look at every event that reaches the kit control.
    virtual HandlingResult process_event(const events::Event& event) = 0;
};

// The base of kit controls. It catches every event and answers with the callback's
// verdict; build runs once per set_callback, so a control is never built without one.
class BaseMiniGameControl : public Control {
public:
    BaseMiniGameControl() = default;
    ~BaseMiniGameControl() override;

    VotingResult catch_event(const events::Event& event) override;
    // Not processed while no callback is set.
    HandlingResult process_event(const events::Event& event) override;
    // Sizes the game, loads its resources, reads its settings and makes its children.
    virtual void build() {}

    // Stores the callback (releasing the previous one), then builds.
    void set_callback(std::shared_ptr<BaseMiniGameCallback> callback);
    const std::shared_ptr<BaseMiniGameCallback>& callback() const { return callback_; }

private:
    std::shared_ptr<BaseMiniGameCallback> callback_;
};

// The application's width and height; (0, 0) without an application.
math::Dimensions2<int> application_size();

}  // namespace mini_games
}  // namespace kolta::fw
