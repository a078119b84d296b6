#pragma once
// Where a farm gets the parts whose kinds the game decides: bugs and the boss, the
// screen's controls, sounds and the message box. The plain parts make the base classes;
// the game installs its own kinds, tests their fakes.
#include <memory>
#include <string>

#include "verdane/farm/farm_types.h"

namespace kolta::fw {
class Control;
}

namespace kolta::verdane {

class BossBug;
class Bug;
class Farm;
class FieldControl;
class NightControl;
class WhetherTimeControl;

class FarmParts {
public:
    virtual ~FarmParts() = default;
    virtual std::shared_ptr<Bug> make_bug(const std::string& name, const PointF& position, Farm* farm);
    virtual std::shared_ptr<BossBug> make_boss_bug(const std::string& name, const PointF& position, Farm* farm);
    virtual std::unique_ptr<FieldControl> make_field_control(fw::Control* parent, Farm* farm);
    virtual std::unique_ptr<NightControl> make_night_control(Farm* farm);
    virtual std::unique_ptr<WhetherTimeControl> make_weather_control(fw::Control* parent, const std::string& layout_path,
                                                                      const std::string& location);
    // Once, not looping, loaded on demand.
    virtual void play_sound(const std::string& name);
    // An information box ("Error"); the log when headless.
    virtual void show_message(const std::string& caption, const std::string& text);
    // The skin's "radius_for_drop" of "root/common", in cells (10 without a skin).
    virtual int drop_radius();
    // The application window's size, over which the walk grid is laid.
    virtual SizeI field_size();
};

}  // namespace kolta::verdane
