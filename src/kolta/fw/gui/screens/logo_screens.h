#pragma once
// Logo screens: a sequence of logos on an opaque background, each fading in, staying and
// fading out, the next following at once. A select press or a key press ends the whole
// sequence when skipping is allowed. At the end the screen calls its finished callback,
// or pops itself without one. Time advances only across frames that were drawn.
#include <functional>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/screens/basic_screen.h"

namespace Fw {
class Image;
}

namespace kolta::fw {

namespace a3d {
class Animation;
}

class LogoFaderScreen;

class LogoFaderObject {
public:
    virtual ~LogoFaderObject() = default;
    virtual void update(float seconds) {}
    // alpha in (0, 1].
    virtual void draw(Fw::Graphics& g, float alpha) = 0;
    // Below 0: the screen's show time applies.
    virtual float get_show_time(LogoFaderScreen& screen) { return -1; }
};

// A picture stretched over the window.
class ImageLogoFaderObject : public LogoFaderObject {
public:
    explicit ImageLogoFaderObject(std::shared_ptr<Fw::Image> image) : image_(std::move(image)) {}
    void draw(Fw::Graphics& g, float alpha) override;

private:
    std::shared_ptr<Fw::Image> image_;
};

// A 3-D animation, drawn opaque in every phase; it stays while it plays.
class A3DLogoFaderObject : public LogoFaderObject {
public:
    explicit A3DLogoFaderObject(std::shared_ptr<a3d::Animation> animation);
    ~A3DLogoFaderObject() override;
    void update(float seconds) override;
    void draw(Fw::Graphics& g, float alpha) override;
    float get_show_time(LogoFaderScreen& screen) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A movie under a black cover that fades: the movie comes out of black and sinks back.
class FlashLogoFaderObject : public LogoFaderObject {
public:
    explicit FlashLogoFaderObject(const std::string& movie_path);
    ~FlashLogoFaderObject() override;
    void draw(Fw::Graphics& g, float alpha) override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

class LogoFaderScreen : public BasicScreen {
public:
    LogoFaderScreen();
    ~LogoFaderScreen() override;

    void on_activate() override;
    void on_pushed() override;
    void on_popped() override;
    void on_calculate() override;
    void draw(Fw::Graphics* g) override;

    // Called whenever the logo list is empty; nothing here.
    virtual void load_next_logo() {}

    void add_logo(std::shared_ptr<LogoFaderObject> logo);
    void add_logo(std::shared_ptr<Fw::Image> image);
    void add_logo(std::shared_ptr<a3d::Animation> animation);
    void set_show_time(float seconds);
    void set_fade_time(float seconds);
    float get_fade_time() const;
    void set_can_skip(bool can_skip);
    void disable_skip() { set_can_skip(false); }
    void set_update_step(float seconds);
    void set_on_finished(std::function<void()> on_finished);
    void set_background_color(const Fw::Color& color);

    // 0 idle, 1 fading in, 2 shown, 3 fading out.
    int phase() const;
    size_t logo_count() const;
    // What a select or key press does: ends the sequence when skipping is allowed.
    void skip();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Logos found in "publisher/logo" and "data/logo" (pictures at the top level, ".a3d"
// animations in their subfolders), loaded as the resource group "default_logo_screen";
// skipping waits until the awaited groups have loaded, so the logos cover their loading.
class DefaultLogoScreen : public LogoFaderScreen {
public:
    using ImageSource = std::function<std::shared_ptr<Fw::Image>(const std::string&)>;
    using AnimationSource = std::function<std::shared_ptr<a3d::Animation>(const std::string&)>;

    DefaultLogoScreen();
    ~DefaultLogoScreen() override;

    void on_activate() override;
    void on_calculate() override;
    void load_next_logo() override;

    void add_group(const std::string& name);
    // Where pictures and animations come from; by default the shared resources.
    void set_sources(ImageSource images, AnimationSource animations);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw
