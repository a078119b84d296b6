#include "verdane/hud/field_control.h"

#include "verdane/farm/farm.h"

namespace kolta::verdane {

void FieldControl::update(float dt) {
    if (!farm_) return;
    cursor_ = farm_->cursor_kind(mouse_);
    farm_->refresh_plant_effects();
}

}  // namespace kolta::verdane
