#pragma once
// A rectangle of the field that blocks walking: a ridge's bed, a fence, a tree. The walk
// grid holds it weakly and fits its cells again when it moves. A named obstacle of a location takes
// its rectangle from "root/locations/<location>/farm/obstacles/rph/<name>", which the
// design-mode editor can drag. Obstacles are saved objects shared between their owners.
#include <memory>
#include <string>

#include "kolta/io/object.h"
#include "properties/rectangle_property_holder.h"
#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

// Which farm the design-mode editor shows and whether a screen that edits it is up: a
// rectangle of a farm is offered only then. The obstacle and ridge holders keep one each.
struct EditorScreens {
    std::string current_location;
    bool game_screen = false;
    bool shop_screen = false;

    bool offers(const std::string& location) const {
        return location == current_location && (game_screen || shop_screen);
    }
};

// The rectangle holder of an obstacle's node: the editor offers it only on the farm that
// is shown, while the game screen or the farm shop is up.
class ObstacleRectanglePropertyHolder : public fw::RectanglePropertyHolder {
public:
    // The location's own database when one is registered under its name, else the common one.
    ObstacleRectanglePropertyHolder(const std::string& path, const std::string& location);
    // A missing rectangle is made from position and size.
    ObstacleRectanglePropertyHolder(const std::string& path, const PointI& position, const SizeI& size,
                                    const std::string& location);

    const std::string& location() const { return location_; }
    bool is_visible() override;

    static void set_current_location(const std::string& location);
    static void set_game_screen_active(bool active);
    static void set_shop_screen_active(bool active);

private:
    std::string location_;
};

class Obstacle : public io::Object {
public:
    Obstacle() = default;
    Obstacle(const PointI& position, const SizeI& size);
    // Named and located: the configured rectangle replaces the one given; a missing entry
    // is created from the one given (0; 0 and 50; 50 without one).
    Obstacle(const std::string& name, const std::string& location);
    Obstacle(const PointI& position, const SizeI& size, const std::string& name, const std::string& location);

    const std::string& name() const { return name_; }
    const std::string& location() const { return location_; }
    PointI position() const { return position_; }
    SizeI size() const { return size_; }
    SizeI dimensions() const { return size_; }
    // The editor's rectangle follows when it differs.
    void set_position(const PointI& position);
    void set_size(const SizeI& size);
    void set_dimensions(const SizeI& size) { set_size(size); }
    ObstacleRectanglePropertyHolder* holder() const { return holder_.get(); }

    // Same name, location, place and size.
    bool operator==(const Obstacle& other) const;

    // u32 version 0, position, dimensions, name, location. A loaded named obstacle takes
    // its configured rectangle.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    void init_properties();

    std::string name_;
    std::string location_;
    PointI position_;
    SizeI size_;
    std::shared_ptr<ObstacleRectanglePropertyHolder> holder_;
};

}  // namespace kolta::verdane
