#include "verdane/shop/sample_buildings.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/farm/sample_plants.h"

namespace kolta::verdane {

namespace {

using fw::a3d::Animation;

// A filled box of the colour (0xRRGGBB) with a darker frame; the fill rises from the bottom
// to the share.
std::unique_ptr<ImageLib::Image> box_picture(std::uint32_t colour, float share, int size = 16) {
    const int w = size, h = size;
    auto image = std::make_unique<ImageLib::Image>(w, h);
    const std::uint32_t frame = 0xFF000000u | ((colour >> 1) & 0x7F7F7Fu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const bool filled = float(h - y) <= share * float(h);
            image->Row(y)[x] = edge ? frame : filled ? 0xFF000000u | colour : 0x60FFFFFFu;
        }
    return image;
}

bool write_animation(const std::filesystem::path& file, const Animation& animation, const std::string& texture,
                     const ImageLib::Image& picture, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (!fw::a3d::save_animation_file(file.string(), animation, error)) return false;
    const auto texture_file = file.parent_path() / texture;
    if (!ImageLib::SavePng(texture_file.string(), picture)) {
        error = "cannot write " + texture_file.string();
        return false;
    }
    return true;
}

// A short rising tone as 16-bit mono PCM.
bool write_chime(const std::filesystem::path& file, double pitch, std::string& error) {
    const int rate = 22050;
    const int count = rate / 5;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double fade = 1.0 - double(i) / count;
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(9000.0 * fade * std::sin(2.0 * 3.14159265358979 * pitch * (1.0 + t) * t));
    }
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    for (const std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

struct Building {
    const char* name;
    int levels;
    std::uint32_t colour;
    float width;
    float height;
};

}  // namespace

bool write_sample_buildings(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::filesystem::path root(folder);
    const std::string location = "location_1";
    const Building buildings[] = {{"water_storage", 3, 0x1E88E5u, 48, 72},
                                  {"product_storage", 5, 0x8D6E63u, 72, 64},
                                  {"well", 3, 0x78909Cu, 56, 56}};
    for (const Building& b : buildings) {
        const auto folder_of = root / "data" / "game" / "farms" / "changecapacity" / location / b.name;
        for (int k = 1; k <= b.levels; ++k) {
            const std::string stem = std::string(b.name) + "_" + std::to_string(k);
            // The main animation shows the fill: its picture is the content; the layers
            // around it carry the nodes the main render and the particles hang on.
            auto main = std::make_unique<Animation>();
            main->objects.push_back(make_standing_quad(stem, b.width * 0.8f, b.height * 0.8f, stem + ".png"));
            main->nodes["pan"].set_position({0, b.height * 0.8f, 0});
            if (!write_animation(folder_of / (stem + ".a3d"), *main, stem + ".png", *box_picture(b.colour, 0.7f), error))
                return false;
            auto background = std::make_unique<Animation>();
            background->objects.push_back(make_standing_quad(stem + "_bg", b.width, b.height, stem + "_bg.png"));
            background->nodes["fn"].set_position({0, 0, 0});
            background->nodes["pn"].set_position({0, b.height * 0.1f, 0});
            if (!write_animation(folder_of / (stem + "_bg.a3d"), *background, stem + "_bg.png",
                                 *box_picture(0x6D4C41u, 0.0f), error))
                return false;
            for (const char* layer : {"_fg", "_pa"}) {
                auto animation = std::make_unique<Animation>();
                animation->objects.push_back(make_standing_quad(stem + layer, b.width * 0.5f, b.height * 0.2f, stem + layer + ".png"));
                if (!write_animation(folder_of / (stem + layer + ".a3d"), *animation, stem + layer + ".png",
                                     *box_picture(0xECEFF1u, 1.0f), error))
                    return false;
            }
            const auto icon = root / "data" / "shop_items" / location / (stem + ".png");
            std::error_code code;
            std::filesystem::create_directories(icon.parent_path(), code);
            if (!ImageLib::SavePng(icon.string(), *box_picture(b.colour, 0.5f, kShopItemPictureSize))) {
                error = "cannot write " + icon.string();
                return false;
            }
        }
        if (!write_chime(root / "data" / "sounds" / "change_capacity" / location / ("buy_" + std::string(b.name) + ".wav"),
                         660.0, error))
            return false;
    }
    const auto ridge_icon = root / "data" / "shop_items" / location / "ridge.png";
    if (!ImageLib::SavePng(ridge_icon.string(), *box_picture(0x795548u, 0.3f, kShopItemPictureSize))) {
        error = "cannot write " + ridge_icon.string();
        return false;
    }
    return write_chime(root / "data" / "sounds" / "well_use.wav", 440.0, error) &&
           write_chime(root / "data" / "sounds" / "vegetation_sell.wav", 880.0, error) &&
           write_chime(root / "data" / "sounds" / "sell_one.wav", 990.0, error);
}

bool write_sample_chime(const std::string& file, double pitch, std::string& error) {
    return write_chime(std::filesystem::path(file), pitch, error);
}

}  // namespace kolta::verdane
