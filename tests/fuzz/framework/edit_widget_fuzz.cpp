// Drives an edit widget with arbitrary keys, characters, pastes, clicks and limits: the
// cursor, the selection and the left position stay inside the text, and a limit set
// before an edit holds after it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/app_host.h"
#include "framework/fonts/font.h"
#include "framework/widgets/edit_widget.h"
#include "framework/widgets/widget_manager.h"
#include "platform/clock.h"

namespace {

// Widths of 4 to 8 pixels by character; control characters have none.
class StepFont : public Fw::Font {
public:
    StepFont() {
        mAscent = 10;
        mHeight = 12;
    }
    int StringWidth(const std::wstring& text) override {
        int width = 0;
        for (wchar_t c : text) width += c < 32 ? 0 : 4 + int(c % 5);
        return width;
    }
    Fw::Font* Clone() override { return new StepFont(*this); }
};

// Only the clipboard of the application matters here.
class ClipboardHost : public Fw::AppHost {
public:
    int GetWidth() const override { return 640; }
    int GetHeight() const override { return 480; }
    int GetWindowWidth() const override { return 640; }
    int GetWindowHeight() const override { return 480; }
    bool IsMinimised() const override { return false; }
    platform::WindowSystem* GetWindowSystem() const override { return nullptr; }
    platform::Clock& GetClock() const override { return platform::system_clock(); }
    void SetCursor(int) override {}
    Fw::D3DInterface* GetD3DInterface() const override { return nullptr; }
    Fw::AppImageList* GetImageList() const override { return nullptr; }
    Fw::SoundManager* GetSoundManager() const override { return nullptr; }
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string&, const std::string&) override { return nullptr; }
    bool GetImageLoadDefault() const override { return true; }
    bool RegistryWriteString(const std::string&, const std::string&) override { return false; }
    int GetUpdateCount() const override { return 0; }
    int GetFramePeriod() const override { return 10; }
    std::uint32_t LookAgainMs() const override { return 250; }
    bool IsWireframe() const override { return false; }
    int TakeDrawsSinceFrameEnd() override { return 0; }
    void CopyToClipboard(const std::string& text) override { clipboard = text; }
    std::string GetClipboard() override { return clipboard; }
    std::string clipboard;
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    int byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string bytes(std::size_t count) {
        std::string out;
        while (count-- > 0 && more()) out += char(byte());
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool Inside(const Fw::EditWidget& edit) {
    const int length = int(edit.mString.size());
    return edit.mCursorPos >= 0 && edit.mCursorPos <= length && edit.mLeftPos >= 0 && edit.mLeftPos <= length &&
           (edit.mHilitePos == -1 || (edit.mHilitePos >= 0 && edit.mHilitePos <= length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ClipboardHost host;
    Fw::SetAppHost(&host);
    Fw::WidgetManager manager(&host);
    Fw::EditListener listener;
    Fw::EditWidget edit(1, &listener);
    auto font = std::make_shared<StepFont>();
    edit.SetFont(font);
    edit.Resize(0, 0, 60, 20);
    manager.AddWidget(&edit);
    manager.SetFocus(&edit);

    Reader in(data, size);
    while (in.more()) {
        const int op = in.byte() % 8;
        const std::wstring before = edit.mString;
        bool edited = true;
        switch (op) {
            case 0: manager.KeyDown(in.byte()); break;
            case 1: manager.KeyUp(in.byte()); break;
            case 2: manager.KeyChar(wchar_t(in.byte() | in.byte() << 8)); break;
            case 3:
                host.clipboard = in.bytes(std::size_t(in.byte() % 64));
                manager.KeyChar(22);
                break;
            case 4: {
                const int x = in.byte(), kind = in.byte() % 3;
                if (kind == 0) manager.MouseDown(x, 10, 1 + in.byte() % 2);
                if (kind == 1) manager.MouseMove(x, 10);
                if (kind == 2) manager.MouseUp(x, 10, 1);
                edited = false;
                break;
            }
            case 5:
                edit.mMaxChars = in.byte() % 24 - 1;
                edit.mMaxPixels = in.byte() % 120 - 1;
                edited = false;
                break;
            case 6:
                edit.SetText(std::wstring(1, wchar_t(in.byte() + 32)) + L"text", in.byte() % 2 == 0);
                edited = false;
                break;
            default:
                edit.mPasswordChar = edit.mPasswordChar ? 0 : L'*';
                edit.Resize(0, 0, in.byte(), 20);
                edited = false;
                break;
        }
        if (!Inside(edit)) __builtin_trap();
        edited = edited && edit.mString != before;
        if (edited && edit.mMaxChars >= 0 && int(edit.mString.size()) > edit.mMaxChars) __builtin_trap();
        if (edited && edit.mMaxPixels > 0 && font->StringWidth(edit.mString) > edit.mMaxPixels) __builtin_trap();
    }
    manager.RemoveWidget(&edit);
    Fw::SetAppHost(nullptr);
    return 0;
}
