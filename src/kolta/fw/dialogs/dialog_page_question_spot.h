#pragma once
// The "question" spot of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): a balloon whose text is followed by answers the player picks
// with the mouse. Each answer is a skin text line drawn in the font and colour of its
// state ("normal", or "active" under the cursor) and carries page actions that the
// page's dispatcher runs when it is chosen. Which answers are offered is decided when
// the list is read, by the dispatcher's conditions.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_page_baloon_spot.h"
#include "kolta/math/dimensions2.h"

namespace Fw {
struct Rect;
}

namespace kolta::fw_game::gui {

class DialogPageQuestionSpot : public DialogPageBaloonSpot {
public:
    struct AnswerData {
        std::string id;
        std::wstring text;
        int state = 0;
        DialogActions actions;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    struct AnswerStateData {
        std::shared_ptr<Fw::Font> font;
        Fw::Color color{255, 255, 255, 255};
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    // Screen rectangle of an answer line; right and bottom are exclusive.
    struct AnswerRect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool empty() const { return right <= left || bottom <= top; }
        bool contains(const Point& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    };

    DialogPageQuestionSpot(DialogResources* resources, DialogPageActionDispatcher* dispatcher,
                           const ReadActionsFunction& read_actions, fw::Control* control, const std::string& path,
                           std::string manager_id, bool design_mode);
    ~DialogPageQuestionSpot() override;

    void on_draw(Fw::Graphics* g) override;
    bool on_position(const Point& point) override;
    bool on_select_press(const Point& point) override;
    void on_content_created(fw::Control* content) override;

    virtual bool is_answer_available(const std::string& id);
    // Runs the actions of the first answer with the same id. Nothing of the spot is
    // touched once the actions ran: they may drop the page and the spot with it.
    virtual void choose_answer(const AnswerData* answer);

    void set_answers(const std::string& list);
    void set_answer_actions(const std::string& ids, AnswerData* answer);
    void set_state_font(const std::string& name, AnswerStateData* state);
    static std::string state_name(int index);
    const AnswerData* find_answer(const AnswerData& answer) const;
    // Empty out of range or when the answer's state has no font.
    AnswerRect answer_rect(size_t index) const;
    math::Dimensions2<int> answers_size() const;

    const std::string& answers_text_key_base() const { return answers_text_key_base_; }
    const std::vector<std::shared_ptr<AnswerData>>& answers() const { return answers_; }
    const AnswerData* hovered() const { return hovered_; }
    const AnswerStateData& answer_state(int index) const { return answer_states_[size_t(index)]; }
    int text_width() const { return text_width_; }
    int text_height() const { return text_height_; }

private:
    static std::string default_answers_base(const std::string& text_key);

    DialogPageActionDispatcher* dispatcher_;
    ReadActionsFunction read_actions_;
    std::string answers_text_key_base_;
    int lines_offset_ = 0;
    int text_width_ = 0;
    int text_height_ = 0;
    std::array<AnswerStateData, 2> answer_states_;
    AnswerData* hovered_ = nullptr;
    std::vector<std::shared_ptr<AnswerData>> answers_;
};

}  // namespace kolta::fw_game::gui
