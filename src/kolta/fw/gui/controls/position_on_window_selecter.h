#pragma once
// The design-mode value selecter of a point property that the designer picks on the game
// window: a pick lays a control over the whole window that shows where the point was and
// where the cursor is; a click takes the cursor's place, Escape gives up. The place is
// measured from an origin (the corner of the control that owns the point). A selecter
// with a path moves that set's "position" with the mouse while the pick runs, so the
// object being placed follows the cursor. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/window_pick.h"
#include "kolta/math/point2.h"
#include "properties/custom_value_selecter.h"

namespace Fw {
class Font;
}

namespace kolta::fw {

class FwPropertyHolder;

class PositionOnWindowPropertyValueSelecter : public properties::CustomPropertyValueSelecter {
public:
    using OriginFunction = std::function<math::Point2<int>()>;

    // Covers the game window while a pick runs.
    class ObjectSelecterControl : public Control {
    public:
        ObjectSelecterControl(const math::Point2<int>& start, OriginFunction origin, const std::string& path,
                              bool common);
        ~ObjectSelecterControl() override;

        VotingResult catch_event(const events::Event& event) override;
        HandlingResult process_event(const events::Event& event) override;
        void on_draw(Fw::Graphics* g) override;

        const math::Point2<int>& cursor() const { return cursor_; }
        const math::Point2<int>& start() const { return start_; }
        const std::string& result() const { return result_; }
        bool is_done() const { return done_; }
        bool is_cancelled() const { return cancelled_; }
        // The cursor's place from the origin, as "x; y".
        std::string cursor_text() const;

    private:
        math::Point2<int> cursor_;
        math::Point2<int> start_;
        OriginFunction origin_;
        std::string result_;
        bool done_ = false;
        bool cancelled_ = false;
        std::unique_ptr<FwPropertyHolder> holder_;
        std::shared_ptr<Fw::Font> font_;
    };

    PositionOnWindowPropertyValueSelecter() = default;
    PositionOnWindowPropertyValueSelecter(const math::Point2<int>& origin, std::string holder_path, bool common)
        : origin_(origin), holder_path_(std::move(holder_path)), common_(common) {}
    PositionOnWindowPropertyValueSelecter(OriginFunction origin, std::string holder_path, bool common)
        : origin_function_(std::move(origin)), holder_path_(std::move(holder_path)), common_(common) {}
    ~PositionOnWindowPropertyValueSelecter() override;

    // Replaces a running pick. The text's first two integers are where the point stands.
    void start_select(const std::string& value) override;
    // Takes the control away and gives the custom cursors back as they were.
    void stop_select() override;
    bool is_selected() const override;
    std::string selected_value() const override;
    bool is_cancelled() override;

    const math::Point2<int>& origin() const { return origin_; }
    const std::string& holder_path() const { return holder_path_; }
    bool common() const { return common_; }
    ObjectSelecterControl* control() const { return control_.get(); }

private:
    std::unique_ptr<ObjectSelecterControl> control_;
    math::Point2<int> origin_{0, 0};
    OriginFunction origin_function_;
    std::string holder_path_;
    bool common_ = false;
    WindowPick pick_;
};

inline std::shared_ptr<PositionOnWindowPropertyValueSelecter> make_position_on_window_selecter() {
    return std::make_shared<PositionOnWindowPropertyValueSelecter>();
}

inline std::shared_ptr<PositionOnWindowPropertyValueSelecter> make_position_on_window_selecter(
    const math::Point2<int>& origin, const std::string& holder_path, bool common) {
    return std::make_shared<PositionOnWindowPropertyValueSelecter>(origin, holder_path, common);
}

inline std::shared_ptr<PositionOnWindowPropertyValueSelecter> make_position_on_window_selecter(
    PositionOnWindowPropertyValueSelecter::OriginFunction origin, const std::string& holder_path, bool common) {
    return std::make_shared<PositionOnWindowPropertyValueSelecter>(std::move(origin), holder_path, common);
}

}  // namespace kolta::fw
