#include "fw_game/lw_engine/samples/sample_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/image_files/image_lib.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/samples/sample_games.h"
#include "fw_game/lw_engine/samples/sample_mini_games.h"
#include "fw_game/lw_engine/samples/sample_zoom_contents.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/method_controllers.h"
#include "kolta/fw/a3d/particle_system.h"
#include "kolta/fw/a3d/registry.h"
#include "platform/file_io.h"

namespace kolta::fw_game::lw_engine {

namespace {

using Painter = std::function<uint32_t(int x, int y)>;

struct Picture {
    const char* path;
    int width;
    int height;
    Painter paint;
};

// A vase: an opaque body narrowing towards the neck, clear around it.
uint32_t vase(int x, int y) {
    const double half = y < 24 ? 8.0 : 10.0 + 16.0 * std::sin((y - 24) * 3.14159 / 72.0);
    return std::abs(x - 32 + 0.5) < half ? 0xFF2E5C9Au : 0x00000000u;
}

uint32_t ball(int x, int y) {
    const double dx = x - 15.5, dy = y - 15.5;
    return dx * dx + dy * dy < 15.0 * 15.0 ? 0xFFD04020u : 0x00000000u;
}

// A round spot of the colour, centred in the picture, clear around it.
// A four-pointed star, bright at its centre and fading along its rays.
uint32_t star(int x, int y) {
    const float dx = std::fabs(float(x) - 7.5f), dy = std::fabs(float(y) - 7.5f);
    const float ray = std::min(dx * (dy + 1.0f), dy * (dx + 1.0f));
    if (ray > 6.0f) return 0;
    const auto alpha = uint32_t(255.0f * (1.0f - ray / 6.0f));
    return alpha << 24 | 0xFFF0A0u;
}

// The lamp's beam: clear in its middle and opaque from near its rim outwards, so that a
// darkness layer opens around the cursor and an ultra-violet picture glows in the ring.
uint32_t lantern_ray(int x, int y) {
    const float dx = float(x) - 63.5f, dy = float(y) - 63.5f;
    const float r = std::sqrt(dx * dx + dy * dy) / 64.0f;
    const float opacity = std::clamp((r - 0.3f) / 0.5f, 0.0f, 1.0f);
    return uint32_t(255.0f * opacity) << 24 | 0xFFFFFFu;
}

// Violet strokes of a hidden message, seen only under the ultra-violet lamp.
uint32_t uv_writing(int x, int y) {
    const bool stroke = (y > 6 && y < 26) && ((x / 6) % 3 != 2) && ((x + y) % 9 < 4 || y % 10 < 2);
    return stroke ? 0xF0A040F0u : 0x00000000u;
}

// The hall's cellar corner: black, thickest at the bottom-left, clear above and to the right.
uint32_t cellar(int x, int y) {
    const float dx = float(x) / 160.0f, dy = float(255 - y) / 160.0f;
    const float opacity = std::clamp(1.2f - std::sqrt(dx * dx + dy * dy), 0.0f, 0.95f);
    return uint32_t(255.0f * opacity) << 24 | 0x080410u;
}

// The lawn's grass: two greens in mown-looking stripes.
uint32_t grass(int x, int y) { return (x / 8 + y / 24) % 2 ? 0xFF3E8A2Cu : 0xFF4A9A34u; }

// The cutter seen from above: a red body with a darker front, its pivot at (16, 20).
uint32_t mower(int x, int y) {
    if (x < 4 || x >= 28 || y < 2 || y >= 38) return 0;
    return y < 10 ? 0xFF701810u : 0xFFC03020u;
}

uint32_t camera_picture(int x, int y) {
    const int dx = x - 20, dy = y - 15;
    if (dx * dx + dy * dy < 7 * 7) return 0xFF203040u;
    return y >= 4 && y < 26 ? 0xFF404850u : (x >= 6 && x < 14 && y < 4 ? 0xFF303030u : 0x00000000u);
}

uint32_t spot(int x, int y, int radius, uint32_t argb) {
    const int dx = x - radius, dy = y - radius;
    return dx * dx + dy * dy < radius * radius ? argb : 0x00000000u;
}

uint32_t key_of(int x, int y, uint32_t metal) {
    const double dx = x - 10.5, dy = y - 11.5;
    const double r = dx * dx + dy * dy;
    if (r < 10.0 * 10.0 && r > 5.0 * 5.0) return metal;
    const bool shaft = x >= 20 && y >= 9 && y <= 13;
    const bool tooth = (x >= 34 && x <= 37 && y > 13 && y <= 19) || (x >= 41 && x <= 44 && y > 13 && y <= 17);
    return shaft || tooth ? metal : 0x00000000u;
}

uint32_t key(int x, int y) { return key_of(x, y, 0xFFD8B040u); }

// A round button of the colour with a light sign: a star for the hint, a double arrow
// for the skip.
uint32_t button_face(int x, int y, uint32_t plate, bool arrows) {
    const int dx = x - 24, dy = y - 24;
    if (dx * dx + dy * dy >= 23 * 23) return 0x00000000u;
    const int a = std::abs(dx), b = std::abs(dy);
    const bool sign = arrows ? (b < 12 && ((dx + 12 >= 0 && dx + 12 < 12 - b) || (dx >= 0 && dx < 12 - b)))
                             : (a * b < 24 && a + b < 16) || a + b < 6;
    return sign ? 0xFFF8F0D0u : plate;
}

uint32_t close_cross(int x, int y, uint32_t plate) {
    const int dx = x - 12, dy = y - 12;
    if (dx * dx + dy * dy >= 12 * 12) return 0x00000000u;
    const int a = std::abs(dx), b = std::abs(dy);
    return std::abs(a - b) <= 1 && a < 7 ? 0xFFF8F0E8u : plate;
}

// A bell button: a bell on a round plate in the plate's colour.
uint32_t bell_button(int x, int y, uint32_t plate) {
    const int dx = x - 24, dy = y - 24;
    if (dx * dx + dy * dy >= 23 * 23) return 0x00000000u;
    const int a = std::abs(dx);
    const bool bell = (y >= 12 && y < 32 && a < 4 + (y - 12) / 2) || (y >= 32 && y < 35 && a < 16) ||
                      (y >= 35 && y < 39 && a < 3);
    return bell ? 0xFFF0D060u : plate;
}

// The diary's open book: two cream pages on a brown cover, a darker fold between them.
uint32_t diary_book(int x, int y) {
    if (x < 80 || x >= 944 || y < 80 || y >= 700) return 0xFF3A2414u;
    if (std::abs(x - 512) < 6) return 0xFF8A6A40u;
    return (y / 24) % 2 ? 0xFFF2E6C8u : 0xFFF0E2C0u;
}

// A diary picture: a plate of the colour with a light frame.
uint32_t diary_picture(int x, int y, int w, int h, uint32_t plate) {
    return x < 4 || y < 4 || x >= w - 4 || y >= h - 4 ? 0xFFE8DCC0u : plate;
}

// A round button with an arrow pointing left or right.
uint32_t arrow_button(int x, int y, uint32_t plate, bool right) {
    const int dx = x - 24, dy = y - 24;
    if (dx * dx + dy * dy >= 23 * 23) return 0x00000000u;
    const int along = right ? dx : -dx;
    return along > -10 && along < 10 && std::abs(dy) < 10 - along ? 0xFFF8F0D0u : plate;
}

// A round button with a book (the diary) or an "i" (the game information).
uint32_t sign_button(int x, int y, uint32_t plate, bool book) {
    const int dx = x - 24, dy = y - 24;
    if (dx * dx + dy * dy >= 23 * 23) return 0x00000000u;
    const bool sign = book ? (std::abs(dx) < 13 && std::abs(dy) < 10 && std::abs(dx) > 1)
                           : (std::abs(dx) < 3 && ((dy > -5 && dy < 13) || (dy > -13 && dy < -8)));
    return sign ? 0xFFF8F0D0u : plate;
}

// The skip-page cursor: a double arrow pointing right, its tip at the hot spot's side.
// A pale glow whose alpha falls off from the middle column towards the sides.
uint32_t exit_shine(int x, int y) {
    const int from_middle = std::abs(x * 2 - 123);
    const int alpha = std::max(0, 160 - from_middle - std::abs(y * 2 - 299) / 8);
    return uint32_t(alpha) << 24 | 0x00FFF4C8u;
}

uint32_t skip_arrow(int x, int y) {
    const int b = std::abs(y - 10);
    const bool first = x >= 2 && x < 11 && x - 2 < 10 - b;
    const bool second = x >= 11 && x < 20 && x - 11 < 10 - b;
    if (!(first || second)) return 0x00000000u;
    return b == 10 - (first ? x - 2 : x - 11) - 1 ? 0xFF402810u : 0xFFF8E8B0u;
}

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> list = {
        {"data/objects/engine_hall/back.png", 256, 192,
         [](int x, int y) { return y < 128 ? 0xFFB8A070u : ((x / 16 + y / 16) % 2 ? 0xFF6B4A2Eu : 0xFF7C5836u); }},
        {"data/objects/engine_hall/vase.png", 64, 96, vase},
        // The click mask: the vase's body without its neck.
        {"data/objects/engine_hall/inputs/vase_input.png", 64, 96,
         [](int x, int y) { return y >= 24 ? vase(x, y) : 0u; }},
        {"data/objects/engine_hall/ball.png", 32, 32, ball},
        {"data/objects/engine_hall/lid.png", 48, 12,
         [](int x, int y) { return (y == 0 || y == 11 || x == 0 || x == 47) ? 0xFF5A3A1Au : 0xFF9A6A3Au; }},
        {"data/objects/engine_hall/lamp.png", 24, 40, [](int x, int y) {
             return y < 12 ? spot(x, y + 2, 12, 0xFFF0D060u) : (x > 8 && x < 16 ? 0xFF605040u : 0x00000000u);
         }},
        {"data/objects/engine_hall/uv_writing.png", 128, 32, uv_writing},
        {"data/objects/engine_hall/cellar.png", 256, 256, cellar},
        {"data/objects/engine_lawn/back.png", 256, 192, [](int, int y) { return y < 64 ? 0xFF9CD0F0u : 0xFF5C8A3Cu; }},
        {"data/objects/engine_lawn/grass.png", 160, 120, grass},
        {"data/objects/engine_lawn/tools/stamp.png", 24, 24, [](int x, int y) { return spot(x, y, 12, 0xFF000000u); }},
        {"data/objects/engine_lawn/tools/mower.png", 32, 40, mower},
        {"data/objects/engine_lawn/camera.png", 40, 30, camera_picture},
        {"data/objects/engine_garden/back.png", 256, 192,
         [](int x, int y) { return y < 96 ? 0xFF8EC8F0u : 0xFF4E9A3Cu; }},
        // The find-by-name list: a parchment strip fading out at both ends, and a small
        // diamond between two names.
        {"data/gui/interface/by_name_bg.png", 600, 40,
         [](int x, int y) {
             const int edge = std::min(x, 599 - x);
             const uint32_t alpha = edge >= 40 ? 0xE0u : uint32_t(edge) * 0xE0u / 40u;
             return (alpha << 24) | ((y / 2) % 2 ? 0xE8D8B0u : 0xE4D2A8u);
         }},
        {"data/gui/interface/by_name_delimiter.png", 9, 9,
         [](int x, int y) { return std::abs(x - 4) + std::abs(y - 4) <= 4 ? 0xFF8A5A2Au : 0x00000000u; }},
        {"data/gui/particles/sick_star_2.png", 16, 16, star},
        {"data/gui/blinks/sparkle.png", 16, 16, star},
        {"data/gui/lantern/lantern_ray.png", 128, 128, lantern_ray},
        {"data/gui/game/fog.png", 64, 64, [](int x, int y) { return spot(x, y, 32, 0xC0B8C0D0u); }},
        {"data/gui/game/cursor.png", 24, 24, [](int x, int y) { return spot(x, y, 12, 0xFFF8F8F8u); }},
        {"data/objects/engine_study/back.png", 256, 192,
         [](int x, int y) { return y < 80 ? 0xFF9CC8E8u : (y < 140 ? 0xFFE0CC90u : 0xFF5A8A50u); }},
        {"data/objects/engine_study/acorn.png", 20, 24, [](int x, int y) { return spot(x, y, 10, 0xFF8A5A20u); }},
        {"data/objects/engine_study/leaf.png", 32, 20, [](int x, int y) { return spot(x, y, 12, 0xFF3C8A30u); }},
        {"data/objects/engine_study/pebble.png", 24, 18, [](int x, int y) { return spot(x, y, 9, 0xFF808080u); }},
        {"data/objects/engine_study/shell.png", 28, 24, [](int x, int y) { return spot(x, y, 12, 0xFFF0D8C8u); }},
        {"data/objects/engine_study/feather.png", 12, 36, [](int x, int y) { return spot(x, y, 6, 0xFFF8F8F0u); }},
        // A key: a ring bow and a toothed shaft.
        {"data/objects/engine_garden/key.png", 48, 24, key},
        {"data/objects/engine_garden/inventory/key.png", 48, 24, key},
        // The attic: three keys of one type in iron, brass and silver, gathered in one slot,
        // and the ring that stands for them once all are found; three things found by name.
        {"data/objects/engine_attic/back.png", 256, 192,
         [](int x, int y) { return y < 120 ? ((x / 32) % 2 ? 0xFF6A5038u : 0xFF735840u) : 0xFF4A3828u; }},
        {"data/objects/engine_attic/iron_key.png", 48, 24, [](int x, int y) { return key_of(x, y, 0xFF707880u); }},
        {"data/objects/engine_attic/brass_key.png", 48, 24, [](int x, int y) { return key_of(x, y, 0xFFC8A040u); }},
        {"data/objects/engine_attic/silver_key.png", 48, 24, [](int x, int y) { return key_of(x, y, 0xFFE0E4E8u); }},
        {"data/objects/engine_attic/inventory/key.png", 48, 24, key},
        {"data/objects/engine_attic/inventory/key_collected.png", 48, 48,
         [](int x, int y) { return key_of(x, y % 24, y < 24 ? 0xFFC8A040u : 0xFFE0E4E8u); }},
        {"data/objects/engine_attic/candle.png", 12, 32,
         [](int x, int y) { return y < 6 ? spot(x, y, 3, 0xFFF8C040u) : (x >= 2 && x < 10 ? 0xFFF0E8D0u : 0u); }},
        {"data/objects/engine_attic/bottle.png", 16, 36,
         [](int x, int y) { return y < 10 ? (x >= 5 && x < 11 ? 0xFF3A7A50u : 0u) : 0xFF3A7A50u; }},
        {"data/objects/engine_attic/spool.png", 24, 20,
         [](int x, int y) { return y < 3 || y > 16 ? 0xFF8A5A2Au : (x > 2 && x < 21 ? 0xFFC83050u : 0u); }},
        {"data/objects/engine_garden/chest.png", 96, 64,
         [](int x, int y) { return y < 16 ? 0xFF8A5A2Au : (x % 32 < 2 ? 0xFF4A3018u : 0xFF9C6B36u); }},
        {"data/objects/engine_garden/cupboard.png", 80, 120,
         [](int x, int y) { return (x < 4 || x > 75 || y < 4 || y > 115 || x == 40) ? 0xFF3E2A18u : 0xFF7A5A3Au; }},
        // Garden items found by their outlines, the outline panel's strip and the task list's.
        {"data/objects/engine_garden/apple.png", 28, 28, [](int x, int y) { return spot(x, y, 14, 0xFFC83028u); }},
        {"data/objects/engine_garden/pear.png", 24, 32,
         [](int x, int y) { return y < 8 ? (std::abs(x - 12) <= 1 ? 0xFF6A4A20u : 0u) : spot(x, y - 8, 12, 0xFFB8C840u); }},
        {"data/objects/engine_garden/bell.png", 32, 32,
         [](int x, int y) { return y >= 4 && std::abs(x - 16) <= 4 + y / 3 ? 0xFFD8B040u : 0x00000000u; }},
        {"data/gui/interface/contours_back.png", 180, 64,
         [](int x, int y) { return (x / 58) % 2 ? 0xB0303830u : 0xB0283028u; }},
        // The board of the items to bring: opaque inside corners rounded off by 12.
        {"data/gui/interface/inventory_item_task.png", 300, 60,
         [](int x, int y) {
             const int dx = std::max({0, 12 - x, x - 287}), dy = std::max({0, 12 - y, y - 47});
             return dx * dx + dy * dy > 144 ? 0x00000000u : 0xFFE8DCB8u;
         }},
        {"data/gui/interface/tasks.png", 420, 56,
         [](int x, int y) { return y == 0 || y == 55 ? 0xE0806040u : 0xA0302418u; }},
        // The interface's bar along the top of the screen, and the dock's slot backing.
        {"data/gui/interface/background.png", 1024, 36,
         [](int x, int y) { return y == 35 ? 0xC0806040u : (y < 34 ? 0x90201810u : 0x00000000u); }},
        {"data/gui/interface/inventory_slot_back.png", 32, 32,
         [](int x, int y) { return spot(x, y, 16, 0x80F0E0C0u); }},
        // The inventory panel: a dark strip with rounded ends, clear outside.
        {"data/gui/interface/inventory.png", 576, 80,
         [](int x, int y) {
             const int dx = x < 40 ? 40 - x : (x > 535 ? x - 535 : 0), dy = y - 40;
             return dx * dx + dy * dy <= 40 * 40 || (dx == 0) ? 0xC0202830u : 0x00000000u;
         }},
        // The hint and skip buttons of the hidden-object variant's interface, lit when the
        // pointer is over them, and the inactive hint button.
        {"data/gui/interface_buttons/hint.png", 48, 48, [](int x, int y) { return button_face(x, y, 0xFF3060A0u, false); }},
        {"data/gui/interface_buttons/hint_lit.png", 48, 48, [](int x, int y) { return button_face(x, y, 0xFF4C86D0u, false); }},
        {"data/gui/interface_buttons/hint_off.png", 48, 48, [](int x, int y) { return button_face(x, y, 0xFF606060u, false); }},
        {"data/gui/interface_buttons/guide.png", 48, 48, [](int x, int y) { return button_face(x, y, 0xFF806030u, false); }},
        {"data/gui/interface_buttons/guide_lit.png", 48, 48, [](int x, int y) { return button_face(x, y, 0xFFB08C48u, false); }},
        // The guide's gallery: a small picture of each sample scene, the locked card and the
        // guide's dark backdrop.
        {"data/gui/guide/engine_hall.png", 133, 100,
         [](int x, int y) { return y > 70 ? 0xFF7A5A3Au : ((x / 16 + y / 16) % 2 ? 0xFFD8C8A8u : 0xFFC8B898u); }},
        {"data/gui/guide/engine_garden.png", 133, 100,
         [](int x, int y) { return y < 40 ? 0xFF9CD0F0u : ((x + y) % 12 < 3 ? 0xFF4A8A34u : 0xFF5C9A40u); }},
        {"data/gui/guide/common/locked.png", 133, 100,
         [](int x, int y) { return std::abs(x - 66) < 14 && std::abs(y - 56) < 12 ? 0xFFC8A040u : 0xFF505050u; }},
        {"data/gui/guide/common/background.png", 64, 48, [](int, int y) { return 0xE0101820u + uint32_t(y / 4); }},
        // The diary: its book, the records' pictures, its page buttons, and the interface's
        // diary and game-information buttons (normal, lit, disabled).
        {"data/gui/diary/background.png", 1024, 768, diary_book},
        {"data/gui/diary/letter.png", 160, 120, [](int x, int y) { return diary_picture(x, y, 160, 120, 0xFFB89868u); }},
        {"data/gui/diary/map.png", 160, 120, [](int x, int y) { return diary_picture(x, y, 160, 120, 0xFF6A9A5Au); }},
        {"data/gui/diary/key.png", 160, 120, [](int x, int y) { return diary_picture(x, y, 160, 120, 0xFFC8A040u); }},
        {"data/gui/diary/prev.png", 48, 48, [](int x, int y) { return arrow_button(x, y, 0xFF805030u, false); }},
        {"data/gui/diary/prev_lit.png", 48, 48, [](int x, int y) { return arrow_button(x, y, 0xFFB07848u, false); }},
        {"data/gui/diary/next.png", 48, 48, [](int x, int y) { return arrow_button(x, y, 0xFF805030u, true); }},
        {"data/gui/diary/next_lit.png", 48, 48, [](int x, int y) { return arrow_button(x, y, 0xFFB07848u, true); }},
        {"data/gui/interface_buttons/diary.png", 48, 48, [](int x, int y) { return sign_button(x, y, 0xFF6A4A8Au, true); }},
        {"data/gui/interface_buttons/diary_lit.png", 48, 48, [](int x, int y) { return sign_button(x, y, 0xFF9470C0u, true); }},
        {"data/gui/interface_buttons/diary_off.png", 48, 48, [](int x, int y) { return sign_button(x, y, 0xFF606060u, true); }},
        {"data/gui/info/info.png", 48, 48, [](int x, int y) { return sign_button(x, y, 0xFF2A7A8Au, false); }},
        {"data/gui/info/info_lit.png", 48, 48, [](int x, int y) { return sign_button(x, y, 0xFF40A8BCu, false); }},
        {"data/gui/info/info_off.png", 48, 48, [](int x, int y) { return sign_button(x, y, 0xFF606060u, false); }},
        {"data/gui/interface_buttons/skip.png", 48, 48, [](int x, int y) { return button_face(x, y, 0xFF308050u, true); }},
        {"data/gui/interface_buttons/skip_lit.png", 48, 48, [](int x, int y) { return button_face(x, y, 0xFF48B070u, true); }},
        // The hint sparkle: a soft four-pointed star.
        {"data/gui/game/hint.png", 32, 32,
         [](int x, int y) {
             const int dx = std::abs(x * 2 - 31), dy = std::abs(y * 2 - 31);
             return dx * dy < 40 || dx + dy < 16 ? 0xFFFFF0A0u : 0x00000000u;
         }},
        // The shine over an exit under the pointer: a pale glow, strongest along the
        // middle, over the whole exit rectangle.
        {"data/gui/game/scene_exits_shine/to_garden.png", 124, 300, exit_shine},
        {"data/gui/game/scene_exits_shine/to_hall.png", 100, 300, exit_shine},
        {"data/gui/game/scene_exits_shine/to_games.png", 100, 300, exit_shine},
        // The built-in tutorial's dark overlay over the whole window, and the soft round
        // spotlight that it punches into the overlay over a container.
        {"data/gui/tutorial/black.png", 1024, 768, [](int, int) { return 0xB0000000u; }},
        {"data/gui/tutorial/container_hint_dodger.png", 160, 160,
         [](int x, int y) {
             const double distance = std::hypot(x - 79.5, y - 79.5);
             const double alpha = distance < 60.0 ? 1.0 : (distance < 80.0 ? (80.0 - distance) / 20.0 : 0.0);
             return uint32_t(alpha * 255.0 + 0.5) << 24;
         }},
        {"data/gui/inventory/chapter1/coin.png", 24, 24, [](int x, int y) {
             const double dx = x - 11.5, dy = y - 11.5;
             return dx * dx + dy * dy < 11.0 * 11.0 ? 0xFFE8C040u : 0x00000000u;
         }},
        // A folded note on the garden path, and its close-up: paper with ruled lines.
        {"data/objects/engine_garden/note.png", 40, 28,
         [](int x, int y) { return x == 20 ? 0xFFC8BC98u : (y % 6 == 3 && x > 3 && x < 36 ? 0xFF8090A8u : 0xFFF0E6C8u); }},
        {"data/objects/engine_garden/zoom/note.png", 240, 180,
         [](int x, int y) { return y % 20 == 19 && x > 16 && x < 224 ? 0xFF8090A8u : 0xFFF4ECD2u; }},
        // The close-up's frame: a dark wooden border around a clear middle.
        {"data/gui/tooltips/zoomed_object_frame.png", 48, 48,
         [](int x, int y) { return x < 10 || x > 37 || y < 10 || y > 37 ? 0xFF5A3E24u : 0x00000000u; }},
        // The garden's basket of circles and the three things it wants.
        {"data/objects/engine_garden/basket.png", 72, 48,
         [](int x, int y) { return y < 8 ? (std::abs(x - 36) > 24 && std::abs(x - 36) < 30 ? 0xFF7A5020u : 0u)
                                         : ((x + y) % 8 < 2 ? 0xFF8A6030u : 0xFFC8964Au); }},
        {"data/objects/engine_garden/plum.png", 24, 28, [](int x, int y) { return spot(x, y - 2, 12, 0xFF6A2C7Au); }},
        {"data/objects/engine_garden/nut.png", 22, 22, [](int x, int y) { return spot(x, y, 11, 0xFF9A6A34u); }},
        {"data/objects/engine_garden/berry.png", 18, 18, [](int x, int y) { return spot(x, y, 9, 0xFFD02040u); }},
        // The circles panel: a light ring with a clear middle, and its soft dark shadow.
        {"data/gui/interface/circle.png", 64, 64,
         [](int x, int y) {
             const int dx = x * 2 - 63, dy = y * 2 - 63, r = dx * dx + dy * dy;
             return r >= 62 * 62 ? 0u : (r >= 52 * 52 ? 0xFFE8D8A8u : 0x60F8F0E0u);
         }},
        {"data/gui/interface/circle_shadow.png", 64, 64, [](int x, int y) { return spot(x, y, 32, 0x80000000u); }},
        // The close button: a cross on a round plate, lighter under the pointer.
        // The hall's caption sits on a clear 1 x 1 placeholder; its bell button has a
        // picture per state.
        {"data/objects/engine_hall/caption.png", 1, 1, [](int, int) { return 0x00000000u; }},
        {"data/objects/engine_hall/bell.png", 48, 48, [](int x, int y) { return bell_button(x, y, 0xFF7A4A28u); }},
        {"data/objects/engine_hall/buttons/bell_active.png", 48, 48,
         [](int x, int y) { return bell_button(x, y, 0xFFA8683Cu); }},
        {"data/objects/engine_hall/buttons/bell_selected.png", 48, 48,
         [](int x, int y) { return bell_button(x, y, 0xFF4E3018u); }},
        {"data/gui/cursors/skip_dialog_page.png", 22, 21, skip_arrow},
        {"data/gui/buttons/close_normal.png", 24, 24, [](int x, int y) { return close_cross(x, y, 0xFF9C2C20u); }},
        {"data/gui/buttons/close_active.png", 24, 24, [](int x, int y) { return close_cross(x, y, 0xFFC8402Cu); }},
        {"data/gui/buttons/close_selected.png", 24, 24, [](int x, int y) { return close_cross(x, y, 0xFF701C14u); }},
    };
    return list;
}

// The star trail behind a taken item: a steady stream of small golden stars that spread,
// spin and fade within half a second.
fw::hgeParticleSystem::Info take_item_stars() {
    fw::hgeParticleSystem::Info info;
    info.emission = 80;
    info.lifetime = -1;
    info.particle_life_min = 0.3f;
    info.particle_life_max = 0.5f;
    info.spread = 6.28f;
    info.speed_min = 0.3f;
    info.speed_max = 0.9f;
    info.size_start = 1.0f;
    info.size_end = 0.3f;
    info.spin_start = 2;
    info.spin_end = 5;
    info.color_start = {1, 0.95f, 0.6f, 1};
    info.color_end = {1, 0.7f, 0.2f, 0};
    return info;
}

// A textured quad of w x h pixels with its top-left corner at the render's position (its
// centre there when centred), shown for the given seconds.
std::shared_ptr<fw::a3d::Object> timed_quad(const std::string& name, float w, float h, const std::string& texture,
                                            float seconds, bool centred = false) {
    using fw::a3d::MeshVertex;
    auto object = std::make_shared<fw::a3d::Object>();
    object->set_name(name);
    object->set_kind(fw::a3d::Object::static_mesh);
    const float x = centred ? -w / 2 : 0, y = centred ? h / 2 : 0;
    object->mesh.set_vertices({MeshVertex{x, y, 0, 0, 0, 0}, MeshVertex{x + w, y, 0, 1, 0, 0},
                               MeshVertex{x, y - h, 0, 0, 1, 0}, MeshVertex{x + w, y - h, 0, 1, 1, 0}});
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    object->mesh.center = {x + w / 2, y - h / 2, 0};
    object->material.set_alpha(1);
    object->material.diffuse_color = Fw::Color(255, 255, 255, 255);
    object->material.set_two_sided(true);
    object->material.diffuse_map.name = texture;
    object->transformation.begin_key_time = 0;
    object->transformation.end_key_time = seconds;
    object->transformation.cycle = 0;
    return object;
}

// A button's charge: its picture grows from the bottom edge to the whole w x h over the
// given seconds, so that the playing position shows how far it has charged.
std::shared_ptr<fw::a3d::Object> filling_quad(const std::string& name, float w, float h, const std::string& texture,
                                              float seconds) {
    using fw::a3d::MeshVertex;
    auto object = timed_quad(name, w, h, texture, seconds);
    object->set_kind(fw::a3d::Object::morph_mesh);
    auto& morph = object->morph;
    morph.frames = {{MeshVertex{0, -h, 0, 0, 1, 0}, MeshVertex{w, -h, 0, 1, 1, 0}, MeshVertex{0, -h, 0, 0, 1, 0},
                     MeshVertex{w, -h, 0, 1, 1, 0}},
                    {MeshVertex{0, 0, 0, 0, 0, 0}, MeshVertex{w, 0, 0, 1, 0, 0}, MeshVertex{0, -h, 0, 0, 1, 0},
                     MeshVertex{w, -h, 0, 1, 1, 0}}};
    morph.indices = {0, 1, 2, 2, 1, 3};
    morph.centers = {{w / 2, -h, 0}, {w / 2, -h / 2, 0}};
    morph.keys.insert({0, 0});
    morph.keys.insert({1, 1});
    auto fill = Ptr<fw::a3d::MorphTimeController>(new fw::a3d::MorphTimeController());
    fill->track = Ptr<fw::a3d::FloatTrack>(new fw::a3d::FloatTrack());
    fill->track->insert({0, 0});
    fill->track->insert({1, seconds});
    fill->track->start_time = 0;
    fill->track->end_time = seconds;
    morph.add_controller(fill);
    return object;
}

struct SampleAnimation {
    const char* path;
    std::vector<std::shared_ptr<fw::a3d::Object>> objects;
};

// The take and penalty effects: the miss-click fog for 4:3 and wide screens with the
// vanishing cursor, and the burn-out of a found item on its "@ghost_object" plane with two fogs.
std::vector<SampleAnimation> sample_animations() {
    return {
        {"data/gui/game_animations/click_penalty_overed_fog.a3d", {timed_quad("fog", 1024, 768, "fog.png", 1.5f)}},
        {"data/gui/game_animations/click_penalty_overed_fog_wide.a3d", {timed_quad("fog", 1280, 720, "fog.png", 1.5f)}},
        {"data/gui/game_animations/click_penalty_cursor_dissapear.a3d", {timed_quad("cursor", 24, 24, "cursor.png", 0.6f)}},
        {"data/gui/game_animations/item_by_name_dissapear.a3d", {timed_quad("ghost", 256, 256, "@ghost_object", 0.8f)}},
        {"data/gui/game_animations/item_by_name_overed_fog.a3d", {timed_quad("puff", 32, 32, "fog.png", 0.5f)}},
        {"data/gui/game_animations/item_by_name_overed_fog_2.a3d", {timed_quad("puff", 24, 24, "fog.png", 0.4f)}},
        // The hint of the hidden-object variant: a star flying to its target with a trail of
        // puffs, then a mark on the target, each centred on its point.
        {"data/gui/game_animations/hint_anim_star.a3d", {timed_quad("star", 32, 32, "hint.png", 1.0f, true)}},
        {"data/gui/game_animations/hint_anim_track.a3d", {timed_quad("puff", 16, 16, "hint.png", 0.4f, true)}},
        {"data/gui/game_animations/hint_anim.a3d", {timed_quad("mark", 64, 64, "hint.png", 5.0f, true)}},
        // The sparkles of objects still to be found: a short one and one that runs on.
        {"data/gui/blinks/small.a3d", {timed_quad("sparkle", 32, 32, "sparkle.png", 0.8f, true)}},
        {"data/gui/blinks/hos.a3d", {timed_quad("sparkle", 24, 24, "sparkle.png", 1.2f, true)}},
        // The hint and skip buttons' states; the disabled state is the charge.
        {"data/gui/interface_buttons/hint_normal.a3d", {timed_quad("hint", 48, 48, "hint.png", 1.0f)}},
        {"data/gui/interface_buttons/hint_active.a3d", {timed_quad("hint", 48, 48, "hint_lit.png", 1.0f)}},
        {"data/gui/interface_buttons/hint_charge.a3d", {filling_quad("hint", 48, 48, "hint.png", 1.0f)}},
        {"data/gui/interface_buttons/hint_inactive.a3d", {timed_quad("hint", 48, 48, "hint_off.png", 1.0f)}},
        {"data/gui/interface_buttons/guide_normal.a3d", {timed_quad("guide", 48, 48, "guide.png", 1.0f)}},
        {"data/gui/interface_buttons/guide_active.a3d", {timed_quad("guide", 48, 48, "guide_lit.png", 1.0f)}},
        // The diary button's states, and the flash that stands in its place when a record arrives.
        {"data/gui/interface_buttons/diary_normal.a3d", {timed_quad("diary", 48, 48, "diary.png", 1.0f)}},
        {"data/gui/interface_buttons/diary_active.a3d", {timed_quad("diary", 48, 48, "diary_lit.png", 1.0f)}},
        {"data/gui/interface_buttons/diary_disabled.a3d", {timed_quad("diary", 48, 48, "diary_off.png", 1.0f)}},
        {"data/gui/interface_buttons/diary_new_record.a3d", {filling_quad("diary", 48, 48, "diary_lit.png", 1.5f)}},
        {"data/gui/interface_buttons/skip_normal.a3d", {timed_quad("skip", 48, 48, "skip.png", 1.0f)}},
        {"data/gui/interface_buttons/skip_active.a3d", {timed_quad("skip", 48, 48, "skip_lit.png", 1.0f)}},
        {"data/gui/interface_buttons/skip_charge.a3d", {filling_quad("skip", 48, 48, "skip.png", 1.0f)}},
        // The skip-page cursor as an animation, for a game without its picture.
        {"data/gui/cursors/skip_dialog_page.a3d", {timed_quad("arrow", 22, 21, "skip_dialog_page.png", 1.0f)}},
    };
}

// The hall's background sounds, mono 16-bit PCM at 22,050 samples a second: a soft wind
// that loops without a seam and a short rising bird call.
struct SampleSound {
    const char* path;
    std::vector<int16_t> samples;
};

std::vector<int16_t> wind_samples() {
    constexpr int count = 22050 * 2;
    std::vector<int16_t> out(count);
    uint32_t state = 12345;
    double low = 0;
    for (int i = 0; i < count; ++i) {
        state = state * 214013u + 2531011u;
        const double noise = double((state >> 16) & 0x7FFF) / 16383.5 - 1.0;
        low += (noise - low) * 0.02;
        // Faded in and out over the first and last tenth, so the loop joins at silence.
        const double edge = std::min(1.0, std::min(i, count - 1 - i) / (count * 0.1));
        out[size_t(i)] = int16_t(std::lround(low * 9000.0 * edge));
    }
    return out;
}

std::vector<int16_t> bird_samples() {
    constexpr int count = 22050 * 2 / 5;
    std::vector<int16_t> out(count);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count;
        // Two rising chirps.
        const double chirp = t < 0.5 ? t * 2 : (t - 0.5) * 2;
        phase += 2 * 3.14159265 * (2200.0 + 1800.0 * chirp) / 22050.0;
        const double envelope = std::sin(3.14159265 * chirp);
        out[size_t(i)] = int16_t(std::lround(std::sin(phase) * envelope * 7000.0));
    }
    return out;
}

// The lawn's music: a four-note tune of four seconds, each note faded at its ends, so
// that the loop joins at silence.
std::vector<int16_t> lawn_music_samples() {
    constexpr int note = 22050;
    constexpr double tune[] = {523.25, 659.25, 783.99, 659.25};
    std::vector<int16_t> out;
    out.reserve(size_t(note) * 4);
    for (const double frequency : tune) {
        for (int i = 0; i < note; ++i) {
            const double envelope = std::min(1.0, std::min(i, note - 1 - i) / (note * 0.05));
            out.push_back(int16_t(std::lround(std::sin(2 * 3.14159265 * frequency * i / 22050.0) * envelope * 5000.0)));
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<fw::a3d::Animation> sample_circle_animation() {
    auto animation = std::make_shared<fw::a3d::Animation>();
    g::TransformationController& node = animation->nodes["position"];
    Ptr<g::Vector3Track> path(new g::Vector3Track());
    path->insert({{0, 0, 0}, 0});
    path->insert({{80, 0, 0}, 1});
    path->start_time = 0;
    path->end_time = 1;
    node.position = path;
    node.begin_key_time = 0;
    node.end_key_time = 1;
    node.cycle = g::Controller::cycle_clamp;
    return animation;
}

namespace {

void make_folders(const std::string& file) {
    for (size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
        platform::make_directory(file.substr(0, at));
}

}  // namespace

const std::vector<std::string>& sample_scene_paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list;
        for (const auto& picture : pictures()) list.push_back(picture.path);
        return list;
    }();
    return paths;
}

bool write_sample_scene(const std::string& folder, std::string& error) {
    for (const auto& picture : pictures()) {
        const std::string file = folder + "/" + picture.path;
        make_folders(file);
        ImageLib::Image image(picture.width, picture.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) image.Row(y)[x] = picture.paint(x, y);
        }
        if (!ImageLib::SavePng(file, image)) {
            error = "cannot write " + file;
            return false;
        }
    }
    // The buttons' charges name their morph controllers' classes.
    fw::a3d::register_a3d_classes();
    for (const auto& sample : sample_animations()) {
        const std::string file = folder + "/" + sample.path;
        make_folders(file);
        fw::a3d::Animation animation;
        animation.objects = sample.objects;
        if (!fw::a3d::save_animation_file(file, animation, error)) return false;
    }
    for (const SampleSound& sound : {SampleSound{"data/objects/engine_hall/sounds/wind.wav", wind_samples()},
                                     SampleSound{"data/objects/engine_hall/sounds/bird.wav", bird_samples()},
                                     SampleSound{"data/objects/engine_lawn/sounds/lawn_music.wav", lawn_music_samples()}}) {
        const std::string file = folder + "/" + sound.path;
        make_folders(file);
        if (!write_sample_wave(file, sound.samples)) {
            error = "cannot write " + file;
            return false;
        }
    }
    {
        // The game's effect animations lie beside their textures in a folder of their own, so
        // that "game" keeps its pictures (the hint, the exits' shine); its list names them.
        const std::string animations = folder + "/data/gui/game_animations/";
        for (const char* texture : {"fog.png", "cursor.png", "hint.png"}) {
            std::error_code failed;
            std::filesystem::copy_file(folder + "/data/gui/game/" + texture, animations + texture,
                                       std::filesystem::copy_options::overwrite_existing, failed);
            if (failed) {
                error = "cannot write " + animations + texture;
                return false;
            }
        }
        const std::string list = folder + "/data/gui/game/common.xml";
        std::ofstream out(list, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n  <objects>\n";
        for (const SampleAnimation& sample : sample_animations()) {
            const std::string prefix = "data/gui/game_animations/";
            const std::string path = sample.path;
            if (path.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string name = path.substr(prefix.size(), path.size() - prefix.size() - 4);
            out << "    <" << name << ">" << path << "</" << name << ">\n";
        }
        out << "  </objects>\n</root>\n";
        if (!out) {
            error = "cannot write " + list;
            return false;
        }
    }
    {
        // A folder holding a 3-D animation lists nothing else, so the fan-out lies in a folder
        // of its own and the interface's list names it "interface/circle_animation".
        const std::string file = folder + "/data/gui/circles/circle_animation.a3d";
        make_folders(file);
        if (!fw::a3d::save_animation_file(file, *sample_circle_animation(), error)) return false;
        const std::string list = folder + "/data/gui/interface/common.xml";
        std::ofstream out(list, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n  <objects>\n"
               "    <circle_animation>data/gui/circles/circle_animation.a3d</circle_animation>\n  </objects>\n</root>\n";
        if (!out) {
            error = "cannot write " + list;
            return false;
        }
    }
    const std::string stars = folder + "/data/psi/" + TakeItemParticlesRenderable::description_file;
    make_folders(stars);
    const auto record = fw::psi_record(take_item_stars());
    std::ofstream out(stars, std::ios::binary);
    out.write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
    if (!out) {
        error = "cannot write " + stars;
        return false;
    }
    return write_sample_lock(folder, error) && write_sample_zoom_contents(folder, error) &&
           write_sample_games(folder, error);
}

}  // namespace kolta::fw_game::lw_engine
