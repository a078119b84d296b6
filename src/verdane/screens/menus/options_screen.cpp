#include "verdane/screens/menus/options_screen.h"

#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/control_visibility_change_effect.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/profiles/user_options.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/menus/credits_screen.h"
#include "verdane/screens/menus/patches_manager_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/options";
constexpr const char* kCheckSounds = "data/sounds/checkbox_button/button_%state%";

std::string slider_sample() {
    fw::Skin* skin = fw::skin();
    return skin ? skin->string_value("root/sounds", "slider", std::string()) : std::string();
}

}  // namespace

OptionsScreen::OptionsScreen(std::shared_ptr<ScreenHost> host)
    : VDBasicScreen(host->screen_system(), kLayout, kOptionsScreenName), host_(std::move(host)),
      effect_(this, *host_, kEffectTime) {
    fw::ScreenControl& root = control();
    auto resources = host_->resources();
    sound_back_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/sound_back_image",
                                                          fw::lang_property_manager_id);
    music_back_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/music_back_image",
                                                          fw::lang_property_manager_id);
    fullscreen_check_ = std::make_unique<fw::ImageCheckButton>(root, get_skin_path() + "/fullscreen");
    custom_cursor_check_ = std::make_unique<fw::ImageCheckButton>(root, get_skin_path() + "/custom_cursor");
    game_warnings_check_ = std::make_unique<fw::ImageCheckButton>(root, get_skin_path() + "/game_warnings");
    const auto button = [&](const char* name, const char* label) {
        return std::make_unique<VDStringButton>(&root, get_skin_path() + "/" + name, fw::common_property_manager_id,
                                                std::string(label), false, -1, false, resources);
    };
    ok_button_ = button("ok", "root/button/ok/@label");
    credits_button_ = button("credits", "root/button/credits/@label");
    patches_button_ = button("patches", "root/button/patches/@label");
    const auto label = [&](const char* name) {
        return std::make_unique<StaticTextSpotPropFarm>(root, kLayout + "/" + name, std::string(), resources);
    };
    music_label_ = label("music_volume_text");
    sound_label_ = label("sound_volume_text");
    fullscreen_label_ = label("fullscreen_text");
    custom_cursor_label_ = label("custom_cursor_text");
    game_warnings_label_ = label("game_warnings_text");
    fullscreen_holder_ = std::make_unique<fw::PropertyControlHolder>(*fullscreen_check_, kLayout + "/check_fullscreen",
                                                                     fw::common_property_manager_id);
    custom_cursor_holder_ = std::make_unique<fw::PropertyControlHolder>(
        *custom_cursor_check_, kLayout + "/check_custom_cursor", fw::common_property_manager_id);
    game_warnings_holder_ = std::make_unique<fw::PropertyControlHolder>(
        *game_warnings_check_, kLayout + "/check_game_warnings", fw::common_property_manager_id);
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, resources);
    title_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/back_title", fw::lang_property_manager_id);
    thumb_image_ = image_or_none(resources, "data/options/thumb");
    music_slider_ = std::make_unique<fw::Slidebar>(nullptr, nullptr, thumb_image_);
    sound_slider_ = std::make_unique<fw::Slidebar>(nullptr, nullptr, thumb_image_);
    for (const char* name : {"data/options/normal-normal", "data/options/checked-normal"})
        check_images_[name] = image_or_none(resources, name);
    for (auto* check : {fullscreen_check_.get(), custom_cursor_check_.get(), game_warnings_check_.get()}) {
        const auto& normal = check_images_["data/options/normal-normal"];
        const auto& checked = check_images_["data/options/checked-normal"];
        check->set_normal_image(normal);
        check->set_active_image(normal);
        check->set_selected_image(normal);
        check->set_disabled_image(normal);
        check->set_checked_normal_image(checked);
        check->set_checked_active_image(checked);
        check->set_checked_selected_image(checked);
        check->set_checked_disabled_image(checked);
    }
    root.set_dimensions({host_->width(), host_->height()});
    // Above the window's frame.
    for (fw::Control* child : std::initializer_list<fw::Control*>{
             ok_button_.get(), credits_button_.get(), patches_button_.get(), sound_back_image_.get(),
             music_back_image_.get(), music_label_.get(), sound_label_.get(), fullscreen_label_.get(),
             custom_cursor_label_.get(), game_warnings_label_.get(), fullscreen_check_.get(),
             custom_cursor_check_.get(), game_warnings_check_.get()})
        root.add_child(*child);
    root.get_widget()->AddWidget(music_slider_.get());
    root.get_widget()->AddWidget(sound_slider_.get());
    const auto progress = image_or_none(resources, "data/options/sound_progress_bar");
    sound_back_image_->set_image(progress);
    music_back_image_->set_image(progress);
    title_image_->set_image(image_or_none(resources, "data/game/window_title"));
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kLayout + "/title_text",
                                                           "root/options/@title", resources);
    music_label_->text_spot().set_text_path("root/options/@music");
    sound_label_->text_spot().set_text_path("root/options/@sound");
    fullscreen_label_->text_spot().set_text_path("root/options/@fullscreen");
    custom_cursor_label_->text_spot().set_text_path("root/options/@custom_cursor");
    game_warnings_label_->text_spot().set_text_path("root/options/@game_warnings");
    // The setting follows the real window, whatever changed it.
    set_full_screen_option(!host_->windowed());
    music_volume_ = music_volume_option();
    sound_volume_ = sound_volume_option();
    full_screen_ = full_screen_option();
    acceleration_ = acceleration_option();
    custom_cursor_ = custom_cursor_option();
    game_warnings_ = game_warnings_option();
    music_slider_->set_percent(music_volume_);
    sound_slider_->set_percent(sound_volume_);
    fullscreen_check_->set_checked(full_screen_);
    custom_cursor_check_->set_checked(custom_cursor_);
    game_warnings_check_->set_checked(game_warnings_);
    for (auto* check : {fullscreen_check_.get(), custom_cursor_check_.get(), game_warnings_check_.get()})
        check->set_sound(kCheckSounds);
    fullscreen_check_->set_on_check_changed([this](bool) { apply(); });
    custom_cursor_check_->set_on_check_changed([this](bool) { apply(); });
    credits_button_->set_on_click([this] { open_credits(); });
    ok_button_->set_on_click([this] { accept(); });
    patches_button_->set_on_click([this] { open_patches(); });
    music_slider_->set_on_change([this](float value) { on_music_slider(value); });
    sound_slider_->set_on_change([this](float value) { on_sound_slider(value); });
    const auto place = [](fw::Slidebar& slider, const fw::StaticImage& track) {
        const auto at = track.get_position();
        const auto size = track.get_dimensions();
        slider.Resize(at.x, at.y, size.width, size.height);
    };
    place(*sound_slider_, *sound_back_image_);
    place(*music_slider_, *music_back_image_);
}

OptionsScreen::~OptionsScreen() {
    for (auto* slider : {music_slider_.get(), sound_slider_.get()})
        if (slider->GetParent()) slider->GetParent()->RemoveWidget(slider);
}

void OptionsScreen::apply() {
    set_music_volume_option(music_slider_->get_percent());
    set_sound_volume_option(sound_slider_->get_percent());
    set_full_screen_option(fullscreen_check_->is_checked());
    set_custom_cursor_option(custom_cursor_check_->is_checked());
    set_game_warnings_option(game_warnings_check_->is_checked());
    host_->apply_user_options();
}

void OptionsScreen::accept() {
    if (!ok_button_->is_enabled()) return;
    apply();
    // On the disk now: the game's end writes the configuration again, but a crash or a kill
    // before it would lose the player's choice.
    host_->store_user_options();
    close(true);
}

void OptionsScreen::open_credits() {
    screens::ScreenSystem* system = host_->screen_system();
    if (!system) return;
    system->pop();
    auto credits = std::make_shared<CreditsScreen>(host_);
    // The credits take the options' place; leaving them brings the options back over the
    // menu that had opened them, as the player left it.
    credits->set_on_back([host = host_] {
        if (screens::ScreenSystem* screens = host->screen_system())
            screens->push_over(std::make_shared<OptionsScreen>(host));
    });
    system->push(credits);
}

void OptionsScreen::open_patches() {
    if (screens::ScreenSystem* system = host_->screen_system())
        system->push_over(std::make_shared<PatchesManagerScreen>(host_));
}

void OptionsScreen::on_music_slider(float value) {
    host_->set_music_volume(value / 100.0f);
    if (host_->music_playing()) return;
    if (slider_music_ < 0) {
        const std::string sample = slider_sample();
        if (sample.empty()) return;
        slider_music_ = fw::load_music(sample + ".ogg");
    }
    if (slider_music_ >= 0 && !fw::is_music_playing(slider_music_)) fw::play_music(slider_music_, 0, true);
}

void OptionsScreen::on_sound_slider(float value) {
    host_->set_sound_volume(value / 100.0f);
    if (slider_sound_ >= 0 && fw::is_sound_playing(slider_sound_)) return;
    const std::string sample = slider_sample();
    if (!sample.empty()) slider_sound_ = fw::play_sound(sample, false, false);
}

fw::ScreenEffect* OptionsScreen::make_close_effect() {
    control().set_visibility_effect(nullptr);
    effect_.set_closing(true);
    return &effect_;
}

}  // namespace kolta::verdane
