#pragma once
// Widgets and a drawing destination that write what happens to them into one shared
// script, so that a test reads the order of events across the whole tree.
#include <functional>
#include <string>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"

namespace widget_test {

using Script = std::vector<std::string>;

inline std::string pt(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

class ScriptWidget : public Fw::Widget {
public:
    ScriptWidget(std::string name, Script* script, int x = 0, int y = 0, int w = 0, int h = 0)
        : name(std::move(name)), script(script) {
        mX = x;
        mY = y;
        mWidth = w;
        mHeight = h;
    }

    void say(const std::string& text) { script->push_back(name + " " + text); }

    void Update() override {
        Fw::Widget::Update();
        say("update");
        if (on_update) on_update();
    }
    void Draw(Fw::Graphics* g) override {
        say("draw");
        if (fill) {
            g->SetColor(Fw::Color(1, 2, 3));
            g->FillRect(0, 0, mWidth, mHeight);
        }
    }
    void MouseEnter() override { say("enter"); }
    void MouseLeave() override { say("leave"); }
    void MouseMove(int x, int y) override { say("move" + pt(x, y)); }
    void MouseDrag(int x, int y) override { say("drag" + pt(x, y)); }
    using Fw::Widget::MouseDown;
    using Fw::Widget::MouseUp;
    void MouseDown(int x, int y, int button, int count) override {
        say("down" + pt(x, y) + " b" + std::to_string(button) + " c" + std::to_string(count));
    }
    void MouseUp(int x, int y, int button, int count) override {
        say("up" + pt(x, y) + " b" + std::to_string(button) + " c" + std::to_string(count));
    }
    void MouseWheel(int delta) override { say("wheel " + std::to_string(delta)); }
    void KeyDown(int key) override {
        say("keydown " + std::to_string(key));
        Fw::Widget::KeyDown(key);
    }
    void KeyUp(int key) override { say("keyup " + std::to_string(key)); }
    void KeyChar(wchar_t ch) override { say("char " + std::to_string(static_cast<int>(ch))); }
    void GotFocus() override {
        Fw::Widget::GotFocus();
        say("gotfocus");
    }
    void LostFocus() override {
        Fw::Widget::LostFocus();
        say("lostfocus");
    }
    void Activate() override { say("activate"); }
    void ZOrderChanged() override { say("zorder"); }

    std::string name;
    Script* script;
    bool fill = false;
    std::function<void()> on_update;
};

// A drawing destination that records fills and blits in screen coordinates.
class RecordingImage : public Fw::Image {
public:
    RecordingImage(int w, int h) {
        mWidth = w;
        mHeight = h;
    }
    void FillRect(const Fw::Rect& r, const Fw::Color& c, int32_t mode) override {
        calls.push_back("fill " + pt(r.mX, r.mY) + " " + std::to_string(r.mWidth) + "x" +
                        std::to_string(r.mHeight));
    }
    void Blit(Fw::Image* source, int32_t x, int32_t y, const Fw::Rect& src, const Fw::Color& c,
              int32_t mode) override {
        calls.push_back("blit " + pt(x, y) + " from " + pt(src.mX, src.mY) + " " + std::to_string(src.mWidth) +
                        "x" + std::to_string(src.mHeight));
    }
    std::vector<std::string> calls;
};

class ScriptProcessor : public Fw::InputProcessorBase {
public:
    explicit ScriptProcessor(Script* script) : script(script) {}
    void on_mouse_move(int x, int y) override { script->push_back("ip move" + pt(x, y)); }
    void on_mouse_down(int x, int y, int code) override {
        script->push_back("ip down" + pt(x, y) + " " + std::to_string(code));
    }
    void on_mouse_up(int x, int y, int code) override {
        script->push_back("ip up" + pt(x, y) + " " + std::to_string(code));
    }
    void on_mouse_wheel(int delta) override { script->push_back("ip wheel " + std::to_string(delta)); }
    void on_mouse_hover(int x, int y) override { script->push_back("ip hover" + pt(x, y)); }
    void on_mouse_hover_end() override { script->push_back("ip hoverend"); }
    void on_key_up(int key) override { script->push_back("ip keyup " + std::to_string(key)); }
    void on_key_down(int key) override { script->push_back("ip keydown " + std::to_string(key)); }
    void on_char(wchar_t ch) override { script->push_back("ip char " + std::to_string(static_cast<int>(ch))); }
    Script* script;
};

// Keeps only the lines that start with one of the prefixes.
inline Script only(const Script& script, std::initializer_list<std::string> prefixes) {
    Script out;
    for (const auto& line : script) {
        for (const auto& p : prefixes) {
            if (line.compare(0, p.size(), p) == 0) {
                out.push_back(line);
                break;
            }
        }
    }
    return out;
}

}  // namespace widget_test
