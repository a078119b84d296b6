#pragma once
// Time-driven effects on the field (items flying to their place, gather effects), kept
// by the farm's controller manager until they finish.
#include <list>
#include <memory>

#include "verdane/farm/farm_types.h"
#include "verdane/farm/interpolator_manager.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class DroppedItem;
class Farm;
class FieldItem;
class InventoryItem;

class Controller {
public:
    virtual ~Controller() = default;
    // False once finished.
    virtual bool update(float dt) = 0;
    // Marks it done: its flight is over whatever its clock says.
    void finish() { finished_ = true; }
    bool is_finished() const { return finished_; }

protected:
    bool finished_ = false;
};

class ControllerManager {
public:
    void add(std::shared_ptr<Controller> controller) { controllers_.push_back(std::move(controller)); }
    // Updates every controller and drops the finished.
    void update(float dt);
    void clear() { controllers_.clear(); }
    std::size_t size() const { return controllers_.size(); }
    const std::list<std::shared_ptr<Controller>>& controllers() const { return controllers_; }

    // u32 version 0 and a count of 0: the effects in flight are not kept; a saved farm
    // starts without them. A record that claims controllers fails the stream.
    void write(io::OStream& s) const;
    void read(io::IStream& s);

private:
    std::list<std::shared_ptr<Controller>> controllers_;
};

// Runs for a fixed time.
class TimedController : public Controller {
public:
    static constexpr float duration = 0.5f;
    bool update(float dt) override;

protected:
    // 0 to 1 over the duration.
    float progress() const { return elapsed_ / duration; }

private:
    float elapsed_ = 0.0f;
};

// Flies a dropped item along an arch from where the bug died to its place.
class DropBugItemController : public Controller {
public:
    static constexpr float duration = 0.5f;
    static constexpr float arch = 40.0f;

    DropBugItemController(const PointI& from, const PointI& to, std::shared_ptr<FieldItem> item);
    bool update(float dt) override;

private:
    FlightArc flight_;
    std::shared_ptr<FieldItem> item_;
};

// The sparkle of a gathered prize.
class GatherBugItemEffectController : public TimedController {
public:
    GatherBugItemEffectController(const PointF& position, std::shared_ptr<DroppedItem> prize, Farm* farm)
        : position_(position), prize_(std::move(prize)), farm_(farm) {}

private:
    PointF position_;
    std::shared_ptr<DroppedItem> prize_;
    Farm* farm_;
};

// A gathered bug item flying to the storage.
class GatherDroppedBugItemEffectController : public TimedController {
public:
    GatherDroppedBugItemEffectController(const PointF& position, std::shared_ptr<InventoryItem> item, Farm* farm)
        : position_(position), item_(std::move(item)), farm_(farm) {}

private:
    PointF position_;
    std::shared_ptr<InventoryItem> item_;
    Farm* farm_;
};

}  // namespace kolta::verdane
