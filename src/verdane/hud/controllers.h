#pragma once
// The farm game's short-lived, time-driven effects: a controller is updated until it
// declares itself finished and may draw itself; a manager keeps an ordered list of them,
// updates and draws them and drops the finished ones. The farm's manager is saved with
// the farm; read back, every controller lies at its end and is finished. Main thread only.
#include <list>
#include <memory>

#include "kolta/io/object.h"
#include "verdane/farm/farm_types.h"

namespace Fw {
class Graphics;
}

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Controller : public io::Object {
public:
    // u32 version (0; any is read) and the finished byte. Derived classes write their own
    // u32 version 0 in front of it and their fields behind it.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    ~Controller() override = default;

    virtual void update(float dt) = 0;
    virtual void draw(Fw::Graphics& g) {}

    void finish() { finished_ = true; }
    bool is_finished() const { return finished_; }

protected:
    // A derived class's u32 version (0; any is read) in front of the base form.
    void save_head(io::OStream& s) const;
    void load_head(io::IStream& s);

private:
    bool finished_ = false;
};

class ControllerManager {
public:
    // An empty pointer is not taken.
    void add(std::shared_ptr<Controller> controller);
    // One walk in order: a finished controller is dropped, any other updated. One that
    // finishes in its update stays until the next walk, undrawn.
    void update(float dt);
    // The controllers that are not finished, in order.
    void draw(Fw::Graphics& g) const;
    void clear() { controllers_.clear(); }
    std::size_t size() const { return controllers_.size(); }
    bool empty() const { return controllers_.empty(); }
    const std::list<std::shared_ptr<Controller>>& controllers() const { return controllers_; }

    // u32 version 0, u32 count (0xFFFFFFFE a marker before the real count), the
    // controllers as shared references. A short or damaged list fails the stream and
    // leaves the manager empty.
    friend io::OStream& operator<<(io::OStream& s, const ControllerManager& manager);
    friend io::IStream& operator>>(io::IStream& s, ControllerManager& manager);

private:
    std::list<std::shared_ptr<Controller>> controllers_;
};

// The application's screen size, 1024 by 768 without an application.
SizeI screen_size();

// An end point kept on screen: past the width or height it comes margin pixels inside
// that edge, below 0 it comes to margin.
PointI clamp_to_screen(PointI end, int margin);

}  // namespace kolta::verdane
