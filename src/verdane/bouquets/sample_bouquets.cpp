#include "verdane/bouquets/sample_bouquets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/a3d/scene.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/shop/sample_buildings.h"

namespace kolta::verdane {

namespace {

using fw::a3d::Animation;

// A picture of one colour (0xAARRGGBB) whose top left quarter takes another.
std::unique_ptr<ImageLib::Image> picture(int w, int h, std::uint32_t colour, std::uint32_t corner) {
    auto image = std::make_unique<ImageLib::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image->Row(y)[x] = (x < w / 2 && y < h / 2) ? corner : colour;
    return image;
}

bool save_png(const std::filesystem::path& file, const ImageLib::Image& image, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (ImageLib::SavePng(file.string(), image)) return true;
    error = "cannot write " + file.string();
    return false;
}

// One standing quad textured with the picture, written beside it.
bool write_quad(const std::filesystem::path& file, const std::string& texture, float width, float height,
                const ImageLib::Image& image, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    Animation animation;
    animation.objects.push_back(make_standing_quad(file.stem().string(), width, height, texture));
    if (!fw::a3d::save_animation_file(file.string(), animation, error)) return false;
    return save_png(file.parent_path() / texture, image, error);
}

// Soil in furrows: rows of the colour with darker lines between them, framed by the edge
// colour when it is not 0.
std::unique_ptr<ImageLib::Image> furrows(std::uint32_t soil, std::uint32_t edge, int w = 32, int h = 20) {
    auto image = std::make_unique<ImageLib::Image>(w, h);
    const std::uint32_t line = 0xFF000000u | ((soil >> 1) & 0x7F7F7Fu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool border = edge != 0 && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
            image->Row(y)[x] = border ? edge : (y % 5 == 4) ? line : soil;
        }
    return image;
}

// The shop's picture of a fountain level: a basin of stone with a jet of the level's water
// colour rising from it, on a transparent ground.
std::unique_ptr<ImageLib::Image> fountain_picture(std::uint32_t water) {
    const int size = kShopItemPictureSize;
    auto image = std::make_unique<ImageLib::Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool basin = y >= size * 2 / 3 && y < size - 4 && x >= 4 && x < size - 4;
            const bool rim = basin && (y == size * 2 / 3 || x == 4 || x == size - 5);
            const bool jet = y >= 6 && y < size * 2 / 3 && std::abs(2 * x - size + 1) < 6;
            image->Row(y)[x] = rim ? 0xFF546E7Au : basin ? 0xFF90A4AEu : jet ? water : 0u;
        }
    return image;
}

// The shop's picture of a beehive level: a straw dome of as many rings as the level, its door
// dark at the foot, on a transparent ground.
std::unique_ptr<ImageLib::Image> beehive_picture(int level) {
    const int size = kShopItemPictureSize;
    auto image = std::make_unique<ImageLib::Image>(size, size);
    const float cx = (size - 1) / 2.0f, top = size * (0.55f - 0.06f * float(level)), bottom = size - 4.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float t = (float(y) - top) / (bottom - top);
            const float half = (size / 2.0f - 4.0f) * std::sqrt(std::max(0.0f, t));
            const bool dome = t >= 0.0f && t <= 1.0f && std::abs(float(x) - cx) <= half;
            const bool ring = dome && int((float(y) - top) / ((bottom - top) / float(level + 1))) % 2 == 1;
            const bool door = dome && y >= size - 12 && std::abs(float(x) - cx) < 4.0f;
            image->Row(y)[x] = door ? 0xFF3E2A14u : ring ? 0xFFB8862Eu : dome ? 0xFFE0B450u : 0u;
        }
    return image;
}

// A gold coin on a transparent ground.
std::unique_ptr<ImageLib::Image> coin(int size) {
    auto image = std::make_unique<ImageLib::Image>(size, size);
    const float r = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float d = dx * dx + dy * dy;
            image->Row(y)[x] = d > r * r ? 0x00000000u : d > (r - 2) * (r - 2) ? 0xFFB8860Bu : 0xFFFFD54Fu;
        }
    return image;
}

// The look of a ridge: a flat picture covering the ridge's rectangle from its top left
// corner, with the plant standing at its centre ("pivot_point").
bool write_ridge_level(const std::filesystem::path& file, float width, float height, const ImageLib::Image& image,
                       std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    const std::string texture = file.stem().string() + ".png";
    Animation animation;
    auto object = make_standing_quad(file.stem().string(), width, height, texture);
    object->mesh.set_vertices({fw::a3d::MeshVertex{0, 0, 0, 0, 0, 0}, fw::a3d::MeshVertex{width, 0, 0, 1, 0, 0},
                               fw::a3d::MeshVertex{0, -height, 0, 0, 1, 0},
                               fw::a3d::MeshVertex{width, -height, 0, 1, 1, 0}});
    object->mesh.center = {width / 2, -height / 2, 0};
    animation.objects.push_back(std::move(object));
    animation.nodes["pivot_point"].set_position({width / 2, -height / 2, 0});
    if (!fw::a3d::save_animation_file(file.string(), animation, error)) return false;
    return save_png(file.parent_path() / texture, image, error);
}

}  // namespace

bool write_sample_bouquets(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::filesystem::path root(folder);
    const std::filesystem::path shop = root / "data" / "bouquets_shop";
    const std::string location = "location_1";
    if (!write_quad(shop / "bouquets_a3d" / "bouquet.a3d", "PRICE_TEXT.PNG", 104, 36,
                    *picture(16, 16, 0xFFFFF8E1u, 0xFFFFF8E1u), error) ||
        !write_quad(shop / "stopwatch" / "stopwatch.a3d", "stopwatch.png", 32, 32,
                    *picture(16, 16, 0xFFCFD8DCu, 0xFF455A64u), error) ||
        !write_quad(shop / "dropped_bug_bi" / "dropped_bug_bi.a3d", "dropped_bug_bi.png", 40, 40,
                    *picture(16, 16, 0x80FFC107u, 0x80FFC107u), error))
        return false;
    // A box for each of the barn's levels, drawn from its picture; the mask keeps items off its
    // top left quarter.
    for (const char* box : {"storadge_1", "storadge_2", "storadge_3", "storadge_4", "storadge_5"}) {
        if (!save_png(shop / location / (std::string(box) + ".png"), *picture(160, 96, 0xFF8D6E63u, 0xFF6D4C41u), error) ||
            !save_png(shop / location / (std::string(box) + "_mask.png"), *picture(160, 96, 0xFF000000u, 0x00000000u),
                      error))
            return false;
    }
    const auto decorations = root / "data" / "game" / "farms" / "a3d" / location / "decoration" / "fountain";
    const std::uint32_t colours[] = {0xFF90A4AEu, 0xFF4FC3F7u, 0xFF29B6F6u, 0xFF0288D1u};
    for (int k = 0; k <= 3; ++k) {
        const std::string stem = "fountain_" + std::to_string(k);
        // A bought level stands on the field as the shop shows it: a basin with its jet.
        const auto look = k > 0 ? fountain_picture(colours[k]) : picture(16, 16, colours[k], colours[k]);
        if (!write_quad(decorations / (stem + ".a3d"), stem + ".png", 48, 40.0f + 8.0f * float(k), *look, error))
            return false;
        if (k > 0 && !save_png(root / "data" / "shop_items" / location / (stem + ".png"), *fountain_picture(colours[k]),
                               error))
            return false;
    }
    // The beehive by the fence: each bought level a taller dome.
    const auto hives = root / "data" / "game" / "farms" / "a3d" / location / "decoration" / "beehive";
    for (int k = 0; k <= 9; ++k) {
        const std::string stem = "beehive_" + std::to_string(k);
        const auto look = k > 0 ? beehive_picture(k) : picture(16, 16, 0xFF8D6E63u, 0xFF8D6E63u);
        if (!write_quad(hives / (stem + ".a3d"), stem + ".png", 48, 40.0f + 4.0f * float(k), *look, error))
            return false;
        if (k > 0 && !save_png(root / "data" / "shop_items" / location / (stem + ".png"), *beehive_picture(k), error))
            return false;
    }
    // Every ridge of the farm wears the ridge decoration's level: bare soil, then a raised
    // bed in a wooden frame, then the frame painted.
    const auto ridges = root / "data" / "game" / "farms" / "a3d" / location / "decoration" / "ridge";
    const auto bare = furrows(0xFF8D6E63u, 0);
    const auto bed = furrows(0xFF6D4C41u, 0xFFD7A86Eu);
    if (!write_ridge_level(ridges / "ridge_0.a3d", 96, 60, *bare, error) ||
        !write_ridge_level(ridges / "ridge_1.a3d", 96, 60, *bed, error) ||
        !write_ridge_level(ridges / "ridge_2.a3d", 96, 60, *furrows(0xFF6D4C41u, 0xFF4F8A5Eu), error) ||
        !save_png(root / "data" / "shop_items" / location / "ridge_1.png",
                  *furrows(0xFF6D4C41u, 0xFFD7A86Eu, kShopItemPictureSize, kShopItemPictureSize), error) ||
        !save_png(root / "data" / "shop_items" / location / "ridge_2.png",
                  *furrows(0xFF6D4C41u, 0xFF4F8A5Eu, kShopItemPictureSize, kShopItemPictureSize), error))
        return false;
    const auto sounds = root / "data" / "sounds" / "decorations" / location;
    return save_png(root / "data" / "interface" / "money" / (location + ".png"), *coin(24), error) &&
           write_sample_chime((sounds / "on_buy_fountain.wav").string(), 520.0, error) &&
           write_sample_chime((sounds / "on_buy_ridge.wav").string(), 390.0, error) &&
           write_sample_chime((sounds / "on_buy_beehive.wav").string(), 460.0, error);
}

}  // namespace kolta::verdane
