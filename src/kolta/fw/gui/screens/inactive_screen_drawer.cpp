#include "kolta/fw/gui/screens/inactive_screen_drawer.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw {

InactiveScreenDrawer::InactiveScreenDrawer(BasicScreen& screen)
    : Control(std::string(), lang_property_manager_id), screen_(&screen) {
    Fw::Widget* root = screen.control().get_widget();
    Fw::WidgetManager* manager = root ? root->mWidgetManager : nullptr;
    if (!manager) return;
    // Drawn right after the screen, under whatever covers it.
    manager->AddWidget(get_widget());
    manager->MoveInFront(get_widget(), root);
}

InactiveScreenDrawer::~InactiveScreenDrawer() = default;

namespace {

float fade_time(const std::string& skin_path) {
    Skin* common = common_skin();
    return common ? common->float_value(skin_path, "alpha_inc_time", 1.0f) : 1.0f;
}

}  // namespace

InactiveScreenDrawer_BlackAndWhite::InactiveScreenDrawer_BlackAndWhite(BasicScreen& screen,
                                                                       const std::string& skin_path)
    : InactiveScreenDrawer_BlackAndWhite(screen, fade_time(skin_path)) {}

InactiveScreenDrawer_BlackAndWhite::InactiveScreenDrawer_BlackAndWhite(BasicScreen& screen, float alpha_inc_time)
    : InactiveScreenDrawer(screen), alpha_inc_time_(alpha_inc_time) {}

InactiveScreenDrawer_BlackAndWhite::~InactiveScreenDrawer_BlackAndWhite() = default;

void InactiveScreenDrawer_BlackAndWhite::on_update(float seconds) {
    BasicScreen& covered = screen();
    if (!(covered.is_pushed() && covered.is_active() && !covered.is_top())) {
        grey_.reset();
        return;
    }
    bool changed = false;
    if (!grey_) {
        ProfileBlock scope("m_screen_image_black_and_white creation");
        std::unique_ptr<Fw::MemoryImage> picture = create_screen_image(covered);
        if (!picture) return;
        convert_to_grey(*picture);
        grey_ = std::move(picture);
        alpha_ = 0.0f;
        changed = true;
    }
    // A fade of no length shows the grey picture at once.
    const float before = alpha_;
    alpha_ = alpha_inc_time_ > 0.0f ? std::min(255.0f, alpha_ + seconds * 255.0f / alpha_inc_time_) : 255.0f;
    // Once faded in, the grey picture stays as it is: the screen under it is not drawn again
    // for it.
    if (changed || int(alpha_) != int(before)) mark_dirty();
}

void InactiveScreenDrawer_BlackAndWhite::on_draw(Fw::Graphics* g) {
    Control::on_draw(g);
    if (grey_ && g) draw_image_alpha_colorized(g, grey_.get(), 0, 0, int(alpha_));
}

std::shared_ptr<InactiveScreenDrawer> create_inactive_screen_drawer(BasicScreen& screen) {
    const std::string path = screen.get_skin_path() + "/InactiveScreenDrawer" + "/BlackAndWhite";
    Skin* common = common_skin();
    if (!common || !common->value_exist(path, "enabled") || !common->bool_value(path, "enabled", false))
        return nullptr;
    auto drawer = std::make_shared<InactiveScreenDrawer_BlackAndWhite>(screen, path);
    const ScreenControl& root = screen.control();
    drawer->set_position(root.get_position());
    drawer->set_dimensions(root.get_dimensions());
    return drawer;
}

void register_inactive_screen_drawers() {
    set_inactive_drawer_factory([](ScreenControl& control) -> std::shared_ptr<Control> {
        BasicScreen* screen = control.screen();
        return screen ? create_inactive_screen_drawer(*screen) : nullptr;
    });
}

void convert_to_grey(Fw::MemoryImage& image) {
    ProfileBlock scope("convert_to_grey");
    const int width = image.GetWidth(), height = image.GetHeight();
    if (width <= 0 || height <= 0) return;
    std::uint32_t* bits = image.GetBits();
    if (!bits) return;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = bits[i];
        const double r = double((p >> 16) & 0xFF), g = double((p >> 8) & 0xFF), b = double(p & 0xFF);
        const std::uint32_t grey = std::uint32_t(0.6 * g + 0.3 * r + 0.1 * b);
        bits[i] = (p & 0xFF000000u) | grey << 16 | grey << 8 | grey;
    }
    image.OnBitsChanged();
}

void draw_image_alpha_colorized(Fw::Graphics* g, Fw::Image* image, int x, int y, int alpha) {
    if (!g || !image) return;
    const Fw::Color colour = g->GetColor();
    const bool colorize = g->GetColorizeImages();
    g->SetColor(Fw::Color(255, 255, 255, alpha));
    g->SetColorizeImages(true);
    g->DrawImage(image, x, y);
    g->SetColor(colour);
    g->SetColorizeImages(colorize);
}

}  // namespace kolta::fw
