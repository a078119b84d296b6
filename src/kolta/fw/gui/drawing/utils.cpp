#include "kolta/fw/gui/drawing/utils.h"

#include <algorithm>
#include <cmath>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_image.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/exception.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/profiler.h"
#include "resources/app.h"

namespace kolta::fw {

namespace {

constexpr double kTwoPi = 6.2831855f;
constexpr double kPiThird = 1.0471976f;
constexpr double kOneThird = 1.0 / 3.0;
constexpr double kTwoThirds = 2.0 / 3.0;

int alpha_byte(float alpha) { return int(std::min(alpha, 1.0f) * 255.0f + 0.5f); }

Fw::Color white(float alpha) { return Fw::Color(255, 255, 255, alpha_byte(alpha)); }

// The destination image linked to the context for the next call; null when there is
// nothing to draw with.
Fw::Image* destination(Fw::Image* image, Fw::Graphics* g) {
    if (!image || !g) return nullptr;
    Fw::Image* dest = g->GetDestImage();
    if (dest) dest->SetDrawingContext(g);
    return dest;
}

Fw::Rect whole(const Fw::Image* image) { return Fw::Rect{0, 0, image->GetWidth(), image->GetHeight()}; }

Fw::TriVertex vertex(float x, float y, float u, float v, uint32_t color) {
    Fw::TriVertex made;
    made.x = x;
    made.y = y;
    made.z = 0;
    made.rhw = 1;
    made.u = u;
    made.v = v;
    made.color = color;
    return made;
}

void draw_at_root(BasicScreen& screen, Fw::Graphics& g, int x, int y) {
    Control& root = screen.control();
    const bool visible = root.is_visible();
    root.set_visible(true);
    root.draw_at(g, x, y);
    root.set_visible(visible);
}

template <class ImageType>
std::shared_ptr<ImageType> capture_control(Control& control, bool render_target) {
    const math::Dimensions2<int> size = control.get_dimensions();
    auto image = std::make_shared<ImageType>();
    image->Create(size.width, size.height);
    Fw::Graphics g(image.get());
    if (render_target) g.begin_draw();
    Fw::WidgetContainer* widget = control.get_widget();
    const bool assigned = widget->mWidgetManager == nullptr;
    if (assigned && fw_app()) assign_widget_manager(widget, fw_app()->GetWidgetManager());
    control.draw_at(g, 0, 0);
    if (render_target) g.end_draw();
    if (assigned) assign_widget_manager(widget, nullptr);
    return image;
}

std::shared_ptr<Fw::RTImage> screen_texture(int width, int height, bool with_viewport) {
    auto image = std::make_shared<Fw::RTImage>();
    image->Create(width, height);
    Fw::FwAppBase* app = fw_app();
    Fw::WidgetManager* manager = app ? app->GetWidgetManager() : nullptr;
    if (!manager) return image;
    Fw::Graphics g(image.get());
    if (!with_viewport) g.SetLinearBlend(true);
    g.begin_draw();
    if (with_viewport) image->set_viewport(0, 0, app->GetWidth(), app->GetHeight(), 0.0f, 1.0f);
    manager->DrawWidgetsTo(&g);
    g.end_draw();
    return image;
}

}  // namespace

void draw_image_f(Fw::Image* image, Fw::Graphics* g, float x, float y, const Fw::Color& color, int mode) {
    Fw::Image* dest = destination(image, g);
    if (!dest) return;
    Fw::Rect source = whole(image);
    Fw::Image* resolved = Fw::Graphics::Resolve(image, source);
    dest->BlitF(resolved, x + g->mTransX, y + g->mTransY, source, g->GetClipRect(), color, mode);
}

void draw_image_rotated(Fw::Image* image, Fw::Graphics* g, float x, float y, const Fw::Color& color, float angle,
                        float center_x, float center_y, int mode) {
    Fw::Image* dest = destination(image, g);
    if (!dest) return;
    Fw::Rect source = whole(image);
    Fw::Image* resolved = Fw::Graphics::Resolve(image, source);
    dest->BlitRotated(resolved, x + g->mTransX, y + g->mTransY, source, g->GetClipRect(), color, mode,
                      -double(angle), center_x, center_y);
}

void draw_image_rotated_centered(Fw::Image* image, Fw::Graphics* g, float x, float y, const Fw::Color& color,
                                 float angle, int mode) {
    if (!image) return;
    draw_image_rotated(image, g, x, y, color, angle, float(image->GetWidth()) * 0.5f,
                       float(image->GetHeight()) * 0.5f, mode);
}

void draw_image_rotated_alpha(Fw::Image* image, Fw::Graphics* g, float x, float y, float alpha, float angle,
                              float center_x, float center_y, int mode) {
    if (alpha <= 0) return;
    draw_image_rotated(image, g, x, y, white(alpha), angle, center_x, center_y, mode);
}

void draw_image_rotated_centered_alpha(Fw::Image* image, Fw::Graphics* g, float x, float y, float alpha,
                                       float angle, int mode) {
    if (alpha <= 0) return;
    draw_image_rotated_centered(image, g, x, y, white(alpha), angle, mode);
}

void draw_image_quad(Fw::Image* image, Fw::Graphics* g, const math::Point2<float>& top_left,
                     const math::Point2<float>& top_right, const math::Point2<float>& bottom_right,
                     const math::Point2<float>& bottom_left, const Fw::Color& color, int mode) {
    if (!image || !g) return;
    const int32_t saved_mode = g->GetDrawMode();
    g->SetDrawMode(mode);
    const uint32_t packed = color.ToARGB();
    const Fw::TriVertex triangles[2][3] = {
        {vertex(top_left.x, top_left.y, 0, 0, packed), vertex(top_right.x, top_right.y, 1, 0, packed),
         vertex(bottom_right.x, bottom_right.y, 1, 1, packed)},
        {vertex(top_left.x, top_left.y, 0, 0, packed), vertex(bottom_left.x, bottom_left.y, 0, 1, packed),
         vertex(bottom_right.x, bottom_right.y, 1, 1, packed)},
    };
    g->DrawTrianglesTex(image, triangles, 2);
    g->SetDrawMode(saved_mode);
}

void draw_image_quad_alpha(Fw::Image* image, Fw::Graphics* g, const math::Point2<float>& top_left,
                           const math::Point2<float>& top_right, const math::Point2<float>& bottom_right,
                           const math::Point2<float>& bottom_left, float alpha, int mode) {
    if (alpha <= 0) return;
    draw_image_quad(image, g, top_left, top_right, bottom_right, bottom_left, white(alpha), mode);
}

void draw_image_colored(Fw::Image* image, Fw::Graphics* g, int x, int y, const Fw::Color& color, int mode) {
    Fw::Image* dest = destination(image, g);
    if (!dest) return;
    const int X = int(g->mTransX + float(x) + 0.5f);
    const int Y = int(g->mTransY + float(y) + 0.5f);
    const Fw::Rect& clip = g->GetClipRect();
    const int left = std::max({X, 0, clip.mX});
    const int top = std::max({Y, 0, clip.mY});
    const int right = std::max(left, std::min({X + image->GetWidth(), dest->GetWidth(), clip.mX + clip.mWidth}));
    const int bottom = std::max(top, std::min({Y + image->GetHeight(), dest->GetHeight(), clip.mY + clip.mHeight}));
    if (right - left < 1 || bottom - top < 1) return;
    Fw::Rect source{left - X, top - Y, right - left, bottom - top};
    Fw::Image* resolved = Fw::Graphics::Resolve(image, source);
    dest->Blit(resolved, left, top, source, color, mode);
}

void draw_image_scaled(Fw::Image* image, Fw::Graphics* g, int x, int y, const Fw::Color& color, float scale,
                       int mode) {
    if (scale <= 0) return;
    if (scale == 1.0f) {
        draw_image_colored(image, g, x, y, color, mode);
        return;
    }
    Fw::Image* dest = destination(image, g);
    if (!dest) return;
    const Fw::Rect target{int(g->mTransX + float(x) + 0.5f), int(g->mTransY + float(y) + 0.5f),
                          int(scale * float(image->GetWidth()) + 0.5f), int(scale * float(image->GetHeight()) + 0.5f)};
    Fw::Rect source = whole(image);
    Fw::Image* resolved = Fw::Graphics::Resolve(image, source);
    dest->BlitStretched(resolved, target, source, g->GetClipRect(), color, mode, false);
}

void draw_image_alpha(Fw::Image* image, Fw::Graphics* g, int x, int y, float alpha, int mode) {
    if (alpha <= 0) return;
    draw_image_colored(image, g, x, y, white(alpha), mode);
}

void draw_image_alpha_scaled(Fw::Image* image, Fw::Graphics* g, int x, int y, float alpha, float scale, int mode) {
    if (alpha <= 0 || scale <= 0) return;
    draw_image_scaled(image, g, x, y, white(alpha), scale, mode);
}

void draw_image(Fw::Image* image, Fw::Graphics* g, int x, int y) { draw_image_alpha(image, g, x, y, 1.0f, 0); }

void draw_image(const std::shared_ptr<Fw::Image>& image, Fw::Graphics* g, int x, int y) {
    draw_image(image.get(), g, x, y);
}

Fw::Color alpha_color(float alpha) {
    return Fw::Color(255, 255, 255, int(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f));
}

void DrawImageTransform3F(Fw::Graphics* g, Fw::Image* image, int x, int y, int width, int height,
                          const float m[16]) {
    if (!g || !image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return;
    ProfileBlock scope("DrawImageTransform3F");
    const float left_u = float(x) / float(image->GetWidth());
    const float right_u = left_u + float(width) / float(image->GetWidth());
    const float top_v = float(y) / float(image->GetHeight());
    const float bottom_v = top_v + float(height) / float(image->GetHeight());
    const float w = float(width), h = float(height);
    const auto place = [&](float px, float py, float u, float v, uint32_t color) {
        const float X = px * m[0] + py * m[4] + m[12];
        const float Y = px * m[1] + py * m[5] + m[13];
        const float W = px * m[3] + py * m[7] + m[15];
        Fw::TriVertex made = vertex(X / W - 0.5f, Y / W - 0.5f, u, v, color);
        made.rhw = 1.0f / W;
        return made;
    };
    const uint32_t opaque = 0xFFFFFFFFu;
    const Fw::TriVertex triangles[2][3] = {
        {place(0, 0, left_u, top_v, 0), place(w, 0, right_u, top_v, opaque), place(0, h, left_u, bottom_v, 0)},
        {place(w, h, right_u, bottom_v, opaque), place(0, h, left_u, bottom_v, 0), place(w, 0, right_u, top_v, opaque)},
    };
    g->DrawTrianglesTex(image, triangles, 2);
}

// Black has no hue or saturation, and rounding may carry the arc cosine's argument just
// past +-1: both would otherwise give NaN.
void rgb_to_hsi(double hsi[3], const double rgb[3]) {
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    const double i = (r + g + b) / 3.0;
    hsi[2] = i;
    if (i <= 0) {
        hsi[0] = hsi[1] = 0;
        return;
    }
    const double s = 1.0 - std::min({r, g, b}) / i;
    hsi[1] = s;
    const double denominator = std::sqrt((r - g) * (r - g) + (r - b) * (g - b));
    if (s == 0 || denominator == 0) {
        hsi[0] = 0;
        return;
    }
    const double theta = std::acos(std::clamp(((r - g) + (r - b)) * 0.5 / denominator, -1.0, 1.0));
    hsi[0] = g >= b ? theta / kTwoPi : (kTwoPi - theta) / kTwoPi;
}

void hsi_to_rgb(double rgb[3], double hsi[3]) {
    const double s = hsi[1], i = hsi[2];
    const auto k = [s](double x) { return (1.0 + s * std::cos(kTwoPi * x) / std::cos(kPiThird - kTwoPi * x)) / 3.0; };
    const double q = (1.0 - s) / 3.0;
    double red, green, blue;
    if (hsi[0] < kOneThird) {
        red = k(hsi[0]);
        blue = q;
        green = 1.0 - red - blue;
    } else if (hsi[0] < kTwoThirds) {
        hsi[0] -= kOneThird;
        green = k(hsi[0]);
        red = q;
        blue = 1.0 - red - green;
    } else {
        hsi[0] -= kTwoThirds;
        blue = k(hsi[0]);
        green = q;
        red = 1.0 - green - blue;
    }
    rgb[0] = red * i * 3.0;
    rgb[1] = green * i * 3.0;
    rgb[2] = blue * i * 3.0;
}

namespace {

uint32_t channel(double value) {
    if (!(value > 0)) return 0;
    return uint32_t(std::min(value, 255.0));
}

}  // namespace

std::shared_ptr<Fw::MemoryImage> adjust_image_hsi(Fw::MemoryImage& image, float hue_shift, float saturation_shift,
                                                  float intensity_shift) {
    const int width = image.GetWidth(), height = image.GetHeight();
    auto result = std::make_shared<Fw::MemoryImage>();
    result->Create(width, height);
    {
        Fw::Image::Lock source(&image, Fw::Rect{0, 0, width, height}, 1);
        Fw::Image::Lock target(result.get(), Fw::Rect{0, 0, width, height}, 2);
        if (!source.mBits || !target.mBits) return result;
        for (int y = 0; y < height; ++y) {
            const uint32_t* in = reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(source.mBits) +
                                                                   std::ptrdiff_t(y) * source.mPitch);
            uint32_t* out =
                reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(target.mBits) + std::ptrdiff_t(y) * target.mPitch);
            for (int x = 0; x < width; ++x) {
                const uint32_t pixel = in[x];
                const uint32_t alpha = pixel & 0xFF000000u;
                if (pixel <= 0xFFFFFFu || (pixel & 0xFFFFFFu) == 0) {
                    out[x] = pixel;
                    continue;
                }
                const double rgb[3] = {double((pixel >> 16) & 0xFF), double((pixel >> 8) & 0xFF), double(pixel & 0xFF)};
                double hsi[3];
                rgb_to_hsi(hsi, rgb);
                hsi[0] += hue_shift;
                hsi[1] += saturation_shift;
                hsi[2] += intensity_shift;
                if (hsi[0] < 0) hsi[0] += 1;
                if (hsi[0] > 1) hsi[0] -= 1;
                hsi[1] = std::clamp(hsi[1], 0.0, 1.0);
                hsi[2] = std::clamp(hsi[2], 0.0, 255.0);
                double shifted[3];
                hsi_to_rgb(shifted, hsi);
                out[x] = alpha | channel(shifted[0]) << 16 | channel(shifted[1]) << 8 | channel(shifted[2]);
            }
        }
    }
    result->OnBitsChanged();
    return result;
}

std::shared_ptr<Fw::MemoryImage> memory_image_copy(Fw::Image* image) {
    if (!image) return nullptr;
    auto copy = std::make_shared<Fw::MemoryImage>();
    copy->Create(image->GetWidth(), image->GetHeight());
    Fw::Graphics g(copy.get());
    g.DrawImage(image, 0, 0);
    return copy;
}

std::unique_ptr<Fw::MemoryImage> create_screen_image(BasicScreen& screen) {
    ProfileBlock scope("create_screen_image");
    const math::Dimensions2<int> size = screen.control_dimensions();
    auto image = std::make_unique<Fw::MemoryImage>();
    image->Create(size.width, size.height);
    Fw::Graphics g(image.get());
    g.SetLinearBlend(false);
    draw_at_root(screen, g, 0, 0);
    return image;
}

std::unique_ptr<Fw::RTImage> create_screen_render_image(BasicScreen& screen) {
    ProfileBlock scope("create_screen_image");
    auto image = std::make_unique<Fw::RTImage>();
    image->Create(1024, 1024);
    Fw::Graphics g(image.get());
    g.begin_draw();
    g.SetLinearBlend(true);
    const math::Point2<int> position = screen.control().get_position();
    draw_at_root(screen, g, position.x, position.y);
    g.end_draw();
    return image;
}

std::shared_ptr<Fw::RTImage> create_screen_texture() {
    Fw::FwAppBase* app = fw_app();
    uint32_t width = uint32_t(app ? app->GetWidth() : 0), height = uint32_t(app ? app->GetHeight() : 0);
    round_up_to_power_of_two(width);
    round_up_to_power_of_two(height);
    return screen_texture(int(width), int(height), true);
}

std::shared_ptr<Fw::RTImage> create_screen_texture_exact() {
    Fw::FwAppBase* app = fw_app();
    return screen_texture(app ? app->GetWidth() : 0, app ? app->GetHeight() : 0, false);
}

void capture_screen(Fw::Image& image) {
    ProfileBlock scope("capture_screen");
    Fw::FwAppBase* app = fw_app();
    if (!app || image.GetWidth() != app->GetWidth() || image.GetHeight() != app->GetHeight()) {
        kolta::throw_runtime_error(SourceLocation{"utils", __LINE__, "kolta::fw::capture_screen"},
                                   "Attempt to capture the screen in the invalid size of the image");
    }
    std::shared_ptr<Fw::RTImage> texture = create_screen_texture();
    auto copy = std::make_unique<Fw::MemoryImage>(*texture);
    texture.reset();
    if (copy->GetBits()) {
        ProfileBlock draw("g.DrawImage(&dd_image, 0, 0)");
        Fw::Graphics g(&image);
        g.DrawImage(copy.get(), 0, 0);
    }
}

std::shared_ptr<Fw::MemoryImage> capture_control_memory_image(Control& control) {
    return capture_control<Fw::MemoryImage>(control, false);
}

std::shared_ptr<Fw::RTImage> capture_control_image(Control& control) {
    return capture_control<Fw::RTImage>(control, true);
}

void assign_widget_manager(Fw::WidgetContainer* widget, Fw::WidgetManager* manager) {
    if (!widget) return;
    widget->mWidgetManager = manager;
    for (Fw::Widget* child : widget->mWidgets) assign_widget_manager(child, manager);
}

Fw::FwAppBase* fw_app() { return Fw::GetApp(); }

math::Point2<int> get_game_area_offset() {
    Fw::FwAppBase* app = fw_app();
    if (!app) return {};
    const int window_width = app->GetWindowWidth(), window_height = app->GetWindowHeight();
    if (window_width <= app->GetWidth() && window_height <= app->GetHeight()) return {};
    return {(window_width - app->GetWidth()) / 2, (window_height - app->GetHeight()) / 2};
}

float app_frame_seconds() {
    if (App* app = studio_app()) return float(double(app->frame_time()) / 1000.0);
    if (Fw::FwAppBase* app = fw_app()) return float(app->GetCurrentFrameLength() / 1000.0);
    return 0.01f;
}

namespace {

// min(W / w, H / h) over the sides that are not zero; 1 when both are.
template <class T>
float fit_ratio(T container_width, T container_height, T width, T height) {
    const bool wide = width != 0, high = height != 0;
    if (!wide && !high) return 1.0f;
    if (!wide) return float(container_height) / float(height);
    if (!high) return float(container_width) / float(width);
    return std::min(float(container_width) / float(width), float(container_height) / float(height));
}

}  // namespace

void fit_size_centered(int container_width, int container_height, int& width, int& height,
                       math::Point2<int>& offset) {
    const float ratio = fit_ratio(container_width, container_height, width, height);
    width = int(float(width) * ratio + 0.5f);
    height = int(float(height) * ratio + 0.5f);
    offset = {(container_width - width) / 2, (container_height - height) / 2};
}

void fit_size_centered(float container_width, float container_height, float& width, float& height,
                       math::Point2<float>& offset) {
    const float ratio = fit_ratio(container_width, container_height, width, height);
    width *= ratio;
    height *= ratio;
    offset = {(container_width - width) * 0.5f, (container_height - height) * 0.5f};
}

void intersect_rect(EdgeRect& a, const EdgeRect& b) {
    a.left = std::max(a.left, b.left);
    a.right = std::min(a.right, b.right);
    a.top = std::max(a.top, b.top);
    a.bottom = std::min(a.bottom, b.bottom);
    a.right = std::max(a.right, a.left);
    a.bottom = std::max(a.bottom, a.top);
}

EdgeRect rect_intersection(const EdgeRect& a, const EdgeRect& b) {
    EdgeRect result = a;
    intersect_rect(result, b);
    return result;
}

float random_in_range(float a, float b) {
    if (!(b > a)) return a;
    return a + (b - a) * (float(Fw::Rand() % 101) / 100.0f);
}

void round_up_to_power_of_two(uint32_t& value) {
    if (value > 0x80000000u) return;
    uint32_t power = 1;
    while (power < value) power <<= 1;
    value = power;
}

std::string path_file_name(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string path_folder(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string path_stem(const std::string& path) {
    const std::string name = path_file_name(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace kolta::fw
