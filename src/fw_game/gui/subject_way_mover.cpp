#include "fw_game/gui/subject_way_mover.h"

#include <algorithm>
#include <cmath>

namespace kolta::fw_game::gui {

namespace {

float distance(float ax, float ay, float bx, float by) { return std::hypot(bx - ax, by - ay); }

}  // namespace

SubjectWayMover::Direction direction_of(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) return SubjectWayMover::right;
    // Angle counter-clockwise from the right, with screen y flipped to point up.
    const double angle = std::atan2(-double(dy), double(dx)) * 180.0 / 3.14159265358979323846;
    const double a = angle < 0 ? angle + 360.0 : angle;
    static constexpr SubjectWayMover::Direction sectors[8] = {
        SubjectWayMover::right, SubjectWayMover::up_right,   SubjectWayMover::up,   SubjectWayMover::up_left,
        SubjectWayMover::left,  SubjectWayMover::down_left, SubjectWayMover::down, SubjectWayMover::down_right};
    const int sector = int(std::floor((a + 22.5) / 45.0)) % 8;
    return sectors[sector];
}

void SubjectWayMover::set_network(std::shared_ptr<SubjectPointsHolder> network) {
    network_ = std::move(network);
    path_.clear();
}

void SubjectWayMover::set_start(const std::string& point) {
    path_.clear();
    const SubjectPointPtr found = network_ ? network_->find(point) : nullptr;
    if (!found) return;
    current_ = point;
    x_ = float(found->get_position().x);
    y_ = float(found->get_position().y);
}

std::vector<SubjectPointPtr> SubjectWayMover::way_to(const std::string& point) const {
    std::vector<SubjectPointPtr> points;
    if (!network_ || current_.empty()) return points;
    const SubjectWayPtr way = create_subject_way(*network_, current_, point);
    if (!way || !way->start()) return points;
    std::string at = way->start()->get_name();
    for (std::size_t guard = 0; guard < 100000; ++guard) {
        const SubjectWay::Points* next = way->successors(at);
        if (!next || next->empty()) break;
        const SubjectPointPtr& step = *next->begin();
        points.push_back(step);
        at = step->get_name();
        if (at == point) break;
    }
    if (points.empty() || points.back()->get_name() != point) points.clear();
    return points;
}

void SubjectWayMover::set_target(const std::string& point) {
    path_ = way_to(point);
    aim();
}

void SubjectWayMover::aim() {
    if (path_.empty()) return;
    const auto& next = path_.front()->get_position();
    if (float(next.x) != x_ || float(next.y) != y_) direction_ = direction_of(float(next.x) - x_, float(next.y) - y_);
}

void SubjectWayMover::update(float seconds) {
    float left = std::max(0.0f, speed_ * seconds);
    while (!path_.empty()) {
        const auto& next = path_.front()->get_position();
        const float to_next = distance(x_, y_, float(next.x), float(next.y));
        if (left < to_next) {
            x_ += (float(next.x) - x_) * left / to_next;
            y_ += (float(next.y) - y_) * left / to_next;
            return;
        }
        left -= to_next;
        x_ = float(next.x);
        y_ = float(next.y);
        current_ = path_.front()->get_name();
        path_.erase(path_.begin());
        aim();
    }
}

math::Point2<int> SubjectWayMover::position() const {
    return {int(std::lround(x_)), int(std::lround(y_))};
}

float SubjectWayMover::length_to(const std::string& point) const {
    if (!network_ || !network_->find(point) || current_.empty()) return -1.0f;
    if (point == current_) return 0.0f;
    const auto points = way_to(point);
    if (points.empty()) return -1.0f;
    const SubjectPointPtr from = network_->find(current_);
    float length = 0.0f;
    float x = float(from->get_position().x);
    float y = float(from->get_position().y);
    for (const auto& step : points) {
        length += distance(x, y, float(step->get_position().x), float(step->get_position().y));
        x = float(step->get_position().x);
        y = float(step->get_position().y);
    }
    return length;
}

void SubjectWayMover::set_speed(float speed) { speed_ = std::clamp(speed, 0.0f, kMaxSpeed); }

}  // namespace kolta::fw_game::gui
