#pragma once
// The engine's in-game menu: a title, a "paused" label and three buttons (resume,
// options, save and exit) over its background. While it is the active screen the game
// is paused. A button records its result and closes the menu; the game screen reads the
// result when it is on top again. The menu saves nothing itself. Main thread only.
//
// EngineWindowScreen is what the menu and the options screen share: a background from
// the session's game resources that sizes the root control, labels drawn over it, the
// fader push effect and the game resources the buttons are made with.
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/screens/basic_screen.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class TextSpotProp;
}
namespace kolta::fw_game {
class GameResources;
}
namespace kolta::fw_game::gui {
class FaderPushScreenEffect;
class GameScreenSystem;
}  // namespace kolta::fw_game::gui
namespace kolta::fw_game::logic {
class BaseGameSession;
}

namespace kolta::fw_game::lw_engine {

class WindowButton;

class EngineWindowScreen : public fw::BasicScreen {
public:
    static constexpr float push_effect_time = 0.25f;

    ~EngineWindowScreen() override;

    // The background, then the labels in the order added.
    void draw(Fw::Graphics* g) override;
    fw::ScreenEffect* make_open_effect() override;

    const std::shared_ptr<Fw::Image>& background() const { return background_; }
    const std::vector<std::unique_ptr<fw::TextSpotProp>>& labels() const { return labels_; }

protected:
    explicit EngineWindowScreen(gui::GameScreenSystem& system);
    void add_label(const std::string& layout_path, const std::string& text_path);
    // The picture of that name, which sizes the root control when it exists.
    void set_background(const std::string& name);
    void set_heatmap(const std::string& group, const std::string& location);
    const std::shared_ptr<GameResources>& resources() const { return resources_; }
    logic::BaseGameSession* session() const { return session_; }

private:
    std::shared_ptr<GameResources> resources_;
    logic::BaseGameSession* session_ = nullptr;
    std::shared_ptr<Fw::Image> background_;
    std::vector<std::unique_ptr<fw::TextSpotProp>> labels_;
    std::unique_ptr<gui::FaderPushScreenEffect> effect_;
};

class GameMenuScreen : public EngineWindowScreen {
public:
    enum Result { none = 0, resume = 1, options = 2, save_and_exit = 3 };

    explicit GameMenuScreen(gui::GameScreenSystem& system);
    ~GameMenuScreen() override;

    // "pause" on the session's dispatcher once the menu is the active screen.
    void on_activate() override;
    // "resume" once it no longer is.
    void on_deactivate() override;
    void on_escape() override { close(); }
    void on_enter() override { close(); }

    void on_resume() { choose(resume); }
    void on_options() { choose(options); }
    void on_save_and_exit() { choose(save_and_exit); }
    // Closes the menu; the result stays as it was.
    void close();

    int result() const { return result_; }
    const std::vector<std::shared_ptr<WindowButton>>& buttons() const { return buttons_; }

private:
    void choose(Result result);

    int result_ = none;
    std::vector<std::shared_ptr<WindowButton>> buttons_;
};

}  // namespace kolta::fw_game::lw_engine
