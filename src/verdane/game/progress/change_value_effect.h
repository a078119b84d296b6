#pragma once
// The short text that flies up where the player's money or experience changed: a gain
// in its own font, colour and template, a loss in others, all under
// "root/common/change_value_effects/<kind>" and followed live. The effect remembers the
// value it last showed; whoever changes the value states the old one with set_value,
// changes it and hands the new one to show_change. Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "verdane/farm/farm_types.h"

namespace Fw {
class Font;
}
namespace kolta::fw {
class FwPropertyHolder;
class StringSpot;
}  // namespace kolta::fw

namespace kolta::verdane {

class Game;

class ChangeValueEffect {
public:
    // The kind is "exp" or "money".
    ChangeValueEffect(Game* game, const std::string& kind, int value);
    ~ChangeValueEffect();
    ChangeValueEffect(const ChangeValueEffect&) = delete;
    ChangeValueEffect& operator=(const ChangeValueEffect&) = delete;

    void set_value(int value) { value_ = value; }
    int value() const { return value_; }
    // Shows the difference to the stored value (nothing when there is none) centred on
    // the position, or on the mouse when at_position is false, and stores the new value.
    void show_change(int value, bool at_position, const PointI& position);
    // The text a change from the stored value to value would show.
    std::wstring change_text(int value) const;

private:
    Game* game_;
    int value_;
    std::shared_ptr<fw::FwPropertyHolder> common_holder_;
    std::shared_ptr<fw::FwPropertyHolder> language_holder_;
    std::shared_ptr<Fw::Font> add_font_;
    std::shared_ptr<Fw::Font> take_font_;
    Fw::Color add_color_{0, 255, 0, 255};
    Fw::Color take_color_{255, 0, 0, 255};
    std::string take_text_path_;
    std::string add_text_path_;
};

}  // namespace kolta::verdane
