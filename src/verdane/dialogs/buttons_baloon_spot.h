#pragma once
// A person's speech balloon with answer buttons under its text ("buttons_baloon"). Which
// answers are offered depends on the game's conditions (and the dialog's quest), their
// order on "sort_index"; a press runs the answer's actions on the game and, unless the
// answer says otherwise, asks the quest dialog screen for the next page. The balloon
// stands by the per-location geometry of the person it belongs to and is rendered once
// into a picture, with the answers baked in while it is not fully opaque; the live
// buttons take input only at full alpha. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Font;
class MemoryImage;
}  // namespace Fw
namespace kolta {
class TextParams;
}
namespace kolta::fw {
class Control;
class FwPropertyHolder;
class PropertySpotHolder;
class Tooltip;
}  // namespace kolta::fw
namespace kolta::fw_game::gui {
class DialogResources;
}

namespace kolta::verdane {

class DialogGame;
class QuestDialogRequests;
class VDBaloonPropertySpotHolder;
class VDStringButton;

// (actions text, property path, manager id, list to append to, quest name): the quests'
// command reader.
using QuestCommandHandler = std::function<void(const std::string&, const std::string&, const std::string&,
                                               fw_game::gui::DialogActions&, const std::string&)>;
// The farm's quest commands ("start_dialog", "complete_task" and the others).
QuestCommandHandler farm_quest_command_handler();

class DialogPageButtonsBaloonSpot : public fw_game::gui::DialogPageSpot {
public:
    struct Button {
        fw_game::gui::DialogActions actions;
        fw_game::NamedProperties conditions;
        std::shared_ptr<fw::FwPropertyHolder> actions_holder;
        std::shared_ptr<fw::FwPropertyHolder> conditions_holder;
        std::shared_ptr<fw::FwPropertyHolder> button_holder;
        std::shared_ptr<VDStringButton> button;
        std::string caption_path;
        bool auto_apply = false;
        int sort_index = 0;
        bool offered = false;
    };

    DialogPageButtonsBaloonSpot(fw_game::gui::DialogResources* resources, fw::Control* parent,
                                const std::string& path, const std::string& manager_id, bool design_mode,
                                fw_game::gui::ReadActionsFunction read_actions, QuestCommandHandler quest_commands,
                                DialogGame* game, QuestDialogRequests* screen, const std::string& quest_name);
    ~DialogPageButtonsBaloonSpot() override;

    void update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    bool inside(const Point& point) override;

    void build_buttons(int count);
    void layout_buttons();
    int buttons_top();
    // The answer at that place of the present order; a place outside it does nothing.
    void press_button(int position);
    bool has_single_auto_apply_button() const;
    // The place of the one offered automatic answer; -1 for none or several.
    int auto_apply_button() const;

    // The balloon at its place by the anchor and its frame's size, the live answers at
    // their place in the frame.
    void place();
    // Null without a frame ("tooltip_base").
    std::shared_ptr<Fw::MemoryImage> render_balloon();
    void drop_image() { image_.reset(); }

    // The question over the answers.
    const fw::TextSpot& question() const { return text_spot_; }
    const std::vector<std::unique_ptr<Button>>& buttons() const { return buttons_; }
    fw::Control* buttons_container() const { return container_.get(); }
    const std::shared_ptr<Fw::MemoryImage>& image();
    const std::string& text_key() const { return text_key_; }
    fw::BasicSpot& anchor() { return anchor_; }
    // The size of the last rendering; tests set it to check the placement alone.
    void set_frame_size(const math::Dimensions2<int>& size) { frame_size_ = size; }
    bool next_page_requested() const { return next_page_requested_; }

private:
    void set_font(const std::string& name);
    void set_color(const Fw::Color& color);
    void set_text_key(const std::string& value);
    void set_person(const std::string& person);
    void press(Button& answer);
    bool offered(const fw_game::NamedProperties& record) const;
    TextParams text_params();
    // The frame around the answers, measured (its size and where the answers lie in it),
    // with the balloon and its answers placed by it; null without a frame or answers.
    std::unique_ptr<fw::Tooltip> frame_answers();
    std::wstring caption(const std::string& key, const TextParams& params) const;

    fw::Control* parent_;
    bool buttons_built_ = false;
    fw_game::gui::DialogResources* resources_;
    fw::BasicSpot anchor_;
    int min_width_ = 200;
    int max_width_ = 200;
    math::Vector2<int> pointer_offset_;
    bool flip_horizontal_ = false;
    bool flip_vertical_ = false;
    std::shared_ptr<Fw::Font> font_;
    Fw::Color color_{0, 0, 0, 255};
    std::string text_key_;
    bool next_page_requested_ = false;
    math::Dimensions2<int> frame_size_;
    math::Point2<int> inside_;
    std::string tooltip_base_;
    bool common_resource_ = true;
    std::string manager_id_;
    std::unique_ptr<fw::PropertySpotHolder> spot_holder_;
    std::shared_ptr<fw::FwPropertyHolder> style_holder_;
    std::shared_ptr<VDBaloonPropertySpotHolder> geometry_holder_;
    std::shared_ptr<fw::Control> container_;
    std::vector<std::unique_ptr<Button>> buttons_;
    fw::TextSpot text_spot_;
    std::shared_ptr<Fw::MemoryImage> image_;
    DialogGame* game_;
    fw_game::gui::ReadActionsFunction read_actions_;
    QuestCommandHandler quest_commands_;
    QuestDialogRequests* screen_;
    uint32_t die_on_page_ = 1;
    bool design_mode_;
    std::string quest_name_;
};

}  // namespace kolta::verdane
