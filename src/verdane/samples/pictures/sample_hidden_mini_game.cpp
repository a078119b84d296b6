#include "verdane/samples/pictures/sample_hidden_mini_game.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "framework/image_files/image_lib.h"

namespace kolta::verdane {

namespace {

using Painter = std::function<std::uint32_t(int x, int y)>;

struct Picture {
    const char* path;
    int width;
    int height;
    Painter paint;
};

// Sky over a ploughed patch: furrows in two browns, a fence along the horizon.
std::uint32_t patch(int x, int y) {
    if (y < 260) return y < 200 || (x / 6) % 9 != 0 ? 0xFF9CCBEAu : 0xFFB08850u;
    if (y < 280) return (x / 40) % 2 ? 0xFFB08850u : 0xFF9A7444u;
    return ((y - 280) / 24) % 2 ? 0xFF7A5230u : 0xFF8C6038u;
}

// A carrot standing upright: a green tuft over an orange root narrowing to its tip.
std::uint32_t carrot(int x, int y) {
    const float cx = 19.5f;
    if (y < 24) {
        // Three leaves fanning out.
        const float t = float(24 - y) / 24.0f;
        for (float lean : {-10.0f, 0.0f, 10.0f})
            if (std::fabs(float(x) - (cx + lean * t)) < 2.5f) return 0xFF2E8A2Cu;
        return 0u;
    }
    const float half = 12.0f * (1.0f - float(y - 24) / 56.0f);
    if (std::fabs(float(x) - cx) >= half) return 0u;
    return (y % 9 == 0) ? 0xFFC85A10u : 0xFFF07A1Cu;
}

// A watering can seen from the side: a round-shouldered body, a handle on top and a spout
// rising to the right.
std::uint32_t watering_can(int x, int y) {
    const std::uint32_t tin = 0xFF5A7CA8u;
    // Body.
    if (x >= 10 && x < 54 && y >= 22 && y < 60) return (x < 14 || y > 56) ? 0xFF3E5A80u : tin;
    // Handle: an arch above the body.
    const float dx = float(x) - 32.0f, dy = float(y) - 22.0f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (y < 22 && r > 14.0f && r < 19.0f) return 0xFF3E5A80u;
    // Spout: a band from the body's foot up to the rose.
    if (x >= 54 && x < 78) {
        const float centre = 52.0f - float(x - 54) * 1.4f;
        if (std::fabs(float(y) - centre) < 3.0f) return tin;
        if (x >= 72 && std::fabs(float(y) - centre) < 7.0f) return 0xFF8AA4C8u;
    }
    return 0u;
}

// A click mask over a thing's whole picture: a click on its thin leaves or beside its
// narrow tip takes it, where the picture's own pixels let it pass to the patch below.
std::uint32_t whole(int, int) { return 0xFF000000u; }

std::vector<Picture> pictures() {
    return {
        {"data/objects/hidden_object_1/back.png", 1024, 768, patch},
        {"data/objects/hidden_object_1/carrot.png", 40, 80, carrot},
        {"data/objects/hidden_object_1/watering_can.png", 80, 64, watering_can},
        {"data/objects/hidden_object_1/inputs/carrot_input.png", 40, 80, whole},
        {"data/objects/hidden_object_1/inputs/watering_can_input.png", 80, 64, whole},
    };
}

}  // namespace

std::vector<std::string> sample_hidden_mini_game_paths() {
    std::vector<std::string> paths;
    for (const auto& picture : pictures()) paths.emplace_back(picture.path);
    return paths;
}

bool write_sample_hidden_mini_game(const std::string& folder, std::string& error) {
    for (const auto& picture : pictures()) {
        const std::filesystem::path file = std::filesystem::path(folder) / picture.path;
        std::error_code code;
        std::filesystem::create_directories(file.parent_path(), code);
        ImageLib::Image image(picture.width, picture.height);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) image.Row(y)[x] = picture.paint(x, y);
        if (!ImageLib::SavePng(file.string(), image)) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace kolta::verdane
