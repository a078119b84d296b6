#include "fw_game/gui/design_subject_ways_control.h"

#include <cmath>
#include <vector>

#include "framework/fw_app_base.h"
#include "framework/images/color.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/math/vector2.h"

namespace kolta::fw_game::gui {

namespace {
constexpr int kKey1 = 49, kKey2 = 50, kKey3 = 51;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

float distance(const math::Point2<int>& a, const math::Point2<int>& b) {
    const float dx = float(b.x - a.x), dy = float(b.y - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

void draw_point_marker(const SubjectPoint& point, int size, const Fw::Color& color, Fw::Graphics& g) {
    const Fw::Color saved = g.GetColor();
    g.SetColor(color);
    const math::Point2<int>& at = point.get_position();
    g.DrawRect(at.x - size / 2, at.y - size / 2, size, size);
    g.SetColor(saved);
}

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }
}  // namespace

DesignSubjectWaysControl::DesignSubjectWaysControl(std::weak_ptr<SubjectPointsHolder> network)
    : network_(std::move(network)), font_(fw::sys_fonts().get("Courier New", 12)) {
    set_position({0, 0});
    const Fw::FwAppBase* app = Fw::GetApp();
    set_dimensions(app ? math::Dimensions2<int>{app->GetWidth(), app->GetHeight()}
                       : math::Dimensions2<int>{1024, 768});
}

DesignSubjectWaysControl::~DesignSubjectWaysControl() = default;

SubjectPointPtr DesignSubjectWaysControl::point_at(const SubjectPointsHolder& network,
                                                   const math::Point2<int>& position) {
    std::vector<SubjectPointPtr> points;
    network.all_points(points);
    for (const SubjectPointPtr& point : points) {
        const math::Point2<int>& at = point->get_position();
        if (at.x - kMarkerSize / 2 <= position.x && position.x < at.x + kMarkerSize / 2 &&
            at.y - kMarkerSize / 2 <= position.y && position.y < at.y + kMarkerSize / 2)
            return point;
    }
    return nullptr;
}

fw::VotingResult DesignSubjectWaysControl::catch_event(const fw::events::Event&) { return true; }

fw::HandlingResult DesignSubjectWaysControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    const std::shared_ptr<SubjectPointsHolder> network = network_.lock();
    if (!network) return true;
    if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) {
        switch (key->key()) {
        case kKey1: mode_ = set_linked_point; break;
        case kKey2: mode_ = create_point; break;
        case kKey3: mode_ = insert_point; break;
        case kLeft:
        case kRight:
        case kUp:
        case kDown:
            if (const SubjectPointPtr point = network->find(selected_)) {
                math::Point2<int> at = point->get_position();
                at.x += key->key() == kLeft ? -1 : key->key() == kRight ? 1 : 0;
                at.y += key->key() == kUp ? -1 : key->key() == kDown ? 1 : 0;
                point->set_position(at);
            }
            break;
        default: break;
        }
    } else if (dynamic_cast<const fw::KeyReleaseEvent*>(&event)) {
        mode_ = none;
    } else if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        const math::Point2<int> cursor = move->get_position();
        if (dragged_) {
            const math::Point2<int> wanted{cursor.x + grab_offset_.x, cursor.y + grab_offset_.y};
            dragged_->set_position(distance(wanted, drag_start_) > float(kDragThreshold) ? wanted : drag_start_);
        }
        hovered_.clear();
        if (dragged_) {
            hovered_ = dragged_->get_name();
        } else if (const SubjectPointPtr point = point_at(*network, cursor)) {
            hovered_ = point->get_name();
        }
    } else if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        const math::Point2<int> cursor = press->get_position();
        const math::Point2<int> origin = get_absolute_position();
        on_press({cursor.x - origin.x, cursor.y - origin.y}, *network);
    } else if (dynamic_cast<const fw::SelectReleaseEvent*>(&event)) {
        dragged_.reset();
    }
    return true;
}

void DesignSubjectWaysControl::on_press(const math::Point2<int>& at, SubjectPointsHolder& network) {
    switch (mode_) {
    case none:
        dragged_ = point_at(network, at);
        if (dragged_) {
            drag_start_ = dragged_->get_position();
            grab_offset_ = {drag_start_.x - at.x, drag_start_.y - at.y};
            selected_ = dragged_->get_name();
        } else {
            selected_.clear();
        }
        break;
    case set_linked_point:
        if (network.find(selected_)) {
            if (const SubjectPointPtr clicked = point_at(network, at)) {
                network.link(selected_, clicked->get_name());
                selected_ = clicked->get_name();
            }
        }
        break;
    case create_point:
        selected_.clear();
        if (!point_at(network, at)) network.create_point(at);
        break;
    case insert_point: {
        const SubjectPointPtr from = network.find(selected_);
        const SubjectPointPtr clicked = from ? point_at(network, at) : nullptr;
        if (!clicked || !network.is_linked(selected_, clicked->get_name())) break;
        const math::Point2<int>& a = from->get_position();
        const math::Point2<int>& b = clicked->get_position();
        const math::Point2<int> middle = math::round_to_point(
            math::Vector2<float>(float(a.x) + float(b.x - a.x) * 0.5f, float(a.y) + float(b.y - a.y) * 0.5f));
        const std::string first = selected_, second = clicked->get_name();
        network.unlink(first, second);
        // Creating a point rebuilds the network: only names are kept across it.
        const std::string made = network.create_point(middle)->get_name();
        network.link(first, made);
        network.link(made, second);
        selected_ = made;
        break;
    }
    }
}

std::string DesignSubjectWaysControl::help_text(bool* warning) const {
    std::string status;
    if (!selected_.empty()) status += "\nSelected point - " + selected_;
    if (!hovered_.empty()) status += "\nOvered point - " + hovered_;
    *warning = false;
    switch (mode_) {
    case none:
        return "1 - Set linked point (point must be selected)\n2 - Create point\n3 - Insert point\n" + status;
    case create_point: return "Create point mode\n" + status;
    case set_linked_point:
    case insert_point: {
        const std::shared_ptr<SubjectPointsHolder> network = network_.lock();
        const bool has_selection = network && network->find(selected_);
        *warning = !has_selection;
        if (!has_selection) return "Point must be selected\n";
        return std::string(mode_ == set_linked_point ? "Set linked point mode\n" : "Insert point mode\n") + status;
    }
    }
    return status;
}

void DesignSubjectWaysControl::on_draw(Fw::Graphics* g) {
    const std::shared_ptr<SubjectPointsHolder> network = network_.lock();
    if (!g || !network) return;
    const Fw::Color saved = g->GetColor();
    const math::Dimensions2<int> size = get_dimensions();
    g->SetColor(Fw::Color(255, 255, 255, 150));
    g->FillRect(0, 0, size.width - 1, size.height - 1);
    g->SetColor(saved);

    std::vector<SubjectPointPtr> points;
    network->all_points(points);
    for (const SubjectPointPtr& point : points) draw_point_marker(*point, kMarkerSize, Fw::Color(0, 0, 0), *g);
    if (const SubjectPointPtr chosen = network->find(selected_))
        draw_point_marker(*chosen, kSelectedMarkerSize, Fw::Color(0, 255, 0), *g);
    std::vector<SubjectPointPtr> linked;
    for (const SubjectPointPtr& point : points) {
        network->linked_points(point->get_name(), linked);
        for (const SubjectPointPtr& other : linked)
            g->DrawLine(point->get_position().x, point->get_position().y, other->get_position().x,
                        other->get_position().y);
        linked.clear();
    }

    bool warning = false;
    const std::string text = help_text(&warning);
    if (font_) {
        g->SetFont(font_);
        g->SetColor(warning ? Fw::Color(255, 0, 0) : Fw::Color(0, 0, 0));
        int y = 30 + 12;
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty()) g->DrawString(widen(line), 0, y);
            y += 14;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        g->SetColor(saved);
    }
}

}  // namespace kolta::fw_game::gui
