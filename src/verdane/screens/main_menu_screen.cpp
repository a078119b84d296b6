#include "verdane/screens/main_menu_screen.h"

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/basic_button.h"
#include "kolta/fw/gui/screen_control.h"
#include "kolta/fw/gui/skin.h"
#include "kolta/fw/gui/sys_fonts.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "verdane/game/vd_resource_manager.h"
#include "verdane/samples/logo_startup.h"

namespace kolta::verdane {

namespace {

constexpr const char* kTitlePath = "root/app/@title";
constexpr int kButtonWidth = 200, kButtonHeight = 48;

// The data's image font, the system's face when the data has none.
std::shared_ptr<Fw::Font> menu_font(const std::string& name, int system_size) {
    if (auto font = VDResourceManager::instance()->get_font(name)) return font;
    return fw::sys_fonts().get("Arial", system_size);
}

void draw_centred(Fw::Graphics* g, const std::shared_ptr<Fw::Font>& font, const std::wstring& text, int centre_x,
                  int baseline, const Fw::Color& color) {
    if (!font) return;
    font->DrawString(g, centre_x - font->StringWidth(text) / 2, baseline, text, color, Fw::Rect{0, 0, 4096, 4096});
}

}  // namespace

std::wstring game_title() {
    auto* s = fw::skin();
    std::wstring text = s ? s->get_text(kTitlePath) : std::wstring();
    // A missing text reads as its path: the product's name stands in.
    if (text.empty() || text == std::wstring(kTitlePath, kTitlePath + std::char_traits<char>::length(kTitlePath)))
        text = L"Verdane 2";
    return text;
}

class MainMenuScreen::QuitButton : public fw::BasicButton {
public:
    explicit QuitButton(fw::Control& parent) : fw::BasicButton(parent, std::string()) {}
    void on_draw(Fw::Graphics* g) override {
        const auto size = get_dimensions();
        const bool hot = get_state() != normal;
        g->SetColor(hot ? Fw::Color(120, 150, 70) : Fw::Color(80, 110, 50));
        g->FillRect(0, 0, size.width, size.height);
        const auto font = menu_font("default", 20);
        if (font)
            draw_centred(g, font, L"Quit", size.width / 2, (size.height + font->GetAscent()) / 2 - 2,
                         Fw::Color(240, 240, 220));
    }
};

MainMenuScreen::MainMenuScreen(int width, int height) : title_(game_title()) {
    set_name("main_menu");
    control().set_dimensions({width, height});
    quit_ = std::make_unique<QuitButton>(control());
    quit_->set_dimensions({kButtonWidth, kButtonHeight});
    quit_->set_position({(width - kButtonWidth) / 2, height * 2 / 3});
    quit_->set_on_click([this] { quit(); });
}

MainMenuScreen::~MainMenuScreen() = default;

fw::Control& MainMenuScreen::quit_button() { return *quit_; }

void MainMenuScreen::quit() {
    channels::information().stream() << "Main menu: quit\n";
    if (auto* system = screen_system()) system->pop_all();
}

void MainMenuScreen::draw(Fw::Graphics* g) {
    const auto size = control().get_dimensions();
    g->SetColor(Fw::Color(24, 40, 24));
    g->FillRect(0, 0, size.width, size.height);
    draw_centred(g, menu_font("verdane_title", 40), title_, size.width / 2, size.height / 3, Fw::Color(250, 230, 150));
}

void show_main_menu_loading_screen(screens::ScreenSystem& system) { push_logo_screen(system); }

}  // namespace kolta::verdane
