#include "verdane/screens/trophies/high_scores_screen.h"

#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/high_scores_control.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/highscores";
constexpr const char* kTableLayout = "root/gui/highscores";

}  // namespace

HighScoresScreen::HighScoresScreen(std::shared_ptr<ScreenHost> host, GameSession* session)
    : VDBasicScreen(host->screen_system(), kLayout, kHighScoresScreenName), host_(std::move(host)),
      session_(session) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    title_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/back_title", fw::lang_property_manager_id);
    root.set_dimensions({host_->width(), host_->height()});
    if (auto resources = host_->resources())
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kLayout + "/title_text",
                                                           "root/highscores/@title", host_->resources());
}

HighScoresScreen::HighScoresScreen(std::shared_ptr<ScreenHost> host, GameSession* session, const std::string& table)
    : HighScoresScreen(std::move(host), session) {
    make_records(table);
}

HighScoresScreen::HighScoresScreen(std::shared_ptr<ScreenHost> host, GameSession* session,
                                   std::vector<std::string> tables, int first)
    : HighScoresScreen(std::move(host), session) {
    table_names_ = std::move(tables);
    table_index_ = first >= 0 && first < static_cast<int>(table_names_.size()) ? first : 0;
    make_records(table_names_.empty() ? std::string() : table_names_[static_cast<std::size_t>(table_index_)]);
    const auto button = [&](const char* name) {
        return std::make_unique<VDUniversalSpotButton>(*background_, kLayout + "/" + name,
                                                       fw::common_property_manager_id, false, host_->resources());
    };
    next_button_ = button("next_button");
    prev_button_ = button("prev_button");
    next_button_->set_on_click([this] { next(); });
    prev_button_->set_on_click([this] { previous(); });
}

HighScoresScreen::~HighScoresScreen() = default;

void HighScoresScreen::make_records(const std::string& table) {
    table_name_ = table;
    records_ = std::make_unique<HighScoresScreenControl>(session_, table, kTableLayout, host_->resources());
    background_->add_child(*records_);
}

void HighScoresScreen::show_table(int index) {
    if (table_index_ == -1 || index < 0 || index >= static_cast<int>(table_names_.size())) return;
    table_index_ = index;
    make_records(table_names_[static_cast<std::size_t>(index)]);
    // The buttons stay above the new table.
    background_->add_child(*prev_button_);
    background_->add_child(*next_button_);
}

void HighScoresScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (table_index_ != -1) {
        const int count = static_cast<int>(table_names_.size());
        if (count < 2) {
            prev_button_->set_visible(false);
            next_button_->set_visible(false);
        } else {
            prev_button_->set_visible(table_index_ != 0);
            next_button_->set_visible(table_index_ != count - 1);
        }
    }
    if (records_ && records_->is_exit_requested()) close(true);
}

}  // namespace kolta::verdane
