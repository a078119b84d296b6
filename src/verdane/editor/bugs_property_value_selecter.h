#pragma once
// The design-mode value selecter of a wave group's "bugs": it opens the bug editor on a
// screen of its own over the game, with the system pointer, and hands the edited list
// back once the designer applied it. The name is the farm location's, whose bug list the
// editor offers. One selecter serves every group of an arriver. Main thread only.
#include <memory>
#include <string>

#include "properties/custom_value_selecter.h"

namespace kolta::fw {
class BasicScreen;
}
namespace kolta::screens {
class ScreenSystem;
}

namespace kolta::verdane {

class BugSelectControl;

class BugsPropertyValueSelecter : public properties::CustomPropertyValueSelecter {
public:
    explicit BugsPropertyValueSelecter(std::string name);
    ~BugsPropertyValueSelecter() override;

    // A fresh editor on a fresh screen over the game; an earlier one is let go.
    void open_editor(const char* value);
    // Pops the editor's screen while it is on top and gives the custom cursors back.
    void close_editor();
    // The designer pressed "Apply".
    bool is_accepted() const;
    // The editor's list, "" without an editor.
    const char* value() const;
    // No editor, or the designer cancelled it.
    bool is_closed() const;

    void start_select(const std::string& value) override { open_editor(value.c_str()); }
    void stop_select() override { close_editor(); }
    bool is_selected() const override { return is_accepted(); }
    std::string selected_value() const override { return value(); }
    bool is_cancelled() override { return is_closed(); }

    const std::string& name() const { return name_; }
    const std::string& location() const { return name_; }
    BugSelectControl* editor() const { return editor_.get(); }
    const std::shared_ptr<fw::BasicScreen>& editor_screen() const { return screen_; }

private:
    std::shared_ptr<BugSelectControl> editor_;
    std::shared_ptr<fw::BasicScreen> screen_;
    screens::ScreenSystem* system_ = nullptr;
    bool saved_custom_cursors_ = true;
    std::string name_;
};

std::shared_ptr<BugsPropertyValueSelecter> make_bugs_property_value_selecter(const std::string& name);

}  // namespace kolta::verdane
