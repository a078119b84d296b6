#include "verdane/quests/sample_scroll_bar.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "framework/image_files/image_lib.h"

namespace kolta::verdane {

namespace {

constexpr int side = 20;

// Scales a colour's channels by k (per mille), keeping it opaque.
std::uint32_t shade(std::uint32_t rgb, int k) {
    const auto channel = [&](int shift) {
        return static_cast<std::uint32_t>(std::min(255, static_cast<int>((rgb >> shift) & 0xFF) * k / 1000)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

std::uint32_t grey(std::uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const std::uint32_t v = static_cast<std::uint32_t>((r * 30 + g * 59 + b * 11) / 100);
    return 0xFF000000u | v << 16 | v << 8 | v;
}

std::uint32_t in_state(std::uint32_t rgb, int state) {
    switch (state) {
        case 1: return shade(rgb, 1250);
        case 2: return shade(rgb, 750);
        case 3: return grey(rgb);
        default: return 0xFF000000u | rgb;
    }
}

// A wooden board with a darker rim.
ImageLib::Image board(int width, int height, int state) {
    ImageLib::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool rim = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Grain: a lighter streak every fourth row across the board.
            const std::uint32_t wood = rim ? 0x5D3A1Au : (((width > height ? x : y) / 4) % 2 ? 0xA0703Cu : 0x8B5E34u);
            image.Row(y)[x] = in_state(wood, state);
        }
    return image;
}

// An arrow pointing along (dx, dy), filled in leaf green.
void draw_arrow(ImageLib::Image& image, int dx, int dy, int state) {
    const std::uint32_t leaf = in_state(0x4CAF50u, state);
    const int c = side / 2;
    for (int along = -5; along <= 5; ++along) {
        // The arrow narrows toward its tip at along = 5.
        const int half = (5 - along) / 2;
        for (int across = -half; across <= half; ++across) {
            const int x = c + along * dx + across * dy;
            const int y = c + along * dy + across * dx;
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) image.Row(y)[x] = leaf;
        }
    }
}

// Three grip lines across the middle of a thumb.
void draw_grip(ImageLib::Image& image, bool horizontal, int state) {
    const std::uint32_t leaf = in_state(0x4CAF50u, state);
    const int cx = image.width / 2, cy = image.height / 2;
    for (int line = -1; line <= 1; ++line)
        for (int t = -5; t <= 5; ++t) {
            const int x = horizontal ? cx + 3 * line : cx + t;
            const int y = horizontal ? cy + t : cy + 3 * line;
            image.Row(y)[x] = leaf;
        }
}

}  // namespace

bool write_sample_scroll_bar(const std::string& folder, std::string& error) {
    static const char* const states[] = {"normal", "active", "selected", "disabled"};
    struct Row {
        const char* name;
        int dx, dy;
    };
    static const Row arrows[] = {{"up", 0, -1}, {"down", 0, 1}, {"left", -1, 0}, {"right", 1, 0}};
    const std::filesystem::path target = std::filesystem::path(folder) / "data" / "scroll_bar";
    std::error_code code;
    std::filesystem::create_directories(target, code);
    const auto save = [&](const std::string& name, const ImageLib::Image& image) {
        const std::string file = (target / (name + ".png")).string();
        if (ImageLib::SavePng(file, image)) return true;
        error = "cannot write " + file;
        return false;
    };
    for (int state = 0; state < 4; ++state) {
        for (const Row& row : arrows) {
            ImageLib::Image image = board(side, side, state);
            draw_arrow(image, row.dx, row.dy, state);
            if (!save(std::string(row.name) + "_" + states[state], image)) return false;
        }
        ImageLib::Image thumb = board(side, 2 * side, state);
        draw_grip(thumb, false, state);
        if (!save(std::string("thumb_") + states[state], thumb)) return false;
        ImageLib::Image thumb_hor = board(2 * side, side, state);
        draw_grip(thumb_hor, true, state);
        if (!save(std::string("thumb_hor_") + states[state], thumb_hor)) return false;
    }
    return true;
}

}  // namespace kolta::verdane
