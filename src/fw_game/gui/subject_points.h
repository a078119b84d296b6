#pragma once
// Way networks: named points on the screen joined by undirected links, along which game
// figures walk. A network lives wholly in the property system under one path ("count",
// then per point "position", "dimensions", "deep_level" and "linked_points"), so that
// designers edit it with the other property files; it is rebuilt from the properties
// whenever "count" changes. Ways through a network (the next points from one named point
// toward another) come from create_subject_way. Main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::gui {

class SubjectPoint {
public:
    static constexpr int kDefaultDeepLevel = 100;
    static const math::Dimensions2<int> kDefaultDimensions;

    SubjectPoint(const std::string& name, const std::string& path, const std::string& manager_id);
    ~SubjectPoint();
    SubjectPoint(const SubjectPoint&) = delete;
    SubjectPoint& operator=(const SubjectPoint&) = delete;

    const std::string& get_name() const { return name_; }
    // The centre of the point's rectangle.
    const math::Point2<int>& get_position() const { return position_; }
    int get_deep_level() const { return deep_level_; }
    // Writes "position" as the centre minus half the dimensions.
    void set_position(const math::Point2<int>& centre);
    math::Dimensions2<int> get_dimensions() const;

private:
    void on_corner(const math::Point2<int>& corner);

    std::string name_;
    math::Point2<int> position_;
    int deep_level_ = kDefaultDeepLevel;
    // Last member: gone (with its updaters) before the fields they write.
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

using SubjectPointPtr = std::shared_ptr<SubjectPoint>;

class SubjectPointsHolder {
public:
    // Binds "count" at the path; the network is complete when the constructor returns.
    SubjectPointsHolder(const std::string& path, const std::string& manager_id);
    ~SubjectPointsHolder();
    SubjectPointsHolder(const SubjectPointsHolder&) = delete;
    SubjectPointsHolder& operator=(const SubjectPointsHolder&) = delete;

    SubjectPointPtr find(const std::string& name) const;
    // In name order (point_10 before point_2).
    void all_points(std::vector<SubjectPointPtr>& points) const;
    // The existing points linked to the named one, in name order.
    void linked_points(const std::string& name, std::vector<SubjectPointPtr>& points) const;
    bool is_linked(const std::string& a, const std::string& b) const;
    // Links both ways; only a's "linked_points" text gains b.
    void link(const std::string& a, const std::string& b);
    // Unlinks both ways; both points' texts lose the other's name.
    void unlink(const std::string& a, const std::string& b);
    // Adds a point ("count" + 1, which rebuilds the network) centred on the position.
    SubjectPointPtr create_point(const math::Point2<int>& position);

    const std::string& path() const { return path_; }
    const std::string& manager_id() const { return manager_id_; }
    // Every linked name, including names without a point.
    const std::map<std::string, std::set<std::string>>& links() const { return links_; }

private:
    void reload(int count);
    std::string point_path(const std::string& name) const;

    std::string path_;
    std::string manager_id_;
    std::map<std::string, SubjectPointPtr> points_;
    std::map<std::string, std::set<std::string>> links_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

// "point_" and n in decimal.
std::string point_name(int n);
// The strings joined with "; ".
std::string join_names(const std::vector<std::string>& names);

// The route a subject follows: from its start, for every point, the points that follow
// it. Ways made by create_subject_way are chains.
class SubjectWay {
public:
    struct ByName {
        bool operator()(const SubjectPointPtr& a, const SubjectPointPtr& b) const {
            return a->get_name() < b->get_name();
        }
    };
    using Points = std::set<SubjectPointPtr, ByName>;

    explicit SubjectWay(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const SubjectPointPtr& start() const { return start_; }
    // Starts the way again at the point.
    void set_start(const SubjectPointPtr& point);
    // Nothing when the name is not on the way yet.
    void add_link(const std::string& name, const SubjectPointPtr& point);
    // Null for a name not on the way.
    const Points* successors(const std::string& name) const;
    // One of the following points at random; empty at the end of the way or for a name
    // not on it.
    SubjectPointPtr random_next(const std::string& name) const;
    // The straight distances summed from the start along single successors; the largest
    // float once a point offers a choice or the way comes back to a point passed.
    float length() const;

private:
    std::string name_;
    SubjectPointPtr start_;
    std::map<std::string, Points> successors_;
};

using SubjectWayPtr = std::shared_ptr<SubjectWay>;

// The shortest way (by the straight lengths of the links) from one point to another,
// named start + "_to_" + end, passing none of the occupied points; empty when none
// exists, either name has no point, or the names are equal.
SubjectWayPtr create_subject_way(const SubjectPointsHolder& network, const std::string& start,
                                 const std::string& end, const std::set<std::string>* occupied = nullptr);
// 0 to 7 by the direction of a step (see the table in the source).
int way_direction(const math::Point2<int>& from, const math::Point2<int>& to);

}  // namespace kolta::fw_game::gui
