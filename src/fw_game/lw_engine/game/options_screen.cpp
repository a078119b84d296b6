#include "fw_game/lw_engine/game/options_screen.h"

#include "framework/fw_app_base.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/window_button.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/fw/sound_facade.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace settings = kolta::fw::settings;

namespace {

constexpr const char* kLayout = "root/gui/options";
constexpr int kFullScreen = 0;
constexpr int kWideScreen = 1;
constexpr int kCustomCursor = 2;

// A slide bar needs a thumb to draw: without the picture a small grey square stands in.
std::shared_ptr<Fw::Image> slider_thumb(const std::shared_ptr<Fw::Image>& picture) {
    if (picture) return picture;
    auto square = std::make_shared<Fw::MemoryImage>();
    square->Create(16, 16);
    for (int i = 0; i < 16 * 16; ++i) square->GetBits()[i] = 0xFFA0A0A0u;
    square->OnBitsChanged();
    return square;
}

}  // namespace

OptionsScreen::Display OptionsScreen::application_display() {
    Display display;
    display.windowed = [] {
        Fw::FwAppBase* app = fw::fw_app();
        return !app || app->IsActuallyWindowed();
    };
    display.switch_mode = [](bool windowed) {
        if (Fw::FwAppBase* app = fw::fw_app()) app->SwitchScreenMode(windowed, true, true);
    };
    display.set_custom_cursors = [](bool enabled) {
        if (Fw::FwAppBase* app = fw::fw_app()) app->SetCustomCursorsEnabled(enabled);
    };
    display.set_sfx_volume = [](int percent) { fw::set_sfx_volume(double(percent)); };
    display.set_music_volume = [](int percent) { fw::set_music_volume(double(percent)); };
    return display;
}

OptionsScreen::OptionsScreen(gui::GameScreenSystem& system, Display display)
    : EngineWindowScreen(system), display_(std::move(display)) {
    const std::string layout = kLayout;
    add_label(layout + "/title", "root/screens/options/@title");
    add_label(layout + "/sfx_text", "root/screens/options/@sfx");
    add_label(layout + "/music_text", "root/screens/options/@music");
    add_label(layout + "/full_screen_text", "root/screens/options/@full_screen");
    add_label(layout + "/wide_screen_text", "root/screens/options/@wide_screen");
    add_label(layout + "/custom_cursor_text", "root/screens/options/@custom_cursor");
    buttons_.push_back(make_window_button(layout + "/ok", "ok", resources(), control()));
    buttons_.push_back(make_window_button(layout + "/cancel", "cancel", resources(), control()));
    set_background("options/background");
    make_check_boxes();
    // The stored display options follow the display as it is.
    settings::set_full_screen(display_.windowed && !display_.windowed());
    settings::set_wide_screen(is_wide_screen());
    full_screen_box().set_checked(settings::get_full_screen());
    wide_screen_box().set_checked(settings::get_wide_screen());
    custom_cursor_box().set_checked(settings::get_custom_cursor());
    make_sliders();
    sfx_slider().set_percent(int(settings::get_sfx_volume()));
    music_slider().set_percent(int(settings::get_music_volume()));
    sfx_slider().set_on_change([this](float percent) { on_sfx_slider(int(percent)); });
    music_slider().set_on_change([this](float percent) { on_music_slider(int(percent)); });
    custom_cursor_box().set_on_check_changed([this](bool checked) { on_custom_cursor(checked); });
    buttons_[0]->set_on_click([this] { apply(); });
    buttons_[1]->set_on_click([this] { cancel(); });
    // A layout without a font for the wide-screen label offers no wide-screen choice.
    if (!labels()[4]->spot()->get_font()) wide_screen_box().hide();
    set_heatmap("menu", "options");
}

OptionsScreen::~OptionsScreen() {
    // The layout's updaters go first, then the slide bars leave the root control's widget.
    slider_holders_.clear();
    sliders_.clear();
}

void OptionsScreen::make_check_boxes() {
    const auto image = [this](const char* name) { return resources() ? resources()->get_image(name) : nullptr; };
    const auto normal = image("buttons/checkbox_normal"), active = image("buttons/checkbox_active");
    const auto checked = image("buttons/checkbox_checked_normal"), checked_active = image("buttons/checkbox_checked_active");
    const math::Dimensions2<int> size =
        normal ? math::Dimensions2<int>{normal->GetWidth(), normal->GetHeight()} : math::Dimensions2<int>{32, 32};
    for (const char* name : {"/full_screen", "/wide_screen", "/custom_cursor"}) {
        auto box = std::make_shared<fw::ImageCheckButton>();
        control().add_child(*box);
        box->set_normal_image(normal);
        box->set_active_image(active);
        box->set_selected_image(checked_active);
        box->set_checked_normal_image(checked);
        box->set_checked_active_image(checked_active);
        box->set_checked_selected_image(active);
        box->set_sound("data/sounds/options_checkbox_%state%");
        box_holders_.push_back(std::make_unique<fw::PropertyControlHolder>(
            *box, std::string(kLayout) + name, math::Point2<int>{0, 0}, size, fw::common_property_manager_id));
        boxes_.push_back(std::move(box));
    }
}

void OptionsScreen::make_sliders() {
    const std::shared_ptr<Fw::Image> thumb = slider_thumb(resources() ? resources()->get_image("options/slider") : nullptr);
    for (const char* name : {"/sfx_volume", "/music_volume"}) {
        auto slider = std::make_unique<fw::Slidebar>(control().get_widget(), nullptr, thumb);
        fw::Slidebar* bar = slider.get();
        auto holder = std::make_unique<fw::FwPropertyHolder>(std::string(kLayout) + name, fw::common_property_manager_id);
        // The rectangle follows the layout's "position" and "dimensions".
        auto place = [bar, h = holder.get()] {
            const math::Point2<int> at = h->point_value("position", {0, 0});
            const math::Dimensions2<int> size = h->dimensions_value("dimensions", {200, 20});
            bar->Resize(at.x, at.y, size.width, size.height);
        };
        holder->point_value("position", {0, 0},
                            properties::make_property_value_updater<const math::Point2<int>&>(
                                [place](const math::Point2<int>&) { place(); }));
        holder->dimensions_value("dimensions", {200, 20},
                                 properties::make_property_value_updater<const math::Dimensions2<int>&>(
                                     [place](const math::Dimensions2<int>&) { place(); }));
        sliders_.push_back(std::move(slider));
        slider_holders_.push_back(std::move(holder));
    }
}

void OptionsScreen::on_sfx_slider(int percent) {
    if (display_.set_sfx_volume) display_.set_sfx_volume(percent);
}

void OptionsScreen::on_music_slider(int percent) {
    if (display_.set_music_volume) display_.set_music_volume(percent);
}

void OptionsScreen::on_custom_cursor(bool enabled) {
    if (display_.set_custom_cursors) display_.set_custom_cursors(enabled);
}

bool OptionsScreen::is_changed() const {
    return full_screen_box().is_checked() != settings::get_full_screen() ||
           wide_screen_box().is_checked() != settings::get_wide_screen() ||
           custom_cursor_box().is_checked() != settings::get_custom_cursor() ||
           unsigned(sfx_slider().get_percent()) != settings::get_sfx_volume() ||
           unsigned(music_slider().get_percent()) != settings::get_music_volume();
}

void OptionsScreen::apply() {
    if (is_changed()) {
        settings::set_wide_screen(wide_screen_box().is_checked());
        settings::set_full_screen(full_screen_box().is_checked());
        settings::set_custom_cursor(custom_cursor_box().is_checked());
        settings::set_sfx_volume(unsigned(sfx_slider().get_percent()));
        settings::set_music_volume(unsigned(music_slider().get_percent()));
        const bool windowed = !display_.windowed || display_.windowed();
        if (is_wide_screen() != settings::get_wide_screen() || windowed == settings::get_full_screen())
            if (display_.switch_mode) display_.switch_mode(!settings::get_full_screen());
        on_custom_cursor(settings::get_custom_cursor());
    }
    close(true);
}

void OptionsScreen::cancel() {
    on_sfx_slider(int(settings::get_sfx_volume()));
    on_music_slider(int(settings::get_music_volume()));
    on_custom_cursor(settings::get_custom_cursor());
    close(true);
}

}  // namespace kolta::fw_game::lw_engine
