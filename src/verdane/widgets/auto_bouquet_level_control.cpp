#include "verdane/widgets/auto_bouquet_level_control.h"

#include <algorithm>
#include <cstdio>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/state/common_param.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/bouquet_controls.h"
#include "verdane/widgets/small_widgets.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<fw::a3d::AnimationRender> render_of(const char* path) {
    auto animation = shop_animation(path);
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

const fw::events::Event* position_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event);
}

}  // namespace

std::string AutoBouquetLevelControl::medal_path(const std::string& level_path, int level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", level);
    return level_path + "/medals/medal." + digits;
}

float AutoBouquetLevelControl::progress_time(float length, float share) {
    // A progress animation shorter than its closing part would run backwards.
    return std::max(0.0f, (length - 1.167f) * share);
}

AutoBouquetLevelControl::AutoBouquetLevelControl(AutoBouquetLevel& model, BouquetsBoard& board)
    : fw::Control("", fw::lang_property_manager_id),
      model_(model),
      board_(board),
      level_path_(model.path()),
      shown_level_(model.level()) {
    if (board.root()) board.root()->add_child(*this);
    if (fw::property_manager(fw::common_property_manager_id))
        layout_ = std::make_unique<fw::ControlPropertyHolder>(*this, level_path_ + "/control",
                                                              fw::common_property_manager_id);
    progress_ = render_of(progress_path);
    completed_ = render_of(completed_path);
    flowers_ = render_of(flowers_path);
    for (int n = 1; n <= model.levels(); ++n) {
        fw::Control& parent = board.root() ? *board.root() : static_cast<fw::Control&>(*this);
        Medal medal;
        medal.level = n;
        medal.control = std::make_shared<AnimationRenderControl>(
            parent, medal_path(level_path_, n), "data/bouquets_shop/medals_a3d/medal_" + std::to_string(n) + ".a3d",
            false, fw::lang_property_manager_id);
        medal.control->set_editable(true);
        AnimationRenderControl* shown = medal.control.get();
        medal.control->set_catch_function(
            [](const fw::events::Event& event, const fw::Control&) -> fw::VotingResult {
                return position_event(event) != nullptr;
            });
        medal.control->set_process_function([this, n, shown](const fw::events::Event& event,
                                                              fw::Control&) -> fw::HandlingResult {
            const auto* move = dynamic_cast<const fw::PositionEvent*>(&event);
            if (!move || event.processed_by()) return false;
            if (shown->inside(move->get_position())) {
                hovered_medal_ = n;
                return true;
            }
            hovered_medal_ = -1;
            return false;
        });
        if (model.level() < n) {
            medal.control->hide();
        } else {
            medal.control->set_visible(true);
            medal.control->on_update(0.0f);
            if (auto& render = medal.control->get_render()) render->set_time(render->play_time());
        }
        if (auto& render = medal.control->get_render()) medal.control->set_hit_animation(render);
        medals_.push_back(std::move(medal));
    }
}

AutoBouquetLevelControl::~AutoBouquetLevelControl() {
    for (auto& medal : medals_)
        if (medal.control) medal.control->detach();
}

fw::VotingResult AutoBouquetLevelControl::catch_event(const fw::events::Event& event) {
    return position_event(event) != nullptr;
}

fw::HandlingResult AutoBouquetLevelControl::process_event(const fw::events::Event& event) {
    const auto* move = dynamic_cast<const fw::PositionEvent*>(&event);
    if (!move || event.processed_by()) return false;
    hovered_ = inside(move->get_position());
    return hovered_;
}

const fw::a3d::AnimationRender* AutoBouquetLevelControl::shown_render() const {
    return model_.complete() ? completed_.get() : progress_.get();
}

void AutoBouquetLevelControl::on_update(float dt) {
    if (!board_.on_top()) return;
    const int level = model_.level();
    if (level != shown_level_ && board_.idle_on_top()) {
        board_.announce_level(level);
        shown_level_ = level;
    }
    if (progress_) progress_->set_time(progress_time(progress_->play_time(), model_.level_complete_percent()));
    if (completed_) completed_->update(dt);
    if (flowers_) flowers_->update(dt);
    for (auto& medal : medals_) {
        if (!medal.control) continue;
        if (level >= medal.level && !medal.control->is_visible()) {
            medal.control->set_visible(true);
            if (auto& render = medal.control->get_render()) render->set_time(0.0f);
        } else if (medal.control->is_visible()) {
            if (auto& render = medal.control->get_render()) render->update(dt);
        }
    }
    if (hovered_medal_ != -1) {
        const std::string base = "root/auto_bouquet/level_" + std::to_string(hovered_medal_);
        board_.set_info_text(base + "/@title", base + "/@desc");
    } else if (hovered_) {
        BouquetsBoard::Placeholders values{{L"%count%", std::to_wstring(model_.count())},
                                           {L"%level%", std::to_wstring(level)}};
        if (level < 3)
            board_.set_info_text("root/auto_bouquet/auto_bouquet_title/@text",
                                 "root/auto_bouquet/auto_bouquet_count/@text", std::move(values));
        else
            board_.set_info_text("root/auto_bouquet/auto_bouquet_title_compleated/@text", "", std::move(values));
    }
}

void AutoBouquetLevelControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("AutoBouquetLevelControl::on_draw");
    if (!g) return;
    if (model_.complete()) {
        if (completed_) completed_->render(*g);
    } else if (progress_) {
        progress_->render(*g);
    }
    if (flowers_) flowers_->render(*g);
}

}  // namespace kolta::verdane
