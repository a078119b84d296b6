#pragma once
// The engine's game screen system: it makes the engine's session and game screen and
// the software cursor drawers, among them the text cursors, named
// "text(" style "," text id [ "," pointer ] ")": a framed text that follows the mouse
// and stays wholly on screen, alone or beside a pointer picture or animation. A cursor
// may force the application's custom cursors on although the player switched them off;
// the next cursor chosen, by the game or by the framework, switches them off again.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "fw_game/gui/game_screen_system.h"
#include "kolta/math/vector2.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScreenSystem : public gui::GameScreenSystem {
public:
    struct CursorParams {
        bool force_custom = false;
        math::Vector2<int> offset{0, 0};
        std::string h_align = "left";
        std::string v_align = "top";
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    using gui::GameScreenSystem::GameScreenSystem;
    ~BrevinorScreenSystem() override;

    std::shared_ptr<logic::BaseGameSession> create_session() override;
    std::shared_ptr<gui::BaseGameScreen> create_game_screen() override;
    // Ends custom cursors that an earlier cursor forced on; remembers the number.
    int map_cursor(int number) override;
    std::shared_ptr<Fw::BaseCursorDrawer> create_cursor_drawer(const std::string& name) override;
    // Also ends forced custom cursors once the framework chose another cursor itself.
    void after_calculate() override;

    bool custom_cursors_forced() const { return custom_cursors_forced_; }
    int last_cursor() const { return last_cursor_; }
    // Null until the cursor key was used.
    const CursorParams* cursor_params(const std::string& key) const;

private:
    CursorParams& params_for(const std::string& key, bool text);
    std::shared_ptr<Fw::BaseCursorDrawer> text_cursor_drawer(const std::string& name);

    std::map<std::string, std::shared_ptr<CursorParams>> cursor_params_;
    bool custom_cursors_forced_ = false;
    int last_cursor_ = 0;
};

class Quillmere3ScreenSystem : public BrevinorScreenSystem {
public:
    using BrevinorScreenSystem::BrevinorScreenSystem;

    std::shared_ptr<logic::BaseGameSession> create_session() override;
    std::shared_ptr<gui::BaseGameScreen> create_game_screen() override;
};

// Where a text cursor's picture of size (w, h) is centred for the cursor point (x, y)
// in an application area of (aw, ah): held so that it stays wholly inside.
math::Point2<int> text_cursor_centre(int x, int y, int w, int h, int aw, int ah);
// The top-left corner of a text beside a pointer: moved by the offset, aligned by
// "right"/"center" ("bottom"/"center"; anything else, in any other case, is left or top),
// then held inside the area.
math::Point2<int> text_pointer_corner(int x, int y, int w, int h, int aw, int ah, math::Vector2<int> offset,
                                      const std::string& h_align, const std::string& v_align);

}  // namespace kolta::fw_game::lw_engine
