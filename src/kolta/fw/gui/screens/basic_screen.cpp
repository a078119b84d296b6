#include "kolta/fw/gui/screens/basic_screen.h"

#include "framework/fw_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/exception.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/screens/grm_loading_screen.h"
#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/screens/screen_effect.h"
#include "kolta/fw/gui/screens/screen_effect_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"

namespace kolta::fw {

struct BasicScreen_Impl_ {
    BasicScreen* screen = nullptr;
    std::string skin_path;
    std::string resource_group;
    std::set<std::string> groups;
    std::unique_ptr<ScreenControl> control;
    ScreenEffect* open_effect = nullptr;
    std::unique_ptr<ScreenEffectControl> effect_control;
    ScreenEffect* close_effect = nullptr;
};

namespace {

constexpr int32_t kAllWidgetFlags = 63;

Fw::WidgetManager* widget_manager() {
    Fw::FwAppBase* app = fw_app();
    return app ? app->GetWidgetManager() : nullptr;
}

math::Point2<int> minus(const math::Point2<int>& point) { return {-point.x, -point.y}; }

void build(BasicScreen_Impl_& impl, BasicScreen* screen, const std::string& skin_path,
           std::unique_ptr<ScreenControl> given, bool use_given) {
    impl.screen = screen;
    impl.skin_path = skin_path;
    if (!skin_path.empty()) {
        ProfileBlock scope("BasicScreen_Impl_() skin().load_resources(screen_skin_path)");
        if (Skin* layout = skin()) layout->load_resources(skin_path);
    }
    if (use_given) {
        impl.control = std::move(given);
        if (impl.control && !skin_path.empty()) impl.control->set_path(skin_path);
    } else {
        impl.control = std::make_unique<ScreenControl>(skin_path, screen);
    }
    const math::Point2<int> offset = get_game_area_offset();
    if (impl.control) impl.control->set_position(minus(offset));
    impl.effect_control = std::make_unique<ScreenEffectControl>();
    impl.effect_control->set_position(minus(offset));
    impl.effect_control->set_dimensions(screen_dimensions());
    if (impl.control) impl.control->get_widget()->mWidgetFlagsMod = Fw::FlagsMod{0, kAllWidgetFlags};
}

}  // namespace

BasicScreen::BasicScreen() : impl_(std::make_unique<BasicScreen_Impl_>()) {
    build(*impl_, this, std::string(), nullptr, false);
}

BasicScreen::BasicScreen(screens::ScreenSystem*, const std::string& skin_path)
    : impl_(std::make_unique<BasicScreen_Impl_>()) {
    build(*impl_, this, skin_path, nullptr, false);
}

BasicScreen::BasicScreen(screens::ScreenSystem*, const std::string& skin_path, std::unique_ptr<ScreenControl> control)
    : impl_(std::make_unique<BasicScreen_Impl_>()) {
    build(*impl_, this, skin_path, std::move(control), true);
}

BasicScreen::~BasicScreen() {
    ProfileBlock scope("BasicScreen_Impl_::~BasicScreen_Impl_()");
    impl_->effect_control.reset();
    impl_->control.reset();
    if (!impl_->skin_path.empty())
        if (Skin* layout = skin()) layout->unload_resources(impl_->skin_path);
}

ScreenControl& BasicScreen::control() const {
    if (!impl_->control)
        kolta::throw_logic_error(SourceLocation{__FILE__, __LINE__, "kolta::fw::BasicScreen::control"},
                                 "There is no control installed.");
    return *impl_->control;
}

bool BasicScreen::has_control() const { return impl_->control != nullptr; }

const std::string& BasicScreen::get_skin_path() const { return impl_->skin_path; }
const std::string& BasicScreen::resource_group() const { return impl_->resource_group; }
ScreenEffectControl& BasicScreen::effect_control() const { return *impl_->effect_control; }
math::Dimensions2<int> BasicScreen::control_dimensions() const { return control().get_dimensions(); }
void BasicScreen::set_control_visible(bool visible) { control().set_visible(visible); }

void BasicScreen::on_load() {
    impl_->groups.clear();
    collect_resource_groups(impl_->groups);
    if (!impl_->groups.empty()) {
        if (std::shared_ptr<GrmLoadingScreen> loading = make_loading_screen()) {
            loading->set_groups(impl_->groups);
            loading->set_on_loaded([this] { on_resources_ready(); });
            system()->push(loading);
            return;
        }
    }
    on_resources_ready();
}

void BasicScreen::on_unload() { control().deactivate(); }

void BasicScreen::on_pushed() {
    if (impl_->resource_group.empty()) return;
    if (GroupLoading* loading = group_loading()) loading->push_current_group(impl_->resource_group);
}

void BasicScreen::on_popped() {
    if (impl_->resource_group.empty()) return;
    if (GroupLoading* loading = group_loading()) loading->pop_current_group();
}

void BasicScreen::on_activate() {
    control().get_widget()->mWidgetFlagsMod = Fw::FlagsMod{kAllWidgetFlags, 0};
    if (GroupLoading* loading = group_loading())
        for (const std::string& name : impl_->groups) loading->reset_group_idle_timer(name);
}

void BasicScreen::on_deactivate() {
    if (impl_->open_effect) {
        hide_effect_control(impl_->open_effect);
        impl_->open_effect = nullptr;
        control().set_visible(true);
    }
    control().get_widget()->mWidgetFlagsMod = Fw::FlagsMod{0, kAllWidgetFlags};
}

void BasicScreen::on_focus() {
    if (Fw::FwAppBase* app = fw_app()) app->SetCursor(0);
    control().set_centered(is_over());
}

void BasicScreen::on_calculate() {
    if (impl_->open_effect && !impl_->open_effect->is_running()) {
        hide_effect_control(impl_->open_effect);
        impl_->open_effect = nullptr;
        control().set_visible(true);
        on_opened();
    }
    // A screen pushed over a closing one (a dialog a quest opens, say) stays: the closing
    // screen leaves once it is on top again.
    if (impl_->close_effect && !impl_->close_effect->is_running() && is_top()) {
        hide_effect_control(impl_->close_effect);
        impl_->close_effect = nullptr;
        on_closed();
        control().hide();
        if (screens::ScreenSystem* stack = system()) stack->pop(this);
    }
}

void BasicScreen::show_effect_control(ScreenEffect* effect) {
    if (Fw::WidgetManager* manager = widget_manager()) manager->AddWidget(impl_->effect_control->get_widget());
    impl_->effect_control->set_effect(effect);
    effect->set_control(impl_->effect_control.get());
}

void BasicScreen::hide_effect_control(ScreenEffect* effect) {
    if (Fw::WidgetManager* manager = widget_manager()) manager->RemoveWidget(impl_->effect_control->get_widget());
    effect->set_active(false);
    effect->on_finished();
}

void BasicScreen::open() {
    impl_->open_effect = make_open_effect();
    if (!impl_->open_effect) return;
    show_effect_control(impl_->open_effect);
    impl_->open_effect->start();
    impl_->open_effect->set_active(true);
    control().hide();
}

void BasicScreen::close(bool pop_now) {
    impl_->close_effect = make_close_effect();
    if (!impl_->close_effect) {
        if (pop_now && system()) system()->pop(this);
        return;
    }
    show_effect_control(impl_->close_effect);
    control().hide();
    impl_->close_effect->start();
    impl_->close_effect->set_active(true);
}

void BasicScreen::place_control() {
    ScreenControl& root = control();
    const math::Point2<int> offset = get_game_area_offset();
    if (!is_over()) {
        root.set_position(minus(offset));
        return;
    }
    const math::Dimensions2<int> screen = screen_dimensions();
    const math::Dimensions2<int> size = root.get_dimensions();
    root.set_position({screen.width / 2 - size.width / 2 - offset.x, screen.height / 2 - size.height / 2 - offset.y});
}

void BasicScreen::on_resources_ready() { control().activate(); }

std::shared_ptr<GrmLoadingScreen> BasicScreen::make_loading_screen() { return std::make_shared<GrmLoadingScreen>(); }

void BasicScreen::collect_resource_groups(std::set<std::string>& groups) {
    if (!impl_->resource_group.empty()) groups.insert(impl_->resource_group);
}

void BasicScreen::set_resource_group(const std::string& name) {
    GroupLoading* loading = is_pushed() ? group_loading() : nullptr;
    if (loading && !impl_->resource_group.empty()) loading->pop_current_group();
    impl_->resource_group = name;
    if (loading && !name.empty()) loading->push_current_group(name);
}

bool BasicScreen::is_effect_shown() const {
    Fw::WidgetManager* manager = widget_manager();
    return manager && manager->HasWidget(impl_->effect_control->get_widget());
}

}  // namespace kolta::fw
