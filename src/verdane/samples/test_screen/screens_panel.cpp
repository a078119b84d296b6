#include "verdane/samples/test_screen/screens_panel.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "framework/images/graphics.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/grm_loading_screen.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/drawing/particle_set.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/screens/screen_effect.h"
#include "kolta/fw/gui/screens/screen_effect_control.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "verdane/samples/test_screen/skin_controls.h"

namespace kolta::verdane {

namespace {

using kolta::fw::BasicScreen;
using kolta::math::Point2;

constexpr const char* kLayout = kolta::fw::lang_property_manager_id;
constexpr float kFadeSeconds = 0.5f;

kolta::LogEntry log() {
    kolta::LogEntry entry = kolta::channels::information().stream();
    entry << "screens panel: ";
    return entry;
}

// Black over the panel's cell, thinning out while the screen opens and thickening while
// it closes.
class FadeEffect final : public kolta::fw::PushScreenEffect {
public:
    FadeEffect(BasicScreen* screen, const Fw::Rect& area, bool closing)
        : PushScreenEffect(screen), area_(area), closing_(closing) {}

    void start() override { time_ = 0; }
    bool is_running() override { return time_ < kFadeSeconds; }
    void update(float seconds) override {
        time_ += seconds;
        if (kolta::fw::ScreenEffectControl* control = get_control()) control->mark_dirty();
    }
    void draw(Fw::Graphics* g) override {
        if (!g) return;
        const float done = std::clamp(time_ / kFadeSeconds, 0.0f, 1.0f);
        const float black = closing_ ? done : 1.0f - done;
        g->SetColor(Fw::Color(0, 0, 0, int(black * 255.0f + 0.5f)));
        g->FillRect(area_.mX, area_.mY, area_.mWidth, area_.mHeight);
    }

private:
    Fw::Rect area_;
    bool closing_;
    float time_ = 0;
};

// The loading screen of the panel's screens, kept inside the panel's cell.
class PanelLoadingScreen final : public kolta::fw::GrmLoadingScreen {
public:
    explicit PanelLoadingScreen(const Fw::Rect& area) {
        control().set_dimensions({area.mWidth, area.mHeight});
    }
    void on_loading_started(float seconds, int count) override {
        log() << "loading screen waits for " << count << " resources (" << seconds << " s expected)\n";
    }
};

// The root control of a sample screen: a select press on it goes through the event
// vote and handling that the screen system will drive, so the heat map and the screen's
// own hook see it; then the owner hears where it was, in the control's frame.
class SampleControl final : public kolta::fw::ScreenControl {
public:
    SampleControl(const std::string& path, BasicScreen* screen) : ScreenControl(path, screen) {}

    void on_select_down(int x, int y) override {
        kolta::fw::Input input;
        const Point2<int> origin = get_absolute_position();
        input.set_cursor_position({origin.x + x, origin.y + y});
        kolta::fw::SelectPressEvent press(input);
        if (vote(press) && handle(press)) press.set_processed_by(this);
        if (on_press) on_press({x, y});
    }

    std::function<void(const Point2<int>&)> on_press;
};

class SampleScreen final : public BasicScreen {
public:
    // shown tells whether the panel shows: its fades then take the presses in its cell only.
    SampleScreen(const std::string& path, const Fw::Rect& area, const float& step, bool grouped,
                 std::function<bool()> shown)
        : BasicScreen(nullptr, path, std::make_unique<SampleControl>(path, this)), area_(area), step_(step) {
        set_name(path);
        // The fades draw over the whole game area, where they would take every key and press
        // of the window (the test screen's page keys among them) while they play.
        effect_control().set_accepts([area, shown = std::move(shown)](const kolta::fw::events::Event& event) {
            const auto* cursor = dynamic_cast<const kolta::fw::CursorEvent*>(&event);
            if (!cursor || !shown()) return false;
            const Point2<int> at = cursor->get_position();
            return at.x >= area.mX && at.x < area.mX + area.mWidth && at.y >= area.mY && at.y < area.mY + area.mHeight;
        });
        static_cast<SampleControl&>(control()).on_press = [this](const Point2<int>& at) { add_sparkles(at); };
        caption_ = std::make_unique<SkinText>(control(), path + "/caption", kLayout);
        picture_ = std::make_unique<SkinPicture>(control(), path + "/picture", kLayout);
        control().set_heatmap("test_screen", path);
        particles_.init(1.0f);
        if (grouped) set_resource_group(path);
    }

    ~SampleScreen() override {
        picture_.reset();
        caption_.reset();
    }

    void on_calculate() override {
        BasicScreen::on_calculate();
        particles_.update(step_);
        if (!opened_ || closing_) return;
        shown_ += step_;
        if (shown_ >= ScreensPanel::kShowSeconds) start_closing();
    }

    void on_resources_ready() override {
        BasicScreen::on_resources_ready();
        log() << get_skin_path() << " is ready\n";
    }
    void on_opened() override {
        opened_ = true;
        log() << get_skin_path() << " opened\n";
    }
    void on_closed() override { log() << get_skin_path() << " closed\n"; }

    void on_select_press() override {
        log() << get_skin_path() << " clicked; emitters " << particles_.count() << '\n';
        start_closing();
    }

    void draw(Fw::Graphics* g) override { particles_.draw(g); }

    kolta::fw::ScreenEffect* make_open_effect() override {
        open_effect_ = std::make_unique<FadeEffect>(this, area_, false);
        return open_effect_.get();
    }
    kolta::fw::ScreenEffect* make_close_effect() override {
        close_effect_ = std::make_unique<FadeEffect>(this, area_, true);
        return close_effect_.get();
    }
    std::shared_ptr<kolta::fw::GrmLoadingScreen> make_loading_screen() override {
        return std::make_shared<PanelLoadingScreen>(area_);
    }

    // Sparkles from the common skin where the cursor was pressed.
    void add_sparkles(const Point2<int>& at) { particles_.add_from_skin(get_skin_path() + "/sparkles", at.x, at.y); }

private:
    void start_closing() {
        if (closing_) return;
        closing_ = true;
        close(true);
    }

    Fw::Rect area_;
    const float& step_;
    std::unique_ptr<SkinText> caption_;
    std::unique_ptr<SkinPicture> picture_;
    std::unique_ptr<FadeEffect> open_effect_;
    std::unique_ptr<FadeEffect> close_effect_;
    kolta::fw::ParticleSet particles_;
    float shown_ = 0;
    bool opened_ = false;
    bool closing_ = false;
};

}  // namespace

class ScreensPanel::Stack final : public kolta::screens::ScreenSystem {
public:
    explicit Stack(ScreensPanel& panel) : panel_(panel) {}

    // The popped screen is still on top: its control leaves the panel before the stack
    // lets the screen go.
    void on_screen_popped() override {
        auto* screen = dynamic_cast<BasicScreen*>(top().get());
        if (!screen) return;
        Fw::Widget* widget = screen->control().get_widget();
        auto shown = std::find(panel_.shown_.begin(), panel_.shown_.end(), widget);
        if (shown == panel_.shown_.end()) return;
        panel_.shown_.erase(shown);
        panel_.RemoveWidget(widget);
        screen->after_hide();
    }

    float step = 0;

private:
    ScreensPanel& panel_;
};

ScreensPanel::ScreensPanel() : stack_(std::make_unique<Stack>(*this)) {}

ScreensPanel::~ScreensPanel() {
    for (Fw::Widget* widget : shown_) RemoveWidget(widget);
    shown_.clear();
    stack_->clear();
}

kolta::screens::ScreenSystem& ScreensPanel::stack() { return *stack_; }

bool ScreensPanel::shown() const {
    for (const Fw::WidgetContainer* at = this; at; at = at->GetParent())
        if (const auto* widget = dynamic_cast<const Fw::Widget*>(at); widget && !widget->mVisible) return false;
    return true;
}

void ScreensPanel::Update() {
    TestPanel::Update();
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const float seconds = last_update_ < 0 ? 0.0f : float(std::min(now - last_update_, 0.1));
    last_update_ = now;
    step(seconds);
}

void ScreensPanel::step(float seconds) {
    stack_->step = seconds;
    if (stack_->screens_after_commands().empty()) push_next();
    stack_->calculate();
    show_stack();
    MarkDirty();
}

// The meadow and the pond take turns; the pond waits for its resource group.
void ScreensPanel::push_next() {
    const bool pond = pushed_ % 2 == 1;
    const char* path = pond ? kPond : kMeadow;
    // The effects draw on a control over the whole game area: the cell in its frame.
    const Fw::Point corner = GetAbsolutePosition();
    const Fw::Rect area{corner.mX, corner.mY, mWidth, mHeight};
    try {
        stack_->push(std::make_shared<SampleScreen>(path, area, stack_->step, pond, [this] { return shown(); }));
    } catch (const std::exception& e) {
        kolta::channels::error().stream() << "screens panel: " << path << " cannot be built: " << e.what() << '\n';
        return;
    }
    ++pushed_;
    log() << "pushed " << path << '\n';
}

// Screens that arrived on the stack get their controls added, bottom first, and open.
void ScreensPanel::show_stack() {
    for (const auto& entry : stack_->screens()) {
        auto* screen = dynamic_cast<BasicScreen*>(entry.get());
        if (!screen) continue;
        Fw::Widget* widget = screen->control().get_widget();
        if (std::find(shown_.begin(), shown_.end(), widget) != shown_.end()) continue;
        screen->before_show();
        AddWidget(widget);
        shown_.push_back(widget);
        screen->open();
    }
}

}  // namespace kolta::verdane
