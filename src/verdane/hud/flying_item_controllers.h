#pragma once
// The controllers that move one item over the farm field: an item dropped by a killed bug
// flying along an arc to where it will lie, a prize walked to its place with a falling
// offset, and the flights of gathered items to a configured point or into the product
// storage, fading and shrinking on the way. Read back from a saved game each lies at its
// end and is finished. Main thread only.
#include <memory>
#include <string>

#include "verdane/farm/interpolator_manager.h"
#include "verdane/farm/gravity_path.h"
#include "verdane/hud/controllers.h"

namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d

namespace kolta::verdane {

class DroppedBugItem;
class DroppedItem;
class Farm;
class InventoryItem;
class Product;

// The keys of a flight, as "root/common/..." configures it; a missing key keeps its default.
struct FlightSettings {
    float curve = 85.0f;
    float time = 0.75f;
    float bias = 0.0f;
    float tens = 0.0f;
    float cont = 0.0f;
    float accel = 0.098f;
    float start_speed = 0.1f;
    float min_alpha = 0.0f;
    float min_scale = 0.0f;

    // The keys at the path of the common properties; the defaults without them.
    static FlightSettings read(const std::string& path);
};

// Puts a field item ("quest_item", "bug_item", "dropped_item") at the point; other kinds
// are not moved.
void place_item(InventoryItem* item, const PointI& p);

class DropBugItemController : public Controller {
public:
    static constexpr const char* settings_path = "root/common/drop_item_controller";
    static constexpr int edge_margin = 200;

    DropBugItemController() = default;
    // The end is kept on screen; the item is put at the start.
    DropBugItemController(const PointI& start, const PointI& end, std::shared_ptr<InventoryItem> item);

    // The curve clock runs at accel per second; a quest item lands at the end.
    void update(float dt) override;

    const PointI& position() const { return current_; }
    const PointI& end() const { return end_; }
    const FlightArc& curve() const { return curve_; }
    const std::shared_ptr<InventoryItem>& item() const { return item_; }

    // u32 version 0, the base, current and end (2 x i32 each), the item as a shared
    // reference. Read back, the item lies at the end (a quest item landed) and it is finished.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    void land();

    PointI current_;
    PointI end_;
    std::shared_ptr<InventoryItem> item_;
    float accel_ = 0.0f;
    float speed_ = 0.0f;
    FlightArc curve_;
};

// Kept so that saved games holding one can be read; nothing starts one.
class DropBugPrizeController : public Controller {
public:
    static constexpr int edge_margin = 100;
    static constexpr float walk_speed = 500.0f;

    DropBugPrizeController() = default;
    DropBugPrizeController(const PointI& start, const PointI& end, std::shared_ptr<DroppedItem> prize);

    void update(float dt) override;

    const PointI& position() const { return current_; }
    const PointI& end() const { return end_; }

    // u32 version 0, the base, current and end (2 x i32 each), the prize as a shared
    // reference. Read back, the prize lies at the end and it is finished.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    PointI current_;
    PointI end_;
    std::shared_ptr<DroppedItem> prize_;
    fw::GravityPath path_;
};

// The flight of a gathered item: its own render of the item's animation along the curve,
// fading to min_alpha and shrinking to 1 - min_scale; at arrival the product storage
// recomputes its fill. Without an animation there is no flight: it finishes at once.
// What the gathering gives was settled before the flight started.
class GatherEffectController : public Controller {
public:
    void draw(Fw::Graphics& g) override;

    const PointI& start() const { return start_; }
    const PointI& end() const { return end_; }
    const FlightArc& curve() const { return curve_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& render() const { return render_; }

    // u32 version 0 and the base; read back it is finished.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

protected:
    GatherEffectController() = default;
    GatherEffectController(const PointI& start, std::shared_ptr<InventoryItem> item, Farm* farm);

    // Sets the end, the curve and the speeds from the settings and attaches the animation
    // at the start.
    void launch(const PointI& end, const FlightSettings& settings, bool shaped,
                std::shared_ptr<fw::a3d::Animation> animation, float base_scale);
    // The curve clock moved by dt, then the rest of the step.
    void step(float dt, float clock_step);
    // The centre of the product storage's first level with room (the last when all are full).
    PointI storage_point() const;

    float speed_ = 0.0f;
    float accel_ = 0.0f;

private:
    PointI start_;
    PointI end_;
    std::shared_ptr<InventoryItem> item_;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    float base_scale_ = 1.0f;
    float min_alpha_ = 0.0f;
    float min_scale_ = 0.0f;
    FlightArc curve_;
    Farm* farm_ = nullptr;
};

// A quest item or a dropped prize gathered: to the configured end point.
class GatherBugItemEffectController : public GatherEffectController {
public:
    GatherBugItemEffectController() = default;
    GatherBugItemEffectController(const PointI& start, std::shared_ptr<InventoryItem> item, Farm* farm);
    // speed += accel x dt; clock += speed x dt.
    void update(float dt) override;
};

// A bug item gathered from the field: into the product storage.
class GatherDroppedBugItemEffectController : public GatherEffectController {
public:
    GatherDroppedBugItemEffectController() = default;
    GatherDroppedBugItemEffectController(const PointI& start, std::shared_ptr<DroppedBugItem> item, Farm* farm);
    // clock += accel x dt.
    void update(float dt) override;
};

// A product gathered from a plant: into the product storage.
class GatherProductEffectController : public GatherEffectController {
public:
    GatherProductEffectController() = default;
    GatherProductEffectController(const PointI& start, std::shared_ptr<Product> product, Farm* farm);
    // speed += accel x dt^2 / 2; clock += speed x dt.
    void update(float dt) override;
};

}  // namespace kolta::verdane
