#include "kolta/fw/gui/screens/change_screen_effect.h"

#include <algorithm>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/log_channels.h"
#include "resources/app.h"

namespace kolta::fw {

class ChangeScreenEffect::Impl : public Control {
public:
    Impl(screens::ScreenSystem& system, const std::string& path) : screen_system(&system) {
        render.set_animation(request_animation(path));
        set_position({0, 0});
        if (App* app = studio_app()) set_dimensions({app->GetWidth(), app->GetHeight()});
    }

    void on_draw(Fw::Graphics* g) override {
        if (enabled && state != idle && g) render.render(*g);
    }

    static std::shared_ptr<a3d::Animation> request_animation(const std::string& path) {
        if (path.empty()) return nullptr;
        return load_a3d_resource(path);
    }

    bool full_change_pending() const {
        return !screen_system->is_idle() && screen_system->is_screen_change_pending();
    }

    void end_before_effect() {
        channels::information().stream() << "ChangeScreenEffect::Impl::before_change_effect_complete()\n";
        render.set_time(render.get_time());
        state = changed;
        // The queued commands run in the changed state: the stack goes on until they have.
        screen_system->resume();
        if (on_changed) on_changed();
    }

    void place() {
        screens::ScreenSystem::ScreenPtr top = screen_system->top();
        auto* screen = dynamic_cast<BasicScreen*>(top.get());
        if (enabled && state != idle && screen) {
            ScreenControl& root = screen->control();
            if (get_parent() != &root) root.add_child(*this);
            const auto at = root.get_position();
            set_position({-at.x, -at.y});
        } else if (get_parent()) {
            detach();
        }
    }

    screens::ScreenSystem* screen_system;
    int state = idle;
    bool commands_done = false;
    a3d::AnimationRender render;
    bool enabled = true;
    bool play_before_effect = true;
    bool saved_play_before_effect = true;
    bool restore_play_before_effect = false;
    Fw::Color saved_color{255, 255, 255, 255};
    bool restore_color = false;
    std::function<void()> on_changed;
};

ChangeScreenEffect::ChangeScreenEffect(screens::ScreenSystem& system, const std::string& path)
    : impl_(std::make_unique<Impl>(system, path)) {}

ChangeScreenEffect::~ChangeScreenEffect() = default;

bool ChangeScreenEffect::will_start() const {
    return impl_->enabled && impl_->state == idle && !impl_->screen_system->is_empty() &&
           impl_->full_change_pending();
}

bool ChangeScreenEffect::can_change() const {
    const Impl& impl = *impl_;
    if (!impl.enabled) return true;
    if (impl.state != idle) return impl.state == changed;
    if (impl.screen_system->is_empty() || !impl.full_change_pending()) return true;
    return impl.screen_system->screens_after_commands().empty();
}

void ChangeScreenEffect::update(float seconds) {
    Impl& impl = *impl_;
    if (impl.enabled) {
        switch (impl.state) {
            case idle:
                if (will_start()) {
                    channels::information().stream() << "ChangeScreenEffect::Impl::before_change_effect_start()\n";
                    impl.screen_system->suspend();
                    impl.commands_done = false;
                    if (impl.play_before_effect) {
                        impl.render.set_time(0);
                        impl.state = before;
                    } else {
                        impl.end_before_effect();
                    }
                }
                break;
            case before:
                impl.render.update(seconds);
                if (impl.render.get_time() > impl.render.play_time() || !impl.render.has_animation())
                    impl.end_before_effect();
                break;
            case changed:
                if (impl.commands_done) {
                    channels::information().stream() << "ChangeScreenEffect::Impl::after_change_effect_start()\n";
                    impl.state = after;
                    impl.render.set_time(impl.render.play_time());
                }
                break;
            case after: {
                const float time = std::max(0.0f, impl.render.get_time() - seconds);
                impl.render.set_time(time);
                if (time == 0) {
                    channels::information().stream() << "ChangeScreenEffect::Impl::after_change_effect_completed\n";
                    impl.screen_system->resume();
                    impl.state = idle;
                    if (impl.restore_play_before_effect) {
                        impl.play_before_effect = impl.saved_play_before_effect;
                        impl.restore_play_before_effect = false;
                    }
                    if (impl.restore_color) {
                        impl.render.set_color(impl.saved_color);
                        impl.restore_color = false;
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    impl.place();
}

void ChangeScreenEffect::after_commands() {
    Impl& impl = *impl_;
    if (!impl.enabled || impl.state != changed) return;
    impl.screen_system->suspend();
    impl.commands_done = true;
}

void ChangeScreenEffect::on_screen_popped(BasicScreen& screen) {
    if (impl_->get_parent() == &screen.control()) impl_->detach();
}

bool ChangeScreenEffect::is_enabled() const { return impl_->enabled; }
void ChangeScreenEffect::set_enabled(bool enabled) { impl_->enabled = enabled; }
int ChangeScreenEffect::get_state() const { return impl_->state; }

void ChangeScreenEffect::set_play_before_effect(bool play, bool restore) {
    impl_->saved_play_before_effect = impl_->play_before_effect;
    impl_->restore_play_before_effect = restore;
    impl_->play_before_effect = play;
}

void ChangeScreenEffect::set_color(const Fw::Color& color, bool restore) {
    impl_->saved_color = impl_->render.get_color();
    impl_->restore_color = restore;
    impl_->render.set_color(color);
}

void ChangeScreenEffect::set_on_changed(std::function<void()> on_changed) { impl_->on_changed = std::move(on_changed); }

Control& ChangeScreenEffect::control() { return *impl_; }

}  // namespace kolta::fw
