#include "fw_game/lw_engine/samples/sample_games.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "framework/image_files/image_lib.h"
#include "platform/file_io.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr const char* objects_folder = "data/objects/engine_games";

// The scene's floor: soft stone tiles.
uint32_t floor_tiles(int x, int y) {
    const bool joint = x % 128 < 2 || y % 96 < 2;
    return joint ? 0xFF5A5048u : ((x / 128 + y / 96) % 2 ? 0xFF9C8C76u : 0xFFA89880u);
}

// A wooden box that stands for a game in the scene, a sign of the colour on its lid.
uint32_t game_box(int x, int y, uint32_t sign) {
    if (x < 2 || y < 2 || x >= 78 || y >= 78) return 0x00000000u;
    const int dx = x - 40, dy = y - 40;
    if (dx * dx + dy * dy < 18 * 18) return sign;
    return x < 6 || y < 6 || x >= 74 || y >= 74 ? 0xFF4A3018u : 0xFF8A5A2Au;
}

// A block strip of whole cells: a rounded plate of the colour with a light top edge.
uint32_t block_strip(int x, int y, int w, int h, uint32_t plate) {
    const int inset = 3;
    if (x < inset || y < inset || x >= w - inset || y >= h - inset) return 0x00000000u;
    if (y < inset + 4) return 0xFFF0F0E0u;
    // A joint between two cells.
    if ((x % h) < 1 && x > inset) return 0xFF202020u;
    return plate;
}

bool write_wave(const std::string& file, const std::vector<int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](uint32_t v) {
        const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        out.write(bytes, 4);
    };
    const auto u16 = [&](uint16_t v) {
        const char bytes[2] = {char(v), char(v >> 8)};
        out.write(bytes, 2);
    };
    const uint32_t data_bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + data_bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data_bytes);
    for (int16_t sample : samples) u16(uint16_t(sample));
    return bool(out);
}

void make_folders(const std::string& file) {
    for (size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
        platform::make_directory(file.substr(0, at));
}

bool write_text(const std::string& file, const std::string& text, std::string& error) {
    make_folders(file);
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (out) return true;
    error = "cannot write " + file;
    return false;
}

// The scene's own share: the floor and the way back to the hall.
SampleGamePart scene_part() {
    SampleGamePart part;
    part.objects = R"(        <back object_type="image" position="0; 0" deep_level="0"/>
)";
    part.pictures.push_back({"back.png", 1024, 768, floor_tiles});
    return part;
}

}  // namespace

std::vector<int16_t> sample_tone(double frequency, double seconds) {
    const int count = int(22050 * seconds);
    std::vector<int16_t> out(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const double edge = std::min(1.0, std::min(i, count - 1 - i) / (count * 0.1));
        out[size_t(i)] = int16_t(std::lround(std::sin(2 * 3.14159265 * frequency * i / 22050.0) * edge * 6000.0));
    }
    return out;
}

SampleGamePart move_blocks_part() {
    SampleGamePart part;
    part.objects = R"(        <move_blocks_box object_type="material" position="120; 560" deep_level="20" cursor="hand">
          <actions actions="start_mini_game">
            <start_mini_game type="move_blocks" name="move_blocks"/>
          </actions>
        </move_blocks_box>
)";
    // The key (row 2) leaves to the right once the car has gone up and the truck down.
    part.mini_games = R"(        <move_blocks time_to_skip="120" exit_rect_pos="0; 0" exit_rect_dim="1024; 60"
                     user_block="key" target="4; 2" table_dim="6; 6" items="key; car_1; truck" time="0.5">
          <board position="320; 192" dimensions="384; 384"/>
          <items>
            <key length="2" dir="hor" ix="0" iy="2"/>
            <car_1 length="2" dir="ver" ix="2" iy="1"/>
            <truck length="3" dir="ver" ix="3" iy="2"/>
          </items>
          <on_complete actions="set_global_mark">
            <set_global_mark name="games_move_blocks_won"/>
          </on_complete>
        </move_blocks>
)";
    const std::string folder = "mini_games/move_blocks/";
    part.pictures = {
        {"move_blocks_box.png", 80, 80, [](int x, int y) { return game_box(x, y, 0xFFD04020u); }},
        // The table's well under the board, the rest of the screen dimmed.
        {folder + "background.png", 1024, 768,
         [](int x, int y) {
             if (x >= 312 && x < 712 && y >= 184 && y < 584)
                 return x < 320 || y < 192 || x >= 704 || y >= 576 ? 0xFF3A2A1Au
                                                                    : ((x / 64 + y / 64) % 2 ? 0xFFCDB68Cu : 0xFFC0A880u);
             return 0xC0101010u;
         }},
        // The way out beside the key's row.
        {folder + "foreground.png", 1024, 768,
         [](int x, int y) { return x >= 704 && x < 720 && (y < 320 || y >= 384) && y >= 184 && y < 584 ? 0xFF3A2A1Au : 0u; }},
        {folder + "key_2.png", 128, 64, [](int x, int y) { return block_strip(x, y, 128, 64, 0xFFD8B040u); }},
        {folder + "car_2.png", 128, 64, [](int x, int y) { return block_strip(x, y, 128, 64, 0xFF3060C0u); }},
        {folder + "truck_3.png", 192, 64, [](int x, int y) { return block_strip(x, y, 192, 64, 0xFF40A050u); }},
    };
    part.sounds.push_back({"move_blocks_click", sample_tone(880.0, 0.08)});
    return part;
}

SampleGamePart monolith_part() {
    SampleGamePart part;
    part.objects = R"(        <monolith_stone object_type="material" position="420; 560" deep_level="20" cursor="hand">
          <actions actions="start_mini_game">
            <start_mini_game type="monolith_plate" name="monolith"/>
          </actions>
        </monolith_stone>
        <plate_a object_type="material" position="360; 120" deep_level="20" cursor="hand"/>
        <plate_b object_type="material" position="480; 120" deep_level="20" cursor="hand"/>
        <plate_c object_type="material" position="600; 120" deep_level="20" cursor="hand"/>
        <plate_a_shine object_type="image" position="352; 112" deep_level="21" visible="false"/>
        <plate_b_shine object_type="image" position="472; 112" deep_level="21" visible="false"/>
        <plate_c_shine object_type="image" position="592; 112" deep_level="21" visible="false"/>
)";
    part.mini_games = R"(        <monolith phases_count="2">
          <pahse_0 plates="plate_a; plate_b" show_time="0.3" shine_time="0.3" hide_time="0.3" wait_next_time="0.2"/>
          <pahse_1 plates="plate_b; plate_c; plate_a" show_time="0.3" shine_time="0.3" hide_time="0.3" wait_next_time="0.2"/>
        </monolith>
)";
    part.stored_actions = R"(        <monolith_mini_game_complete actions="set_global_mark">
          <set_global_mark name="games_monolith_won"/>
        </monolith_mini_game_complete>
        <on_click_during_monolith_show actions="play_sound">
          <play_sound name="miss_plate"/>
        </on_click_during_monolith_show>
)";
    const auto plate = [](uint32_t colour) {
        return [colour](int x, int y) {
            const int dx = std::abs(x - 40), dy = std::abs(y - 40);
            return dx + dy < 38 ? (dx + dy > 32 ? 0xFF303030u : colour) : 0x00000000u;
        };
    };
    const auto shine = [](int x, int y) {
        const int dx = x - 48, dy = y - 48;
        const int alpha = std::max(0, 200 - (dx * dx + dy * dy) / 12);
        return uint32_t(alpha) << 24 | 0x00FFF0B0u;
    };
    part.pictures = {
        {"monolith_stone.png", 80, 80, [](int x, int y) { return game_box(x, y, 0xFF8090A0u); }},
        {"plate_a.png", 80, 80, plate(0xFFB04040u)},
        {"plate_b.png", 80, 80, plate(0xFF40A040u)},
        {"plate_c.png", 80, 80, plate(0xFF4060C0u)},
        {"plate_a_shine.png", 96, 96, shine},
        {"plate_b_shine.png", 96, 96, shine},
        {"plate_c_shine.png", 96, 96, shine},
    };
    part.sounds = {{"plate_a", sample_tone(523.25, 0.3)},
                   {"plate_b", sample_tone(659.25, 0.3)},
                   {"plate_c", sample_tone(783.99, 0.3)},
                   {"miss_plate", sample_tone(196.0, 0.25)}};
    return part;
}

std::vector<SampleGamePart> sample_game_parts() { return {scene_part(), move_blocks_part(), monolith_part()}; }

bool write_sample_games(const std::string& folder, std::string& error) {
    const std::vector<SampleGamePart> parts = sample_game_parts();
    std::string objects, mini_games, stored;
    for (const SampleGamePart& part : parts) {
        objects += part.objects;
        mini_games += part.mini_games;
        stored += part.stored_actions;
        for (const auto& picture : part.pictures) {
            const std::string file = folder + "/" + objects_folder + "/" + picture.path;
            make_folders(file);
            ImageLib::Image image(picture.width, picture.height);
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) image.Row(y)[x] = picture.paint(x, y);
            if (!ImageLib::SavePng(file, image)) {
                error = "cannot write " + file;
                return false;
            }
        }
        for (const auto& sound : part.sounds) {
            const std::string file = folder + "/" + objects_folder + "/sounds/" + sound.name + ".wav";
            make_folders(file);
            if (!write_wave(file, sound.samples)) {
                error = "cannot write " + file;
                return false;
            }
        }
    }
    const std::string level = std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <scenes>
    <engine_games>
      <exit_rects widescreen_mode="move" rects="to_hall; ">
        <to_hall position="0; 200" dimensions="100; 300" exit_to_scene="engine_hall" change_scene_effect="fade"/>
      </exit_rects>
      <objects>
)") + objects + R"(      </objects>
      <stored_actions>
)" + stored + R"(      </stored_actions>
      <mini_games>
)" + mini_games + R"(      </mini_games>
    </engine_games>
  </scenes>
</root>
)";
    return write_text(folder + "/xml/levels/engine_games.xml", level, error);
}

}  // namespace kolta::fw_game::lw_engine
