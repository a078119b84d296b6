#include "framework/widgets/edit_widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/fakes.h"
#include "framework/fonts/font_data.h"
#include "framework/fonts/image_font.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "platform/virtual_keys.h"
#include "widget_fixtures.h"

namespace {

using widget_test::FixedFont;
using widget_test::PaintLog;
using widget_test::Script;

class VetoListener : public Fw::EditListener {
public:
    bool AllowText(int id, const std::wstring& text) override { return !veto_text; }
    bool AllowChar(int id, wchar_t ch) override { return ch != refused_char; }
    void EditWidgetText(int id, const std::wstring& text) override { entered.push_back(text); }
    bool veto_text = false;
    wchar_t refused_char = 0;
    std::vector<std::wstring> entered;
};

// An edit widget 200 wide with a font of 6-pixel characters, focused in a manager; keys
// and characters go through the manager as the application hands them on.
struct EditFixture {
    fw_test::FakeHost host;
    Fw::WidgetManager manager{&host};
    VetoListener listener;
    Fw::EditWidget edit{5, &listener};

    EditFixture() {
        manager.SetMouseRects(Fw::Rect{0, 0, 640, 480}, Fw::Rect{0, 0, 640, 480});
        edit.Resize(10, 10, 200, 20);
        edit.SetFont(std::make_shared<FixedFont>());
        manager.AddWidget(&edit);
        manager.SetFocus(&edit);
    }
    ~EditFixture() { manager.RemoveWidget(&edit); }

    void type(const std::wstring& text) {
        for (wchar_t c : text) manager.KeyChar(c);
    }
    // A key as the window reports it: down, its character when it has one, up.
    void key(int vk, wchar_t ch = 0) {
        manager.KeyDown(vk);
        if (ch != 0) manager.KeyChar(ch);
        manager.KeyUp(vk);
    }
    void with(int modifier, int vk) {
        manager.KeyDown(modifier);
        key(vk);
        manager.KeyUp(modifier);
    }
    void paste(const std::string& clipboard) {
        host.clipboard_ = clipboard;
        manager.KeyChar(22);
    }
    void undo() { manager.KeyChar(26); }
    void copy() { manager.KeyChar(3); }
    void cut() { manager.KeyChar(24); }
    void set_text(const std::wstring& text) { edit.SetText(text, true); }
    // A press and release at x inside the field, count 2 for a double click.
    void click(int x, int count = 1) {
        manager.MouseMove(10 + x, 15);
        manager.MouseDown(10 + x, 15, count);
        manager.MouseUp(10 + x, 15, count);
    }
};

struct EditCase {
    const char* name;
    std::function<void(EditFixture&)> script;
    std::wstring text;
    int cursor;
    int hilite;
    // What a copy or cut left on the clipboard; null: not checked.
    const char* clipboard = nullptr;
};

TEST(EditWidgetTest, ScriptedEditsEndInTheirText) {
    using Fw::EditWidget;
    namespace vk = platform;
    const EditCase cases[] = {
        {"typing ab is one undo step", [](EditFixture& f) { f.type(L"ab"); f.undo(); }, L"", 0, -1},
        {"a second undo redoes", [](EditFixture& f) { f.type(L"ab"); f.undo(); f.undo(); }, L"ab", 2, -1},
        {"ab and two backspaces undo to empty",
         [](EditFixture& f) {
             f.type(L"ab");
             f.key(vk::VK_BACK);
             f.key(vk::VK_BACK);
             f.undo();
         },
         L"", 0, -1},
        {"a pause in typing starts a new step",
         [](EditFixture& f) {
             f.type(L"ab");
             f.key(vk::VK_HOME);
             f.type(L"x");
             f.undo();
         },
         L"ab", 0, -1},
        {"a password copies asterisks",
         [](EditFixture& f) {
             f.edit.mPasswordChar = L'*';
             f.set_text(L"secret");
             f.copy();
         },
         L"secret", 6, 0, "******"},
        {"cut takes the selection",
         [](EditFixture& f) {
             f.type(L"hello");
             f.with(vk::VK_SHIFT, vk::VK_LEFT);
             f.with(vk::VK_SHIFT, vk::VK_LEFT);
             f.cut();
         },
         L"hel", 3, -1, "lo"},
        {"a paste stops at the line end", [](EditFixture& f) { f.paste("one\ntwo"); }, L"one", 3, -1},
        {"a paste replaces the selection",
         [](EditFixture& f) {
             f.set_text(L"abc");
             f.paste("xy");
         },
         L"xy", 2, -1},
        {"pasted Cyrillic arrives from the code page",
         [](EditFixture& f) { f.paste("\xcf\xf0\xe8"); },
         L"\x041f\x0440\x0438", 3, -1},
        {"refused characters are left out of a paste",
         [](EditFixture& f) {
             f.listener.refused_char = L'b';
             f.paste("abc");
         },
         L"ac", 2, -1},
        {"a limit of five keeps five",
         [](EditFixture& f) {
             f.edit.mMaxChars = 5;
             f.paste("0123456789");
         },
         L"01234", 5, -1},
        {"a pixel limit drops what does not fit",
         [](EditFixture& f) {
             f.edit.mMaxPixels = 20;
             f.type(L"abcdef");
         },
         L"abc", 3, -1},
        {"a width check font has its own limit",
         [](EditFixture& f) {
             f.edit.AddWidthCheckFont(std::make_shared<FixedFont>(nullptr, 10), 25);
             f.type(L"abcdef");
         },
         L"ab", 2, -1},
        {"a vetoed character restores text, cursor and selection",
         [](EditFixture& f) {
             f.set_text(L"hello");
             f.listener.veto_text = true;
             f.type(L"x");
         },
         L"hello", 5, 0},
        {"a vetoed paste restores the text",
         [](EditFixture& f) {
             f.type(L"ab");
             f.listener.veto_text = true;
             f.paste("cd");
         },
         L"ab", 2, -1},
        {"shift+left from the end selects the last letter",
         [](EditFixture& f) {
             f.type(L"hello");
             f.with(vk::VK_SHIFT, vk::VK_LEFT);
         },
         L"hello", 4, 5},
        {"left collapses a selection to its left end",
         [](EditFixture& f) {
             f.type(L"hello");
             f.with(vk::VK_SHIFT, vk::VK_LEFT);
             f.key(vk::VK_LEFT);
         },
         L"hello", 4, -1},
        {"ctrl+right passes a word and the blank",
         [](EditFixture& f) {
             f.type(L"ab cd");
             f.key(vk::VK_HOME);
             f.with(vk::VK_CONTROL, vk::VK_RIGHT);
         },
         L"ab cd", 3, -1},
        {"ctrl+left passes the blank and a word",
         [](EditFixture& f) {
             f.type(L"ab cd ");
             f.with(vk::VK_CONTROL, vk::VK_LEFT);
         },
         L"ab cd ", 3, -1},
        {"delete in a row is one undo step",
         [](EditFixture& f) {
             f.type(L"abcd");
             f.key(vk::VK_HOME);
             f.key(vk::VK_DELETE);
             f.key(vk::VK_DELETE);
             f.undo();
         },
         L"abcd", 0, -1},
        {"set text selects it all", [](EditFixture& f) { f.edit.SetText(L"abc", false); }, L"abc", 3, 0},
        {"a typed letter replaces the selection",
         [](EditFixture& f) {
             f.set_text(L"abc");
             f.key('X', L'x');
         },
         L"x", 1, -1},
        {"a typed digit replaces the selection",
         [](EditFixture& f) {
             f.set_text(L"abc");
             f.key('1', L'1');
         },
         L"1", 1, -1},
        {"enter, tab and control characters add nothing",
         [](EditFixture& f) {
             f.type(L"a");
             f.key(vk::VK_RETURN, L'\r');
             f.type(L"\t\x01");
         },
         L"a", 1, -1},
        {"a double click selects a word",
         [](EditFixture& f) {
             f.type(L"hello world");
             f.click(52, 2);
         },
         L"hello world", 11, 6},
        {"a double click selects a Cyrillic word",
         [](EditFixture& f) {
             f.type(L"\x0434\x043e\x043c \x043a\x043e\x0442");
             f.click(34, 2);
         },
         L"\x0434\x043e\x043c \x043a\x043e\x0442", 7, 4},
        {"a click left of scrolled text goes to the start",
         [](EditFixture& f) {
             f.edit.Resize(10, 10, 40, 20);
             f.type(L"abcdefghijklmnopqrst");
             f.click(0);
         },
         L"abcdefghijklmnopqrst", 0, -1},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        c.script(f);
        EXPECT_EQ(f.edit.mString, c.text);
        EXPECT_EQ(f.edit.mCursorPos, c.cursor);
        EXPECT_EQ(f.edit.mHilitePos, c.hilite);
        if (c.clipboard != nullptr) {
            EXPECT_EQ(f.host.clipboard_, c.clipboard);
        }
    }
}

TEST(EditWidgetTest, EnterReportsTheText) {
    EditFixture f;
    f.type(L"go");
    f.key(platform::VK_RETURN, L'\r');
    EXPECT_EQ(f.listener.entered, (std::vector<std::wstring>{L"go"}));
}

TEST(EditWidgetTest, WordCharactersAreLettersDigitsUnderscoreAndTheBasicCyrillicBlock) {
    EditFixture f;
    const std::pair<wchar_t, bool> cases[] = {
        {L'a', true},   {L'Z', true},    {L'0', true},    {L'_', true},    {L' ', false},  {L'-', false},
        {0x040F, false}, {0x0410, true}, {0x044F, true},  {0x0450, false}, {0x0401, false}, {0x0451, false},
    };
    for (const auto& [ch, word] : cases) EXPECT_EQ(f.edit.IsPartOfWord(ch), word) << int(ch);
}

// An image font whose one layer has the characters of text, 6 pixels each, and no others:
// like the game's fonts, it measures a code it lacks as the one of block 0 with the same
// low 8 bits.
std::shared_ptr<Fw::ImageFont> font_of(const std::wstring& text) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(64, 12);
    auto font = std::make_shared<Fw::ImageFont>(image);
    Fw::FontLayer& layer = font->data()->layers.front();
    for (wchar_t c : text) layer.Char(c).width = 6;
    return font;
}

// The field keeps only what its font draws as that very character, so the text kept is
// the text shown; a character beyond 16 bits comes as a surrogate pair, taken whole (when
// the font draws it) or not at all, and never by one half.
TEST(EditWidgetTest, OnlyCharactersTheFontDrawsAsThemselvesAreKept) {
    const std::wstring pair{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
    const struct {
        const char* what;
        std::shared_ptr<Fw::Font> font;
        std::wstring typed;
        std::wstring kept;
    } cases[] = {
        // "6" and "=" are the low bytes of U+0436 and U+D83D, which this font lacks.
        {"an alphabet of block 0", font_of(L"abcdef6="),
         L"a\x0401" L"b\x0436" L"c\x65E5" L"d" + pair + L"e\x00E9" L"f", L"abcdef"},
        {"a Cyrillic block too", font_of(L"ab\x0436"), L"a\x0436\x0401" L"b", L"a\x0436" L"b"},
        {"a font that draws every code", std::make_shared<FixedFont>(), L"x" + pair + L"y",
         L"x\U0001F600y"},
        {"halves without their partners", std::make_shared<FixedFont>(),
         std::wstring(L"a") + static_cast<wchar_t>(0xD83D) + L"b" + static_cast<wchar_t>(0xDE00) + L"c", L"abc"},
    };
    for (const auto& c : cases) {
        EditFixture f;
        f.edit.SetFont(c.font);
        f.type(c.typed);
        EXPECT_EQ(f.edit.mString, c.kept) << c.what;
        EXPECT_EQ(f.edit.mCursorPos, static_cast<int>(c.kept.size())) << c.what;
    }
}

TEST(EditWidgetTest, ScrollingKeepsTheCursorInView) {
    EditFixture f;
    f.edit.Resize(10, 10, 40, 20);
    f.type(L"abcdefghijklmnopqrst");
    // 32 pixels of room: the cursor lies less than that right of the left position.
    EXPECT_GT(f.edit.mLeftPos, 0);
    EXPECT_LT((f.edit.mCursorPos - f.edit.mLeftPos) * 6, 32);
    f.key(platform::VK_HOME);
    EXPECT_EQ(f.edit.mLeftPos, 0);
}

// A font of 6-pixel characters that counts the texts it is asked to measure (a character
// asked for alone is not counted: each typed or pasted one is asked once).
class CountingFont : public FixedFont {
public:
    int StringWidth(const std::wstring& text) override {
        ++measures;
        return FixedFont::StringWidth(text);
    }
    int CharWidth(wchar_t c) override { return FixedFont::StringWidth(std::wstring(1, c)); }
    int measures = 0;
};

// However long the text, a key measures it a few times: a scroll across the whole text or
// a paste cut to the pixel limit is found without measuring once per character.
TEST(EditWidgetTest, AKeyMeasuresALongTextAFewTimes) {
    struct Case {
        const char* name;
        std::function<void(EditFixture&)> script;
    };
    const Case cases[] = {
        {"a key at the end of a text shown from its start", [](EditFixture& f) { f.key(platform::VK_END); }},
        {"a letter at the end of a text shown from its start", [](EditFixture& f) { f.type(L"x"); }},
        {"a paste cut to the pixel limit",
         [](EditFixture& f) {
             f.edit.mMaxPixels = 6 * 9000;
             f.paste(std::string(20000, 'p'));
         }},
    };
    for (const Case& c : cases) {
        for (const int length : {100, 1000, 8000}) {
            EditFixture f;
            auto font = std::make_shared<CountingFont>();
            f.edit.SetFont(font);
            f.set_text(std::wstring(length, L'a'));
            f.edit.mHilitePos = -1;
            ASSERT_EQ(f.edit.mLeftPos, 0);
            font->measures = 0;
            c.script(f);
            EXPECT_LE(font->measures, 60) << c.name << ", " << length << " letters";
            // Scrolled no further than the cursor needs: the text shown up to the cursor fits
            // in the 192 pixels of the 200 not kept free, and a step of ten back would not.
            const int shown = f.edit.mCursorPos - f.edit.mLeftPos;
            EXPECT_LT(shown * 6, 192) << c.name << ", " << length << " letters";
            EXPECT_GE((shown + 10) * 6, 192) << c.name << ", " << length << " letters";
        }
    }
}

// A font of 6-pixel characters that counts the characters it is asked to measure.
class MeasuringFont : public FixedFont {
public:
    int StringWidth(const std::wstring& text) override {
        measured += static_cast<long>(text.size());
        return FixedFont::StringWidth(text);
    }
    int CharWidth(wchar_t c) override {
        ++measured;
        return FixedFont::StringWidth(std::wstring(1, c));
    }
    int CharWidthAfter(wchar_t c, wchar_t) override { return CharWidth(c); }
    long measured = 0;
};

// Typing into a long text costs each key and each frame what the field shows, not the
// whole text: a thousand keys at the end of 3,000 letters measure no more than a thousand
// at the end of 100.
TEST(EditWidgetTest, TypingIsLinearInWhatIsTyped) {
    EditFixture f;
    auto font = std::make_shared<MeasuringFont>();
    f.edit.SetFont(font);
    PaintLog screen(300, 50, "screen");
    const auto type_keys = [&](int keys) {
        const long before = font->measured;
        for (int i = 0; i < keys; ++i) {
            f.type(std::wstring(1, static_cast<wchar_t>(L'a' + i % 26)));
            Fw::Graphics g(&screen);
            f.edit.Draw(&g);
            screen.calls.clear();
        }
        return font->measured - before;
    };
    type_keys(100);
    const long early = type_keys(1000);
    type_keys(1900);
    const long late = type_keys(1000);
    ASSERT_EQ(f.edit.mString.size(), 4000u);
    EXPECT_LT(late, early * 3 / 2) << "measured for the first thousand keys " << early << ", for the last " << late;
    // The cursor stays shown at the end.
    EXPECT_LT((f.edit.mCursorPos - f.edit.mLeftPos) * 6, 192);
}

TEST(EditWidgetTest, TheCursorBlinksWithAPhaseOf41Frames) {
    EditFixture f;
    EXPECT_TRUE(f.edit.mShowingCursor);
    for (int frame = 0; frame < 40; ++frame) f.manager.UpdateFrame();
    EXPECT_TRUE(f.edit.mShowingCursor);
    f.manager.UpdateFrame();
    EXPECT_FALSE(f.edit.mShowingCursor);
    for (int frame = 0; frame < 41; ++frame) f.manager.UpdateFrame();
    EXPECT_TRUE(f.edit.mShowingCursor);
    f.manager.SetFocus(nullptr);
    EXPECT_FALSE(f.edit.mShowingCursor);
}

TEST(EditWidgetTest, DrawsTheSelectionAsABlockOnlyWithTheFocus) {
    Script drawn;
    EditFixture f;
    f.edit.SetFont(std::make_shared<FixedFont>(&drawn));
    f.edit.Resize(0, 0, 100, 20);
    f.edit.SetText(L"abc", true);
    PaintLog screen(200, 50, "screen");
    {
        Fw::Graphics g(&screen);
        f.edit.Draw(&g);
    }
    // Background, the selection block from the cursor (18) back to the highlight (0), outline.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"fill (0,0) 100x20 #255,255,255",
                                                      "fill (4,4) 18x12 #0,0,0", "rect (0,0) 99x19 #0,0,0"}));
    EXPECT_EQ(drawn, (Script{"text \"abc\" at (4,14) #0,0,0", "text \"abc\" at (4,14) #255,255,255"}));
    f.manager.SetFocus(nullptr);
    screen.calls.clear();
    {
        Fw::Graphics g(&screen);
        f.edit.Draw(&g);
    }
    EXPECT_EQ(screen.calls.size(), 2u);
}

}  // namespace
