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

// A way from one point toward a target: for every point on it, the linked points one
// step nearer the target.
class SubjectWay {
public:
    SubjectWay(SubjectPointPtr start, std::map<std::string, std::vector<SubjectPointPtr>> next);

    const SubjectPointPtr& start() const { return start_; }
    const std::map<std::string, std::vector<SubjectPointPtr>>& next_points() const { return next_; }

private:
    SubjectPointPtr start_;
    std::map<std::string, std::vector<SubjectPointPtr>> next_;
};

using SubjectWayPtr = std::shared_ptr<SubjectWay>;

// Ways already found, by (from, to); a network's owner keeps one while the network does
// not change.
class SubjectWayCache {
public:
    SubjectWayPtr find(const std::string& from, const std::string& to) const;
    void store(const std::string& from, const std::string& to, SubjectWayPtr way);
    void clear() { ways_.clear(); }

private:
    std::map<std::pair<std::string, std::string>, SubjectWayPtr> ways_;
};

// The shortest ways (by number of links) from one point to another; empty when no way
// joins them or either name has no point.
SubjectWayPtr create_subject_way(const SubjectPointsHolder& network, const std::string& from, const std::string& to,
                                 SubjectWayCache* cache);
// The straight distances summed from the start while each point has one next point; the
// largest float once a point offers a choice.
float length(const SubjectWay& way);
// One of the point's next points, chosen at random among several; empty at the end of
// the way or for a name not on it.
SubjectPointPtr next_point(const SubjectWay& way, const std::string& name);
// 0 to 7 by the direction from one position to another (see the table in the source).
int direction_code(const math::Point2<int>& from, const math::Point2<int>& to);

}  // namespace kolta::fw_game::gui
