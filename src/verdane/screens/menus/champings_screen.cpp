#include "verdane/screens/menus/champings_screen.h"

#include "kolta/data_files.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/screens/screen_system.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/high_scores_control.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/screens/champing_screen";

std::vector<InfoChamping> read_list() {
    if (auto text = data_files().read(kChampingListFile)) return parse_champing_list(*text);
    return {};
}

}  // namespace

ChampingsScreen::ChampingsScreen(std::shared_ptr<ScreenHost> host, GameSession& session)
    : ChampingsScreen(std::move(host), session, read_list()) {}

ChampingsScreen::ChampingsScreen(std::shared_ptr<ScreenHost> host, GameSession& session,
                                 std::vector<InfoChamping> challenges)
    : VDBasicScreen(host->screen_system(), kLayout, kChampingsScreenName), host_(std::move(host)), session_(session),
      challenges_(std::move(challenges)) {
    build();
}

ChampingsScreen::~ChampingsScreen() {
    slots_.clear();
    if (slots_panel_) slots_panel_->set_content(nullptr);
}

void ChampingsScreen::build() {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    slots_content_ = std::make_unique<fw::Control>();
    slots_panel_ = std::make_unique<fw::ScrollablePanel>();
    slots_properties_ =
        std::make_unique<fw::PropertyControlHolder>(*slots_panel_, kLayout + "/slots", fw::common_property_manager_id);
    title_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/back_title", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kLayout + "/title_text",
                                                           "root/titles/@champing_screen", host_->resources());
    const auto button = [&](const char* name, const char* label) {
        return std::make_unique<VDStringButton>(background_.get(), kLayout + "/" + name, fw::common_property_manager_id,
                                                std::string(label), false, -1, false, host_->resources());
    };
    back_button_ = button("exit", "root/button/back/@label");
    play_button_ = button("play", "root/button/play/@label");
    back_button_->set_on_click([this] { on_escape(); });
    play_button_->set_on_click([this] { play_selected(); });
    root.set_dimensions({host_->width(), host_->height()});
    std::shared_ptr<VDResourceManager> resources = host_->resources();
    if (resources)
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    init_scroll_panel(*slots_panel_);
    slots_panel_->set_content(slots_content_.get());
    background_->add_child(*slots_panel_);
    slots_offset_y_ = slots_properties_->int_value("slots_offset_y", 5,
                                                   properties::make_value_updater(&slots_offset_y_, [this] {
                                                       rebuild_list();
                                                   }));
    rebuild_list();
    if (resources) lock_image_ = resources->image("data/interface/lock");
    // Until a challenge is chosen, the place of its table says what a challenge is.
    block_text_ = std::make_unique<VDStaticTextMarkup>(kLayout + "/block_text", fw::common_property_manager_id,
                                                       host_->resources());
    background_->add_child(*block_text_);
    block_text_->set_text(fw::skin_text("root/champing_screen/@intro_text"));
}

bool ChampingsScreen::unlocked(const InfoChamping& challenge) const {
    const auto user = session_.user();
    if (!user) return false;
    return champing_unlocked(challenge, user->hero_level(), user->tamsel_level(),
                             user->has_seen_location(challenge.locations));
}

std::shared_ptr<VDStringButton> ChampingsScreen::make_button(int index, const std::string& path) {
    const InfoChamping& challenge = challenges_[static_cast<std::size_t>(index)];
    auto entry = std::make_shared<VDStringButton>(slots_content_.get(), path, fw::common_property_manager_id,
                                                  fw::skin_text("root/champings/" + challenge.champing_name + "/@name"),
                                                  true, -1, false, host_->resources());
    entry->set_on_click([this, index] { select(index); });
    if (!unlocked(challenge) && lock_image_) {
        auto lock = fw_game::gui::ImageButtonSpot::create(lock_image_, lock_image_, lock_image_, lock_image_,
                                                          kLayout + "/champings_buttons/lock_image", "how_to_play",
                                                          nullptr);
        entry->add_spot(lock);
    }
    return entry;
}

void ChampingsScreen::rebuild_list() {
    slots_.clear();
    int y = 0;
    for (int i = 0; i < static_cast<int>(challenges_.size()); ++i) {
        auto entry = make_button(i, kLayout + "/champings_buttons");
        entry->activate();
        entry->set_position({0, y});
        const auto size = entry->get_dimensions();
        slots_content_->set_dimensions({size.width, y + size.height});
        y += size.height + slots_offset_y_;
        slots_.push_back(std::move(entry));
    }
}

void ChampingsScreen::select(int index) {
    if (index < 0 || index >= static_cast<int>(challenges_.size())) return;
    pending_ = index;
    // The challenge's own data can be read from now on; a refused name opens nothing.
    const std::string& name = challenges_[static_cast<std::size_t>(index)].champing_name;
    const std::string file = champing_file(name);
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!file.empty() && selecter && !selecter->manager(name)) selecter->register_property_manager(name, file);
}

std::wstring ChampingsScreen::locked_text(const InfoChamping& c) const {
    const auto user = session_.user();
    const int hero = user ? user->hero_level() + 1 : 1;
    const int tamsel = user ? user->tamsel_level() + 1 : 1;
    const bool town = user && user->has_seen_location(c.locations);
    TextParams params;
    params.set(L"%hero_level%", c.hero_level);
    params.set(L"%current_hero_level%", hero);
    params.set(L"%tamsel_level%", c.tamsel_level);
    params.set(L"%current_tamsel_level%", tamsel);
    params.set(L"%location%", fw::skin_text("root/global_map/@" + c.locations));
    const std::wstring red = L"#color=(FFFF0000)", green = L"#color=(FF00FF00)", plain = L"#color=()";
    std::wstring text = fw::skin_text("root/champing_screen/@locked_text");
    if (c.hero_level > 0)
        text += (hero < c.hero_level ? red : green) + fw::skin_text("root/champing_screen/@hero_text") + plain;
    if (c.tamsel_level > 0)
        text += (tamsel < c.tamsel_level ? red : green) + fw::skin_text("root/champing_screen/@tamsel_text") + plain;
    text += (town ? green : red) + fw::skin_text("root/champing_screen/@location_text") + plain;
    params.apply(text);
    return text;
}

void ChampingsScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (pending_ == -1) return;
    if (pending_ != selected_) {
        if (selected_ != -1) {
            auto& old = slots_[static_cast<std::size_t>(selected_)];
            const auto position = old->get_position();
            old = make_button(selected_, kLayout + "/champings_buttons");
            old->activate();
            old->set_position(position);
        }
        selected_ = pending_;
        auto& chosen = slots_[static_cast<std::size_t>(selected_)];
        const auto position = chosen->get_position();
        chosen = make_button(selected_, kLayout + "/champings_buttons_selected");
        chosen->activate();
        chosen->set_position(position);
        const InfoChamping& c = challenges_[static_cast<std::size_t>(selected_)];
        if (unlocked(c)) {
            block_text_.reset();
            high_scores_ = std::make_unique<HighScoresScreenControl>(&session_, "champing_" + c.champing_name,
                                                                     kLayout + "/highscores", host_->resources());
            background_->add_child(*high_scores_);
        } else {
            high_scores_.reset();
            block_text_ = std::make_unique<VDStaticTextMarkup>(kLayout + "/block_text", fw::common_property_manager_id,
                                                               host_->resources());
            background_->add_child(*block_text_);
            block_text_->set_text(locked_text(c));
        }
    }
    play_button_->set_enabled(selected_ != -1 && unlocked(challenges_[static_cast<std::size_t>(selected_)]));
    pending_ = -1;
}

void ChampingsScreen::play_selected() {
    if (selected_ < 0 || !unlocked(challenges_[static_cast<std::size_t>(selected_)])) return;
    close(true);
    chosen_name_ = challenges_[static_cast<std::size_t>(selected_)].champing_name;
}

void ChampingsScreen::on_focus() {
    VDBasicScreen::on_focus();
    rebuild_list();
}

void ChampingsScreen::on_unfocus() {
    VDBasicScreen::on_unfocus();
    if (chosen_name_.empty() || handed_over_) return;
    handed_over_ = true;
    session_.new_or_continue_challenge(kChampingGame, chosen_name_);
}

void ChampingsScreen::on_escape() {
    if (screens::ScreenSystem* system = screen_system()) system->pop();
}

}  // namespace kolta::verdane
