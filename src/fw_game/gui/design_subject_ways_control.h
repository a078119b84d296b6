#pragma once
// The design-mode editor of a way network, laid over the whole screen: it draws the
// points and their links and lets the designer drag points (moves of more than 10 pixels
// count), and, while a digit key is held, link a chain of points ("1"), create points
// ("2") or insert a point halfway along a link ("3"). Every change is written to the
// network's properties. The network is held weakly: once it is gone the editor does
// nothing. Main thread only.
#include <memory>
#include <string>

#include "fw_game/gui/subject_points.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"

namespace Fw {
class Font;
}  // namespace Fw

namespace kolta::fw_game::gui {

class DesignSubjectWaysControl : public fw::Control {
public:
    enum EditMode { none = 0, set_linked_point = 1, create_point = 2, insert_point = 3 };
    static constexpr int kMarkerSize = 20;
    static constexpr int kSelectedMarkerSize = 22;
    static constexpr int kDragThreshold = 10;

    // Covers the application's window (1024 by 768 without an application).
    explicit DesignSubjectWaysControl(std::weak_ptr<SubjectPointsHolder> network);
    ~DesignSubjectWaysControl() override;

    // The first point, in name order, whose 20 by 20 marker holds the position.
    static SubjectPointPtr point_at(const SubjectPointsHolder& network, const math::Point2<int>& position);

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;

    EditMode mode() const { return mode_; }
    // The network edited; empty once it has gone.
    std::shared_ptr<SubjectPointsHolder> network() const { return network_.lock(); }
    const std::string& selected() const { return selected_; }
    const std::string& hovered() const { return hovered_; }
    // The help and status shown over the network, and whether it warns (red).
    std::string help_text(bool* warning) const;

private:
    void on_press(const math::Point2<int>& at, SubjectPointsHolder& network);

    std::weak_ptr<SubjectPointsHolder> network_;
    std::shared_ptr<Fw::Font> font_;
    std::string selected_;
    std::string hovered_;
    SubjectPointPtr dragged_;
    math::Point2<int> grab_offset_{0, 0};
    math::Point2<int> drag_start_{0, 0};
    EditMode mode_ = none;
};

}  // namespace kolta::fw_game::gui
