#include "verdane/screens/day/result_screen.h"

#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/hidden_items.h"
#include "verdane/dialogs/quest_result_control.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/screens/result_screen";
constexpr float kEffectTime = 0.2f;

}  // namespace

ResultScreen::ResultScreen(std::shared_ptr<ScreenHost> host, const std::string& name, int count,
                           const std::string& pictures)
    : VDBasicScreen(host->screen_system(), kLayout, kResultScreenName),
      host_(std::move(host)),
      effect_(this, *host_, kEffectTime) {
    fw::ScreenControl& root = control();
    window_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    title_image_ =
        std::make_unique<fw::StaticImage>(root, std::string(kLayout) + "/back_title", fw::lang_property_manager_id);
    result_ = std::make_unique<QuestResultControl>(std::string(kLayout) + "/quest_result_control",
                                                   fw::lang_property_manager_id, true, host_->resources());
    ok_ = std::make_unique<VDStringButton>(&root, "root/common/result_quest_dialog_button",
                                           fw::common_property_manager_id, std::string("root/button/ok/@label"), false,
                                           -1, false, host_->resources());
    ok_->set_on_click([this] { on_escape(); });
    root.set_dimensions({host_->width(), host_->height()});
    if (auto resources = host_->resources())
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, std::string(kLayout) + "/title_text",
                                                           "root/result_screen/@title", host_->resources());
    result_->set_images_folder(pictures);
    result_->set_items(name);
    result_->set_count(name, count);
    window_->add_child(*result_);
    result_->update_size();
    window_->set_dimensions(result_->get_dimensions());
}

ResultScreen::~ResultScreen() = default;

void ResultScreen::on_escape() {
    // The fade hides the controls: a second press cannot reach the button, and a key
    // during the fade starts nothing new.
    if (closes_ > 0) return;
    close(true);
}

void ResultScreen::on_enter() { on_escape(); }

fw::ScreenEffect* ResultScreen::make_close_effect() {
    ++closes_;
    effect_.set_closing(true);
    return &effect_;
}

void register_result_screen() {
    set_hidden_item_result_factory([](Game& game, const std::string& name, int count,
                                      const std::string& pictures) -> std::shared_ptr<screens::Screen> {
        auto* session = dynamic_cast<GameSession*>(game.session());
        if (!session) return nullptr;
        return std::make_shared<ResultScreen>(std::make_shared<SessionScreenHost>(*session), name, count, pictures);
    });
}

}  // namespace kolta::verdane
