#pragma once
// A design-mode value selecter that picks its value in the game window instead of
// offering a list: the property window starts it with the property's current text, then
// polls until the designer picked a value or gave up. Main thread only.
#include <string>

#include "properties/value_selecters.h"

namespace kolta::properties {

class CustomPropertyValueSelecter : public PropertyValueSelecter {
public:
    virtual void start_select(const std::string& value) = 0;
    virtual void stop_select() = 0;
    virtual bool is_selected() const = 0;
    // Empty until something was picked.
    virtual std::string selected_value() const = 0;
    // True when no pick runs or the running one was given up.
    virtual bool is_cancelled() = 0;
};

}  // namespace kolta::properties
