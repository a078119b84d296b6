#include "verdane/game/startup/startup_data.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "platform/file_io.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_farm_screens.h"
#include "verdane/samples/pictures/sample_images.h"

namespace kolta::verdane {

namespace {

constexpr int kIconSize = 64;

void make_folders(const std::string& file) {
    for (std::size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
        platform::make_directory(file.substr(0, at));
}

bool save_png(const std::string& file, const ImageLib::Image& image, std::string& error) {
    make_folders(file);
    if (ImageLib::SavePng(file, image)) return true;
    error = "cannot write " + file;
    return false;
}

bool save_animation(const std::string& file, const fw::a3d::Animation& animation, std::string& error) {
    make_folders(file);
    return fw::a3d::save_animation_file(file, animation, error);
}

// A body colour per cursor, spread round the colour wheel, so every kind looks its own.
std::uint32_t body_colour(int index, int count) {
    const float hue = 6.0f * float(index) / float(count);
    const auto channel = [hue](float shift) {
        const float h = std::fmod(hue + shift, 6.0f);
        const float v = h < 1 ? h : h < 3 ? 1.0f : h < 4 ? 4.0f - h : 0.0f;
        return std::uint32_t(150 + 105 * v);
    };
    return 0xFF000000u | channel(2) << 16 | channel(0) << 8 | channel(4);
}

// A body colour as pressed: each channel at three quarters.
std::uint32_t pressed_colour(std::uint32_t body) {
    const auto channel = [body](int shift) { return ((body >> shift & 0xFFu) * 3 / 4) << shift; };
    return (body & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// A green leaf on a round sunny field, drawn for size x size pixels (the window's icon
// at 64; the desktop's at each size it asks for).
std::unique_ptr<ImageLib::Image> icon_picture(int size = kIconSize) {
    auto image = std::make_unique<ImageLib::Image>(size, size);
    const float c = (size - 1) / 2.0f;
    const float scale = float(size) / float(kIconSize);
    const float offset = 14 * scale, radius = 24 * scale, rim = 3 * scale, vein = 1.2f * scale;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) - c, dy = float(y) - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The leaf: the overlap of two discs, tilted along the diagonal.
            const float u = (dx + dy) * 0.7071f, v = (dx - dy) * 0.7071f;
            const bool leaf = (u * u + (v - offset) * (v - offset) < radius * radius) &&
                              (u * u + (v + offset) * (v + offset) < radius * radius);
            std::uint32_t pixel = 0;
            if (r <= c) pixel = r > c - rim ? 0xFF3A5A1Eu : 0xFFF2D36Bu;
            if (leaf) pixel = std::fabs(u + v) < vein ? 0xFF2E6B1Cu : 0xFF5FB03Au;
            image->Row(y)[x] = pixel;
        }
    return image;
}

// The survey's page in survey mode: a light field in a green frame.
std::unique_ptr<ImageLib::Image> survey_picture() {
    constexpr int width = 1024, height = 768, frame = 24;
    auto image = std::make_unique<ImageLib::Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool border = x < frame || y < frame || x >= width - frame || y >= height - frame;
            image->Row(y)[x] = border ? 0xFF3A5A1Eu : 0xFFF4EED8u;
        }
    return image;
}

bool write_cursors(const std::string& folder, std::string& error) {
    std::vector<std::string> names;
    for (int kind = 1; kind < kCursorKindCount; ++kind) names.push_back(cursor_name(kind));
    names.push_back(kSampleWeaponCursor);
    const std::string pictures = folder + "/data/cursors/";
    const std::string animations = folder + "/data/cursors_a3d/";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::uint32_t body = body_colour(int(i), int(names.size()));
        const auto picture = make_pointer_picture(body);
        const std::string texture = names[i] + ".png";
        if (!save_png(pictures + texture, *picture, error) || !save_png(animations + texture, *picture, error) ||
            !save_animation(animations + names[i] + ".a3d", *make_cursor_animation(texture), error))
            return false;
        // While the button is held the pointer shows pressed: the same pointer in a darker body.
        const std::string click_texture = names[i] + "_click.png";
        if (!save_png(animations + click_texture, *make_pointer_picture(pressed_colour(body)), error) ||
            !save_animation(animations + names[i] + "_click.a3d", *make_cursor_animation(click_texture), error))
            return false;
    }
    return save_png(animations + kSparkleTextureName, *make_sparkle_picture(), error);
}

// The windmill turns while a group loads, and while the hidden-object game's scene loads.
bool write_loading_animation(const std::string& folder, std::string& error) {
    const std::string animations = folder + "/data/load_a3d/";
    for (const char* name : {"load_0.a3d", "load_1.a3d"})
        if (!save_animation(animations + name, *make_loading_windmill_animation(), error)) return false;
    for (const char* texture : {kWindmillTowerTexture, kWindmillSailsTexture})
        if (!save_png(animations + texture, *make_farm_screen_image(std::string("data/load_a3d/") + texture), error))
            return false;
    return true;
}

// The skills document: the character's skills with their levels and limits, the kill and
// gather events, and the experience steps of the hero and of the companion.
const char* const skills_document = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- The sample game's skills. Each level of a skill grants amounts to named bonuses; the
     events earn a bug kind's attack or a plant kind's yield step by step. -->
<character>
  <skills>
    <attack>
      <level_1><attack k="0.1"/></level_1>
      <level_2><attack k="0.1"/><critical k="0.05"/></level_2>
    </attack>
    <trade>
      <level_1><buy_goods k="0.05"/><sell_goods k="0.05"/></level_1>
      <level_2><buy_goods k="0.05"/><sell_goods k="0.1"/></level_2>
    </trade>
    <helper_pour>
      <level_1><helper_pour k="0.1"/></level_1>
    </helper_pour>
  </skills>
  <skill_limits attack_specific="0.3" new_product_specific="0.2"/>
  <events>
    <kill_bugs_specific>
      <step value="5"><attack_specific k="0.05"/></step>
      <step value="10"><attack_specific k="0.05"/></step>
    </kill_bugs_specific>
    <gather_product>
      <step value="10"><new_product_specific k="0.05"/></step>
    </gather_product>
  </events>
</character>
<exp_levels>
  <level l="100"/><level l="200"/><level l="300"/><level l="400"/><level l="500"/>
</exp_levels>
<exp_levels_tamsel>
  <level l="80"/><level l="160"/><level l="240"/>
</exp_levels_tamsel>
)";

// The items document: water's price (location_1 has none of its own) and the weapons.
const char* const items_document = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- The sample game's items: water costs "<location>_price" there, else "price". -->
<items>
  <water location_1_price="0" price="3"/>
  <ridges>
    <location_1 price="60"/>
  </ridges>
</items>
<weapons>
  <simple_sword attack="1" cursor="simple_sword" price="0"/>
</weapons>
)";

// The English default scores of the casual campaign: twelve results, of which a new table
// keeps the ten best.
const char* const default_scores_document = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <scores>
    <adventure_casual>
      <score name="Ada" days="40" money="5200"/>
      <score name="Bert" days="42" money="5000"/>
      <score name="Cleo" days="45" money="4800"/>
      <score name="Dirk" days="45" money="4500"/>
      <score name="Edda" days="50" money="4200"/>
      <score name="Finn" days="55" money="4000"/>
      <score name="Greta" days="60" money="3600"/>
      <score name="Hugo" days="65" money="3300"/>
      <score name="Ines" days="70" money="3000"/>
      <score name="Jonas" days="75" money="2700"/>
      <score name="Karla" days="80" money="2400"/>
      <score name="Lars" days="90" money="2000"/>
    </adventure_casual>
  </scores>
</root>
)";

bool write_text(const std::string& file, const char* text, std::string& error) {
    make_folders(file);
    std::ofstream out(file, std::ios::binary);
    if (!(out << text) || !out.flush()) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace

bool write_desktop_icons(const std::string& folder, const std::string& name, std::string& error) {
    for (const int size : kDesktopIconSizes) {
        const std::string side = std::to_string(size);
        if (!save_png(folder + "/" + side + "x" + side + "/apps/" + name + ".png", *icon_picture(size), error))
            return false;
    }
    return true;
}

bool write_startup_data(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    if (!write_cursors(folder, error) || !write_loading_animation(folder, error) ||
        !save_png(folder + "/" + kWindowIconPath, *icon_picture(), error) ||
        !save_png(folder + "/" + kSurveyPicturePath, *survey_picture(), error) ||
        !write_text(folder + "/xml/locations/skills.xml", skills_document, error) ||
        !write_text(folder + "/xml/locations/items.xml", items_document, error) ||
        !write_text(folder + "/xml/en/default_scores_en.xml", default_scores_document, error))
        return false;
    const std::string play_list = folder + "/" + kMenuPlayListPath;
    make_folders(play_list);
    if (!std::ofstream(play_list, std::ios::binary)) {
        error = "cannot write " + play_list;
        return false;
    }
    return true;
}

}  // namespace kolta::verdane
