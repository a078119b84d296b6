#include "fw_game/lw_engine/game/game_menu_screen.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/game_gui_screens.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/window_button.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {
constexpr const char* kLayout = "root/gui/game_menu";
}

EngineWindowScreen::EngineWindowScreen(gui::GameScreenSystem& system)
    : fw::BasicScreen(&system, std::string()), session_(system.session().get()) {
    if (session_) resources_ = session_->game_resources;
}

EngineWindowScreen::~EngineWindowScreen() = default;

void EngineWindowScreen::add_label(const std::string& layout_path, const std::string& text_path) {
    labels_.push_back(std::make_unique<fw::TextSpotProp>(&control(), layout_path, text_path, fw::common_property_manager_id,
                                                         fw::common_property_manager_id,
                                                         gui::GameResourcesFontLoader::create(resources_)));
}

void EngineWindowScreen::set_background(const std::string& name) {
    background_ = resources_ ? resources_->get_image(name) : nullptr;
    if (background_) control().set_dimensions({background_->GetWidth(), background_->GetHeight()});
}

void EngineWindowScreen::set_heatmap(const std::string& group, const std::string& location) {
    control().set_heatmap(group, location);
}

void EngineWindowScreen::draw(Fw::Graphics* g) {
    if (!g) return;
    if (background_) g->DrawImage(background_, 0, 0);
    for (const auto& label : labels_) label->spot()->draw(g);
}

fw::ScreenEffect* EngineWindowScreen::make_open_effect() {
    effect_ = std::make_unique<gui::FaderPushScreenEffect>(this, screen_system(), push_effect_time);
    return effect_.get();
}

GameMenuScreen::GameMenuScreen(gui::GameScreenSystem& system) : EngineWindowScreen(system) {
    const std::string layout = kLayout;
    add_label(layout + "/title", "root/screens/game_menu/@title");
    add_label(layout + "/pause", "root/screens/game_menu/@pause");
    buttons_.push_back(make_window_button(layout + "/resume", "resume", resources(), control()));
    buttons_.push_back(make_window_button(layout + "/options", "options", resources(), control()));
    buttons_.push_back(make_window_button(layout + "/save_and_exit", "save_and_exit", resources(), control()));
    set_background("game_menu/background");
    buttons_[0]->set_on_click([this] { on_resume(); });
    buttons_[1]->set_on_click([this] { on_options(); });
    buttons_[2]->set_on_click([this] { on_save_and_exit(); });
    set_heatmap("game", "menu");
}

GameMenuScreen::~GameMenuScreen() = default;

void GameMenuScreen::choose(Result result) {
    result_ = result;
    close();
}

void GameMenuScreen::close() { fw::BasicScreen::close(true); }

void GameMenuScreen::on_activate() {
    fw::BasicScreen::on_activate();
    if (session()) session()->action_dispatcher().dispatch(logic::BaseAction(logic::pause_action()));
}

void GameMenuScreen::on_deactivate() {
    fw::BasicScreen::on_deactivate();
    if (session()) session()->action_dispatcher().dispatch(logic::BaseAction(logic::resume_action()));
}

}  // namespace kolta::fw_game::lw_engine
