#include "kolta/fw/gui/screens/logo_screens.h"

#include <algorithm>
#include <list>
#include <set>
#include <utility>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/paks/pak_files.h"
#include "framework/widgets/flash_widget.h"
#include "kolta/file_helpers.h"
#include "kolta/file_paths.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "platform/find_files.h"
#include "properties/property_manager_selecter.h"
#include "resources/fw_media.h"

namespace kolta::fw {

namespace {

constexpr const char* kLogoGroup = "default_logo_screen";

math::Dimensions2<int> app_size() {
    Fw::FwAppBase* app = fw_app();
    return app ? math::Dimensions2<int>{app->GetWidth(), app->GetHeight()} : math::Dimensions2<int>{0, 0};
}

int alpha_byte(float alpha) { return int(alpha * 255.0f + 0.5f); }

// A software image of the application's size, filled with the colour; null without a size.
std::unique_ptr<Fw::MemoryImage> filled_screen_image(const Fw::Color& color) {
    const math::Dimensions2<int> size = app_size();
    if (size.width <= 0 || size.height <= 0) return nullptr;
    auto image = std::make_unique<Fw::MemoryImage>();
    image->Create(size.width, size.height);
    image->ClearBits();
    image->FillRect(Fw::Rect{0, 0, size.width, size.height}, color, 0);
    return image;
}

// Ends the sequence on a select press or a key press; the event goes on to others.
class CancelControl final : public Control {
public:
    CancelControl(Control& root, std::function<void()> cancel)
        : Control(root, "", lang_property_manager_id), cancel_(std::move(cancel)) {}

    VotingResult catch_event(const events::Event& event) override {
        return dynamic_cast<const SelectPressEvent*>(&event) != nullptr ||
               dynamic_cast<const KeyPressEvent*>(&event) != nullptr;
    }
    HandlingResult process_event(const events::Event&) override {
        if (cancel_) cancel_();
        return false;
    }

private:
    std::function<void()> cancel_;
};

}  // namespace

void ImageLogoFaderObject::draw(Fw::Graphics& g, float alpha) {
    Fw::Image* target = g.GetDestImage();
    Fw::FwAppBase* app = fw_app();
    if (!target || !image_ || !app) return;
    const int game_width = app->GetWidth();
    const int game_height = app->GetHeight();
    const int window_width = app->GetWindowWidth();
    const int window_height = app->GetWindowHeight();
    target->BlitStretched(image_.get(),
                          Fw::Rect{(game_width - window_width) / 2, (game_height - window_height) / 2, window_width,
                                   window_height},
                          Fw::Rect{0, 0, image_->GetWidth(), image_->GetHeight()},
                          Fw::Rect{0, 0, game_width, game_height}, Fw::Color(255, 255, 255, alpha_byte(alpha)), 0,
                          true);
}

struct A3DLogoFaderObject::Impl {
    a3d::AnimationRender render;
};

A3DLogoFaderObject::A3DLogoFaderObject(std::shared_ptr<a3d::Animation> animation) : impl_(std::make_unique<Impl>()) {
    impl_->render.set_animation(std::move(animation));
}

A3DLogoFaderObject::~A3DLogoFaderObject() = default;

void A3DLogoFaderObject::update(float seconds) { impl_->render.update(seconds); }

void A3DLogoFaderObject::draw(Fw::Graphics& g, float) {
    a3d::AnimationRender& render = impl_->render;
    if (!render.has_animation() || render.get_time() > render.play_time()) return;
    render.render(g);
}

float A3DLogoFaderObject::get_show_time(LogoFaderScreen& screen) {
    return std::max(0.0f, impl_->render.play_time() - 2 * screen.get_fade_time());
}

struct FlashLogoFaderObject::Impl {
    // Draws the black cover over the movie, thinning as the movie fades in.
    class Fader final : public Fw::Widget {
    public:
        explicit Fader(Impl& owner) : owner_(owner) {}
        void Draw(Fw::Graphics* g) override {
            Fw::Image* target = g ? g->GetDestImage() : nullptr;
            if (!target || !owner_.cover) return;
            target->Blit(owner_.cover.get(), 0, 0, Fw::Rect{0, 0, owner_.cover->GetWidth(), owner_.cover->GetHeight()},
                         Fw::Color(255, 255, 255, alpha_byte(1 - owner_.alpha)), 0);
        }

    private:
        Impl& owner_;
    };

    explicit Impl(const std::string& path) : movie(0, nullptr), fader(*this) {
        const math::Dimensions2<int> size = app_size();
        movie.Resize(0, 0, size.width, size.height);
        movie.StartAnimation(path);
        fader.Resize(0, 0, size.width, size.height);
        movie.AddWidget(&fader);
        cover = filled_screen_image(Fw::Color(0, 0, 0, 255));
    }
    ~Impl() { movie.RemoveWidget(&fader); }

    Fw::FlashWidget movie;
    Fader fader;
    float alpha = 0;
    std::shared_ptr<Fw::MemoryImage> cover;
};

FlashLogoFaderObject::FlashLogoFaderObject(const std::string& movie_path)
    : impl_(std::make_unique<Impl>(movie_path)) {}

FlashLogoFaderObject::~FlashLogoFaderObject() = default;

void FlashLogoFaderObject::draw(Fw::Graphics& g, float alpha) {
    impl_->alpha = alpha;
    impl_->movie.Draw(&g);
    impl_->fader.Draw(&g);
}

struct LogoFaderScreen::Impl {
    std::list<std::shared_ptr<LogoFaderObject>> logos;
    // An opaque background is filled where the screen is drawn (no picture to make, upload
    // and copy at every frame); another one is a picture blended over what is below.
    std::unique_ptr<Fw::MemoryImage> background;
    bool filled = false;
    Fw::Color fill_color;
    math::Dimensions2<int> fill_size{0, 0};
    float show_time = 2.0f;
    float fade_time = 2.0f;
    float timer = 0;
    bool drawn = true;
    int phase = 0;
    bool can_skip = true;
    float step = 0.032f;
    std::function<void()> on_finished;
    LogoFaderScreen* screen = nullptr;
    std::unique_ptr<CancelControl> skip_control;

    void finish() {
        if (on_finished) {
            on_finished();
        } else if (screen->is_pushed()) {
            screen->pop();
        }
    }

    // The phase that follows when the timer of the current one has run out.
    void step_phases() {
        if (timer > 0) return;
        if (phase == 1) {
            phase = 2;
            const float own = logos.front()->get_show_time(*screen);
            timer = own < 0 ? show_time : own;
        } else if (phase == 2) {
            phase = 3;
            timer = fade_time;
        } else if (phase == 3) {
            logos.pop_front();
            if (logos.empty()) screen->load_next_logo();
            if (logos.empty()) {
                phase = 0;
                finish();
            } else {
                phase = 1;
                timer = fade_time;
            }
        }
    }
};

LogoFaderScreen::LogoFaderScreen() : impl_(std::make_unique<Impl>()) {
    impl_->screen = this;
    const math::Dimensions2<int> size = app_size();
    control().set_position({0, 0});
    control().set_dimensions(size);
    impl_->skip_control = std::make_unique<CancelControl>(control(), [this] { skip(); });
    impl_->skip_control->set_dimensions(size);
    set_background_color(Fw::Color(0, 0, 0, 255));
}

LogoFaderScreen::~LogoFaderScreen() = default;

void LogoFaderScreen::on_activate() {
    BasicScreen::on_activate();
    if (impl_->logos.empty()) load_next_logo();
}

void LogoFaderScreen::on_pushed() {
    if (Fw::FwAppBase* app = fw_app()) app->set_loading_mode(true);
    BasicScreen::on_pushed();
}

void LogoFaderScreen::on_popped() {
    if (Fw::FwAppBase* app = fw_app()) app->set_loading_mode(false);
    BasicScreen::on_popped();
}

void LogoFaderScreen::on_calculate() {
    BasicScreen::on_calculate();
    Impl& s = *impl_;
    if (fw_app()) s.step = app_frame_seconds();
    if (s.logos.empty()) load_next_logo();
    if (s.logos.empty()) {
        s.finish();
        return;
    }
    // The logo's time runs while it is shown: every frame is drawn, also where the picture
    // stands still, or a window that draws only what changed would hold the time.
    control().mark_dirty();
    // Time moves only across frames that were drawn.
    if (!s.drawn) return;
    s.drawn = false;
    if (s.phase == 0) {
        s.phase = 1;
        s.timer = s.fade_time;
    }
    s.logos.front()->update(s.step);
    s.timer -= s.step;
}

void LogoFaderScreen::draw(Fw::Graphics* g) {
    Impl& s = *impl_;
    s.drawn = true;
    if (!g) return;
    if (s.filled) {
        const Fw::Color kept = g->GetColor();
        g->SetColor(s.fill_color);
        g->FillRect(0, 0, s.fill_size.width, s.fill_size.height);
        g->SetColor(kept);
    } else if (s.background) {
        g->DrawImage(s.background.get(), 0, 0);
    }
    if (s.phase == 0 || s.logos.empty()) return;
    float k = 1;
    // A fade time of 0 or less shows the end of each fade at once.
    const float done = s.fade_time > 0 ? (s.fade_time - s.timer) / s.fade_time : 1.0f;
    if (s.phase == 1) k = done;
    if (s.phase == 3) k = 1 - done;
    if (k > 1) k = 1;
    if (k > 0) s.logos.front()->draw(*g, k);
    s.step_phases();
}

void LogoFaderScreen::add_logo(std::shared_ptr<LogoFaderObject> logo) {
    if (logo) impl_->logos.push_back(std::move(logo));
}

void LogoFaderScreen::add_logo(std::shared_ptr<Fw::Image> image) {
    add_logo(std::make_shared<ImageLogoFaderObject>(std::move(image)));
}

void LogoFaderScreen::add_logo(std::shared_ptr<a3d::Animation> animation) {
    add_logo(std::make_shared<A3DLogoFaderObject>(std::move(animation)));
}

void LogoFaderScreen::set_show_time(float seconds) { impl_->show_time = seconds; }
void LogoFaderScreen::set_fade_time(float seconds) { impl_->fade_time = seconds; }
float LogoFaderScreen::get_fade_time() const { return impl_->fade_time; }
void LogoFaderScreen::set_can_skip(bool can_skip) { impl_->can_skip = can_skip; }
void LogoFaderScreen::set_update_step(float seconds) { impl_->step = seconds; }
void LogoFaderScreen::set_on_finished(std::function<void()> on_finished) { impl_->on_finished = std::move(on_finished); }
int LogoFaderScreen::phase() const { return impl_->phase; }
size_t LogoFaderScreen::logo_count() const { return impl_->logos.size(); }

void LogoFaderScreen::set_background_color(const Fw::Color& color) {
    Impl& s = *impl_;
    s.fill_size = app_size();
    s.filled = color.mAlpha == 255 && s.fill_size.width > 0 && s.fill_size.height > 0;
    s.fill_color = color;
    s.background = s.filled ? nullptr : filled_screen_image(color);
}

void LogoFaderScreen::skip() {
    if (!impl_->can_skip) return;
    impl_->logos.clear();
    impl_->phase = 0;
    impl_->finish();
}

struct DefaultLogoScreen::Impl {
    enum Kind { picture = 0, animation = 1 };

    DefaultLogoScreen* screen = nullptr;
    std::set<std::string> awaited;
    std::list<std::pair<int, std::string>> pending;
    ImageSource images = [](const std::string& path) { return Fw::load_shared_image(path); };
    AnimationSource animations = [](const std::string& path) { return load_a3d_resource(path); };

    // Files directly in a logo folder are pictures; the ".a3d" files inside its subfolders
    // are animations.
    void scan(const std::string& folder, Kind mode) {
        const std::string pattern = folder + (mode == picture ? "/*.*" : "/*.a3d");
        platform::FindData data;
        PakFind* search = pak_find_first(pattern, &data);
        if (!search) return;
        GroupLoading* loading = group_loading();
        do {
            const std::string name = data.file_name;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "/" + name;
            if (data.attributes & platform::file_attribute_directory) {
                scan(path, animation);
                continue;
            }
            pending.emplace_back(mode, path);
            if (loading) loading->add_group_resource(kLogoGroup, mode == picture ? "fw::image" : "a3d::animation", path);
        } while (pak_find_next(search, &data));
        pak_find_close(search);
    }
};

DefaultLogoScreen::DefaultLogoScreen() : impl_(std::make_unique<Impl>()) {
    impl_->screen = this;
    if (GroupLoading* loading = group_loading()) loading->load_group(kLogoGroup, 3);
    set_resource_group(kLogoGroup);
}

DefaultLogoScreen::~DefaultLogoScreen() {
    if (GroupLoading* loading = group_loading()) loading->unload_group(kLogoGroup);
}

void DefaultLogoScreen::on_activate() {
    BasicScreen::on_activate();
    GroupLoading* loading = group_loading();
    if (loading) loading->clear_group(kLogoGroup);
    impl_->scan("publisher/logo", Impl::picture);
    // A read-only installation cannot hold the publisher's folder: the scan goes on without it.
    if (!file_exists("publisher/logo/") && !create_directories("publisher/logo/"))
        channels::warning().stream() << "Logo screen: cannot create the folder publisher/logo/\n";
    impl_->scan("data/logo", Impl::picture);
    if (loading) {
        loading->load_group(kLogoGroup, 3);
        for (const std::string& group : impl_->awaited) loading->load_group(group, 2);
    }
    if (logo_count() == 0) load_next_logo();
}

void DefaultLogoScreen::on_calculate() {
    bool loaded = true;
    if (GroupLoading* loading = group_loading())
        for (const std::string& group : impl_->awaited) loaded = loaded && loading->is_group_loaded(group);
    set_can_skip(loaded);
    LogoFaderScreen::on_calculate();
}

void DefaultLogoScreen::load_next_logo() {
    while (!impl_->pending.empty()) {
        const auto [kind, path] = impl_->pending.front();
        impl_->pending.pop_front();
        if (kind == Impl::picture) {
            if (std::shared_ptr<Fw::Image> image = impl_->images ? impl_->images(path) : nullptr) {
                add_logo(std::move(image));
                return;
            }
        } else if (std::shared_ptr<a3d::Animation> animation = impl_->animations ? impl_->animations(path) : nullptr) {
            add_logo(std::move(animation));
            return;
        }
    }
}

void DefaultLogoScreen::add_group(const std::string& name) { impl_->awaited.insert(name); }

void DefaultLogoScreen::set_sources(ImageSource images, AnimationSource animations) {
    impl_->images = std::move(images);
    impl_->animations = std::move(animations);
}

}  // namespace kolta::fw
