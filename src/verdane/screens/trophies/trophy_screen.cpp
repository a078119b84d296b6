#include "verdane/screens/trophies/trophy_screen.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/screens/screen_system.h"
#include "kolta/text_params.h"
#include "kolta/upward_hooks.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/trophy.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/hud_services.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/trophy_screen";
constexpr float kEffectTime = 0.2f;
constexpr const char* kPictures = "data/trophy_room_a3d/trophys_in_game/";

TrophyRoomFactory& room_factory() {
    static TrophyRoomFactory factory;
    return factory;
}

[[maybe_unused]] const bool trophy_room_noted = note_upward_hook("trophy room", [] { return bool(room_factory()); });

}  // namespace

void set_trophy_room_factory(TrophyRoomFactory factory) { room_factory() = std::move(factory); }

TrophyScreenDrawer::TrophyScreenDrawer(fw::Control& parent, const Trophy& trophy, ScreenHost& host)
    : fw::Control(parent, std::string(kLayout) + "/trophy_image", fw::common_property_manager_id),
      picture_path_(kPictures + trophy.name() + "_" + std::to_string(trophy.level() + 1)),
      picture_(image_or_none(host.resources(), picture_path_)),
      back_(image_or_none(host.resources(), std::string(kPictures) + "back")) {}

TrophyScreenDrawer::~TrophyScreenDrawer() = default;

void TrophyScreenDrawer::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const auto size = get_dimensions();
    for (const auto& image : {back_, picture_})
        if (image) g->DrawImage(image, (size.width - image->GetWidth()) / 2, (size.height - image->GetHeight()) / 2);
}

TrophyScreen::TrophyScreen(std::shared_ptr<ScreenHost> host, std::shared_ptr<Trophy> trophy)
    : VDBasicScreen(host->screen_system(), kLayout, kTrophyScreenName),
      host_(std::move(host)),
      trophy_(std::move(trophy)),
      effect_(this, *host_, kEffectTime) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    name_control_ = std::make_unique<StaticTextSpotPropFarm>(*background_, std::string(kLayout) + "/trophy_name",
                                                             std::string(), host_->resources());
    description_control_ = std::make_unique<StaticTextSpotPropFarm>(
        *background_, std::string(kLayout) + "/description", std::string(), host_->resources());
    const auto button = [&](const char* name, const char* label) {
        return std::make_unique<VDStringButton>(&root, std::string(kLayout) + "/" + name, fw::common_property_manager_id,
                                                std::string("root/trophy_screen/") + label + "/@text", false, -1, false,
                                                host_->resources());
    };
    ok_ = button("ok_button", "ok");
    to_room_ = button("to_trophy_room", "to_trophy_room");
    // The drawer shows the level about to be reached: it is made before the level rises.
    drawer_ = std::make_unique<TrophyScreenDrawer>(*background_, *trophy_, *host_);
    if (Game* game = host_->game()) trophy_->level_up(*game);
    root.set_dimensions({host_->width(), host_->height()});
    title_ = std::make_unique<StaticTextSpotPropFarm>(root, std::string(kLayout) + "/title_text",
                                                      "root/trophy_screen/header/@text", host_->resources());
    ok_->set_on_click([this] { on_ok(); });
    to_room_->set_on_click([this] { on_to_trophy_room(); });
    TextParams level;
    level.set(L"%level%", trophy_->level());
    const std::string texts = "root/trophies/" + trophy_->name();
    description_ = shop_text(texts + "/@desc", level);
    trophy_->bonus_params().apply(description_);
    name_ = shop_text(texts + "/@name", level);
    description_control_->text_spot().spot()->set_text(description_);
    name_control_->text_spot().spot()->set_text(name_);
}

TrophyScreen::~TrophyScreen() = default;

fw::ScreenEffect* TrophyScreen::make_close_effect() {
    effect_.set_closing(true);
    return &effect_;
}

void TrophyScreen::on_ok() { close(true); }

void TrophyScreen::on_to_trophy_room() {
    screens::ScreenSystem* system = host_->screen_system();
    if (!system) return;
    system->pop();
    if (room_factory())
        if (auto room = room_factory()(*host_)) system->push(room);
}

void register_trophy_screen() {
    set_trophy_screen_factory([](Game& game, const std::shared_ptr<Trophy>& trophy) -> std::shared_ptr<screens::Screen> {
        auto* session = dynamic_cast<GameSession*>(game.session());
        if (!session || !trophy) return nullptr;
        return std::make_shared<TrophyScreen>(std::make_shared<SessionScreenHost>(*session), trophy);
    });
}

}  // namespace kolta::verdane
