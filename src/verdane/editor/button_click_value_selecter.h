#pragma once
// A design-mode entry of the property window shown as a button: choosing it runs a stored
// function (the fly-catcher opens a way's editor with it) and hands no value back, so the
// property keeps its text. Main thread only.
#include <functional>
#include <string>
#include <utility>

#include "properties/custom_value_selecter.h"

namespace kolta::verdane {

class ButtonClickValueSelecter : public properties::CustomPropertyValueSelecter {
public:
    using Action = std::function<void()>;

    explicit ButtonClickValueSelecter(Action action) : action_(std::move(action)) {}

    // The button was pressed: runs the action; the property's text is not looked at.
    void start_select(const std::string&) override {
        if (action_) action_();
    }
    void stop_select() override {}
    bool is_selected() const override { return false; }
    std::string selected_value() const override { return std::string(); }
    // Nothing is left open to wait for.
    bool is_cancelled() override { return true; }

private:
    Action action_;
};

}  // namespace kolta::verdane
