#pragma once
// Widgets and a drawing destination that write what happens to them into one shared
// script, so that a test reads the order of events across the whole tree.
#include <functional>
#include <string>
#include <vector>

#include "framework/fonts/font.h"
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

inline std::string rgb(const Fw::Color& c) {
    return "#" + std::to_string(c.mRed) + "," + std::to_string(c.mGreen) + "," + std::to_string(c.mBlue) +
           (c.mAlpha == 255 ? "" : "/" + std::to_string(c.mAlpha));
}

inline std::string box(const Fw::Rect& r) {
    return pt(r.mX, r.mY) + " " + std::to_string(r.mWidth) + "x" + std::to_string(r.mHeight);
}

// A drawing destination that records fills, outlines and blits with their colours, in
// screen coordinates; blits name their source by its tag.
class PaintLog : public Fw::Image {
public:
    PaintLog(int w, int h, std::string tag = "image") : tag(std::move(tag)) {
        mWidth = w;
        mHeight = h;
    }
    void FillRect(const Fw::Rect& r, const Fw::Color& c, int32_t) override {
        calls.push_back("fill " + box(r) + " " + rgb(c));
    }
    void DrawRect(const Fw::Rect& r, const Fw::Color& c, int32_t) override {
        calls.push_back("rect " + box(r) + " " + rgb(c));
    }
    void Blit(Fw::Image* source, int32_t x, int32_t y, const Fw::Rect& src, const Fw::Color& c, int32_t) override {
        auto* log = dynamic_cast<PaintLog*>(source);
        calls.push_back("blit " + (log ? log->tag : std::string("?")) + " at " + pt(x, y) + " from " + box(src) +
                        (c == Fw::Color(255, 255, 255) ? "" : " " + rgb(c)));
    }
    std::vector<std::string> calls;
    std::string tag;
};

// A font of fixed advance (control characters have none), ascent 10 and height 12;
// strings it draws are written into the script, when there is one, with their screen
// position and colour.
class FixedFont : public Fw::Font {
public:
    explicit FixedFont(Script* drawn = nullptr, int advance = 6) : drawn(drawn), advance(advance) {
        mAscent = 10;
        mHeight = 12;
    }
    int StringWidth(const std::wstring& text) override {
        int width = 0;
        for (wchar_t c : text) width += c < 32 ? 0 : advance;
        return width;
    }
    Fw::Rect DrawGlyphs(Fw::Graphics* g, int x, int y, const std::wstring& text, const Fw::Color& color,
                        const Fw::Rect&) override {
        const Fw::Rect box{x, y - mAscent, StringWidth(text), mHeight};
        if (drawn == nullptr || g == nullptr) return box;
        std::string narrow;
        for (wchar_t c : text) narrow += c < 128 ? char(c) : '?';
        drawn->push_back("text \"" + narrow + "\" at " + pt(x + int(g->mTransX), y + int(g->mTransY)) + " " +
                         rgb(color));
        return box;
    }
    Fw::Font* Clone() override { return new FixedFont(*this); }

    Script* drawn;
    int advance;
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
