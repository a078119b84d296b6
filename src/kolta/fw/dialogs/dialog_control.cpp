#include "kolta/fw/dialogs/dialog_control.h"

#include <algorithm>

#include "framework/fw_app_base.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::gui {

namespace {

// The application window's size; the design size of the game without one.
math::Dimensions2<int> window_size() {
    if (Fw::FwAppBase* app = fw::fw_app()) return {app->GetWindowWidth(), app->GetWindowHeight()};
    return {1024, 768};
}

}  // namespace

DialogControl::DialogControl(std::shared_ptr<DialogSpotFactory> spot_factory,
                             std::shared_ptr<DialogResources> resources,
                             std::shared_ptr<DialogPageActionDispatcher> action_dispatcher, const std::string& path,
                             std::string manager_id, ReadActionsFunction read_actions, PlaySoundFunction play_sound,
                             bool design_mode, int32_t start_page)
    : resources_(std::move(resources)),
      spot_factory_(std::move(spot_factory)),
      action_dispatcher_(std::move(action_dispatcher)),
      read_actions_(std::move(read_actions)),
      play_sound_(std::move(play_sound)),
      design_mode_(design_mode),
      current_page_(start_page),
      path_(path),
      manager_id_(std::move(manager_id)) {
    holder_ = std::make_unique<fw::PropertyControlHolder>(*this, path_, math::Point2<int>(0, 0), window_size(),
                                                          manager_id_);
    holder_->int_value("pages_count", 1,
                       properties::make_property_value_updater<int>([this](int n) { set_pages_count(n); }));
    holder_->float_value("deny_skip", 0.5f, properties::make_value_updater(&deny_skip_));
    holder_->bool_value("input_transparancy", false, properties::make_value_updater(&input_transparancy_));
    holder_->bool_value("non_transparent_spots", false, properties::make_value_updater(&non_transparent_spots_));
}

DialogControl::~DialogControl() {
    holder_.reset();
    pages_.clear();
}

void DialogControl::set_pages_count(int n) {
    pages_.clear();
    const int32_t last = std::min<int32_t>(n, max_pages);
    for (int32_t i = std::max<int32_t>(current_page_, 0); i < last; ++i)
        pages_.push_back(std::make_shared<DialogPage>(this, resources_, spot_factory_, action_dispatcher_,
                                                      path_ + "/page_" + std::to_string(i + 1), manager_id_,
                                                      read_actions_, play_sound_, design_mode_));
}

void DialogControl::update(float dt) {
    if (deny_skip_ > 0) deny_skip_ = std::max(0.0f, deny_skip_ - dt);
    if (pages_.empty()) {
        // A dialog that never had a page ("pages_count" at or below its start page) would
        // otherwise stand forever, swallowing cursor events: it ends at its first update.
        finish_dialog();
        return;
    }
    if (pages_.front()->is_complete()) next_page();
    if (!pages_.empty()) pages_.front()->update(dt);
}

void DialogControl::finish_dialog() {
    if (finish_called_) return;
    finish_called_ = true;
    // Ending without a callback is no fault: nobody waits for this dialog.
    if (finished_) finished_();
}

void DialogControl::next_page() {
    if (pages_.empty()) return;
    ++current_page_;
    const std::shared_ptr<DialogPage> left = pages_.front();
    if (action_dispatcher_) {
        action_dispatcher_->dispatching = true;
        action_dispatcher_->dispatch(left->actions());
        action_dispatcher_->dispatching = false;
    }
    pages_.pop_front();
    if (pages_.empty()) {
        left->leave(nullptr);
        finish_dialog();
        return;
    }
    pages_.front()->take_over_spots(*left, current_page_);
    left->leave(pages_.front().get());
}

bool DialogControl::skip_page() {
    if (deny_skip_ != 0) return false;
    if (pages_.empty()) return true;
    if (!pages_.front()->can_skip()) return false;
    next_page();
    return true;
}

bool DialogControl::skip_all_pages() {
    if (deny_skip_ != 0) return false;
    for (size_t count = pages_.size(); count > 0 && !pages_.empty(); --count) {
        if (!pages_.front()->can_skip()) return false;
        next_page();
    }
    return true;
}

fw::HandlingResult DialogControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    const auto* cursor = dynamic_cast<const fw::CursorEvent*>(&event);
    if (!cursor) return false;
    const int32_t mode = pages_.empty() ? int32_t(DialogPage::input_unset) : pages_.front()->input_mode();
    const math::Point2<int> at = cursor->get_position();
    const math::Point2<int> origin = get_absolute_position();
    const math::Point2<int> relative(at.x - origin.x, at.y - origin.y);
    bool stops = mode == DialogPage::input_non_transparent || (!input_transparancy_ && mode != DialogPage::input_transparent);
    if (!stops && non_transparent_spots_ && !pages_.empty()) stops = pages_.front()->spot_at(relative) != nullptr;

    if (dynamic_cast<const fw::PositionEvent*>(&event)) {
        if (inside(at) && !pages_.empty()) pages_.front()->on_position(relative);
    } else if (dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        if (inside(at)) {
            if (pages_.empty() || pages_.front()->on_select_press(relative)) skip_page();
        }
    } else if (dynamic_cast<const fw::ContextPressEvent*>(&event)) {
        if (inside(at)) {
            if (pages_.empty() || pages_.front()->on_context_press(relative)) skip_all_pages();
        }
    }
    return stops;
}

void DialogControl::on_draw(Fw::Graphics* g) {
    if (g && !pages_.empty()) pages_.front()->draw(*g);
}

}  // namespace kolta::fw_game::gui
