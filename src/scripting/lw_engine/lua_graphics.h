#pragma once
// The drawing surface scripts get for debug drawing: colour, lines, rectangles and texts
// on the drawing context of one draw call. Whoever hands it to a script cuts it loose
// when the call ends, so a surface a script keeps draws nothing later.
#include <cstdint>
#include <string>

#include "fw_game/lua_color.h"

namespace Fw {
class Graphics;
}

namespace kolta::fw_game::lw_engine {

class LuaGraphicsWrapper {
public:
    explicit LuaGraphicsWrapper(Fw::Graphics* graphics) : graphics_(graphics) {}

    void set_color(int r, int g, int b, int a = 255);
    void set_color(const LuaColor& color) { set_color(color.red(), color.green(), color.blue(), color.alpha()); }
    void draw_line(int x1, int y1, int x2, int y2);
    void draw_rect(int x, int y, unsigned width, unsigned height);
    void fill_rect(int x, int y, unsigned width, unsigned height);
    // In the shared system font "Courier New" of the size; y is the top of the text,
    // clipped to the application window.
    void draw_text(int x, int y, const std::string& text, unsigned size = 12);

    void detach() { graphics_ = nullptr; }
    Fw::Graphics* graphics() const { return graphics_; }

private:
    Fw::Graphics* graphics_;
};

}  // namespace kolta::fw_game::lw_engine
