#include "verdane/farm/obstacle.h"

#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::verdane {

namespace {

EditorScreens& screens() {
    static EditorScreens state;
    return state;
}

std::string manager_of(const std::string& location) {
    return fw::property_manager(location) ? location : std::string(fw::common_property_manager_id);
}

}  // namespace

ObstacleRectanglePropertyHolder::ObstacleRectanglePropertyHolder(const std::string& path, const std::string& location)
    : fw::RectanglePropertyHolder(path, manager_of(location)), location_(location) {}

ObstacleRectanglePropertyHolder::ObstacleRectanglePropertyHolder(const std::string& path, const PointI& position,
                                                                 const SizeI& size, const std::string& location)
    : fw::RectanglePropertyHolder(path, position, size, manager_of(location)), location_(location) {}

bool ObstacleRectanglePropertyHolder::is_visible() { return screens().offers(location_); }

void ObstacleRectanglePropertyHolder::set_current_location(const std::string& location) {
    screens().current_location = location;
}
void ObstacleRectanglePropertyHolder::set_game_screen_active(bool active) { screens().game_screen = active; }
void ObstacleRectanglePropertyHolder::set_shop_screen_active(bool active) { screens().shop_screen = active; }

Obstacle::Obstacle(const PointI& position, const SizeI& size) {
    position_ = position;
    size_ = size;
}

Obstacle::Obstacle(const std::string& name, const std::string& location) : name_(name), location_(location) {
    size_ = {50, 50};
    init_properties();
}

Obstacle::Obstacle(const PointI& position, const SizeI& size, const std::string& name, const std::string& location)
    : name_(name), location_(location) {
    position_ = position;
    size_ = size;
    init_properties();
}

void Obstacle::init_properties() {
    holder_.reset();
    if (name_.empty() || location_.empty() || !fw::property_manager(manager_of(location_))) return;
    holder_ = std::make_shared<ObstacleRectanglePropertyHolder>(
        "root/locations/" + location_ + "/farm/obstacles/rph/" + name_, position_, size_, location_);
    // A missing entry is made from the rectangle the obstacle has: the farm's obstacles
    // placed by their location files keep their place until the editor moves them.
    holder_->point_value("position", position_,
                         properties::make_property_value_updater<const PointI&>([this](const PointI& p) { set_position(p); }));
    holder_->dimensions_value(
        "dimensions", size_,
        properties::make_property_value_updater<const SizeI&>([this](const SizeI& size) { set_size(size); }));
}

void Obstacle::set_position(const PointI& position) {
    if (holder_ && holder_->position() != position) holder_->set_position(position);
    position_ = position;
}

void Obstacle::set_size(const SizeI& size) {
    if (holder_ && holder_->dimensions() != size) holder_->set_dimensions(size);
    size_ = size;
}

bool Obstacle::operator==(const Obstacle& other) const {
    return name_ == other.name_ && location_ == other.location_ && position() == other.position() &&
           size() == other.size();
}

void Obstacle::save(io::OStream& s) const {
    s << std::uint32_t(0) << position_ << size_;
    io::write_string(s, name_);
    io::write_string(s, location_);
}

void Obstacle::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version >> position_ >> size_;
    io::read_string(s, name_);
    io::read_string(s, location_);
    if (s.ok()) init_properties();
}

}  // namespace kolta::verdane
