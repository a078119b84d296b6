#include "verdane/widgets/high_scores_control.h"

#include <climits>
#include <cmath>

#include "framework/images/graphics.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/dialogs/spots_panel.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/high_scores.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/quests/scroll_bar_looks.h"

namespace kolta::verdane {

using fw_game::gui::SpotsPanel;
using fw_game::gui::SpotsPanelImageSpot;
using fw_game::gui::SpotsPanelTextSpot;

namespace {

constexpr const char* kGroup = "highscores";

std::shared_ptr<fw::FontLoader> fonts_of(const std::shared_ptr<VDResourceManager>& resources) {
    return std::shared_ptr<fw::FontLoader>(resources, &resources->font_loader());
}

std::shared_ptr<fw::ImageLoader> images_of(const std::shared_ptr<VDResourceManager>& resources) {
    return std::shared_ptr<fw::ImageLoader>(resources, &resources->image_loader());
}

std::unique_ptr<SpotsPanel> text_panel(const std::string& path, const std::wstring& text,
                                       const std::shared_ptr<VDResourceManager>& resources,
                                       const std::string& style = std::string()) {
    auto panel = std::make_unique<SpotsPanel>();
    auto spot = SpotsPanelTextSpot::create(text, path, fw::common_property_manager_id, fonts_of(resources));
    if (!style.empty()) spot->set_style_path(style);
    spot->load_properties();
    panel->add_spot(spot);
    return panel;
}

std::vector<HighScoreRecord> load_table(const std::string& table) {
    HighScores scores;
    scores.load(table);
    return scores.records();
}

std::wstring user_name_of(GameSession* session) {
    if (!session) return std::wstring();
    const auto user = session->user();
    return user ? user->display_name() : std::wstring();
}

}  // namespace

HighScoresScreenControl::RecordsControl::RecordsControl(const std::vector<HighScoreRecord>& records,
                                                        fw::FwPropertyHolder& holder, const std::wstring& user_name,
                                                        VDResourceManager& resources)
    : holder_(holder) {
    const std::string skin = holder.path() + "/spot_skin";
    math::Point2<int> pos = holder.point_value("first_pos", {0, 0});
    line_spacing_ = holder.int_value("next_line_y_offset", 50);
    const Fw::Color casual = holder.color_value<Fw::Color>("text_line_color_casual", Fw::Color(255, 255, 255));
    const Fw::Color hardcore = holder.color_value<Fw::Color>("text_line_color_hardcore", Fw::Color(255, 55, 55));
    const auto passive = resources.image(kGroup, "data/highscores/player_passive");
    const auto active = resources.image(kGroup, "data/highscores/player_active");
    std::shared_ptr<VDResourceManager> shared(std::shared_ptr<VDResourceManager>(), &resources);
    const auto fonts = fonts_of(shared);
    const auto images = images_of(shared);
    const std::string manager = fw::common_property_manager_id;
    int bottom = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const HighScoreRecord& record = records[i];
        const bool mine = record.player_name == user_name;
        if (mine) user_index_ = static_cast<int>(i);
        auto line = std::make_shared<SpotsPanel>();
        const Fw::Color c = record.difficulty == 0 ? casual : record.difficulty == 1 ? hardcore : Fw::Color(255, 255, 255);
        line->add_spot(SpotsPanelImageSpot::create(mine ? active : passive, skin + "/line", manager, images));
        if (i <= 2) {
            line->add_spot(SpotsPanelImageSpot::create(
                resources.image(kGroup, "data/highscores/medal_" + std::to_string(i + 1)), skin + "/place_image",
                manager, images));
        } else {
            auto place = SpotsPanelTextSpot::create(std::to_wstring(i + 1), skin + "/place_text", manager, fonts);
            place->load_properties();
            line->add_spot(place);
        }
        const std::pair<const char*, std::wstring> texts[] = {{"/name", record.player_name},
                                                              {"/days", std::to_wstring(record.days + 1)},
                                                              {"/score", std::to_wstring(record.money)}};
        for (const auto& [node, text] : texts) {
            auto spot = SpotsPanelTextSpot::create(text, skin + node, manager, fonts);
            spot->set_color(c);
            spot->load_properties();
            line->add_spot(spot);
        }
        line->set_position(pos);
        const int lowest = line->bottom_right().y;
        bottom = pos.y + (lowest == INT_MIN ? 0 : lowest);
        pos.y += line_spacing_;
        if (mine) {
            has_user_line_ = true;
            user_line_end_ = pos;
        }
        lines_.push_back(std::move(line));
    }
    set_dimensions({0, records.empty() ? 0 : bottom});
}

HighScoresScreenControl::RecordsControl::~RecordsControl() = default;

void HighScoresScreenControl::RecordsControl::swap_lines(int a, int b) {
    const int count = static_cast<int>(lines_.size());
    if (a < 0 || b < 0 || a >= count || b >= count) return;
    moving_a_ = a;
    moving_b_ = b;
    const auto at_a = lines_[a]->get_position();
    const auto at_b = lines_[b]->get_position();
    mover_a_ = std::make_shared<ChangeRecordsPosition>(at_b, at_a, "right_", holder_, lines_[a]);
    mover_b_ = std::make_shared<ChangeRecordsPosition>(at_a, at_b, "left_", holder_, lines_[b]);
    mover_a_->update(0.0f);
    mover_b_->update(0.0f);
}

void HighScoresScreenControl::RecordsControl::draw_moving_lines(const math::Point2<int>& offset, Fw::Graphics& g) {
    for (const int index : {moving_a_, moving_b_}) {
        if (index < 0 || index >= static_cast<int>(lines_.size())) continue;
        SpotsPanel& line = *lines_[index];
        const auto kept = line.get_position();
        line.set_position({kept.x + offset.x, kept.y + offset.y});
        line.draw(g);
        line.set_position(kept);
    }
}

void HighScoresScreenControl::RecordsControl::on_update(float seconds) {
    ProfileBlock scope("HighScoresScreenControl::RecordsControl::on_update");
    if (!started_) return;
    const auto step = [seconds](std::shared_ptr<ChangeRecordsPosition>& mover, int& index) {
        if (!mover) return;
        mover->update(seconds);
        if (!mover->is_finished()) return;
        mover.reset();
        index = -1;
    };
    step(mover_a_, moving_a_);
    step(mover_b_, moving_b_);
}

void HighScoresScreenControl::RecordsControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("HighScoresScreenControl::RecordsControl::on_draw");
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i)
        if (i != moving_a_ && i != moving_b_) lines_[i]->draw(*g);
}

void HighScoresScreenControl::ChangingRecordsDrawerControl::on_draw(Fw::Graphics* g) {
    RecordsControl& records = owner_->records();
    math::Point2<int> base = owner_->get_position();
    if (const fw::Control* parent = owner_->get_parent()) {
        const auto at = parent->get_absolute_position();
        base = {base.x + at.x, base.y + at.y};
    }
    const auto at = records.get_absolute_position();
    records.draw_moving_lines({at.x - base.x, at.y - base.y}, *g);
}

HighScoresScreenControl::ChangeRecordsPosition::ChangeRecordsPosition(const math::Point2<int>& start,
                                                                      const math::Point2<int>& end,
                                                                      const std::string& side,
                                                                      fw::FwPropertyHolder& holder,
                                                                      std::weak_ptr<SpotsPanel> line)
    : arc_({static_cast<float>(start.x), static_cast<float>(start.y)},
           {static_cast<float>(end.x), static_cast<float>(end.y)}, kSwapTime),
      end_(end), line_(line) {
    arc_.set_x_ra(holder.float_value(side + "x_ra", 0.0f));
    arc_.set_x_rb(holder.float_value(side + "x_rb", 0.0f));
    arc_.set_y_ra(holder.float_value(side + "y_ra", 0.0f));
    arc_.set_y_rb(holder.float_value(side + "y_rb", 0.0f));
    arc_.on_position = [line = std::move(line)](fw_game::ArcController::Point p) {
        if (auto alive = line.lock())
            alive->set_position({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    };
}

void HighScoresScreenControl::ChangeRecordsPosition::update(float seconds) {
    arc_.update(seconds);
    if (!arc_.is_finished()) return;
    // The arc never reports its end point: a long last frame would leave the line short
    // of its place.
    if (auto alive = line_.lock()) alive->set_position(end_);
    finish();
}

HighScoresScreenControl::HighScoresScreenControl(GameSession* session, const std::string& table,
                                                 const std::string& path, std::shared_ptr<VDResourceManager> resources)
    : HighScoresScreenControl(user_name_of(session), load_table(table), table, path, std::move(resources)) {}

HighScoresScreenControl::HighScoresScreenControl(const std::wstring& user_name,
                                                 const std::vector<HighScoreRecord>& records, const std::string& table,
                                                 const std::string& path, std::shared_ptr<VDResourceManager> resources)
    : fw::Control(path, fw::common_property_manager_id), path_(path),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()),
      panel_(path + "/panel", fw::common_property_manager_id), scroll_bar_(fw::ScrollBarControl::vertical) {
    build(user_name, records, table);
}

HighScoresScreenControl::~HighScoresScreenControl() = default;

void HighScoresScreenControl::build(const std::wstring& user_name, const std::vector<HighScoreRecord>& records,
                                    const std::string& table) {
    holder_ = std::make_unique<fw::FwPropertyHolder>(path_, fw::common_property_manager_id);
    scroll_holder_ = std::make_unique<fw::PropertyControlHolder>(scroll_bar_, path_ + "/scroll",
                                                                 fw::common_property_manager_id);
    records_ = std::make_shared<RecordsControl>(records, *holder_, user_name, *resources_);
    records_->set_dimensions({panel_.get_dimensions().width, records_->get_dimensions().height});
    drawer_ = std::make_shared<ChangingRecordsDrawerControl>(*this);
    drawer_->set_dimensions(get_dimensions());
    init_scroll_bar(scroll_bar_);
    scroll_bar_.set_callback(&scrolling_);
    panel_.add_child(*records_);
    add_child(panel_);
    add_child(scroll_bar_);
    add_child(*drawer_);
    if (records_->has_user_line())
        scroll_bar_.scroll_to(records_->user_line_end().y - panel_.get_dimensions().height);

    title_ = text_panel(path_ + "/title/text", fw::skin_text("root/screens/titles/@highscores_" + table), resources_,
                        "root/common/text_styles/title");
    name_header_ =
        text_panel(path_ + "/header/name", fw::skin_text("root/screens/highscores/@name_header"), resources_);
    days_header_ =
        text_panel(path_ + "/header/days", fw::skin_text("root/screens/highscores/@days_header"), resources_);
    points_header_ =
        text_panel(path_ + "/header/points", fw::skin_text("root/screens/highscores/@points_header"), resources_);
    if (records.empty())
        empty_note_ = text_panel(path_ + "/empty/text", fw::skin_text("root/screens/highscores/@empty"), resources_);

    exit_button_ = std::make_shared<fw_game::gui::ButtonWithSpots>();
    exit_button_->set_holder(std::make_shared<fw::PropertyControlHolder>(*exit_button_, path_ + "/ok",
                                                                         fw::common_property_manager_id));
    exit_button_->add_spot(
        fw_game::gui::ImageButtonSpot::create(path_ + "/ok/back", fw::common_property_manager_id, images_of(resources_)));
    exit_button_->add_spot(fw_game::gui::TextButtonSpot::create(fw::skin_text("root/screens/highscores/@exit"),
                                                                path_ + "/ok/text", fw::common_property_manager_id,
                                                                fonts_of(resources_)));
    exit_button_->set_on_click([this] { exit_requested_ = true; });
    add_child(*exit_button_);
    start_position_ = get_position();
}

void HighScoresScreenControl::swap_records(int a, int b) {
    const auto& lines = records_->lines();
    const int count = static_cast<int>(lines.size());
    if (a >= 0 && b >= 0 && a < count && b < count) {
        const int ya = lines[a]->get_position().y;
        const int yb = lines[b]->get_position().y;
        scroll_bar_.scroll_to(records_->line_spacing() + ya - panel_.get_dimensions().height);
        if (!scroll_bar_.is_before_view_end(static_cast<unsigned>(yb))) scroll_bar_.scroll_to(yb);
    }
    records_->swap_lines(a, b);
}

void HighScoresScreenControl::on_update(float seconds) {
    ProfileBlock scope("HighScoresScreenControl::on_update");
    if (get_position() == start_position_) records_->set_started(true);
}

void HighScoresScreenControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("HighScoresScreenControl::on_draw");
    name_header_->draw(*g);
    days_header_->draw(*g);
    points_header_->draw(*g);
    title_->draw(*g);
    if (empty_note_) empty_note_->draw(*g);
}

math::Point2<int> HighScoresScreenControl::Scrolling::get_position() { return owner_.records_->get_position(); }

math::Dimensions2<int> HighScoresScreenControl::Scrolling::get_dimensions() {
    return owner_.records_->get_dimensions();
}

math::Dimensions2<int> HighScoresScreenControl::Scrolling::get_view_dimensions() {
    return owner_.panel_.get_dimensions();
}

void HighScoresScreenControl::Scrolling::set_position(const math::Point2<int>& offset) {
    owner_.records_->set_position(offset);
}

bool HighScoresScreenControl::Scrolling::inside(const math::Point2<int>& point) {
    return owner_.records_->inside(point);
}

}  // namespace kolta::verdane
