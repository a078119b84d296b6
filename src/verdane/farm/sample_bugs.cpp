#include "verdane/farm/sample_bugs.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/farm/sample_plants.h"

namespace kolta::verdane {

namespace {

// An oval body of the colour (0xRRGGBB) with a head toward the facing (dx, dy).
ImageLib::Image bug_picture(int size, std::uint32_t body, int dx, int dy) {
    ImageLib::Image image(size, size);
    const float c = float(size) / 2.0f, r = float(size) * 0.32f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float bx = float(x) - c, by = float(y) - c;
            const float hx = bx - float(dx) * r, hy = by - float(dy) * r;
            std::uint32_t pixel = 0;
            if (bx * bx + by * by < r * r) pixel = 0xFF000000u | body;
            if (hx * hx + hy * hy < r * r * 0.25f) pixel = 0xFF202020u;
            image.Row(y)[x] = pixel;
        }
    }
    return image;
}

bool save_png(const std::filesystem::path& file, const ImageLib::Image& image, std::string& error) {
    if (ImageLib::SavePng(file.string(), image)) return true;
    error = "cannot write " + file.string();
    return false;
}

// A short 8 kHz 16-bit mono tone.
bool save_tone(const std::filesystem::path& file, float frequency, std::string& error) {
    const std::uint32_t rate = 8000, samples = 1600;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](std::uint16_t v) { out.put(char(v & 0xFF)); out.put(char(v >> 8)); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double fade = 1.0 - double(i) / samples;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * fade * std::sin(6.2831853 * frequency * i / rate))));
    }
    if (out) return true;
    error = "cannot write " + file.string();
    return false;
}

struct Facing {
    const char* name;
    int dx, dy;
};

}  // namespace

bool write_sample_bugs(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::filesystem::path data = std::filesystem::path(folder) / "data";
    std::error_code code;
    const Facing facings[] = {{"right", 1, 0}, {"up", 0, -1}, {"down", 0, 1}, {"right_up", 1, -1}, {"right_down", 1, 1}};
    // Each kind's body colour is its own on the field (the scripted player tells them apart
    // by it): the stag beetle's indigo is near no soil, grass, fruit or bar.
    const std::pair<const char*, std::uint32_t> kinds[] = {
        {"beetle", 0x6D4C41u}, {"snail", 0x9E9D24u}, {"wasp", 0xFDD835u}, {"stag", 0x283593u}};
    const char* states[] = {"move", "stand", "eat", "hit"};
    for (const auto& [kind, colour] : kinds) {
        const auto dir = data / "bugs" / kind;
        std::filesystem::create_directories(dir, code);
        for (const char* state : states) {
            for (const auto& facing : facings) {
                const std::string base = std::string(state) + "_" + facing.name;
                if (!fw::a3d::save_animation_file((dir / (base + ".a3d")).string(),
                                                  *make_sample_plant_animation(40, 40, base + ".png"), error) ||
                    !save_png(dir / (base + ".png"), bug_picture(32, colour, facing.dx, facing.dy), error))
                    return false;
            }
        }
    }
    const auto mole = data / "bugs" / "mole";
    std::filesystem::create_directories(mole, code);
    for (const char* state : {"move", "stand", "eat", "dead"}) {
        const std::string base = std::string(state) + "_right";
        if (!fw::a3d::save_animation_file((mole / (base + ".a3d")).string(),
                                          *make_sample_plant_animation(96, 96, base + ".png"), error) ||
            !save_png(mole / (base + ".png"), bug_picture(64, 0x5D4037u, 1, 0), error))
            return false;
    }
    if (!save_png(mole / "bug_mask.png", bug_picture(64, 0xFFFFFFu, 1, 0), error)) return false;
    ImageLib::Image target(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float dx = float(x) - 7.5f, dy = float(y) - 7.5f, d = std::sqrt(dx * dx + dy * dy);
            target.Row(y)[x] = (d > 5.5f && d < 7.5f) || std::abs(dx) < 1.0f || std::abs(dy) < 1.0f ? 0xFFE53935u : 0u;
        }
    if (!save_png(data / "bugs" / "target.png", target, error)) return false;
    const auto sounds = data / "sounds";
    std::filesystem::create_directories(sounds, code);
    float pitch = 300.0f;
    for (const auto& [kind, colour] : kinds) {
        if (!save_tone(sounds / ("bug_attack_" + std::string(kind) + ".wav"), pitch, error) ||
            !save_tone(sounds / ("bug_" + std::string(kind) + "_die.wav"), pitch / 2.0f, error))
            return false;
        pitch += 150.0f;
    }
    return true;
}

}  // namespace kolta::verdane
