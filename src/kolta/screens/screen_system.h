#pragma once
// The stack of screens and the base of every screen. The stack changes only through
// queued commands (push, push over, pop, pop all), which run at the start of each
// calculate and again whenever a screen's update queues more, so a screen may ask for
// its own replacement from inside its update or its input handlers. Neither class
// knows widgets, drawing or input: derived systems and screens fill in the virtual
// operations. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kolta::screens {

class ScreenSystem;

class Screen {
public:
    Screen();
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // About to become visible and not loaded (first time, or again after an unload).
    virtual void on_load() {}
    // Deactivated while marked unload on deactivate.
    virtual void on_unload() {}
    virtual void on_pushed() {}
    virtual void on_popped() {}
    virtual void on_activate() {}
    virtual void on_deactivate() {}
    virtual void on_focus() {}
    virtual void on_unfocus() {}
    // The per-frame update of an active screen.
    virtual void on_calculate() {}
    virtual void reserved() {}
    // The application's main window has been made (again).
    virtual void on_window_created() {}

    // Asks the screen's system to pop this screen; the screen must have a system.
    void pop();

    ScreenSystem* system() const;
    bool is_pushed() const { return system() != nullptr; }
    bool is_active() const;
    bool is_focused() const;
    bool is_over() const;
    bool is_loaded() const;
    bool is_top() const;
    const std::string& name() const;
    void set_name(const std::string& name);
    void set_unload_on_deactivate(bool unload);

private:
    friend class ScreenSystem;
    struct Screen_Impl_;

    void load();
    void activate();
    void deactivate();
    void focus();
    void unfocus();

    std::unique_ptr<Screen_Impl_> impl_;
};

class ScreenSystem {
public:
    using ScreenPtr = std::shared_ptr<Screen>;

    ScreenSystem();
    virtual ~ScreenSystem();
    ScreenSystem(const ScreenSystem&) = delete;
    ScreenSystem& operator=(const ScreenSystem&) = delete;

    // A push has just been queued.
    virtual void on_push(const ScreenPtr& screen) {}
    virtual void on_push_over(const ScreenPtr& screen) {}
    // A pop has just been queued, and once for every screen that a pop all removes.
    virtual void on_pop() {}
    // A run of the command queue has ended.
    virtual void after_commands() {}
    virtual void on_screen_pushed(const ScreenPtr& screen) {}
    virtual void on_screen_pushed_over(const ScreenPtr& screen) {}
    // A pop is being executed; the popped screen is still the top entry.
    virtual void on_screen_popped() {}
    // At the end of every calculate, suspended or not.
    virtual void after_calculate() {}
    virtual void reserved() {}
    // Whether queued commands may run now.
    virtual bool is_ready() { return true; }
    virtual void on_clear() {}
    // The main window has been made (again): every screen on the stack hears of it.
    virtual void window_created();
    // Every message of the main window, after the application's own keys.
    virtual void window_message(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {}

    void push(const ScreenPtr& screen);
    void push_over(const ScreenPtr& screen);
    // Pops the named screen, or (null) the top screen whatever it is.
    void pop(Screen* screen = nullptr);
    void pop_all();

    void calculate();
    // Pops the top screen at once, out of turn; the queued commands wait.
    void pop_immediately();
    void suspend();
    void resume();
    // Lets go of the queue and the stack at once, without calling any screen, as the
    // system's end does: a screen that another owner keeps loses its system. For an owner
    // whose screens must go before the things they show.
    void release_screens();
    // Empties the stack and the queue without calling any screen, then on_clear.
    void clear();

    // Bottom first.
    const std::vector<ScreenPtr>& screens() const;
    ScreenPtr top() const;
    bool is_empty() const;
    bool is_idle() const;
    bool is_suspended() const;
    // True when running the queue would cover or remove a screen not pushed over.
    bool is_screen_change_pending() const;
    // The stack as it will be once the queue has run.
    std::vector<ScreenPtr> screens_after_commands() const;

private:
    struct ScreenSystem_Impl_;
    struct Command;

    void process_commands();
    void execute(const Command& command);
    void execute_push(const ScreenPtr& screen);
    void execute_push_over(const ScreenPtr& screen);
    void execute_pop(Screen* named);
    void update_activity();

    std::unique_ptr<ScreenSystem_Impl_> impl_;
};

}  // namespace kolta::screens
