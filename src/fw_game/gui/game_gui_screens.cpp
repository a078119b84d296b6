#include "fw_game/gui/game_gui_screens.h"

#include <algorithm>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/base_renderable.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/renderables.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/vitality.h"
#include "resources/app.h"

namespace kolta::fw_game::gui {

namespace {

math::Dimensions2<int> window_size() {
    Fw::FwAppBase* app = fw::fw_app();
    return app ? math::Dimensions2<int>{app->GetWindowWidth(), app->GetWindowHeight()} : math::Dimensions2<int>{0, 0};
}

// A picture with its top-left corner at the origin; it never ends by itself.
class ImageSurveyRenderable final : public BaseRenderable {
public:
    explicit ImageSurveyRenderable(std::shared_ptr<Fw::Image> image) : image_(std::move(image)) {}
    void draw(Fw::Graphics& g) override { g.DrawImage(image_, 0, 0); }

private:
    std::shared_ptr<Fw::Image> image_;
};

// An animation that ends once it has played, unless it loops.
class AnimationSurveyRenderable final : public BaseRenderable {
public:
    explicit AnimationSurveyRenderable(std::shared_ptr<fw::a3d::Animation> animation)
        : render_(std::make_shared<fw::a3d::AnimationRender>()) {
        render_->set_animation(std::move(animation));
    }
    void update(float dt) override {
        render_->update(dt);
        const fw::a3d::Animation* animation = render_->animation().get();
        if (animation && !animation->loop && animation->play_time() <= render_->get_time() && !is_finished())
            finish();
    }
    void draw(Fw::Graphics& g) override { render_->render(g); }

private:
    std::shared_ptr<fw::a3d::AnimationRender> render_;
};

std::shared_ptr<SurveyScreen> g_survey_screen;

}  // namespace

// Takes every event; a select press closes the survey.
class SurveyInputHandler final : public fw::Control {
public:
    explicit SurveyInputHandler(SurveyScreen* screen) : screen_(screen) {}

    fw::VotingResult catch_event(const fw::events::Event&) override { return true; }
    fw::HandlingResult process_event(const fw::events::Event& event) override {
        if (dynamic_cast<const fw::SelectPressEvent*>(&event))
            if (screens::ScreenSystem* system = screen_->screen_system()) system->pop();
        return false;
    }

private:
    SurveyScreen* screen_;
};

LoadingScreen::LoadingScreen(std::shared_ptr<BaseProgressRenderable> progress_renderable)
    : progress_renderable_(std::move(progress_renderable)) {
    control().set_dimensions(window_size());
}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::on_calculate() {
    if (progress_renderable_) progress_renderable_->update(fw::app_frame_seconds());
    fw::GrmLoadingScreen::on_calculate();
}

void LoadingScreen::draw(Fw::Graphics* g) {
    if (g && progress_renderable_ && progress_renderable_->is_visible()) progress_renderable_->draw(*g);
}

void LoadingScreen::on_progress(float progress) {
    if (progress_renderable_) progress_renderable_->set_progress(progress);
}

SurveyScreen::SurveyScreen(screens::ScreenSystem*) {
    set_name("survey_screen");
    input_handler_ = std::make_shared<SurveyInputHandler>(this);
    control().set_dimensions(window_size());
    input_handler_->set_dimensions(window_size());
    control().add_child(*input_handler_);
}

SurveyScreen::~SurveyScreen() = default;

void SurveyScreen::on_calculate() {
    fw::BasicScreen::on_calculate();
    if (sequence_.empty()) {
        if (screens::ScreenSystem* system = screen_system()) system->pop();
        return;
    }
    const std::shared_ptr<BaseRenderable> front = sequence_.front();
    front->update(fw::app_frame_seconds());
    if (front->is_finished()) sequence_.pop_front();
}

void SurveyScreen::draw(Fw::Graphics* g) {
    if (g && !sequence_.empty() && sequence_.front()->is_visible()) sequence_.front()->draw(*g);
}

bool is_survey_mode() { return fw::settings::config_keys().survey_mode_survey_mode_enabled.get(); }

std::shared_ptr<BaseRenderable> make_survey_renderable(const std::string& name) {
    if (Fw::FwAppBase* app = fw::fw_app())
        if (std::shared_ptr<Fw::Image> image = app->GetSharedImage(name))
            return std::make_shared<ImageSurveyRenderable>(std::move(image));
    if (std::shared_ptr<fw::a3d::Animation> animation = fw::load_a3d_resource(name))
        return std::make_shared<AnimationSurveyRenderable>(std::move(animation));
    return nullptr;
}

bool show_survey_screen() {
    fw::App* app = fw::studio_app();
    screens::ScreenSystem* system = app ? app->screen_system() : nullptr;
    return system && show_survey_screen(*system, make_survey_renderable);
}

std::list<std::shared_ptr<BaseRenderable>> survey_sequence(const SurveyRenderableMaker& make) {
    std::list<std::shared_ptr<BaseRenderable>> sequence;
    if (auto one = make("survey")) {
        sequence.push_back(one);
    } else if (auto named = make("survey/survey")) {
        sequence.push_back(named);
    } else if (auto first = make("survey/survey.a3d")) {
        sequence.push_back(first);
        for (int n = 2;; ++n) {
            auto next = make("survey/survey_" + std::to_string(n) + ".a3d");
            if (!next) break;
            sequence.push_back(next);
        }
    }
    return sequence;
}

bool show_survey_screen(screens::ScreenSystem& system, const SurveyRenderableMaker& make) {
    if (!is_survey_mode() || g_survey_screen) return false;
    auto screen = std::make_shared<SurveyScreen>(&system);
    screen->sequence() = survey_sequence(make);
    if (screen->sequence().empty()) return false;
    g_survey_screen = screen;
    if (auto* game = dynamic_cast<GameScreenSystem*>(&system); game && game->session())
        game->session()->action_dispatcher().dispatch(logic::BaseAction(logic::ActionType("survey_screen_pushing")));
    system.pop_all();
    system.push(screen);
    return true;
}

void release_survey_screen() { g_survey_screen.reset(); }

bool survey_screen_shown() { return g_survey_screen != nullptr; }

FaderPushScreenEffect::FaderPushScreenEffect(fw::BasicScreen* pushed, screens::ScreenSystem* system, float duration)
    : fw::PushScreenEffect(pushed),
      screen_system_(system),
      step_time_(fw::app_frame_seconds()),
      speed_(duration > 0 ? 1.0f / duration : 0.0f) {}

FaderPushScreenEffect::~FaderPushScreenEffect() = default;

void FaderPushScreenEffect::start() {
    progress_ = 0;
    snapshot_.reset();
    if (fw::BasicScreen* screen = get_screen()) snapshot_ = fw::create_screen_image(*screen);
}

bool FaderPushScreenEffect::is_running() {
    // Without a duration the effect is at its end state at once.
    progress_ = speed_ > 0 ? std::min(progress_ + speed_ * step_time_, 1.0f) : 1.0f;
    return progress_ < 1;
}

void FaderPushScreenEffect::draw(Fw::Graphics* g) {
    if (!g) return;
    const math::Dimensions2<int> window = window_size();
    const Fw::Color previous = g->GetColor();
    g->SetColor(Fw::Color(0, 0, 0, int(progress_ * 0.5f * 255 + 0.5f)));
    g->FillRect(0, 0, window.width, window.height);
    g->SetColor(previous);
    if (snapshot_ && progress_ > 0)
        fw::draw_image_alpha(snapshot_.get(), g, window.width / 2 - snapshot_->GetWidth() / 2,
                             window.height / 2 - snapshot_->GetHeight() / 2, progress_);
}

}  // namespace kolta::fw_game::gui
