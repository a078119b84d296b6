#include "fw_game/lw_engine/samples/sample_screens.h"

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "framework/image_files/image_lib.h"
#include "platform/file_io.h"

namespace kolta::fw_game::lw_engine {

namespace {

struct Picture {
    const char* path;
    int width;
    int height;
    std::function<uint32_t(int x, int y)> paint;
};

// A panel of the colour with a light rim of the given width.
std::function<uint32_t(int, int)> panel(int width, int height, int rim, uint32_t fill, uint32_t edge) {
    return [=](int x, int y) {
        const bool border = x < rim || y < rim || x >= width - rim || y >= height - rim;
        return border ? edge : fill;
    };
}

// A box with a tick when checked; lighter while hovered.
std::function<uint32_t(int, int)> check_box(bool checked, bool active) {
    return [=](int x, int y) -> uint32_t {
        const uint32_t edge = active ? 0xFFFFF0C0u : 0xFFE0D0A0u;
        if (x < 2 || y < 2 || x >= 22 || y >= 22) return edge;
        const bool down = x >= 5 && x <= 10 && std::abs(y - (x + 6)) <= 1;
        const bool up = x > 10 && x <= 19 && std::abs(y - (26 - x)) <= 1;
        const bool tick = checked && (down || up);
        return tick ? 0xFF40C040u : 0xFF283848u;
    };
}

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> list = {
        {"data/gui/game_menu/background.png", 360, 300, panel(360, 300, 4, 0xF0203828u, 0xFFE0D0A0u)},
        {"data/gui/options/background.png", 440, 380, panel(440, 380, 4, 0xF0202838u, 0xFFE0D0A0u)},
        {"data/gui/options/slider.png", 14, 22, panel(14, 22, 2, 0xFFE8DCC0u, 0xFF806040u)},
        {"data/gui/buttons/window_button.png", 200, 36, panel(200, 36, 2, 0xFF3C5A3Cu, 0xFFE0D0A0u)},
        {"data/gui/buttons/window_button_active.png", 200, 36, panel(200, 36, 2, 0xFF5A8A4Cu, 0xFFFFF0C0u)},
        {"data/gui/buttons/checkbox_normal.png", 24, 24, check_box(false, false)},
        {"data/gui/buttons/checkbox_active.png", 24, 24, check_box(false, true)},
        {"data/gui/buttons/checkbox_checked_normal.png", 24, 24, check_box(true, false)},
        {"data/gui/buttons/checkbox_checked_active.png", 24, 24, check_box(true, true)},
    };
    return list;
}

}  // namespace

const std::vector<std::string>& sample_screen_paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list;
        for (const auto& picture : pictures()) list.push_back(picture.path);
        return list;
    }();
    return paths;
}

bool write_sample_screens(const std::string& folder, std::string& error) {
    for (const auto& picture : pictures()) {
        const std::string file = folder + "/" + picture.path;
        for (size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
            platform::make_directory(file.substr(0, at));
        ImageLib::Image image(picture.width, picture.height);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) image.Row(y)[x] = picture.paint(x, y);
        if (!ImageLib::SavePng(file, image)) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

}  // namespace kolta::fw_game::lw_engine
