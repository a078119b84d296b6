#include "kolta/fw/dialogs/dialog_page_question_spot.h"

#include <algorithm>
#include <cmath>

#include "framework/fonts/font.h"
#include "framework/fw_app_base.h"
#include "framework/images/geometry.h"
#include "kolta/fw/dialogs/dialog_text_markup.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/string_helpers.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::gui {

namespace {

Fw::Rect screen_clip() {
    if (Fw::FwAppBase* app = fw::fw_app()) return {0, 0, app->GetWindowWidth(), app->GetWindowHeight()};
    return {0, 0, 1024, 768};
}

}  // namespace

DialogPageQuestionSpot::DialogPageQuestionSpot(DialogResources* resources, DialogPageActionDispatcher* dispatcher,
                                               const ReadActionsFunction& read_actions, fw::Control* control,
                                               const std::string& path, std::string manager_id, bool design_mode)
    : DialogPageBaloonSpot(resources, control, path, manager_id, design_mode),
      dispatcher_(dispatcher),
      read_actions_(read_actions) {
    auto& layout = *layout_holder_;
    layout.value("answers_text_key_base", default_answers_base(text_key()),
                 bind_setter<const std::string&>([this](const std::string& base) { answers_text_key_base_ = base; }));
    layout.int_value("lines_offset", 0, bind_setter<int>([this](int offset) { lines_offset_ = offset; }));
    layout.value("answers", "", bind_setter<const std::string&>([this](const std::string& list) { set_answers(list); }));
    for (size_t index = 0; index < answer_states_.size(); ++index) {
        AnswerStateData* state = &answer_states_[index];
        state->holder = std::make_shared<fw::FwPropertyHolder>(
            layout.path() + "/answer_states/" + state_name(int(index)), fw::lang_property_manager_id);
        state->holder->value("font", "", bind_setter<const std::string&>([this, state](const std::string& name) {
                                 set_state_font(name, state);
                             }));
        state->color = state->holder->color_value(
            "color", Fw::Color(255, 255, 255, 255),
            bind_setter<const Fw::Color&>([state](const Fw::Color& color) { state->color = color; }));
    }
}

DialogPageQuestionSpot::~DialogPageQuestionSpot() {
    // The holders' updaters point into the answers and states.
    hovered_ = nullptr;
    for (auto& answer : answers_) answer->holder.reset();
    answers_.clear();
    for (auto& state : answer_states_) state.holder.reset();
}

std::string DialogPageQuestionSpot::default_answers_base(const std::string& text_key) {
    const size_t at = text_key.find('@');
    if (at == std::string::npos) return "root/dialogs/answers";
    return text_key.substr(0, at) + "answers";
}

std::string DialogPageQuestionSpot::state_name(int index) {
    switch (index) {
        case 0: return "normal";
        case 1: return "active";
        default: return "unknown";
    }
}

void DialogPageQuestionSpot::set_state_font(const std::string& name, AnswerStateData* state) {
    state->font = resources_ ? resources_->font(name, true) : nullptr;
}

bool DialogPageQuestionSpot::is_answer_available(const std::string& id) {
    if (!dispatcher_) return true;
    return dispatcher_->check_conditions(layout_holder_->path() + "/actions/" + id + "/active");
}

void DialogPageQuestionSpot::set_answers(const std::string& list) {
    hovered_ = nullptr;
    answers_.clear();
    for (const std::string& id : split_semicolon_list(list)) {
        if (id.empty() || !is_answer_available(id)) continue;
        auto answer = std::make_shared<AnswerData>();
        answer->id = id;
        answer->text = skin_text(answers_text_key_base_ + "/@" + id, nullptr);
        answer->holder =
            std::make_shared<fw::FwPropertyHolder>(layout_holder_->path() + "/actions/" + id, layout_holder_->manager_id());
        AnswerData* raw = answer.get();
        answer->holder->value("actions", "", bind_setter<const std::string&>([this, raw](const std::string& ids) {
                                  set_answer_actions(ids, raw);
                              }));
        answers_.push_back(std::move(answer));
    }
}

void DialogPageQuestionSpot::set_answer_actions(const std::string& ids, AnswerData* answer) {
    if (!read_actions_ || !answer || !answer->holder) return;
    read_actions_(ids, answer->holder->path(), answer->holder->manager_id(), answer->actions);
}

const DialogPageQuestionSpot::AnswerData* DialogPageQuestionSpot::find_answer(const AnswerData& answer) const {
    for (const auto& candidate : answers_)
        if (candidate->id == answer.id) return candidate.get();
    return nullptr;
}

DialogPageQuestionSpot::AnswerRect DialogPageQuestionSpot::answer_rect(size_t index) const {
    if (index >= answers_.size()) return {};
    const AnswerData& answer = *answers_[index];
    if (answer.state < 0 || size_t(answer.state) >= answer_states_.size()) return {};
    Fw::Font* font = answer_states_[size_t(answer.state)].font.get();
    if (!font) return {};
    const int width = font->StringWidth(answer.text);
    const int height = font->GetHeight();
    AnswerRect r;
    r.left = get_position().x + text_offset().x + (text_width_ - width) / 2;
    r.right = r.left + width;
    r.top = get_position().y + text_offset().y + text_height_ + int(index) * (height + lines_offset_);
    r.bottom = r.top + height;
    return r;
}

math::Dimensions2<int> DialogPageQuestionSpot::answers_size() const {
    if (answers_.empty()) return {0, 0};
    int width = 0;
    for (const auto& answer : answers_) {
        if (answer->state < 0 || size_t(answer->state) >= answer_states_.size()) continue;
        if (Fw::Font* font = answer_states_[size_t(answer->state)].font.get())
            width = std::max(width, font->StringWidth(answer->text));
    }
    const AnswerRect first = answer_rect(0);
    const AnswerRect last = answer_rect(answers_.size() - 1);
    return {width, std::max(0, last.bottom - first.top)};
}

void DialogPageQuestionSpot::on_content_created(fw::Control* content) {
    const math::Dimensions2<int> text = content->get_dimensions();
    text_width_ = text.width;
    text_height_ = text.height;
    const math::Dimensions2<int> block = answers_size();
    if (auto* markup = dynamic_cast<fw::StaticTextMarkup*>(content)) markup->set_rect_alignment_ver(0);
    content->set_dimensions({std::max(text_width_, block.width), text_height_ + block.height});
}

void DialogPageQuestionSpot::on_draw(Fw::Graphics* g) {
    DialogPageBaloonSpot::on_draw(g);
    const float alpha = get_alpha();
    if (!(alpha > 0)) return;
    const Fw::Rect clip = screen_clip();
    for (size_t index = 0; index < answers_.size(); ++index) {
        const AnswerData& answer = *answers_[index];
        if (answer.state < 0 || size_t(answer.state) >= answer_states_.size()) continue;
        const AnswerStateData& state = answer_states_[size_t(answer.state)];
        if (!state.font) continue;
        Fw::Color color = state.color;
        if (alpha < 1) color.mAlpha = int32_t(std::floor(alpha * float(color.mAlpha) + 0.5f));
        const AnswerRect r = answer_rect(index);
        state.font->DrawString(g, r.left, r.top + state.font->GetAscent(), answer.text, color, clip);
    }
}

bool DialogPageQuestionSpot::on_position(const Point& point) {
    AnswerData* found = nullptr;
    for (size_t index = answers_.size(); index-- > 0;) {
        if (answer_rect(index).contains(point)) {
            found = answers_[index].get();
            break;
        }
    }
    if (found != hovered_) {
        if (hovered_) hovered_->state = 0;
        if (found) found->state = 1;
        hovered_ = found;
    }
    return false;
}

bool DialogPageQuestionSpot::on_select_press(const Point&) {
    if (!hovered_) return false;
    choose_answer(hovered_);
    return true;
}

void DialogPageQuestionSpot::choose_answer(const AnswerData* answer) {
    if (!dispatcher_ || !answer) return;
    const AnswerData* first = find_answer(*answer);
    if (!first) return;
    // Copies, so the actions may drop the page and this spot while they run.
    DialogPageActionDispatcher* dispatcher = dispatcher_;
    const DialogActions actions = first->actions;
    dispatcher->dispatch(actions);
}

}  // namespace kolta::fw_game::gui
