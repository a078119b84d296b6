#pragma once
// A design-mode selecter through which the property window shows a value as free text
// and hands an edited text back.
#include <string>

namespace kolta::properties {

class TextPropertyValueSelecter {
public:
    virtual ~TextPropertyValueSelecter() = default;
    // The text the window shows for a property value.
    virtual std::string text_of(const std::string& value) = 0;
    // An entered text for a property value.
    virtual void apply_text(const std::string& value, const std::string& text, bool flag) = 0;
};

}  // namespace kolta::properties
