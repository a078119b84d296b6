#pragma once
// Drawing helpers of the GUI layer that the drawing context's own operations do not
// cover (an explicit colour or alpha, a scale, a rotation, four free corners, a 4x4
// transform), the HSI colour model and a filter built on it, pictures of screens and
// controls, and small geometry and path helpers. Every drawing function applies the
// context's translation and clip itself, draws straight into its destination image and
// does nothing without an image or a context. Float-to-int conversions truncate toward
// zero; rounding adds 0.5 first. An alpha a (1 opaque) becomes trunc(min(a, 1) * 255 + 0.5).
#include <cstdint>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/math/point2.h"

namespace Fw {
class FwAppBase;
class Graphics;
class Image;
class MemoryImage;
class RTImage;
class WidgetContainer;
class WidgetManager;
}  // namespace Fw

namespace kolta::fw {

class BasicScreen;
class Control;

// Left, top, right, bottom.
struct EdgeRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const EdgeRect&) const = default;
};

void draw_image_f(Fw::Image* image, Fw::Graphics* g, float x, float y, const Fw::Color& color, int mode);
// Turned by angle about the centre (relative to the image's top-left corner).
void draw_image_rotated(Fw::Image* image, Fw::Graphics* g, float x, float y, const Fw::Color& color, float angle,
                        float center_x, float center_y, int mode);
void draw_image_rotated_centered(Fw::Image* image, Fw::Graphics* g, float x, float y, const Fw::Color& color,
                                 float angle, int mode);
void draw_image_rotated_alpha(Fw::Image* image, Fw::Graphics* g, float x, float y, float alpha, float angle,
                              float center_x, float center_y, int mode);
void draw_image_rotated_centered_alpha(Fw::Image* image, Fw::Graphics* g, float x, float y, float alpha,
                                       float angle, int mode);
// Corners: top-left, top-right, bottom-right, bottom-left.
void draw_image_quad(Fw::Image* image, Fw::Graphics* g, const math::Point2<float>& top_left,
                     const math::Point2<float>& top_right, const math::Point2<float>& bottom_right,
                     const math::Point2<float>& bottom_left, const Fw::Color& color, int mode);
void draw_image_quad_alpha(Fw::Image* image, Fw::Graphics* g, const math::Point2<float>& top_left,
                           const math::Point2<float>& top_right, const math::Point2<float>& bottom_right,
                           const math::Point2<float>& bottom_left, float alpha, int mode);
void draw_image_colored(Fw::Image* image, Fw::Graphics* g, int x, int y, const Fw::Color& color, int mode);
void draw_image_scaled(Fw::Image* image, Fw::Graphics* g, int x, int y, const Fw::Color& color, float scale,
                       int mode);
void draw_image_alpha(Fw::Image* image, Fw::Graphics* g, int x, int y, float alpha, int mode = 0);
void draw_image_alpha_scaled(Fw::Image* image, Fw::Graphics* g, int x, int y, float alpha, float scale,
                             int mode = 0);
void draw_image(Fw::Image* image, Fw::Graphics* g, int x, int y);
void draw_image(const std::shared_ptr<Fw::Image>& image, Fw::Graphics* g, int x, int y);
// White with the alpha, clamped to 0..1.
Fw::Color alpha_color(float alpha);
// A source rectangle (x, y, width, height) through a 4x4 row-major matrix, translation
// in the fourth row.
void DrawImageTransform3F(Fw::Graphics* g, Fw::Image* image, int x, int y, int width, int height,
                          const float matrix[16]);

// HSI: hue as a fraction of a turn, saturation 0..1, intensity in channel units (the
// mean of red, green and blue).
void rgb_to_hsi(double hsi[3], const double rgb[3]);
// The hue of hsi is reduced into its sector in place.
void hsi_to_rgb(double rgb[3], double hsi[3]);
// A new image with every pixel's hue, saturation and intensity shifted; fully
// transparent pixels are copied as they are.
std::shared_ptr<Fw::MemoryImage> adjust_image_hsi(Fw::MemoryImage& image, float hue_shift, float saturation_shift,
                                                  float intensity_shift);

// Pictures of a screen's root control, of the whole widget tree, of one control.
std::unique_ptr<Fw::MemoryImage> create_screen_image(BasicScreen& screen);
std::unique_ptr<Fw::RTImage> create_screen_render_image(BasicScreen& screen);
// Sides rounded up to powers of two.
std::shared_ptr<Fw::RTImage> create_screen_texture();
std::shared_ptr<Fw::RTImage> create_screen_texture_exact();
// The image must have the application's size; otherwise it throws "Attempt to capture
// the screen in the invalid size of the image".
void capture_screen(Fw::Image& image);
std::shared_ptr<Fw::MemoryImage> capture_control_memory_image(Control& control);
// A memory image of the picture drawn at its own size; null without a picture.
std::shared_ptr<Fw::MemoryImage> memory_image_copy(Fw::Image* image);
std::shared_ptr<Fw::RTImage> capture_control_image(Control& control);
// Sets the widget manager of the widget and of every widget below it.
void assign_widget_manager(Fw::WidgetContainer* widget, Fw::WidgetManager* manager);

Fw::FwAppBase* fw_app();
// The length of the current update step in seconds: the studio application's frame time,
// else the framework application's current frame length, else 0.01.
float app_frame_seconds();
// Where the game area sits inside a larger window; (0, 0) otherwise.
math::Point2<int> get_game_area_offset();
// Scales (w, h) uniformly to fit (W, H) and centres it. A zero side scales by the other
// alone; a size with both sides zero stays and is centred.
void fit_size_centered(int container_width, int container_height, int& width, int& height,
                       math::Point2<int>& offset);
void fit_size_centered(float container_width, float container_height, float& width, float& height,
                       math::Point2<float>& offset);
// An empty intersection collapses to zero width or height at its left or top edge.
void intersect_rect(EdgeRect& a, const EdgeRect& b);
EdgeRect rect_intersection(const EdgeRect& a, const EdgeRect& b);
// One of 101 evenly spaced values from a to b; a when b is not above a.
float random_in_range(float a, float b);
// The smallest power of two at least the value (0 and 1 give 1); above 2^31 unchanged.
void round_up_to_power_of_two(uint32_t& value);
std::string path_file_name(const std::string& path);
// Up to and including the last separator; empty without one.
std::string path_folder(const std::string& path);
std::string path_stem(const std::string& path);

}  // namespace kolta::fw
