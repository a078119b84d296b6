#include "fw_game/gui/subject_walker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kolta/math/vector2.h"

namespace kolta::fw_game::gui {

namespace {
constexpr float kNoWay = std::numeric_limits<float>::max();

float distance(const math::Point2<int>& a, const math::Point2<int>& b) {
    const float dx = float(b.x - a.x), dy = float(b.y - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

float way_length(const SubjectWayPtr& way) { return way ? way->length() : kNoWay; }
}  // namespace

SubjectWalker::SubjectWalker(std::shared_ptr<SubjectPointsHolder> network, const std::set<std::string>* occupied)
    : network_(std::move(network)), occupied_(occupied) {}

int SubjectWalker::direction() {
    if (direction_stale_) {
        direction_ = kStandingDirection;
        if (network_ && !current_.empty() && !next_.empty()) {
            const SubjectPointPtr from = network_->find(current_), to = network_->find(next_);
            if (from && to) {
                direction_ = way_direction(from->get_position(), to->get_position());
                direction_stale_ = false;
            }
        }
    }
    return direction_;
}

float SubjectWalker::way_from(const std::string& end, const std::string& target) const {
    if (!network_ || end.empty()) return kNoWay;
    // A way from a point to itself is empty: the target is that end of the segment.
    if (end == target) return network_->find(end) ? 0.0f : kNoWay;
    return way_length(create_subject_way(*network_, end, target, occupied_));
}

bool SubjectWalker::behind_is_shorter(const std::string& target) const {
    return way_from(next_, target) > way_from(current_, target);
}

float SubjectWalker::distance_to(const std::string& name) const {
    // From here to either end of the segment, then the way from there.
    float best = kNoWay;
    for (const std::string* end : {&current_, &next_}) {
        const float rest = way_from(*end, name);
        if (rest == kNoWay) continue;
        const SubjectPointPtr point = network_->find(*end);
        best = std::min(best, distance(position_, point->get_position()) + rest);
    }
    return best == kNoWay ? -1.0f : best;
}

void SubjectWalker::set_target(const std::string& name, bool jump) {
    if (jump) {
        const SubjectPointPtr point = network_ ? network_->find(name) : nullptr;
        if (!point) return;
        position_ = point->get_position();
        current_ = name;
        next_.clear();
        travelled_ = 0.0f;
        way_.reset();
        target_.clear();
        direction_stale_ = true;
        return;
    }
    way_.reset();
    if (!current_.empty() && !next_.empty()) {
        if (behind_is_shorter(name)) {
            const SubjectPointPtr a = network_->find(current_), b = network_->find(next_);
            const float length = a && b ? distance(a->get_position(), b->get_position()) : 0.0f;
            travelled_ = length - travelled_;
            std::swap(current_, next_);
            direction_stale_ = true;
        }
    }
    target_ = name;
}

void SubjectWalker::drop() {
    way_.reset();
    target_.clear();
    next_.clear();
    travelled_ = 0.0f;
}

void SubjectWalker::update(float seconds) {
    if (current_.empty() || !network_) return;
    if (!way_ && !target_.empty()) {
        way_ = create_subject_way(*network_, current_, target_, occupied_);
        if (!way_) target_.clear();
    }
    if (!way_) return;
    SubjectPointPtr p = network_->find(current_);
    SubjectPointPtr c;
    if (!next_.empty()) {
        c = network_->find(next_);
    } else {
        travelled_ = 0.0f;
        c = way_->random_next(current_);
        if (!c) {
            way_.reset();
            target_.clear();
            return;
        }
        next_ = c->get_name();
    }
    // A point that went with a rebuild of the network ends the walk where it stands.
    if (!p || !c) {
        drop();
        return;
    }
    float length = distance(p->get_position(), c->get_position());
    travelled_ += seconds * speed_;
    while (length <= travelled_) {
        direction_stale_ = true;
        travelled_ -= length;
        current_ = c->get_name();
        p = c;
        c = way_->random_next(current_);
        if (!c) {
            next_.clear();
            break;
        }
        next_ = c->get_name();
        length = distance(p->get_position(), c->get_position());
    }
    if (c) {
        const math::Point2<int>& from = p->get_position();
        const math::Point2<int>& to = c->get_position();
        const float part = length > 0.0f ? travelled_ / length : 0.0f;
        position_ = math::round_to_point(math::Vector2<float>(float(from.x) + float(to.x - from.x) * part,
                                                              float(from.y) + float(to.y - from.y) * part));
    } else {
        position_ = p->get_position();
        travelled_ = 0.0f;
        next_.clear();
        target_.clear();
    }
}

}  // namespace kolta::fw_game::gui
