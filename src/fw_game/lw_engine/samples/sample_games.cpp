#include "fw_game/lw_engine/samples/sample_games.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "framework/image_files/image_lib.h"
#include "fw_game/lw_engine/samples/sample_zoom_contents.h"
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

bool write_sample_wave(const std::string& file, const std::vector<int16_t>& samples) {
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

namespace {

// A pipe piece of 64 x 64: a copper tube from the centre to each listed side over a dark
// tile, so that the picture reads the same as the node it stands for.
uint32_t pipe_piece(int x, int y, bool top, bool right, bool bottom, bool left) {
    const bool across = y >= 24 && y < 40, along = x >= 24 && x < 40;
    const bool tube = (across && ((left && x < 40) || (right && x >= 24))) ||
                      (along && ((top && y < 40) || (bottom && y >= 24)));
    if (tube) {
        const int edge = across && !(along && (top || bottom)) ? std::abs(y - 32) : std::abs(x - 32);
        return edge > 5 ? 0xFF8A4A1Cu : 0xFFD08040u;
    }
    return x < 2 || y < 2 || x >= 62 || y >= 62 ? 0xFF2A2A30u : 0xFF3C3C46u;
}

// The submit button: a round plate with a tick, in the given colour.
uint32_t submit_face(int x, int y, uint32_t plate) {
    const int dx = x - 48, dy = y - 24;
    if (dx * dx / 4 + dy * dy > 22 * 22) return 0x00000000u;
    const bool tick = (x >= 34 && x < 46 && std::abs((y - 24) - (x - 40)) < 3) ||
                      (x >= 44 && x < 62 && std::abs((y - 30) + (x - 46)) < 3);
    return tick ? 0xFFFFFFFFu : plate;
}

}  // namespace

SampleGamePart pipes_part() {
    SampleGamePart part;
    part.objects = R"(        <pipes_box object_type="material" position="720; 560" deep_level="20" cursor="hand">
          <actions actions="start_mini_game">
            <start_mini_game type="pipes" name="pipes"/>
          </actions>
        </pipes_box>
)";
    // Chain ends (drawn on the background): (0, 0) to (3, 0) and (0, 2) to (3, 3). The
    // pieces at (1, 0), (2, 0) and (2, 3) stand upright, the bend at (1, 2) opens up and
    // right instead of down and left, the one at (1, 3) right and down instead of up and
    // right; the rest only fill the board.
    part.mini_games = R"(        <pipes board_offset="384; 224" background="mini_games/pipes/background">
          <board dimensions="4; 4">
            <y_0><x_0 connectors="0; 1; 0; 0"/><x_1 connectors="1; 0; 1; 0"/><x_2 connectors="1; 0; 1; 0"/><x_3 connectors="0; 0; 0; 1"/></y_0>
            <y_1><x_0 connectors="1; 1; 1; 1"/><x_1 connectors="0; 1; 1; 1"/><x_2 connectors="0; 1; 1; 0"/><x_3 connectors="0; 1; 0; 1"/></y_1>
            <y_2><x_0 connectors="0; 1; 0; 0"/><x_1 connectors="1; 1; 0; 0"/><x_2 connectors="0; 1; 1; 1"/><x_3 connectors="0; 1; 1; 0"/></y_2>
            <y_3><x_0 connectors="0; 1; 0; 1"/><x_1 connectors="0; 1; 1; 0"/><x_2 connectors="1; 0; 1; 0"/><x_3 connectors="0; 0; 0; 1"/></y_3>
          </board>
          <target_chains count="2">
            <target_1 start="0; 0" end="3; 0" type="1"/>
            <target_2 start="0; 2" end="3; 3" type="1"/>
          </target_chains>
          <submit position="464; 500"/>
          <wrong_submit_actions actions="play_sound">
            <play_sound name="pipes_wrong"/>
          </wrong_submit_actions>
          <actions actions="set_global_mark">
            <set_global_mark name="games_pipes_won"/>
          </actions>
        </pipes>
)";
    const std::string folder = "mini_games/pipes/";
    part.pictures = {
        {"pipes_box.png", 80, 80, [](int x, int y) { return game_box(x, y, 0xFFD08040u); }},
        // The board's well with the four chain ends as tube stubs in their cells.
        {folder + "background.png", 1024, 768,
         [](int x, int y) {
             const int bx = x - 384, by = y - 224;
             if (bx < -8 || by < -8 || bx >= 264 || by >= 264) return 0xC0101010u;
             if (bx < 0 || by < 0 || bx >= 256 || by >= 256) return 0xFF5A3A1Au;
             const int cx = bx / 64, cy = by / 64, px = bx % 64, py = by % 64;
             if (cx == 0 && (cy == 0 || cy == 2)) return pipe_piece(px, py, false, true, false, false);
             if (cx == 3 && (cy == 0 || cy == 3)) return pipe_piece(px, py, false, false, false, true);
             return 0xFF26262Cu;
         }},
        {folder + "lr.png", 64, 64, [](int x, int y) { return pipe_piece(x, y, false, true, false, true); }},
        {folder + "lrb.png", 64, 64, [](int x, int y) { return pipe_piece(x, y, false, true, true, true); }},
        {folder + "ltrb.png", 64, 64, [](int x, int y) { return pipe_piece(x, y, true, true, true, true); }},
        {folder + "rb.png", 64, 64, [](int x, int y) { return pipe_piece(x, y, false, true, true, false); }},
    };
    part.gui_pictures = {
        {"data/gui/buttons/pipes_normal.png", 96, 48, [](int x, int y) { return submit_face(x, y, 0xFF3A7A4Au); }},
        {"data/gui/buttons/pipes_active.png", 96, 48, [](int x, int y) { return submit_face(x, y, 0xFF50A868u); }},
        {"data/gui/buttons/pipes_selected.png", 96, 48, [](int x, int y) { return submit_face(x, y, 0xFF2A5A36u); }},
    };
    part.sounds = {{"pipe_rotate", sample_tone(660.0, 0.06)}, {"pipes_wrong", sample_tone(180.0, 0.3)}};
    return part;
}

namespace {

// A jar of 48 x 48: a rounded body of the colour under a grey lid.
uint32_t jar(int x, int y, uint32_t body) {
    if (y >= 4 && y < 12 && x >= 14 && x < 34) return 0xFF707070u;
    const int dx = x - 24, dy = y - 30;
    if (y >= 12 && dx * dx * 16 / 25 + dy * dy < 17 * 17) return std::abs(dx) > 14 ? 0xFF303030u : body;
    return 0x00000000u;
}

// The shyup area: a wooden panel, the probe's pad with the meter's window above it, and
// the three slots along the bottom, each with one to three dots under it.
uint32_t shyup_panel(int x, int y) {
    const auto in = [&](int left, int top, int width, int height) {
        return x >= left && y >= top && x < left + width && y < top + height;
    };
    if (in(250, 160, 100, 40)) return in(252, 162, 96, 36) ? 0xFF101820u : 0xFF808890u;
    const int px = x - 300, py = y - 244;
    if (px * px + py * py < 30 * 30) return px * px + py * py > 26 * 26 ? 0xFF404850u : 0xFF9098A0u;
    const int slots[3] = {180, 276, 372};
    for (int i = 0; i < 3; ++i) {
        if (in(slots[i] - 2, 378, 52, 52) && !in(slots[i] + 1, 381, 46, 46)) return 0xFF2A1A0Au;
        for (int dot = 0; dot <= i; ++dot) {
            const int dx = x - (slots[i] + 24 - i * 8 + dot * 16), dy = y - 446;
            if (dx * dx + dy * dy < 16) return 0xFFF0E0C0u;
        }
    }
    if (y == 330 && x > 8 && x < 592) return 0xFF5A3A1Au;
    return x < 4 || y < 4 || x >= 596 || y >= 496 ? 0xFF4A2A10u : ((x / 8 + y / 40) % 5 ? 0xFFA07848u : 0xFF987040u);
}

}  // namespace

SampleGamePart shyup_part() {
    SampleGamePart part;
    part.objects = R"(        <shyup_box object_type="material" position="870; 560" deep_level="20" cursor="hand">
          <actions actions="start_mini_game">
            <start_mini_game type="shyup" name="shyup"/>
          </actions>
        </shyup_box>
)";
    // Game-area coordinates: the slots at x 180, 276 and 372 on y 380, the probe's pad at
    // (276, 220), the box over the panel above the line at y 330.
    part.mini_games = R"(        <shyup fader="mini_games/shyup/fader" time_to_skip="120">
          <game items_count="3" position="212; 134" dimensions="600; 500" background="mini_games/shyup/background">
            <item_1 position="60; 40" dimensions="48; 48" image_id="mini_games/shyup/jar_a" value="8">
              <target position="372; 380" dimensions="48; 48"/>
            </item_1>
            <item_2 position="60; 120" dimensions="48; 48" image_id="mini_games/shyup/jar_b" value="3">
              <target position="180; 380" dimensions="48; 48"/>
            </item_2>
            <item_3 position="60; 200" dimensions="48; 48" image_id="mini_games/shyup/jar_c" value="5">
              <target position="276; 380" dimensions="48; 48"/>
            </item_3>
          </game>
          <target position="276; 220" dimensions="48; 48"/>
          <meter_text position="250; 160" dimensions="100; 40"/>
          <box position="0; 0" dimensions="600; 330"/>
          <on_complete actions="set_global_mark">
            <set_global_mark name="games_shyup_won"/>
          </on_complete>
        </shyup>
)";
    const std::string folder = "mini_games/shyup/";
    part.pictures = {
        {"shyup_box.png", 80, 80, [](int x, int y) { return game_box(x, y, 0xFF50A0C0u); }},
        {folder + "fader.png", 1024, 768, [](int, int) { return 0xA0000000u; }},
        {folder + "background.png", 600, 500, shyup_panel},
        {folder + "jar_a.png", 48, 48, [](int x, int y) { return jar(x, y, 0xFFC04040u); }},
        {folder + "jar_b.png", 48, 48, [](int x, int y) { return jar(x, y, 0xFF40A040u); }},
        {folder + "jar_c.png", 48, 48, [](int x, int y) { return jar(x, y, 0xFF4060C0u); }},
    };
    return part;
}

namespace {

// One landscape of 450 x 400: sky, sun, two hills and a house with a dark window.
uint32_t landscape(int x, int y) {
    const int sx = x - 360, sy = y - 70;
    if (sx * sx + sy * sy < 30 * 30) return 0xFFFFD040u;
    if (x >= 180 && x < 260 && y >= 200 && y < 280) {
        if (x >= 200 && x < 220 && y >= 230 && y < 250) return 0xFF302820u;
        return 0xFFC08060u;
    }
    if (y >= 160 && y < 200 && std::abs(x - 220) < 50 - (y - 160) * 5 / 4 + 10 && x >= 170 && x < 270)
        return 0xFF803020u;
    const double hill = 260 + 30 * std::sin(x / 60.0);
    if (y > hill) return y > 380 ? 0xFF2A6A2Au : 0xFF3A8A3Au;
    return 0xFF000000u | uint32_t(120 + y / 4) << 16 | uint32_t(170 + y / 6) << 8 | 0xF0u;
}

}  // namespace

SampleGamePart differences_part() {
    SampleGamePart part;
    part.objects = R"(        <differences_box object_type="material" position="570; 560" deep_level="20" cursor="hand">
          <actions actions="start_mini_game">
            <start_mini_game type="find_differencies" name="differences"/>
          </actions>
        </differences_box>
)";
    // The control at (52, 160); the second board 470 to the right of the first.
    part.mini_games = R"(        <differences diff_count="3" position="52; 160">
          <first_board position="0; 0" dimensions="450; 400"/>
          <second_board position="470; 0" dimensions="450; 400"/>
          <objects>
            <boards position="0; 0" deep_level="0"/>
            <flower position="80; 330" deep_level="10" diff="true"/>
            <bird position="290; 60" deep_level="10" diff="true"/>
            <window position="200; 230" deep_level="10" diff="true"/>
          </objects>
          <actions actions="set_global_mark">
            <set_global_mark name="games_differences_won"/>
          </actions>
        </differences>
)";
    const std::string folder = "mini_games/differences/";
    part.pictures = {
        {"differences_box.png", 80, 80, [](int x, int y) { return game_box(x, y, 0xFFE0E040u); }},
        {folder + "boards.png", 920, 400,
         [](int x, int y) {
             if (x >= 450 && x < 470) return 0x00000000u;
             const int lx = x < 450 ? x : x - 470;
             return lx < 3 || y < 3 || lx >= 447 || y >= 397 ? 0xFF5A3A1Au : landscape(lx, y);
         }},
        // A red flower on a stalk.
        {folder + "flower.png", 24, 32,
         [](int x, int y) {
             const int dx = x - 12, dy = y - 10;
             if (dx * dx + dy * dy < 81) return dx * dx + dy * dy < 9 ? 0xFFFFE040u : 0xFFE02030u;
             return x >= 11 && x < 13 && y >= 18 ? 0xFF207020u : 0x00000000u;
         }},
        // A dark bird: two wings in a shallow V.
        {folder + "bird.png", 30, 16,
         [](int x, int y) {
             const int wing = std::abs(x - 15) / 2 + 3;
             return std::abs(y - wing) < 2 ? 0xFF202020u : 0x00000000u;
         }},
        // The house's window lit; its corner pixel is almost opaque and still counts.
        {folder + "window.png", 20, 20,
         [](int x, int y) {
             if (x == 0 && y == 0) return 0xFEFFE080u;
             return x == 9 || y == 9 ? 0xFF604020u : 0xFFFFE080u;
         }},
    };
    part.gui_pictures = {
        {"data/gui/cursors/find_differencies_second_cursor.png", 24, 24,
         [](int x, int y) {
             const int dx = x - 12, dy = y - 12;
             const int d = dx * dx + dy * dy;
             return d < 121 && d > 64 ? 0xC0FFFFFFu : (std::abs(dx) < 1 || std::abs(dy) < 1) && d < 36 ? 0xC0FFFFFFu : 0u;
         }},
    };
    part.sounds = {{"find_differencies", sample_tone(990.0, 0.15)}};
    return part;
}

namespace {

// A bee of 48 x 48 seen from above: a striped body, two pale wings; the number's dots on
// its back tell the bees apart.
uint32_t bee(int x, int y, int number) {
    const int wx = std::abs(x - 24) - 10, wy = y - 16;
    if (wx >= 0 && wx * wx + wy * wy * 2 < 12 * 12) return 0xC0E8F0FFu;
    const int dx = x - 24, dy = y - 26;
    if (dx * dx * 4 + dy * dy < 18 * 18) {
        for (int dot = 0; dot < number; ++dot) {
            const int px = x - (15 + (dot % 4) * 6), py = y - (22 + (dot / 4) * 8);
            if (px * px + py * py < 4) return 0xFFFFFFFFu;
        }
        return (y / 5) % 2 ? 0xFF201810u : 0xFFF0B020u;
    }
    return 0x00000000u;
}

// The honey wheel of 200 x 200: a ring of comb cells, so that its turning shows.
uint32_t honey_wheel(int x, int y) {
    const int dx = x - 100, dy = y - 100;
    const int d2 = dx * dx + dy * dy;
    if (d2 >= 98 * 98) return 0x00000000u;
    if (d2 >= 92 * 92) return 0xFF6A3A10u;
    const bool cell = ((x / 14) + (y / 12)) % 3 == 0;
    return cell ? 0xFFE0A030u : 0xFFC88820u;
}

// A tile of 64 x 64 with a sign: a sun, a leaf or a wave, on its colour.
uint32_t swap_tile(int x, int y, int kind) {
    if (x < 2 || y < 2 || x >= 62 || y >= 62) return 0xFF2A2018u;
    const int dx = x - 32, dy = y - 32;
    switch (kind) {
        case 0: return dx * dx + dy * dy < 14 * 14 ? 0xFFFFE060u : 0xFFE0A020u;
        case 1: return std::abs(dx) + std::abs(dy) * 2 < 22 ? 0xFF90E070u : 0xFF308030u;
        default: return std::abs(dy - int(6 * std::sin(x / 6.0))) < 4 ? 0xFFD0F0FFu : 0xFF3060B0u;
    }
}

// A bat of 48 x 32: wings spread from a round body.
uint32_t bat(int x, int y) {
    const int dx = x - 24, dy = y - 14;
    if (dx * dx + dy * dy < 7 * 7) return (std::abs(dx - 3) < 2 || std::abs(dx + 3) < 2) && dy == -2 ? 0xFFFFE040u : 0xFF302030u;
    const int ax = std::abs(dx);
    if (ax >= 6 && ax < 24 && y >= 6 + ax / 4 && y < 20 + (ax % 8) / 2 - ax / 6) return 0xFF403040u;
    return 0x00000000u;
}

}  // namespace

SampleGamePart bee_rondo_part() {
    SampleGamePart part;
    part.objects = R"(        <bee_rondo_box object_type="material" position="270; 560" deep_level="20" cursor="hand">
          <actions actions="start_mini_game">
            <start_mini_game type="bee_rondo" name="bee_rondo"/>
          </actions>
        </bee_rondo_box>
)";
    // The wheel's centre at (512, 384); the rolls lie 100 pixels out on the wheel and 124 out
    // at a bee, which stands 205 out at its roll's angle. A click beside the round panel
    // leaves the game.
    part.mini_games = R"(        <bee_rondo time_to_skip="120" leave_on_transparent_pixel_click="true" circle_pos="412; 284"
                   decor_pos="482; 354" closed_roll_from_center_distance="100" opened_roll_from_center_distance="124"
                   rotate_speed="3" roll_speed="4">
          <bee_buttons>
            <button_1 position="693; 360" dimensions="48; 48"/>
            <button_2 position="633; 505" dimensions="48; 48"/>
            <button_3 position="488; 565" dimensions="48; 48"/>
            <button_4 position="343; 505" dimensions="48; 48"/>
            <button_5 position="283; 360" dimensions="48; 48"/>
            <button_6 position="343; 215" dimensions="48; 48"/>
            <button_7 position="488; 155" dimensions="48; 48"/>
            <button_8 position="633; 215" dimensions="48; 48"/>
          </bee_buttons>
          <on_complete actions="set_global_mark">
            <set_global_mark name="games_bee_rondo_won"/>
          </on_complete>
        </bee_rondo>
)";
    const std::string folder = "mini_games/bee_rondo/";
    part.pictures = {
        {"bee_rondo_box.png", 80, 80, [](int x, int y) { return game_box(x, y, 0xFFF0B020u); }},
        // A round meadow panel; see-through around it.
        {folder + "background.png", 1024, 768,
         [](int x, int y) {
             const int dx = x - 512, dy = y - 384;
             const int d2 = dx * dx + dy * dy;
             if (d2 >= 270 * 270) return 0x00000000u;
             return d2 >= 262 * 262 ? 0xFF4A3018u : ((x / 16 + y / 16) % 2 ? 0xFF5A9A40u : 0xFF62A248u);
         }},
        {folder + "circle.png", 200, 200, honey_wheel},
        // The wheel's hub.
        {folder + "circle_decor.png", 60, 60,
         [](int x, int y) {
             const int dx = x - 30, dy = y - 30;
             return dx * dx + dy * dy < 28 * 28 ? 0xFF8A5A2Au : 0x00000000u;
         }},
        // A roll of honey comb, lying along its ray.
        {folder + "roll.png", 40, 20,
         [](int x, int y) {
             if (x < 1 || y < 1 || x >= 39 || y >= 19) return 0x00000000u;
             return (x / 6 + y / 5) % 2 ? 0xFFFFD060u : 0xFFE8A838u;
         }},
    };
    for (int n = 1; n <= 8; ++n)
        part.pictures.push_back({folder + "bee_" + std::to_string(n) + "_normal.png", 48, 48,
                                 [n](int x, int y) { return bee(x, y, n); }});
    return part;
}

SampleGamePart swap_blocks_part() {
    SampleGamePart part;
    part.objects = R"(        <swap_blocks_box object_type="material" position="120; 440" deep_level="20" cursor="hand">
          <actions actions="start_mini_game">
            <start_mini_game type="swap_blocks" name="swap_blocks"/>
          </actions>
        </swap_blocks_box>
)";
    // Suns belong on the top row, leaves in the middle, waves below: two swaps put them
    // there, the first column's top two and the last column's bottom two.
    part.mini_games = R"(        <swap_blocks time_to_skip="120" exit_rect_pos="0; 0" exit_rect_dim="1024; 60" table_dim="3; 3">
          <board position="416; 288" dimensions="192; 192" time="0.4"/>
          <table>
            <y_1><x_1 type="leaf" need_type="sun"/><x_2 type="sun" need_type="sun"/><x_3 type="sun" need_type="sun"/></y_1>
            <y_2><x_1 type="sun" need_type="leaf"/><x_2 type="leaf" need_type="leaf"/><x_3 type="wave" need_type="leaf"/></y_2>
            <y_3><x_1 type="wave" need_type="wave"/><x_2 type="wave" need_type="wave"/><x_3 type="leaf" need_type="wave"/></y_3>
          </table>
          <on_complete actions="set_global_mark">
            <set_global_mark name="games_swap_blocks_won"/>
          </on_complete>
        </swap_blocks>
)";
    const std::string folder = "mini_games/swap_blocks/";
    part.pictures = {
        {"swap_blocks_box.png", 80, 80, [](int x, int y) { return game_box(x, y, 0xFF3060B0u); }},
        // The board's frame, the rest of the screen dimmed.
        {folder + "background.png", 1024, 768,
         [](int x, int y) {
             if (x >= 408 && x < 616 && y >= 280 && y < 488) return 0xFF3A2A1Au;
             return 0xC0101010u;
         }},
        {folder + "sun.png", 64, 64, [](int x, int y) { return swap_tile(x, y, 0); }},
        {folder + "leaf.png", 64, 64, [](int x, int y) { return swap_tile(x, y, 1); }},
        {folder + "wave.png", 64, 64, [](int x, int y) { return swap_tile(x, y, 2); }},
    };
    part.sounds.push_back({"swap_blocks", sample_tone(740.0, 0.1)});
    return part;
}

SampleGamePart bats_part() {
    SampleGamePart part;
    // The bats wait hidden in a task list of their own, in a group of their own that the
    // scenario's group keeper leaves out of the list until it is enabled; the box enables
    // the group, switches to that list, puts the list on the screen (a bat is shot only
    // into a place of the list) and starts the game, which shows the bats.
    part.objects = R"(        <bats_box object_type="material" position="870; 440" deep_level="20" cursor="hand">
          <actions actions="set_task_context; enable_group; switch_interface_mode; start_mini_game">
            <set_task_context name="bats"/>
            <enable_group name="bats"/>
            <switch_interface_mode mode="inventory; tasks; item_by_name"/>
            <start_mini_game type="shoot_bats" name="bats"/>
          </actions>
        </bats_box>
        <bat_1 object_type="item_by_name" position="150; 80" deep_level="30" visible="false" task_context="bats" group="bats"/>
        <bat_2 object_type="item_by_name" position="250; 300" deep_level="30" visible="false" task_context="bats" group="bats"/>
        <bat_3 object_type="item_by_name" position="800; 150" deep_level="30" visible="false" task_context="bats" group="bats"/>
)";
    part.mini_games = R"(        <bats bats="bat_1; bat_2; bat_3"/>
)";
    part.stored_actions = R"(        <necessary_objects_by_name_taked actions="set_global_mark">
          <set_global_mark name="games_bats_won"/>
        </necessary_objects_by_name_taked>
)";
    part.pictures = {
        {"bats_box.png", 80, 80, [](int x, int y) { return game_box(x, y, 0xFF302030u); }},
        {"bat_1.png", 48, 32, bat},
        {"bat_2.png", 48, 32, bat},
        {"bat_3.png", 48, 32, bat},
    };
    return part;
}

namespace {

// A star of 24 x 24: a bright core with four short rays.
uint32_t star_picture(int x, int y) {
    const int dx = std::abs(x - 12), dy = std::abs(y - 12);
    if (dx * dx + dy * dy <= 9) return 0xFFFFF8D0u;
    if ((dx <= 1 && dy <= 11) || (dy <= 1 && dx <= 11)) return 0xC0FFF0B0u;
    return 0x00000000u;
}

// The sky: deep blue growing lighter towards the horizon, with the thumbnails' shelf on
// the right.
uint32_t night_sky(int x, int y) {
    if (x >= 880 && y >= 80 && y < 400) return 0xFF20283Cu;
    const uint32_t blue = uint32_t(40 + y * 40 / 768);
    return 0xFF000000u | (uint32_t(8 + y * 16 / 768) << 16) | (uint32_t(12 + y * 24 / 768) << 8) | blue;
}

// A thumbnail of 96 x 80: the figure's dots, joined in gold once complete.
uint32_t thumb(int x, int y, const std::vector<std::pair<int, int>>& dots, bool complete) {
    if (x < 2 || y < 2 || x >= 94 || y >= 78) return 0xFF607090u;
    for (const auto& [dx, dy] : dots)
        if ((x - dx) * (x - dx) + (y - dy) * (y - dy) <= 9) return 0xFFFFF8D0u;
    if (complete)
        for (size_t i = 0; i + 1 < dots.size(); ++i) {
            const auto [ax, ay] = dots[i];
            const auto [bx, by] = dots[i + 1];
            const int cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
            const int length = std::max(std::abs(bx - ax), std::abs(by - ay));
            const bool between = (x - ax) * (bx - ax) + (y - ay) * (by - ay) >= 0 &&
                                 (x - bx) * (ax - bx) + (y - by) * (ay - by) >= 0;
            if (between && std::abs(cross) <= length) return 0xFFE0B040u;
        }
    return 0xFF101828u;
}

}  // namespace

SampleGamePart star_sky_part() {
    SampleGamePart part;
    part.objects = R"(        <star_sky_box object_type="material" position="270; 440" deep_level="20" cursor="hand">
          <actions actions="start_mini_game">
            <start_mini_game type="star_sky" name="star_sky"/>
          </actions>
        </star_sky_box>
)";
    part.mini_games = R"(        <star_sky background="mini_games/star_sky/background" connection_dot_image="mini_games/star_sky/dot"
                  active_star_image="mini_games/star_sky/glow" connected_line_color="240; 200; 80"
                  not_connected_line_color="160; 180; 220" line_color_hint="120; 220; 255">
          <stars folder="sky">
            <bear>
              <yildun position="380; 250" dimensions="24; 24"/>
              <pherkad position="300; 330" dimensions="24; 24"/>
              <kochab position="220; 300" dimensions="24; 24"/>
            </bear>
            <polaris dimensions="24; 24"/>
          </stars>
          <constellations>
            <triangle><thumb image_id="mini_games/star_sky/triangle" position="904; 100" dimensions="96; 80"/></triangle>
            <little_bear stars="polaris; bear/yildun; bear/pherkad; bear/kochab">
              <thumb image_id="mini_games/star_sky/little_bear" position="904; 220" dimensions="96; 80"/>
            </little_bear>
          </constellations>
          <on_complete actions="set_global_mark">
            <set_global_mark name="games_star_sky_won"/>
          </on_complete>
        </star_sky>
)";
    part.texts = {{"sky/layer_positions.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <vega position="620; 160" dimensions="24; 24" type_name="triangle"/>
  <deneb position="760; 230" dimensions="24; 24" type_name="triangle"/>
  <altair position="680; 460" dimensions="24; 24" type_name="triangle"/>
  <polaris position="460; 180" type_name="little_bear"/>
</root>
)"}};
    const std::string folder = "mini_games/star_sky/";
    part.pictures = {
        {"star_sky_box.png", 80, 80, [](int x, int y) { return game_box(x, y, 0xFF203060u); }},
        {folder + "background.png", 1024, 768, night_sky},
        {folder + "dot.png", 3, 3, [](int x, int y) { return x == 1 || y == 1 ? 0xFFFFFFFFu : 0x80FFFFFFu; }},
        {folder + "glow.png", 40, 40,
         [](int x, int y) {
             const int d = (x - 20) * (x - 20) + (y - 20) * (y - 20);
             return d >= 15 * 15 && d < 19 * 19 ? 0xC0FFE080u : 0x00000000u;
         }},
    };
    const std::vector<std::pair<int, int>> triangle = {{60, 20}, {80, 34}, {66, 70}};
    const std::vector<std::pair<int, int>> bear = {{30, 14}, {46, 26}, {34, 50}, {18, 44}};
    for (const bool complete : {false, true}) {
        const std::string suffix = complete ? "_complete.png" : ".png";
        part.pictures.push_back({folder + "triangle" + suffix, 96, 80,
                                 [triangle, complete](int x, int y) { return thumb(x, y, triangle, complete); }});
        part.pictures.push_back({folder + "little_bear" + suffix, 96, 80,
                                 [bear, complete](int x, int y) { return thumb(x, y, bear, complete); }});
    }
    for (const char* star : {"sky/vega.png", "sky/deneb.png", "sky/altair.png", "sky/polaris.png", "sky/bear/yildun.png",
                             "sky/bear/pherkad.png", "sky/bear/kochab.png"})
        part.pictures.push_back({star, 24, 24, star_picture});
    return part;
}

SampleGamePart password_part() {
    SampleGamePart part;
    // The printed note lies by the terminal and brings the password into the scene; the
    // terminal's close-up is the pad, laid out at the path every pad has.
    part.objects = R"(        <terminal object_type="material" position="570; 440" deep_level="20" cursor="hand">
          <actions actions="zoom_object">
            <zoom_object object="terminal_zoom"/>
          </actions>
        </terminal>
        <terminal_zoom content_type="print_password" fader="true" allow_hint="false" position="412; 214"/>
        <note object_type="print_password_holder" position="680; 470" deep_level="20" slot_name="note"/>
        <zoom>
          <computer>
            <enter_password image="zoom/keypad">
              <title text_key="root/engine_games/computer/@title" position="16; 10" dimensions="168; 30"/>
              <password_field position="16; 44" dimensions="168; 32"/>
              <buttons>
                <button_1 position="20; 90"/>
                <button_2 position="76; 90"/>
                <button_3 position="132; 90"/>
                <button_4 position="20; 134"/>
                <button_5 position="76; 134"/>
                <button_6 position="132; 134"/>
                <button_7 position="20; 178"/>
                <button_8 position="76; 178"/>
                <button_9 position="132; 178"/>
                <backspace position="20; 222"/>
                <button_0 position="76; 222"/>
                <submit position="132; 222"/>
              </buttons>
              <print_done image="zoom/print_done">
                <text text_key="root/engine_games/computer/@done" position="10; 10" dimensions="180; 64"/>
              </print_done>
              <incorrect_password image="zoom/incorrect_password">
                <text text_key="root/engine_games/computer/@wrong" position="10; 10" dimensions="180; 64"/>
              </incorrect_password>
              <success actions="set_global_mark">
                <set_global_mark name="games_password_won"/>
              </success>
            </enter_password>
          </computer>
        </zoom>
)";
    part.pictures = {
        {"terminal.png", 80, 80,
         [](int x, int y) {
             if (y >= 64) return x > 24 && x < 56 ? 0xFF404448u : 0x00000000u;
             return x < 4 || x > 75 || y < 4 || y > 60 ? 0xFF505860u : 0xFF2060A0u;
         }},
        {"note.png", 32, 24, sample_printout},
        {"inventory/note.png", 32, 24, sample_printout},
        {"zoom/keypad.png", 200, 280, sample_keypad_case},
        {"zoom/print_done.png", 200, 84, sample_pad_done},
        {"zoom/incorrect_password.png", 200, 84, sample_pad_wrong},
    };
    return part;
}

std::vector<SampleGamePart> sample_game_parts() {
    return {scene_part(),   move_blocks_part(),  monolith_part(),    pipes_part(), shyup_part(),
            differences_part(), bee_rondo_part(), swap_blocks_part(), bats_part(), star_sky_part(),
            password_part()};
}

bool write_sample_games(const std::string& folder, std::string& error) {
    const std::vector<SampleGamePart> parts = sample_game_parts();
    std::string objects, mini_games, stored;
    for (const SampleGamePart& part : parts) {
        objects += part.objects;
        mini_games += part.mini_games;
        stored += part.stored_actions;
        std::vector<std::pair<std::string, const SampleGamePart::Picture*>> files;
        for (const auto& picture : part.pictures)
            files.emplace_back(folder + "/" + objects_folder + "/" + picture.path, &picture);
        for (const auto& picture : part.gui_pictures) files.emplace_back(folder + "/" + picture.path, &picture);
        for (const auto& [file, drawn] : files) {
            const SampleGamePart::Picture& picture = *drawn;
            make_folders(file);
            ImageLib::Image image(picture.width, picture.height);
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) image.Row(y)[x] = picture.paint(x, y);
            if (!ImageLib::SavePng(file, image)) {
                error = "cannot write " + file;
                return false;
            }
        }
        for (const auto& [path, text] : part.texts)
            if (!write_text(folder + "/" + objects_folder + "/" + path, text, error)) return false;
        for (const auto& sound : part.sounds) {
            const std::string file = folder + "/" + objects_folder + "/sounds/" + sound.name + ".wav";
            make_folders(file);
            if (!write_sample_wave(file, sound.samples)) {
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
