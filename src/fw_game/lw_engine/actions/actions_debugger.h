#pragma once
// Design mode: the link to the actions debugger, a tool library with a window of its own
// ("libactions_debugger.so" beside the program, entry "actions_debugger_interface"), told
// of every action about to run and able to ask for an action's properties in the property
// window; and the overlay of the game's global marks, the scene's local marks and the
// active tasks. The library is looked for once, only in design mode; without it F10 does
// nothing and the actions run are written to the log instead. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "fw_game/base_renderable.h"

namespace platform {
class ToolLibrary;
}

namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::fw_game::actions_debugger {

// What the engine hands the debugger to call back through.
class ActionsDebuggerCallbackInterface {
public:
    virtual ~ActionsDebuggerCallbackInterface() = default;
};

}  // namespace kolta::fw_game::actions_debugger

namespace kolta::fw_game::mfc_extentions {

class GameConditionsDialogCallbackInterface {
public:
    virtual ~GameConditionsDialogCallbackInterface() = default;
};

}  // namespace kolta::fw_game::mfc_extentions

namespace kolta::fw_game::lw_engine {

class BrevinorGame;

// The library's object, in the order of its interface.
class ActionsDebuggerInterface {
public:
    virtual void reserved() = 0;
    virtual void set_callback(actions_debugger::ActionsDebuggerCallbackInterface* callback) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void on_action(const NamedProperties& record) = 0;
    virtual void add_record_key(const std::string& key) = 0;
    virtual bool is_visible() = 0;

protected:
    ~ActionsDebuggerInterface() = default;
};

class ActionsDebuggerCallback : public actions_debugger::ActionsDebuggerCallbackInterface {
public:
    // Selects the set at the path of that database in the property window, when the
    // window is open and both exist.
    virtual void show_property(const std::string& path, const std::string& property_manager_id);
    // The game window's handle (null here: the window system keeps its own).
    virtual void* main_window();
    // "app/@save_window_pos".
    virtual bool save_window_pos();
};

// The callback the conditions dialog of the dialogs library is given: it answers nothing.
class GameConditionsDialogCallback : public mfc_extentions::GameConditionsDialogCallbackInterface {};

// The seven keys of an action record the debugger is told of, in order.
const std::vector<std::string>& actions_debugger_record_keys();

class ActionsDebuggerLink {
public:
    ActionsDebuggerLink();
    // The debugger is given a null callback before the library goes.
    ~ActionsDebuggerLink();
    ActionsDebuggerLink(const ActionsDebuggerLink&) = delete;
    ActionsDebuggerLink& operator=(const ActionsDebuggerLink&) = delete;

    // Looks for the library once; true when it gave a debugger (which then has the
    // callback and the record keys).
    bool load();
    // Tests: a debugger in place of the library.
    bool load(ActionsDebuggerInterface* debugger);
    void show();
    void hide();
    void notify_action(const NamedProperties& record);
    bool is_visible() const;
    ActionsDebuggerInterface* debugger() const { return debugger_; }
    ActionsDebuggerCallback& callback() { return *callback_; }

private:
    bool tried_ = false;
    std::unique_ptr<platform::ToolLibrary> module_;
    std::unique_ptr<ActionsDebuggerCallback> callback_;
    ActionsDebuggerInterface* debugger_ = nullptr;
};

// The process's link, decided at the first call: null outside design mode, and null when
// the library (or its entry or debugger) is missing. Later calls return what the first
// decided.
ActionsDebuggerLink* actions_debugger_link();
// The application goes: the link is released.
void release_actions_debugger_link();
// Tests: the next call decides again; a debugger given is used instead of the library.
void reset_actions_debugger_link(ActionsDebuggerInterface* debugger = nullptr);
// Whether a load of the library was ever attempted in this process.
bool actions_debugger_library_tried();

// An action whose conditions passed is about to run (or is queued): the debugger is told,
// and in design mode without one the log says which action runs from where.
void report_action_to_debugger(const NamedProperties& record);

// F10: the window shows, or hides when it is visible; false when there is no link.
bool toggle_actions_debugger();

// One line of the design marks overlay.
struct DesignMarksLine {
    std::string text;
    Fw::Color color;
    // A heading follows an earlier list after a gap of 5 pixels.
    bool gap = false;
};
// The overlay's lines for the game: global marks, then with a current scene its local
// marks (or "нет меток" when neither list has any) and its active tasks (or "нет активных
// тасков").
std::vector<DesignMarksLine> design_marks_lines(const BrevinorGame* game);

// The overlay, drawn at its position over the scene of the application's game.
class DesignMarksRenderable : public BaseRenderable {
public:
    void draw(Fw::Graphics& graphics) override;
};

}  // namespace kolta::fw_game::lw_engine
