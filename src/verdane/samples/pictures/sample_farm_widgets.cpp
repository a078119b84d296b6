#include "verdane/samples/pictures/sample_farm_widgets.h"

#include <cmath>
#include <fstream>
#include <functional>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "platform/file_io.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_pictures.h"

namespace kolta::verdane {

namespace {

using Paint = SamplePaint;

// Distance in pixels from the nearest edge.
int inset(int x, int y, int width, int height) {
    return std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
}

// A face with a dark rim of two pixels, cut corners and a lighter top half.
Paint face(int width, int height, std::uint32_t fill, std::uint32_t light) {
    return [=](int x, int y) -> std::uint32_t {
        const int d = inset(x, y, width, height);
        const bool corner = std::min(x, width - 1 - x) + std::min(y, height - 1 - y) < 3;
        if (corner) return 0;
        if (d < 2) return 0xFF3A2410u;
        return y < height / 2 ? light : fill;
    };
}

// A frame of a rim, a border band and a filled middle: border pixels wide on each side.
Paint frame(int size, int border, std::uint32_t band, std::uint32_t fill) {
    return [=](int x, int y) -> std::uint32_t {
        const int d = inset(x, y, size, size);
        if (d == 0) return 0xFF2A1808u;
        return d < border ? band : fill;
    };
}

// A five-pointed star in a square of the given side.
Paint star(int side, std::uint32_t colour) {
    return [=](int x, int y) -> std::uint32_t {
        const double cx = x + 0.5 - side / 2.0, cy = y + 0.5 - side / 2.0;
        const double r = std::hypot(cx, cy), a = std::atan2(cy, cx) + 3.14159265358979323846 / 2;
        const double limit = side / 2.0 * (0.55 + 0.45 * std::cos(5 * a));
        return r <= std::max(limit, side / 5.0) ? colour : 0u;
    };
}

using Picture = SamplePicture;

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> list = {
        {"data/farm_widgets/face.png",
         [] {
             return painted(kFarmButtonWidth, kFarmButtonHeight,
                            face(kFarmButtonWidth, kFarmButtonHeight, 0xFF8A5A2Cu, 0xFFA87440u));
         }},
        {"data/farm_widgets/label.png", [] { return painted(112, 28, [](int, int) { return 0u; }); }},
        {"data/farm_widgets/check_off.png", [] { return painted(24, 24, face(24, 24, 0xFFD8D0B8u, 0xFFEDE6D2u)); }},
        {"data/farm_widgets/check_on.png",
         [] {
             const Paint box = face(24, 24, 0xFFD8D0B8u, 0xFFEDE6D2u);
             return painted(24, 24, [box](int x, int y) {
                 const bool tick = (x >= 5 && x <= 10 && std::abs(y - (x + 7)) <= 1) ||
                                   (x >= 10 && x <= 19 && std::abs(y - (27 - x)) <= 1);
                 return tick ? 0xFF2E7D32u : box(x, y);
             });
         }},
        {"data/game/level_up/progress.png", [] { return painted(160, 14, [](int, int) { return 0xFFFFFFFFu; }); }},
        {"data/game/level_up/glass.png",
         [] {
             return painted(160, 14, [](int x, int y) -> std::uint32_t {
                 if (inset(x, y, 160, 14) == 0) return 0xFF3A2410u;
                 return y < 5 ? 0x50FFFFFFu : 0u;
             });
         }},
        {"data/perks/rang_star.png", [] { return painted(16, 16, star(16, 0xFFFFD040u)); }},
        // The stat panel's corner under its buttons. The farm's dialogs' title plate is the
        // quest dialogs' sample's, which the dialogs' layouts are measured for.
        {"data/a3dinterface/left_coner.png", [] { return painted(160, 96, face(160, 96, 0xE0704A24u, 0xE08A5E32u)); }},
        {"data/farm_widgets/frame.png", [] { return painted(48, 48, frame(48, 12, 0xFF9C6B3Au, 0xFFF4E8C8u)); }},
        {"data/farm_widgets/leaf.png",
         [] {
             return painted(12, 8, [](int x, int y) {
                 const double u = (x + 0.5 - 6) / 6, v = (y + 0.5 - 4) / 4;
                 return u * u + v * v <= 1 ? 0xFF4C9A3Cu : 0u;
             });
         }},
        {"data/tooltip/tooltip.png", [] { return painted(24, 24, frame(24, 6, 0xFFE8D8A0u, 0xF0283848u)); }},
        {"data/farm_widgets/count_button.png", [] { return painted(72, 28, face(72, 28, 0xFF3C8C3Cu, 0xFF5AAA5Au)); }},
        {"data/farm_widgets/count_no_money.png", [] { return painted(72, 28, face(72, 28, 0xFF9C2C2Cu, 0xFFBA4A4Au)); }},
        {"data/farm_widgets/count_back.png", [] { return painted(72, 28, face(72, 28, 0xFF5A6E82u, 0xFF7890A8u)); }},
        // A corner button that cannot be used now (nothing to sell, a full tank).
        {"data/farm_widgets/count_disabled.png", [] { return painted(72, 28, face(72, 28, 0xFF8A8078u, 0xFF9C948Cu)); }},
        {"data/farm_widgets/count_icon.png",
         [] {
             return painted(16, 16, [](int x, int y) {
                 const double u = (x + 0.5 - 8) / 6, v = (y + 0.5 - 10) / 6;
                 const bool drop = (u * u + v * v <= 1) || (y < 10 && std::abs(x + 0.5 - 8) <= (y - 1) * 0.6);
                 return drop ? 0xFF3C78D8u : 0u;
             });
         }},
    };
    return list;
}

constexpr char kFirstChar = 32, kLastChar = 126;
constexpr int kFontColumns = 16;

// A glyph's box inside its cell: one pixel in from the left, from the line's top.
constexpr int kGlyphX = 1, kGlyphY = 1, kGlyphWidth = 6, kGlyphHeight = 9;

}  // namespace

std::string fixed_font_descriptor() {
    std::string chars, rects, widths, offsets;
    for (char c = kFirstChar; c <= kLastChar; ++c) {
        const int index = c - kFirstChar;
        const char* sep = c == kFirstChar ? "" : " ";
        chars += sep;
        chars += c == '\'' ? "\"'\"" : c == '\\' ? "'\\\\'" : std::string("'") + c + "'";
        const int x = (index % kFontColumns) * kFixedFontAdvance, y = (index / kFontColumns) * kFixedFontHeight;
        const bool blank = c == ' ';
        const auto number = [blank](int value) { return std::to_string(blank ? 0 : value); };
        rects += sep + ("(" + number(x + kGlyphX) + " " + number(y + kGlyphY) + " " + number(kGlyphWidth) + " " +
                        number(kGlyphHeight) + ")");
        widths += sep + std::to_string(kFixedFontAdvance);
        offsets += sep + std::string(blank ? "(0 0)" : "(1 1)");
    }
    return "# fixed: a test font of fixed metrics, written by samplegen.\n"
           "Define chars (" + chars + ");\n"
           "CreateLayer main;\n"
           "LayerSetImage main 'fixed.png';\n"
           "LayerSetAscent main " + std::to_string(kFixedFontAscent) + ";\n"
           "LayerSetImageMap main chars (" + rects + ");\n"
           "LayerSetCharWidths main chars (" + widths + ");\n"
           "LayerSetCharOffsets main chars (" + offsets + ");\n"
           // After the map, which measures the height from the glyphs.
           "LayerSetDefaultHeight main " + std::to_string(kFixedFontHeight) + ";\n"
           "LayerSetColorMult main (1 1 1 1);\n"
           "LayerSetOffset main (0 0);\n"
           "LayerSetBaseOrder main 0;\n";
}

std::unique_ptr<ImageLib::Image> make_fixed_font_picture() {
    const int count = kLastChar - kFirstChar + 1;
    const int rows = (count + kFontColumns - 1) / kFontColumns;
    return painted(kFontColumns * kFixedFontAdvance, rows * kFixedFontHeight, [](int x, int y) -> std::uint32_t {
        const int index = (y / kFixedFontHeight) * kFontColumns + x / kFixedFontAdvance;
        const int gx = x % kFixedFontAdvance - kGlyphX, gy = y % kFixedFontHeight - kGlyphY;
        if (index == 0 || index >= kLastChar - kFirstChar + 1) return 0x00FFFFFFu;
        if (gx < 0 || gy < 0 || gx >= kGlyphWidth || gy >= kGlyphHeight) return 0x00FFFFFFu;
        const bool rim = gx == 0 || gy == 0 || gx == kGlyphWidth - 1 || gy == kGlyphHeight - 1;
        return rim ? 0xFFFFFFFFu : 0x00FFFFFFu;
    });
}

std::unique_ptr<kolta::fw::a3d::Animation> make_farm_button_animation() {
    using kolta::fw::a3d::Object;
    const float w = float(kFarmButtonWidth), h = float(kFarmButtonHeight);
    auto face_object = std::make_shared<Object>();
    face_object->set_name("face");
    face_object->set_kind(Object::static_mesh);
    face_object->mesh.set_vertices(flat_square(0, -h, w, 0));
    face_object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    face_object->mesh.center = {w / 2, -h / 2, 0};
    textured(*face_object, "face.png");
    // The label plate, 8 pixels in from the left and 6 from the top.
    auto label = std::make_shared<Object>();
    label->set_name("label");
    label->set_kind(Object::static_mesh);
    label->mesh.set_vertices(flat_square(8, -34, 120, -6));
    label->mesh.set_indices({0, 1, 2, 2, 1, 3});
    label->mesh.center = {64, -20, 0};
    textured(*label, kFarmButtonLabelTexture);
    auto animation = std::make_unique<kolta::fw::a3d::Animation>();
    animation->objects = {face_object, label};
    animation->reference_size[0] = kFarmButtonWidth;
    animation->reference_size[1] = kFarmButtonHeight;
    return animation;
}

const std::vector<std::string>& farm_widget_image_paths() {
    static const std::vector<std::string> paths = sample_picture_paths(pictures());
    return paths;
}

std::unique_ptr<ImageLib::Image> make_farm_widget_image(const std::string& path) {
    return make_sample_picture(pictures(), path);
}

bool write_sample_farm_widgets(const std::string& folder, std::string& error) {
    if (!write_sample_pictures(pictures(), folder, error)) return false;
    const std::string font = folder + "/" + kFixedFontPath;
    make_parent_folders(font);
    const std::string picture = font.substr(0, font.size() - 4) + ".png";
    if (!ImageLib::SavePng(picture, *make_fixed_font_picture())) {
        error = "cannot write " + picture;
        return false;
    }
    std::ofstream descriptor(font, std::ios::binary);
    descriptor << fixed_font_descriptor();
    if (!descriptor.flush()) {
        error = "cannot write " + font;
        return false;
    }
    kolta::fw::a3d::register_a3d_classes();
    const std::string animation = folder + "/" + kFarmButtonAnimationPath;
    make_parent_folders(animation);
    return kolta::fw::a3d::save_animation_file(animation, *make_farm_button_animation(), error);
}

}  // namespace kolta::verdane
