#include "verdane/farm/sample_helper.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/farm/sample_plants.h"

namespace kolta::verdane {

namespace {

// A round body of the colour (0xRRGGBB) with a snout to the right and an eye.
ImageLib::Image helper_picture(std::uint32_t body) {
    const int size = 32;
    ImageLib::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) - 13.5f, dy = float(y) - 18.0f;
            const float sx = float(x) - 24.0f, sy = float(y) - 13.0f;
            std::uint32_t pixel = 0;
            if (dx * dx + dy * dy < 110.0f) pixel = 0xFF000000u | body;
            if (sx * sx + sy * sy * 2.0f < 30.0f) pixel = 0xFF000000u | body;
            if (std::abs(sx + 2.0f) < 1.5f && std::abs(sy + 1.0f) < 1.5f) pixel = 0xFF101010u;
            image.Row(y)[x] = pixel;
        }
    }
    return image;
}

}  // namespace

bool write_sample_helper(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::filesystem::path dir = std::filesystem::path(folder) / "data" / "bugs" / "helper";
    std::error_code code;
    std::filesystem::create_directories(dir, code);
    const std::pair<const char*, std::uint32_t> kinds[] = {
        {"move", 0x4CAF50u}, {"stand", 0x43A047u}, {"pour", 0x29B6F6u}, {"eat", 0xFB8C00u}, {"fire", 0xE53935u}};
    for (const auto& [kind, colour] : kinds) {
        const std::string texture = std::string(kind) + ".png";
        const auto file = dir / (std::string(kind) + "_right.a3d");
        if (!fw::a3d::save_animation_file(file.string(), *make_sample_plant_animation(48, 48, texture), error))
            return false;
        const auto texture_file = dir / texture;
        if (!ImageLib::SavePng(texture_file.string(), helper_picture(colour))) {
            error = "cannot write " + texture_file.string();
            return false;
        }
    }
    return true;
}

}  // namespace kolta::verdane
