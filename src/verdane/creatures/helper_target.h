#pragma once
// One job of the helper: biting a bug, picking up a prize or a bug's item, gathering a
// plant's products, pouring a thirsty plant, wandering or walking home. A target plans
// its walk-grid path when it is made; the helper walks the path (first cell next) and the
// target does its work when the path is used up.
#include <list>
#include <memory>
#include <string>

#include "verdane/creatures/way_map.h"
#include "verdane/farm/farm_types.h"

namespace Fw {
class Image;
}

namespace kolta::verdane {

class Bug;
class Farm;
class Helper;
class InventoryItem;
class Ridge;
class Vegetation;

using HelperPath = std::list<WayMap::NodeIndex>;

// The direction code of a step from one cell to another: 0 left, 1 right, 2 up, 3 down,
// 4 left_up, 5 right_up, 6 left_down, 7 right_down (4 for the same cell).
int cell_direction(const WayMap::NodeIndex& from, const WayMap::NodeIndex& to);
// The image of the helper's resource group (null without one).
std::shared_ptr<Fw::Image> helper_image(const std::string& name);

class HelperTarget {
public:
    explicit HelperTarget(Farm* farm) : farm_(farm) {}
    virtual ~HelperTarget() = default;
    HelperTarget(const HelperTarget&) = delete;
    HelperTarget& operator=(const HelperTarget&) = delete;

    virtual void update(float dt) {}
    virtual bool finished() const { return false; }
    // The factor on the helper's walking speed.
    virtual float speed_factor() const { return 1.0f; }
    virtual std::shared_ptr<Fw::Image> icon() const { return nullptr; }
    virtual std::string animation() const { return {}; }
    // 0 none, 1 pouring, 2 biting.
    virtual int action() const { return 0; }

    HelperPath& path() { return path_; }
    const HelperPath& path() const { return path_; }
    Farm* farm() const { return farm_; }

protected:
    // A free cell within 3 rings of goal and a path to it; false without either.
    bool plan_near(const WayMap::NodeIndex& start, const WayMap::NodeIndex& goal);
    float skill(const std::string& name) const;

    HelperPath path_;
    Farm* farm_;
};

class HelperTargetAttackBug : public HelperTarget {
public:
    static constexpr float replan_distance = 30.0f;

    HelperTargetAttackBug(Farm* farm, Helper& helper, const WayMap::NodeIndex& start, const std::shared_ptr<Bug>& bug);
    void plan(const WayMap::NodeIndex& start);
    void update(float dt) override;
    bool finished() const override;
    float speed_factor() const override;
    std::shared_ptr<Fw::Image> icon() const override { return icon_; }
    std::string animation() const override { return "attack"; }
    int action() const override { return biting_ ? 2 : 0; }
    void bite();
    bool biting() const { return biting_; }
    std::shared_ptr<Bug> bug() const { return bug_.lock(); }

private:
    Helper& helper_;
    std::weak_ptr<Bug> bug_;
    bool no_path_ = true;
    bool biting_ = false;
    bool landed_ = false;
    PointF planned_at_{0.0f, 0.0f};
    std::shared_ptr<Fw::Image> icon_;
};

class HelperTargetGatherPrize : public HelperTarget {
public:
    HelperTargetGatherPrize(Farm* farm, const WayMap::NodeIndex& start, const WayMap::NodeIndex& goal,
                            const std::shared_ptr<InventoryItem>& item, std::int32_t id);
    void update(float dt) override;
    bool finished() const override;
    float speed_factor() const override;
    std::shared_ptr<Fw::Image> icon() const override { return icon_; }

private:
    std::shared_ptr<InventoryItem> item_;
    bool path_found_ = false;
    std::shared_ptr<Fw::Image> icon_;
    std::int32_t id_;
};

// Holds its plant weakly: a plant the farm takes off its ridge ends the job.
class HelperTargetGatherProductOnVegetation : public HelperTarget {
public:
    HelperTargetGatherProductOnVegetation(const WayMap::NodeIndex& start, const std::shared_ptr<Vegetation>& plant);
    void update(float dt) override;
    bool finished() const override;
    float speed_factor() const override;
    std::shared_ptr<Fw::Image> icon() const override { return icon_; }

private:
    std::weak_ptr<Vegetation> plant_;
    bool path_found_ = false;
    std::shared_ptr<Fw::Image> icon_;
};

class HelperTargetPourVegetation : public HelperTarget {
public:
    HelperTargetPourVegetation(Farm* farm, Helper& helper, const WayMap::NodeIndex& start,
                               const std::shared_ptr<Ridge>& ridge);
    void update(float dt) override;
    bool finished() const override;
    float speed_factor() const override;
    std::shared_ptr<Fw::Image> icon() const override { return icon_; }
    std::string animation() const override { return "pour"; }
    int action() const override { return pouring_ ? 1 : 0; }
    bool pouring() const { return pouring_; }

private:
    Helper& helper_;
    std::shared_ptr<Ridge> ridge_;
    bool path_found_ = false;
    bool pouring_ = false;
    std::shared_ptr<Fw::Image> icon_;
};

class HelperTargetWalk : public HelperTarget {
public:
    HelperTargetWalk(Farm* farm, const WayMap::NodeIndex& start);
    void update(float dt) override { timer_ -= dt; }
    bool finished() const override { return timer_ <= 0.0f || path_.empty(); }
    void restart_timer() { timer_ = 1.0f; }

private:
    float timer_ = 1.0f;
};

class HelperTargetGoHome : public HelperTarget {
public:
    HelperTargetGoHome(Farm* farm, const WayMap::NodeIndex& start, Helper& helper);
    void update(float dt) override { timer_ -= dt; }
    bool finished() const override { return timer_ <= 0.0f || path_.empty(); }
    std::shared_ptr<Fw::Image> icon() const override { return icon_; }
    void restart_timer() { timer_ = 1.0f; }

private:
    Helper& helper_;
    std::shared_ptr<Fw::Image> icon_;
    float timer_ = 1.0f;
};

std::unique_ptr<HelperTarget> make_attack_target(Farm* farm, Helper& helper, const WayMap::NodeIndex& start,
                                                 const std::shared_ptr<Bug>& bug);
std::unique_ptr<HelperTarget> make_prize_target(Farm* farm, const WayMap::NodeIndex& start,
                                                const WayMap::NodeIndex& goal,
                                                const std::shared_ptr<InventoryItem>& item, std::int32_t id);
std::unique_ptr<HelperTarget> make_product_target(const WayMap::NodeIndex& start,
                                                  const std::shared_ptr<Vegetation>& plant);
std::unique_ptr<HelperTarget> make_pour_target(Farm* farm, Helper& helper, const WayMap::NodeIndex& start,
                                               const std::shared_ptr<Ridge>& ridge);
std::unique_ptr<HelperTarget> make_walk_target(Farm* farm, const WayMap::NodeIndex& start);
std::unique_ptr<HelperTarget> make_home_target(Farm* farm, const WayMap::NodeIndex& start, Helper& helper);

}  // namespace kolta::verdane
