#pragma once
// The base of the controls that only show something (images, texts, particles,
// animations). It behaves exactly like a Control and marks the family.
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {

class BasicStatic : public Control {
public:
    BasicStatic() = default;
    BasicStatic(Control& parent, const std::string& path, const std::string& manager_id)
        : Control(parent, path, manager_id) {}
    BasicStatic(const std::string& path, const std::string& manager_id) : Control(path, manager_id) {}
};

}  // namespace kolta::fw
