#include "fw_game/gui/subject_points.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "fw_game/game_helpers.h"
#include "fw_game/way_nodes_map.h"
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

void SubjectWay::set_start(const SubjectPointPtr& point) {
    start_ = point;
    successors_.clear();
    if (point) successors_[point->get_name()];
}

void SubjectWay::add_link(const std::string& name, const SubjectPointPtr& point) {
    const auto found = successors_.find(name);
    if (found == successors_.end() || !point) return;
    found->second.insert(point);
    successors_[point->get_name()];
}

const SubjectWay::Points* SubjectWay::successors(const std::string& name) const {
    const auto found = successors_.find(name);
    return found == successors_.end() ? nullptr : &found->second;
}

SubjectPointPtr SubjectWay::random_next(const std::string& name) const {
    const Points* next = successors(name);
    if (!next || next->empty()) return nullptr;
    auto it = next->begin();
    std::advance(it, std::size_t(Fw::Rand()) % next->size());
    return *it;
}

float SubjectWay::length() const {
    constexpr float kNoLength = std::numeric_limits<float>::max();
    float total = 0;
    SubjectPointPtr here = start_;
    std::set<std::string> passed;
    while (here) {
        // A way that comes back to a point would be walked for ever.
        if (!passed.insert(here->get_name()).second) return kNoLength;
        const Points* next = successors(here->get_name());
        if (!next || next->empty()) break;
        if (next->size() > 1) return kNoLength;
        const SubjectPointPtr& following = *next->begin();
        const float dx = float(following->get_position().x - here->get_position().x);
        const float dy = float(following->get_position().y - here->get_position().y);
        total += std::sqrt(dx * dx + dy * dy);
        here = following;
    }
    return total;
}

SubjectWayPtr create_subject_way(const SubjectPointsHolder& network, const std::string& start,
                                 const std::string& end, const std::set<std::string>* occupied) {
    std::vector<SubjectPointPtr> points;
    network.all_points(points);
    WayNodesMap map;
    std::map<std::string, int> ids;
    for (std::size_t i = 0; i < points.size(); ++i) {
        map.add_node(int(i));
        ids[points[i]->get_name()] = int(i);
    }
    std::vector<SubjectPointPtr> linked;
    for (std::size_t i = 0; i < points.size(); ++i) {
        network.linked_points(points[i]->get_name(), linked);
        for (const SubjectPointPtr& other : linked) {
            const float dx = float(other->get_position().x - points[i]->get_position().x);
            const float dy = float(other->get_position().y - points[i]->get_position().y);
            map.link(int(i), ids.at(other->get_name()), std::sqrt(dx * dx + dy * dy));
        }
    }
    if (occupied) {
        for (const std::string& name : *occupied) {
            if (const auto found = ids.find(name); found != ids.end()) map.occupy(found->second);
        }
    }
    const auto from = ids.find(start);
    const auto to = ids.find(end);
    if (from == ids.end() || to == ids.end()) return nullptr;
    std::vector<int> route;
    if (!find_way(map, from->second, to->second, route) || route.empty()) return nullptr;
    auto way = std::make_shared<SubjectWay>(start + "_to_" + end);
    way->set_start(points[std::size_t(route.front())]);
    for (std::size_t i = 1; i < route.size(); ++i) {
        way->add_link(points[std::size_t(route[i - 1])]->get_name(), points[std::size_t(route[i])]);
    }
    return way;
}

int way_direction(const math::Point2<int>& from, const math::Point2<int>& to) {
    constexpr float pi = std::numbers::pi_v<float>;
    const double a = double(angle_from_up({float(from.x), float(from.y)}, {float(to.x), float(to.y)}) + pi);
    // Codes by eighths of a turn, starting half an eighth either side of straight down.
    static constexpr struct {
        double below;
        int code;
    } rows[] = {{0.3926991, 3},          {1.178097277879715, 7},  {1.9634954631328583, 1}, {2.7488936483860016, 6},
                {3.534291833639145, 2},  {4.319690018892288, 4},  {5.1050882041454315, 0}, {5.890486389398575, 5}};
    for (const auto& row : rows) {
        if (a < row.below) return row.code;
    }
    return 3;
}

}  // namespace kolta::fw_game::gui
