#include "fw_game/lw_engine/samples/sample_zoom_contents.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/image_files/image_lib.h"
#include "platform/file_io.h"

namespace kolta::fw_game::lw_engine {

namespace {

using Painter = std::function<uint32_t(int x, int y)>;

// Digits 0 to 9 and the backspace and submit signs as 3 x 5 cells, one row per 3 bits.
const uint16_t glyphs[12] = {
    0b111'101'101'101'111, 0b010'110'010'010'111, 0b111'001'111'100'111, 0b111'001'111'001'111,
    0b101'101'111'001'001, 0b111'100'111'001'111, 0b111'100'111'101'111, 0b111'001'010'010'010,
    0b111'101'111'101'111, 0b111'101'111'001'111,
    0b001'010'111'010'001,  // backspace: an arrow to the left
    0b000'001'101'010'000,  // submit: a tick
};

// A 48 x 36 key: a plate of the colour with the glyph in light cells of 6 pixels.
uint32_t key_face(int x, int y, int glyph, uint32_t plate) {
    if (x < 1 || y < 1 || x > 46 || y > 34) return 0xFF202830u;
    const int cx = (x - 15) / 6, cy = (y - 3) / 6;
    if (x >= 15 && y >= 3 && cx < 3 && cy < 5 && ((glyphs[glyph] >> (14 - cy * 3 - cx)) & 1)) return 0xFFF0F4E8u;
    return plate;
}

}  // namespace

uint32_t sample_printout(int x, int y) { return y % 5 == 2 && x > 3 && x < 28 ? 0xFF303030u : 0xFFFAFAF4u; }

uint32_t sample_keypad_case(int x, int y) {
    if (x >= 16 && x < 184 && y >= 44 && y < 76) return 0xFF103020u;
    return x < 4 || x > 195 || y < 4 || y > 275 ? 0xFF3C4048u : 0xFF6A7078u;
}

uint32_t sample_pad_done(int x, int y) { return x < 3 || x > 196 || y < 3 || y > 80 ? 0xFF205030u : 0xFFD8F0D8u; }

uint32_t sample_pad_wrong(int x, int y) { return x < 3 || x > 196 || y < 3 || y > 80 ? 0xFF702020u : 0xFFF4D8D0u; }

namespace {

struct Picture {
    std::string path;
    int width;
    int height;
    Painter paint;
};

std::vector<Picture> pictures() {
    std::vector<Picture> list = {
        // The computer on the garden table, its drawer below, and the printout beside it.
        {"data/objects/engine_garden/computer.png", 64, 52,
         [](int x, int y) {
             if (y >= 44) return x > 20 && x < 44 ? 0xFF404448u : 0x00000000u;
             return x < 3 || x > 60 || y < 3 || y > 40 ? 0xFF505860u : 0xFF2060A0u;
         }},
        {"data/objects/engine_garden/drawer.png", 64, 20,
         [](int x, int y) { return y == 9 && x > 26 && x < 38 ? 0xFF302010u : 0xFF8A6034u; }},
        {"data/objects/engine_garden/drawer_open.png", 64, 32,
         [](int x, int y) { return y < 12 ? 0xFF3A2814u : (y == 21 && x > 26 && x < 38 ? 0xFF302010u : 0xFF9A7044u); }},
        {"data/objects/engine_garden/printout.png", 32, 24, sample_printout},
        {"data/objects/engine_garden/inventory/printout.png", 32, 24, sample_printout},
        // The close-ups: the keypad's case, its done and wrong-entry panels.
        {"data/objects/engine_garden/zoom/keypad.png", 200, 280, sample_keypad_case},
        {"data/objects/engine_garden/zoom/print_done.png", 200, 84, sample_pad_done},
        {"data/objects/engine_garden/zoom/incorrect_password.png", 200, 84, sample_pad_wrong},
        // The hint balloon's frame: a thin dark border around a light middle.
        {"data/gui/tooltips/hint_balloon_frame.png", 24, 24,
         [](int x, int y) { return x < 3 || x > 20 || y < 3 || y > 20 ? 0xFF4A3A20u : 0xF0FFF8E0u; }},
    };
    const struct {
        const char* state;
        uint32_t plate;
    } states[] = {{"normal", 0xFF4A5868u}, {"active", 0xFF5E7490u}, {"selected", 0xFF34404Cu}};
    for (const auto& [state, plate] : states) {
        for (int d = 0; d < 10; ++d)
            list.push_back({"data/gui/buttons/number_button_" + std::to_string(d) + "_" + state + ".png", 48, 36,
                            [d, plate = plate](int x, int y) { return key_face(x, y, d, plate); }});
        list.push_back({std::string("data/gui/buttons/backspace_") + state + ".png", 48, 36,
                        [plate = plate](int x, int y) { return key_face(x, y, 10, plate); }});
        list.push_back({std::string("data/gui/buttons/submit_") + state + ".png", 48, 36,
                        [plate = plate](int x, int y) { return key_face(x, y, 11, plate); }});
    }
    return list;
}

void make_folders(const std::string& file) {
    for (size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
        platform::make_directory(file.substr(0, at));
}

}  // namespace

bool write_sample_zoom_contents(const std::string& folder, std::string& error) {
    for (const auto& picture : pictures()) {
        const std::string file = folder + "/" + picture.path;
        make_folders(file);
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
