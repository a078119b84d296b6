#pragma once
// Looks a screen takes while another screen covers it. The screen's root control keeps
// the drawer, placed right in front of its own widget. The grey look takes a picture of
// the screen when it becomes covered, turns it grey and fades it in over the screen; the
// picture is dropped once the screen is on top again.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class Graphics;
class Image;
class MemoryImage;
}  // namespace Fw

namespace kolta::fw {

class BasicScreen;

class InactiveScreenDrawer : public Control {
public:
    explicit InactiveScreenDrawer(BasicScreen& screen);
    ~InactiveScreenDrawer() override;

    BasicScreen& screen() const { return *screen_; }

private:
    BasicScreen* screen_;
};

class InactiveScreenDrawer_BlackAndWhite : public InactiveScreenDrawer {
public:
    // The fade time is the common skin's "alpha_inc_time" at skin_path (1 s without it).
    InactiveScreenDrawer_BlackAndWhite(BasicScreen& screen, const std::string& skin_path);
    InactiveScreenDrawer_BlackAndWhite(BasicScreen& screen, float alpha_inc_time);
    ~InactiveScreenDrawer_BlackAndWhite() override;

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    float alpha() const { return alpha_; }
    const std::shared_ptr<Fw::MemoryImage>& grey_picture() const { return grey_; }

private:
    std::shared_ptr<Fw::MemoryImage> grey_;
    float alpha_ = 0.0f;
    float alpha_inc_time_ = 1.0f;
};

// The drawer the common skin asks for at the screen's skin path ("<path>/InactiveScreen
// Drawer/BlackAndWhite" with "enabled" true), sized over the screen's root control; none
// otherwise.
std::shared_ptr<InactiveScreenDrawer> create_inactive_screen_drawer(BasicScreen& screen);
// Makes every screen's root control ask for its drawer.
void register_inactive_screen_drawers();

// Each pixel becomes grey 0.6 g + 0.3 r + 0.1 b (truncated), its alpha kept.
void convert_to_grey(Fw::MemoryImage& image);
// Draws the image tinted white at the alpha; the context's colour and tint flag return.
void draw_image_alpha_colorized(Fw::Graphics* g, Fw::Image* image, int x, int y, int alpha);

}  // namespace kolta::fw
