#pragma once
// The scene guide: a modal overlay over the whole window with a gallery of the game's
// scenes, one picture "guide/" + name per scene, in columns inside a scrolled panel.
// Scenes the player has not entered show "guide/common/locked" and do not open. A click
// on an open picture zooms it smoothly out of its cell to the opened rectangle with the
// scene's description; another click zooms it back. The picture of the current scene is
// open when the guide appears. The back button, or a click no picture takes, fades the
// guide out, after which it reports itself closed for its owner to release it. Layout
// under "root/gui/interface/guide/screen". Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/gui/arrangers.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/scroll_bar.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
}  // namespace kolta::fw
namespace kolta::fw_game::gui {
class SpotsPanelTextSpot;
}
namespace kolta::fw_game::logic {
class BaseGameSession;
}

namespace kolta::fw_game::lw_engine {

class WindowButton;

class BaseGuideControl : public fw::Control {
public:
    ~BaseGuideControl() override;
    // The fade-out has ended: the owner may release the guide.
    void set_closed() { closed_ = true; }
    bool is_closed() const { return closed_; }

private:
    bool closed_ = false;
};

class LWGuideControl : public BaseGuideControl {
public:
    static constexpr const char* screen_path = "root/gui/interface/guide/screen";

    class GuideScrollCallback;

    class SmallSceneItem : public fw::Control {
    public:
        enum State { closed = 0, opening = 1, open = 2, closing = 3 };

        struct Settings {
            fw::Control* content = nullptr;
            fw::Control* zoom_layer = nullptr;
            float open_time = 0.5f;
            float close_time = 0.25f;
            math::Point2<int> opened_position{0, 0};
            math::Dimensions2<int> opened_dimensions{0, 0};
            std::function<void(SmallSceneItem&)> on_opened;
            std::function<void(SmallSceneItem&)> on_closing;
            GuideScrollCallback* scroll = nullptr;
        };

        SmallSceneItem(std::string name, bool locked, std::shared_ptr<Fw::Image> picture, Settings settings);
        ~SmallSceneItem() override;

        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;
        void on_update(float seconds) override;
        void on_draw(Fw::Graphics* g) override;

        // Starts opening; immediate runs the whole zoom at once.
        void open_picture(bool immediate);
        // The animation step of dt seconds.
        void step(float dt);

        const std::string& name() const { return name_; }
        bool locked() const { return locked_; }
        State state() const { return state_; }
        float progress() const { return progress_; }
        const std::shared_ptr<Fw::Image>& picture() const { return picture_; }

    private:
        void start_closing();

        std::string name_;
        bool locked_;
        std::shared_ptr<Fw::Image> picture_;
        Settings settings_;
        State state_ = closed;
        float progress_ = 0.0f;
        math::Point2<int> closed_position_{0, 0};
        math::Dimensions2<int> closed_size_{50, 50};
    };

    // The scroll bar's view of the content: it moves the content only while no picture
    // is opening, open or closing.
    class GuideScrollCallback : public fw::ScrollBarControl::ScrollCallback {
    public:
        GuideScrollCallback(fw::Control& content, fw::Control& panel) : content_(content), panel_(panel) {}
        math::Point2<int> get_position() override { return content_.get_position(); }
        math::Dimensions2<int> get_dimensions() override { return content_.get_dimensions(); }
        math::Dimensions2<int> get_view_dimensions() override { return panel_.get_dimensions(); }
        void set_position(const math::Point2<int>& offset) override {
            if (open_items == 0) content_.set_position(offset);
        }
        bool inside(const math::Point2<int>& point) override { return content_.inside(point); }

        int open_items = 0;

    private:
        fw::Control& content_;
        fw::Control& panel_;
    };

    explicit LWGuideControl(logic::BaseGameSession& session);
    ~LWGuideControl() override;

    // Starts the fade-out.
    void close() { hide(); }

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void on_attached() override;

    const std::vector<std::shared_ptr<SmallSceneItem>>& items() const { return items_; }
    fw::Control& content() { return *content_; }
    fw::Control& panel() { return *panel_; }
    fw::ScrollBarControl& scroll_bar() { return *scroll_bar_; }
    GuideScrollCallback& scroll_callback() { return *scroll_callback_; }
    const std::wstring& description() const { return description_text_; }
    unsigned columns() const { return columns_; }

    // The scene a guide picture's name stands for: the name from its first letter on;
    // empty when it has no letter.
    static std::string scene_of_picture(const std::string& rest);
    // Places the pictures in columns across the panel less the scroll bar; the content
    // takes the size they cover.
    void lay_out();

private:
    void make_items();
    void on_item_opened(SmallSceneItem& item);
    void on_item_closing(SmallSceneItem& item);
    SmallSceneItem::Settings item_settings();

    logic::BaseGameSession& session_;
    std::shared_ptr<Fw::Image> background_;
    math::Vector2<int> item_padding_{0, 0};
    unsigned columns_ = 3;
    bool center_last_line_ = true;
    bool layout_dirty_ = false;
    gui::ColumnArranger arranger_;
    math::Point2<int> opened_position_{0, 0};
    math::Dimensions2<int> opened_dimensions_{0, 0};
    math::Dimensions2<int> closed_dimensions_{133, 100};
    float open_time_ = 0.5f;
    float close_time_ = 0.25f;
    std::weak_ptr<SmallSceneItem> current_scene_item_;
    std::unique_ptr<fw::FwPropertyHolder> screen_holder_;
    std::shared_ptr<fw::Control> panel_;
    std::shared_ptr<fw::Control> content_;
    std::shared_ptr<fw::ScrollBarControl> scroll_bar_;
    std::shared_ptr<fw::Control> zoom_layer_;
    std::shared_ptr<WindowButton> back_button_;
    std::unique_ptr<fw::PropertyControlHolder> panel_holder_;
    std::unique_ptr<fw::PropertyControlHolder> scroll_holder_;
    std::shared_ptr<gui::SpotsPanelTextSpot> title_;
    std::shared_ptr<gui::SpotsPanelTextSpot> description_;
    std::wstring description_text_;
    std::unique_ptr<GuideScrollCallback> scroll_callback_;
    std::vector<std::shared_ptr<SmallSceneItem>> items_;
};

}  // namespace kolta::fw_game::lw_engine
