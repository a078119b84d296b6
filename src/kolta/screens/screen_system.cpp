#include "kolta/screens/screen_system.h"

#include <algorithm>
#include <set>

#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"

namespace kolta::screens {

struct Screen::Screen_Impl_ {
    Screen* owner = nullptr;
    ScreenSystem* system = nullptr;
    bool active = false;
    bool focused = false;
    bool over = false;
    std::string name;
    bool loaded = false;
    bool unload_on_deactivate = false;
};

Screen::Screen() : impl_(std::make_unique<Screen_Impl_>()) { impl_->owner = this; }
Screen::~Screen() = default;

void Screen::pop() { impl_->system->pop(this); }
ScreenSystem* Screen::system() const { return impl_->system; }
bool Screen::is_active() const { return impl_->active; }
bool Screen::is_focused() const { return impl_->focused; }
bool Screen::is_over() const { return impl_->over; }
bool Screen::is_loaded() const { return impl_->loaded; }
const std::string& Screen::name() const { return impl_->name; }
void Screen::set_name(const std::string& name) { impl_->name = name; }
void Screen::set_unload_on_deactivate(bool unload) { impl_->unload_on_deactivate = unload; }

bool Screen::is_top() const { return impl_->system && impl_->system->top().get() == this; }

void Screen::load() {
    if (impl_->loaded) return;
    impl_->loaded = true;
    on_load();
}

void Screen::activate() {
    if (impl_->active) return;
    impl_->active = true;
    on_activate();
}

void Screen::deactivate() {
    if (!impl_->active) return;
    impl_->active = false;
    if (impl_->unload_on_deactivate && impl_->loaded) {
        impl_->loaded = false;
        on_unload();
    }
    on_deactivate();
}

void Screen::focus() {
    if (impl_->focused) return;
    impl_->focused = true;
    on_focus();
}

void Screen::unfocus() {
    if (!impl_->focused) return;
    impl_->focused = false;
    on_unfocus();
}

struct ScreenSystem::Command {
    enum Kind { Push, PushOver, Pop, PopAll };
    Kind kind;
    Screen* named;
    ScreenPtr screen;  // keeps a pushed screen alive until its command has run
};

struct ScreenSystem::ScreenSystem_Impl_ {
    ScreenSystem* owner = nullptr;
    std::vector<ScreenPtr> stack;
    std::vector<Command> queue;
    bool suspended = false;

    ~ScreenSystem_Impl_() {
        release();
        channels::screen_system().stream() << "screens::~ScreenSystem_Impl_" << '\n';
    }
    void release() {
        queue.clear();
        // The screens outlive the stack only through other owners; they lose their system.
        for (auto& screen : stack) {
            if (screen) screen->impl_->system = nullptr;
        }
        // Moved out first: a screen's end may look at the stack.
        auto dropped = std::move(stack);
        stack.clear();
        dropped.clear();
    }
};

ScreenSystem::ScreenSystem() : impl_(std::make_unique<ScreenSystem_Impl_>()) { impl_->owner = this; }
ScreenSystem::~ScreenSystem() = default;

void ScreenSystem::push(const ScreenPtr& screen) {
    screen->impl_->system = this;
    on_push(screen);
    impl_->queue.push_back(Command{Command::Push, screen.get(), screen});
}

void ScreenSystem::push_over(const ScreenPtr& screen) {
    screen->impl_->system = this;
    on_push_over(screen);
    impl_->queue.push_back(Command{Command::PushOver, screen.get(), screen});
}

void ScreenSystem::pop(Screen* screen) {
    on_pop();
    impl_->queue.push_back(Command{Command::Pop, screen, nullptr});
}

void ScreenSystem::pop_all() { impl_->queue.push_back(Command{Command::PopAll, nullptr, nullptr}); }

void ScreenSystem::calculate() {
    ProfileBlock block("screens::ScreenSystem::calculate()");
    if (!impl_->suspended) {
        std::set<Screen*> calculated;
        for (;;) {
            process_commands();
            {
                std::vector<ScreenPtr> snapshot = impl_->stack;
                for (const ScreenPtr& screen : snapshot) {
                    if (screen && screen->is_active() && calculated.insert(screen.get()).second) screen->on_calculate();
                    if (!impl_->queue.empty()) break;
                }
            }
            if (impl_->queue.empty() || !is_ready()) break;
        }
    }
    after_calculate();
}

void ScreenSystem::process_commands() {
    if (impl_->queue.empty() || !is_ready()) return;
    while (!impl_->queue.empty() && is_ready()) {
        std::vector<Command> batch;
        batch.swap(impl_->queue);
        for (const Command& command : batch) execute(command);
        update_activity();
    }
    after_commands();
}

void ScreenSystem::execute(const Command& command) {
    switch (command.kind) {
        case Command::Push: execute_push(command.screen); break;
        case Command::PushOver: execute_push_over(command.screen); break;
        case Command::Pop: execute_pop(command.named); break;
        case Command::PopAll: {
            std::size_t count = impl_->stack.size();
            for (std::size_t i = 0; i < count; ++i) {
                on_pop();
                execute_pop(nullptr);
            }
            break;
        }
    }
}

void ScreenSystem::execute_push(const ScreenPtr& screen) {
    auto& stack = impl_->stack;
    for (std::size_t i = stack.size(); i-- > 0;) {
        ScreenPtr covered = stack[i];
        if (!covered) break;
        covered->unfocus();
        covered->deactivate();
        if (!covered->is_over()) break;
    }
    stack.erase(std::remove(stack.begin(), stack.end(), screen), stack.end());
    stack.push_back(screen);
    screen->impl_->system = this;
    on_screen_pushed(screen);
    screen->on_pushed();
}

void ScreenSystem::execute_push_over(const ScreenPtr& screen) {
    auto& stack = impl_->stack;
    if (!stack.empty() && stack.back()) stack.back()->unfocus();
    stack.erase(std::remove(stack.begin(), stack.end(), screen), stack.end());
    screen->impl_->system = this;
    screen->impl_->over = true;
    stack.push_back(screen);
    on_screen_pushed_over(screen);
    screen->on_pushed();
}

void ScreenSystem::execute_pop(Screen* named) {
    auto& stack = impl_->stack;
    if (stack.empty()) return;
    if (named && stack.back().get() != named) return;
    ScreenPtr popped = stack.back();
    if (popped) {
        popped->unfocus();
        popped->deactivate();
        popped->on_popped();
        popped->impl_->system = nullptr;
    }
    on_screen_popped();
    stack.pop_back();
    while (!stack.empty() && !stack.back()) stack.pop_back();
    // popped is released here; the screen dies unless something else holds it.
}

void ScreenSystem::update_activity() {
    auto& queue = impl_->queue;
    if (!queue.empty()) return;
    std::vector<ScreenPtr> snapshot = impl_->stack;
    for (std::size_t i = snapshot.size(); i-- > 0;) {
        if (!snapshot[i]) break;
        snapshot[i]->load();
        if (!queue.empty() || !snapshot[i]->is_over()) break;
    }
    if (!queue.empty()) return;
    for (std::size_t i = snapshot.size(); i-- > 0;) {
        if (!snapshot[i]) break;
        snapshot[i]->activate();
        if (!queue.empty() || !snapshot[i]->is_over()) break;
    }
    if (!queue.empty()) return;
    if (!impl_->stack.empty() && impl_->stack.back()) impl_->stack.back()->focus();
}

void ScreenSystem::pop_immediately() {
    std::vector<Command> saved;
    saved.swap(impl_->queue);
    pop();
    process_commands();
    impl_->queue = std::move(saved);
}

void ScreenSystem::suspend() {
    impl_->suspended = true;
    if (ScreenPtr screen = top()) screen->unfocus();
}

void ScreenSystem::resume() {
    impl_->suspended = false;
    if (ScreenPtr screen = top()) screen->focus();
}

void ScreenSystem::release_screens() { impl_->release(); }

void ScreenSystem::clear() {
    impl_->stack.clear();
    impl_->queue.clear();
    on_clear();
}

void ScreenSystem::window_created() {
    // A copy: a screen may queue changes from its handler.
    const std::vector<ScreenPtr> stack = impl_->stack;
    for (const ScreenPtr& screen : stack) screen->on_window_created();
}

const std::vector<ScreenSystem::ScreenPtr>& ScreenSystem::screens() const { return impl_->stack; }

ScreenSystem::ScreenPtr ScreenSystem::top() const { return impl_->stack.empty() ? nullptr : impl_->stack.back(); }

bool ScreenSystem::is_empty() const { return impl_->stack.empty(); }
bool ScreenSystem::is_idle() const { return impl_->queue.empty(); }
bool ScreenSystem::is_suspended() const { return impl_->suspended; }

bool ScreenSystem::is_screen_change_pending() const {
    // Placeholders (null) stand for screens pushed over: they never count.
    std::vector<Screen*> copy;
    for (const auto& screen : impl_->stack) copy.push_back(screen.get());
    auto pop_counts = [&copy]() {
        if (copy.empty()) return false;
        if (copy.back() && !copy.back()->is_over()) return true;
        copy.pop_back();
        return false;
    };
    for (const Command& command : impl_->queue) {
        switch (command.kind) {
            case Command::Push: return true;
            case Command::PushOver: copy.push_back(nullptr); break;
            case Command::Pop:
                if (pop_counts()) return true;
                break;
            case Command::PopAll:
                while (!copy.empty()) {
                    if (pop_counts()) return true;
                }
                break;
        }
    }
    return false;
}

std::vector<ScreenSystem::ScreenPtr> ScreenSystem::screens_after_commands() const {
    std::vector<ScreenPtr> copy = impl_->stack;
    for (const Command& command : impl_->queue) {
        switch (command.kind) {
            case Command::Push:
            case Command::PushOver: copy.push_back(command.screen); break;
            case Command::Pop:
                if (!copy.empty()) copy.pop_back();
                break;
            case Command::PopAll: copy.clear(); break;
        }
    }
    return copy;
}

}  // namespace kolta::screens
