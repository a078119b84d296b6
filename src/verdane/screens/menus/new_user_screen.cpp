#include "verdane/screens/menus/new_user_screen.h"

#include <algorithm>
#include <map>

#include "framework/fonts/font.h"
#include "framework/images/color.h"
#include "fw_game/logic/user.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/users.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/new_user";

}  // namespace

struct NewUserScreen::BoxLook {
    math::Point2<int> position{0, 0};
    math::Dimensions2<int> dimensions{50, 50};
    Fw::Color text{255, 255, 255, 255};
    Fw::Color highlight{0, 0, 0, 255};
    Fw::Color highlight_text{255, 255, 255, 255};
    std::string font;
};

NewUserScreen::NewUserScreen(std::shared_ptr<ScreenHost> host, GameSession& session)
    : VDBasicScreen(host->screen_system(), kLayout, kNewUserScreenName), host_(std::move(host)), session_(session) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    // The box's frame first: the name is drawn over it.
    box_frame_ = std::make_unique<fw::StaticImage>(*background_, kLayout + "/back_edit_img", fw::lang_property_manager_id);
    name_box_ = std::make_unique<fw::EditBox>(background_->get_widget());
    const auto button = [&](const char* name, const char* label) {
        return std::make_unique<VDStringButton>(&root, kLayout + "/" + name, fw::common_property_manager_id,
                                                std::string(label), false, -1, false, host_->resources());
    };
    ok_ = button("ok", "root/button/ok/@label");
    cancel_ = button("cancel", "root/button/cancel/@label");
    holder_ = std::make_unique<fw::FwPropertyHolder>(kLayout, fw::common_property_manager_id);
    box_properties_ = std::make_unique<fw::FwPropertyHolder>(kLayout + "/edit", fw::common_property_manager_id);
    title_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/back_title", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kLayout + "/title_text",
                                                           "root/headers/@enter_new_user_name", host_->resources());
    root.set_dimensions({host_->width(), host_->height()});
    if (auto resources = host_->resources()) {
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
        if (auto picture = resources->image("data/game/edit_box")) box_frame_->set_image(picture);
    }
    ok_->set_on_click([this] { on_ok(); });
    cancel_->set_on_click([this] { on_escape(); });
    name_box_->set_on_change([this] { fit_text(); });

    look_ = std::make_unique<BoxLook>();
    BoxLook& look = *look_;
    const auto apply = [this] { apply_box_look(); };
    using properties::make_value_updater;
    look.position = box_properties_->point_value("position", {0, 0}, make_value_updater(&look.position, apply));
    look.dimensions =
        box_properties_->dimensions_value("dimensions", {50, 50}, make_value_updater(&look.dimensions, apply));
    max_width_ = box_properties_->int_value("max_width", kDefaultMaxWidth, make_value_updater(&max_width_, apply));
    look.text = box_properties_->color_value("text_color", Fw::Color(255, 255, 255, 255),
                                             make_value_updater(&look.text, apply));
    look.highlight = box_properties_->color_value("highlight_color", Fw::Color(0, 0, 0, 255),
                                                  make_value_updater(&look.highlight, apply));
    look.highlight_text = box_properties_->color_value("highlight_text_color", Fw::Color(255, 255, 255, 255),
                                                       make_value_updater(&look.highlight_text, apply));
    look.font = box_properties_->value("font", std::string(), make_value_updater(&look.font, apply));
    apply_box_look();
}

NewUserScreen::~NewUserScreen() {
    // The box goes before the frame it lives in.
    name_box_.reset();
}

void NewUserScreen::apply_box_look() {
    if (!name_box_) return;
    if (!look_) return;
    const BoxLook& look = *look_;
    name_box_->Resize(look.position.x, look.position.y, look.dimensions.width, look.dimensions.height);
    // The frame's picture is the box's look: the field draws no ground or border of its own.
    name_box_->set_background_color(Fw::Color(0, 0, 0, 0));
    name_box_->set_border_color(Fw::Color(0, 0, 0, 0));
    name_box_->set_text_color(look.text);
    name_box_->set_hilite_color(look.highlight);
    name_box_->set_hilite_text_color(look.highlight_text);
    std::shared_ptr<VDResourceManager> resources = host_->resources();
    box_font_ = resources ? resources->get_font(look.font) : nullptr;
    if (box_font_) name_box_->set_font(box_font_);
    name_box_->set_max_pixels(max_width_);
    fit_text();
}

void NewUserScreen::fit_text() {
    // Setting the text below reports a change again.
    if (fitting_ || !name_box_ || !box_font_ || max_width_ <= 0) return;
    std::wstring text = name_box_->get_text();
    const std::size_t length = text.size();
    while (!text.empty() && box_font_->StringWidth(text) > max_width_) text.pop_back();
    if (text.size() == length) return;
    fitting_ = true;
    name_box_->set_text(text);
    fitting_ = false;
}

void NewUserScreen::on_focus() {
    VDBasicScreen::on_focus();
    name_box_->set_focus();
}

void NewUserScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    update_ok_button();
}

void NewUserScreen::on_escape() {
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
}

bool NewUserScreen::name_acceptable(const std::wstring& text) const {
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == L' '; })) return false;
    return session_.users().user_names().count(text) == 0;
}

void NewUserScreen::update_ok_button() { ok_->set_enabled(!created_ && name_acceptable(name_box_->get_text())); }

void NewUserScreen::on_ok() {
    // The button's state may be a frame old (Enter typed in the frame of the last letter):
    // the name itself decides.
    const std::wstring name = name_box_->get_text();
    if (created_ || !name_acceptable(name)) return;
    created_ = true;
    post_screen_statistics("new_user");
    Users& users = session_.users();
    auto user = std::dynamic_pointer_cast<User>(users.create_user(name));
    if (user) {
        users.save_user(user);
        channels::information().stream() << "New user: profile " << user->id() << " created\n";
        session_.set_user(std::move(user));
    }
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
}

}  // namespace kolta::verdane
