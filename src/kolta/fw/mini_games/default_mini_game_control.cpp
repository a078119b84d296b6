#include "kolta/fw/mini_games/default_mini_game_control.h"

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/string_helpers.h"

namespace kolta::fw::mini_games {

namespace {

constexpr int button_width = 100;
constexpr int button_height = 30;
constexpr int square_side = 500;

}  // namespace

DefaultMiniGameControl::DefaultMiniGameControl(std::string name) : name_(std::move(name)) {}

void DefaultMiniGameControl::build() {
    const math::Dimensions2<int> size = application_size();
    set_position(get_game_area_offset());
    set_dimensions(size);
    const int x = (size.width - button_width) / 2;
    complete_.set_caption("Complete");
    complete_.set_dimensions({button_width, button_height});
    complete_.set_position({x, size.height - 300});
    complete_.set_on_click([this] {
        if (callback()) callback()->set_complete(true);
    });
    leave_.set_caption("Leave");
    leave_.set_dimensions({button_width, button_height});
    leave_.set_position({x, size.height - 265});
    leave_.set_on_click([this] {
        if (callback()) callback()->set_leave(true);
    });
    add_child(complete_);
    add_child(leave_);
}

void DefaultMiniGameControl::on_draw(Fw::Graphics* g) {
    const math::Dimensions2<int> size = get_dimensions();
    g->SetColor(Fw::Color(0, 0, 0, 150));
    g->FillRect(0, 0, size.width, size.height);
    g->SetColor(Fw::Color(100, 100, 255));
    g->FillRect((size.width - square_side) / 2, (size.height - square_side) / 2, square_side, square_side);
    const std::shared_ptr<Fw::Font> font = sys_fonts().get("Courier New", 12);
    if (!font) return;
    const std::wstring text = kolta::to_wstring(caption());
    const int x = (size.width - font->StringWidth(text)) / 2;
    const int y = (size.height - font->GetHeight()) / 2 + font->GetAscent();
    font->DrawString(g, x, y, text, Fw::Color(255, 255, 255), Fw::Rect{0, 0, size.width, size.height});
}

}  // namespace kolta::fw::mini_games
