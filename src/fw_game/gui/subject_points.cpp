#include "fw_game/gui/subject_points.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>

#include "fw_game/game_helpers.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::gui {

namespace {

constexpr const char* kCount = "count";
constexpr const char* kPosition = "position";
constexpr const char* kDimensions = "dimensions";
constexpr const char* kDeepLevel = "deep_level";
constexpr const char* kLinkedPoints = "linked_points";

// Sets the property's own text (created first when missing), which runs its updaters.
void write_property(fw::FwPropertyHolder& holder, const std::string& name, const std::string& text) {
    properties::Properties* set = holder.properties();
    if (!set) return;
    holder.value(name, text);
    properties::Property* property = set->own_property(name);
    if (!property) property = set->property(name);
    if (property) property->set_value(text);
}

math::Point2<int> half(const math::Dimensions2<int>& dimensions) {
    return {dimensions.width / 2, dimensions.height / 2};
}

}  // namespace

const math::Dimensions2<int> SubjectPoint::kDefaultDimensions{15, 15};

SubjectPoint::SubjectPoint(const std::string& name, const std::string& path, const std::string& manager_id)
    : name_(name), holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)) {
    holder_->dimensions_value(kDimensions, kDefaultDimensions);
    holder_->point_value(kPosition, math::Point2<int>{},
                         properties::make_property_value_updater<const math::Point2<int>&>(
                             [this](const math::Point2<int>& corner) { on_corner(corner); }));
    holder_->int_value(kDeepLevel, kDefaultDeepLevel, properties::make_value_updater(&deep_level_));
}

SubjectPoint::~SubjectPoint() = default;

math::Dimensions2<int> SubjectPoint::get_dimensions() const {
    return holder_->dimensions_value(kDimensions, kDefaultDimensions);
}

void SubjectPoint::on_corner(const math::Point2<int>& corner) {
    const math::Point2<int> h = half(get_dimensions());
    position_ = {corner.x + h.x, corner.y + h.y};
}

void SubjectPoint::set_position(const math::Point2<int>& centre) {
    const math::Point2<int> h = half(get_dimensions());
    write_property(*holder_, kPosition, properties::property_value_text(math::Point2<int>{centre.x - h.x, centre.y - h.y}));
}

std::string point_name(int n) { return "point_" + std::to_string(n); }

std::string join_names(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += "; ";
        text += name;
    }
    return text;
}

SubjectPointsHolder::SubjectPointsHolder(const std::string& path, const std::string& manager_id)
    : path_(path), manager_id_(manager_id), holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)) {
    holder_->int_value(kCount, 0, properties::make_property_value_updater<int>([this](int count) { reload(count); }));
}

SubjectPointsHolder::~SubjectPointsHolder() {
    // The count's updater goes first, so no rebuild runs during destruction.
    holder_.reset();
}

std::string SubjectPointsHolder::point_path(const std::string& name) const { return path_ + "/" + name; }

void SubjectPointsHolder::reload(int count) {
    points_.clear();
    links_.clear();
    for (int i = 1; i <= count; ++i) {
        const std::string name = point_name(i);
        points_.emplace(name, std::make_shared<SubjectPoint>(name, point_path(name), manager_id_));
    }
    for (const auto& [name, point] : points_) {
        fw::FwPropertyHolder holder(point_path(name), manager_id_);
        for (const std::string& linked : split_semicolon_list(holder.value(kLinkedPoints, std::string()))) {
            links_[name].insert(linked);
            links_[linked].insert(name);
        }
    }
}

SubjectPointPtr SubjectPointsHolder::find(const std::string& name) const {
    auto it = points_.find(name);
    return it == points_.end() ? nullptr : it->second;
}

void SubjectPointsHolder::all_points(std::vector<SubjectPointPtr>& points) const {
    points.clear();
    for (const auto& [name, point] : points_) points.push_back(point);
}

void SubjectPointsHolder::linked_points(const std::string& name, std::vector<SubjectPointPtr>& points) const {
    points.clear();
    auto it = links_.find(name);
    if (it == links_.end()) return;
    for (const std::string& linked : it->second) {
        if (SubjectPointPtr point = find(linked)) points.push_back(point);
    }
}

bool SubjectPointsHolder::is_linked(const std::string& a, const std::string& b) const {
    auto it = links_.find(a);
    return it != links_.end() && it->second.count(b) > 0;
}

void SubjectPointsHolder::link(const std::string& a, const std::string& b) {
    if (a == b || is_linked(a, b)) return;
    links_[a].insert(b);
    links_[b].insert(a);
    fw::FwPropertyHolder holder(point_path(a), manager_id_);
    std::vector<std::string> names = split_semicolon_list(holder.value(kLinkedPoints, std::string()));
    names.push_back(b);
    write_property(holder, kLinkedPoints, join_names(names));
}

void SubjectPointsHolder::unlink(const std::string& a, const std::string& b) {
    if (!is_linked(a, b)) return;
    links_[a].erase(b);
    links_[b].erase(a);
    for (const auto& [point, other] : {std::pair{a, b}, std::pair{b, a}}) {
        fw::FwPropertyHolder holder(point_path(point), manager_id_);
        properties::Properties* set = holder.properties();
        if (!set || !set->property(kLinkedPoints)) continue;
        std::vector<std::string> names = split_semicolon_list(set->property(kLinkedPoints)->value());
        auto found = std::find(names.begin(), names.end(), other);
        if (found == names.end()) continue;
        names.erase(found);
        write_property(holder, kLinkedPoints, join_names(names));
    }
}

SubjectPointPtr SubjectPointsHolder::create_point(const math::Point2<int>& position) {
    const int count = holder_->int_value(kCount, 0);
    write_property(*holder_, kCount, kolta::to_string<int>(count + 1));
    SubjectPointPtr point = find(point_name(count + 1));
    if (point) point->set_position(position);
    return point;
}

SubjectWay::SubjectWay(SubjectPointPtr start, std::map<std::string, std::vector<SubjectPointPtr>> next)
    : start_(std::move(start)), next_(std::move(next)) {}

SubjectWayPtr SubjectWayCache::find(const std::string& from, const std::string& to) const {
    auto it = ways_.find({from, to});
    return it == ways_.end() ? nullptr : it->second;
}

void SubjectWayCache::store(const std::string& from, const std::string& to, SubjectWayPtr way) {
    ways_[{from, to}] = std::move(way);
}

SubjectWayPtr create_subject_way(const SubjectPointsHolder& network, const std::string& from, const std::string& to,
                                 SubjectWayCache* cache) {
    if (cache) {
        if (SubjectWayPtr way = cache->find(from, to)) return way;
    }
    if (!network.find(from) || !network.find(to)) return nullptr;
    // Links counted back from the target, over existing points only.
    std::map<std::string, int> steps{{to, 0}};
    std::deque<std::string> queue{to};
    std::vector<SubjectPointPtr> linked;
    while (!queue.empty()) {
        const std::string name = queue.front();
        queue.pop_front();
        network.linked_points(name, linked);
        for (const SubjectPointPtr& point : linked) {
            if (steps.emplace(point->get_name(), steps[name] + 1).second) queue.push_back(point->get_name());
        }
    }
    if (!steps.count(from)) return nullptr;
    std::map<std::string, std::vector<SubjectPointPtr>> next;
    std::deque<std::string> walk{from};
    next[from];
    while (!walk.empty()) {
        const std::string name = walk.front();
        walk.pop_front();
        network.linked_points(name, linked);
        for (const SubjectPointPtr& point : linked) {
            auto it = steps.find(point->get_name());
            if (it == steps.end() || it->second != steps[name] - 1) continue;
            next[name].push_back(point);
            if (next.emplace(point->get_name(), std::vector<SubjectPointPtr>()).second) walk.push_back(point->get_name());
        }
    }
    auto way = std::make_shared<SubjectWay>(network.find(from), std::move(next));
    if (cache) cache->store(from, to, way);
    return way;
}

float length(const SubjectWay& way) {
    float total = 0;
    SubjectPointPtr here = way.start();
    while (here) {
        auto it = way.next_points().find(here->get_name());
        if (it == way.next_points().end() || it->second.empty()) break;
        if (it->second.size() > 1) return std::numeric_limits<float>::max();
        const SubjectPointPtr& next = it->second.front();
        const float dx = float(next->get_position().x - here->get_position().x);
        const float dy = float(next->get_position().y - here->get_position().y);
        total += std::sqrt(dx * dx + dy * dy);
        here = next;
    }
    return total;
}

SubjectPointPtr next_point(const SubjectWay& way, const std::string& name) {
    auto it = way.next_points().find(name);
    if (it == way.next_points().end() || it->second.empty()) return nullptr;
    return it->second[std::size_t(Fw::Rand()) % it->second.size()];
}

int direction_code(const math::Point2<int>& from, const math::Point2<int>& to) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float a = angle_from_up({float(from.x), float(from.y)}, {float(to.x), float(to.y)}) + pi;
    // Codes by eighths of a turn, starting half an eighth either side of straight down.
    static constexpr int codes[] = {3, 7, 1, 6, 2, 4, 0, 5};
    for (int i = 0; i < 8; ++i) {
        if (a < (2 * i + 1) * pi / 8) return codes[i];
    }
    return 3;
}

}  // namespace kolta::fw_game::gui
