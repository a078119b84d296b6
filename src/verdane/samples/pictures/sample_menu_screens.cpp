#include "verdane/samples/pictures/sample_menu_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_pictures.h"

namespace kolta::verdane {

namespace menu_screen_art {

using Image = ImageLib::Image;

// A wooden plank with rounded corners, a dark rim and a lighter upper half, in the look
// of the farm's other buttons.
std::unique_ptr<Image> plank_button(int width, int height, std::uint32_t upper, std::uint32_t lower) {
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const int corner = 4;
        const int cx = std::clamp(x, corner, width - 1 - corner), cy = std::clamp(y, corner, height - 1 - corner);
        if (std::hypot(x - cx, y - cy) > corner) return 0;
        const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
        if (edge < 2) return 0xFF3A2410u;
        return y < height / 2 ? upper : lower;
    });
}

// A light square box with a dark frame; ticked, a green tick across it.
std::unique_ptr<Image> check_box(int size, bool ticked) {
    return painted(size, size, [=](int x, int y) -> std::uint32_t {
        const int edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
        if (edge < 2) return 0xFF3A2410u;
        if (ticked) {
            const bool down = x < size / 3 + 2 && std::abs((y - size / 2) - (x - 4)) <= 2;
            const bool up = x >= size / 3 && std::abs((size - 1 - y) - (x - size / 3) - 2) <= 2 && y > 4;
            if (down || up) return 0xFF2E8A30u;
        }
        return 0xFFF6EED6u;
    });
}

// The slider's groove: a dark rounded bar with a thin light line along its middle.
std::unique_ptr<Image> track(int width, int height) {
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const int r = height / 2;
        const int cx = std::clamp(x, r, width - 1 - r);
        const double d = std::hypot(x - cx, y - r + 0.5);
        if (d > r) return 0;
        if (d > r - 2) return 0xFF3A2410u;
        return std::abs(y - r) <= 1 ? 0xFFC09060u : 0xFF6A4424u;
    });
}

// A button of the plank's look with a light triangle pointing right or left.
std::unique_ptr<Image> arrow_button(bool right) {
    constexpr int width = 72, height = 40;
    const auto back = plank_button(width, height, 0xFFA8713Cu, 0xFF8E5C2Au);
    return painted(width, height, [&](int x, int y) -> std::uint32_t {
        const int along = right ? x - 24 : 47 - x;
        if (along >= 0 && along < 24 && std::abs(y - height / 2) <= (24 - along) * 12 / 24) return 0xFFF6EED6u;
        return back->Row(y)[x];
    });
}

// The trophy room: a panelled wall, a wooden floor and one shelf under each cup's place
// (the cups stand at y 300..396, at x 300 and 620).
std::unique_ptr<Image> trophy_room() {
    return painted(1024, 768, [](int x, int y) -> std::uint32_t {
        if (y >= 600) return (x / 128 + (y - 600) / 40) % 2 ? 0xFF6A4424u : 0xFF744C2Au;
        const bool shelf = y >= 396 && y < 412 && ((x >= 270 && x < 426) || (x >= 590 && x < 746));
        if (shelf) return y < 400 ? 0xFFC09060u : 0xFF8E5C2Au;
        if (y >= 412 && y < 420 && ((x >= 270 && x < 426) || (x >= 590 && x < 746))) return 0xFF3A2A1Au;
        if (x % 128 < 3) return 0xFF3A2410u;
        return y % 160 < 3 ? 0xFF4A3018u : 0xFF5A3A20u;
    });
}

// A seedling's picture in the seedling shop: a green stem with two leaves under a flower
// of round petals (tulip: a closed cup).
std::unique_ptr<Image> flower(std::uint32_t petal, std::uint32_t heart, bool cup) {
    constexpr int width = 120, height = 140;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const double cx = width / 2.0, cy = 46;
        if (cup) {
            // The cup's top is cut into three points.
            if (y >= 20 && y < 70 && std::abs(x - cx) < 26 && (y >= 34 || (x - 34) / 9 % 2 == 0)) return petal;
        } else {
            const double d = std::hypot(x - cx, y - cy);
            if (d < 12) return heart;
            const double a = std::atan2(y - cy, x - cx);
            if (d < 26 + 8 * std::cos(6 * a)) return petal;
        }
        if (std::abs(x - cx) < 3 && y >= 60 && y < 136) return 0xFF2E7A28u;
        if (std::hypot((x - cx - 18) / 2.0, y - 104) < 8 || std::hypot((x - cx + 18) / 2.0, y - 116) < 8)
            return 0xFF3C9A32u;
        return 0;
    });
}

// A bud: a closed green cup on its stalk, two leaves below.
std::unique_ptr<Image> bud() {
    constexpr int width = 120, height = 140;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const double cx = width / 2.0;
        if (std::hypot((x - cx) / 16.0, (y - 48) / 24.0) < 1.0) return y < 40 ? 0xFFF080A0u : 0xFF5CB040u;
        if (std::abs(x - cx) < 3 && y >= 60 && y < 136) return 0xFF2E7A28u;
        if (std::hypot((x - cx - 18) / 2.0, y - 104) < 8 || std::hypot((x - cx + 18) / 2.0, y - 116) < 8)
            return 0xFF3C9A32u;
        return 0;
    });
}

// A fern: green fronds fanning out of the soil, each a stalk with short leaflets.
std::unique_ptr<Image> fern() {
    constexpr int width = 120, height = 140;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const double bx = width / 2.0, by = 136;
        const double dx = x - bx, dy = by - y;
        if (dy < 0) return 0;
        const double r = std::hypot(dx, dy);
        if (r > 110) return 0;
        const double a = std::atan2(dy, dx);
        for (const double frond : {0.55, 0.95, 1.35, 1.75, 2.15, 2.55}) {
            const double off = (a - frond) * r;
            const double reach = 110 - 30 * std::abs(frond - 1.55);
            if (r > reach) continue;
            if (std::abs(off) < 2) return 0xFF2E7A28u;
            if (std::abs(off) < 10 - 7 * r / reach && static_cast<int>(r) % 8 < 5) return 0xFF4CAE3Au;
        }
        return 0;
    });
}

// A snapweed: a round green head split by a red mouth with white teeth, on a stalk.
std::unique_ptr<Image> snapweed() {
    constexpr int width = 120, height = 140;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const double cx = width / 2.0, cy = 44;
        const double d = std::hypot((x - cx) / 30.0, (y - cy) / 24.0);
        if (d < 1.0) {
            const double mouth = std::abs(y - cy) - (1.0 - std::abs(x - cx) / 30.0) * 7;
            if (mouth < 0) return (x / 5) % 2 == 0 && std::abs(y - cy) > 3 ? 0xFFFFFFFFu : 0xFFB02030u;
            return 0xFF5CB040u;
        }
        if (std::abs(x - cx) < 3 && y >= 66 && y < 136) return 0xFF2E7A28u;
        if (std::hypot((x - cx - 18) / 2.0, y - 104) < 8 || std::hypot((x - cx + 18) / 2.0, y - 116) < 8)
            return 0xFF3C9A32u;
        return 0;
    });
}

// The sign over a plant that waits for the player's choice of its next kind: a white
// arrow pointing up on a green disc with a dark rim.
std::unique_ptr<Image> upgrade_sign() {
    constexpr int size = 32;
    return painted(size, size, [=](int x, int y) -> std::uint32_t {
        const double c = (size - 1) / 2.0, d = std::hypot(x - c, y - c);
        if (d >= 15.5) return 0;
        if (d >= 13.5) return 0xFF1E4A18u;
        const double dx = std::abs(x - c);
        const bool head = y >= 6 && y < 17 && dx < (y - 5) * 0.9;
        const bool shaft = y >= 17 && y < 26 && dx < 3.5;
        return head || shaft ? 0xFFFFFFFFu : 0xFF48A838u;
    });
}

// The seedling shop's picture behind the plant: a pale sky over brown soil, framed.
std::unique_ptr<Image> seedling_back() {
    constexpr int width = 320, height = 170;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
        if (edge < 3) return 0xFF3A2410u;
        if (y > 128) return (x / 16 + y / 8) % 2 ? 0xFF7A5030u : 0xFF6A4424u;
        return 0xFFBEDCF0u;
    });
}

// A frame's rim laid over the plant: only the outer edge is drawn.
std::unique_ptr<Image> seedling_front() {
    constexpr int width = 320, height = 170;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
        return edge < 6 ? (edge < 3 ? 0xFF3A2410u : 0xFF9C6B3Au) : 0u;
    });
}

// The market card's plate behind the item: a warm board framed in dark wood, a lighter
// round in its middle where the item stands.
std::unique_ptr<Image> market_item_back() {
    constexpr int width = 200, height = 120;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
        if (edge < 3) return 0xFF3A2410u;
        if (std::hypot(x - (width - 1) / 2.0, y - (height - 1) / 2.0) < 42.0) return 0xFFF4E6C4u;
        return (x / 10 + y / 10) % 2 ? 0xFFD8B478u : 0xFFCCA86Cu;
    });
}

// The market card's rim laid over the item: only the plate's outer edge is drawn.
std::unique_ptr<Image> market_item_front() {
    constexpr int width = 200, height = 120;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
        return edge < 6 ? (edge < 3 ? 0xFF3A2410u : 0xFF9C6B3Au) : 0u;
    });
}

// The challenges' lock over a challenge not yet open: a grey shackle over a brown body.
std::unique_ptr<Image> padlock() {
    constexpr int width = 24, height = 28;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        if (y >= 12) {
            const int edge = std::min(std::min(x, y - 12), std::min(width - 1 - x, height - 1 - y));
            if (edge < 2) return 0xFF3A2410u;
            return std::hypot(x - width / 2.0, y - 19.0) < 2.5 ? 0xFF3A2410u : 0xFFB08040u;
        }
        const double d = std::hypot(x - (width - 1) / 2.0, y - 11.0);
        return d >= 6 && d < 9 ? 0xFF8A8A8Au : 0u;
    });
}

using Picture = SamplePicture;

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        {"data/options/sound_progress_bar.png", [] { return track(220, 24); }},
        {"data/options/thumb.png", [] { return plank_button(18, 30, 0xFFE0B070u, 0xFFB08040u); }},
        {"data/options/normal-normal.png", [] { return check_box(28, false); }},
        {"data/options/checked-normal.png", [] { return check_box(28, true); }},
        {"data/gui/buttons/menu_button.png", [] { return plank_button(220, 40, 0xFFA8713Cu, 0xFF8E5C2Au); }},
        {"data/gui/buttons/menu_button_active.png", [] { return plank_button(220, 40, 0xFFC88A4Cu, 0xFFAE743Au); }},
        {"data/gui/buttons/menu_button_disabled.png", [] { return plank_button(220, 40, 0xFF8A7A6Au, 0xFF786858u); }},
        {"data/trophy_room_a3d/trophyroom.png", trophy_room},
        {"data/vegetations/daisy.png", [] { return flower(0xFFFFFFFFu, 0xFFF0C020u, false); }},
        {"data/vegetations/tulip.png", [] { return flower(0xFFE03040u, 0xFFE03040u, true); }},
        {"data/vegetations/bud.png", bud},
        {"data/vegetations/fern.png", fern},
        {"data/vegetations/snapweed.png", snapweed},
        {"data/vegetations/rainlily.png", [] { return flower(0xFFF4B8D0u, 0xFFF0C020u, false); }},
        {"data/game/upgrade_vegetation.png", upgrade_sign},
        {"data/game/buy_vegetation/b_buy_veg.png", seedling_back},
        {"data/game/buy_vegetation/f_buy_veg.png", seedling_front},
        {"data/global_shop_items/interface/b_buy_item.png", market_item_back},
        {"data/global_shop_items/interface/f_buy_item.png", market_item_front},
        {"data/game/dialog_button_no_money.png", [] { return plank_button(140, 40, 0xFFB05040u, 0xFF903828u); }},
        {"data/gui/buttons/window_button_no_money.png", [] { return plank_button(200, 36, 0xFFB05040u, 0xFF903828u); }},
        {"data/interface/lock.png", padlock},
        {"data/gui/buttons/arrow_next.png", [] { return arrow_button(true); }},
        {"data/gui/buttons/arrow_previous.png", [] { return arrow_button(false); }},
        {"data/farm_widgets/face_disabled.png", [] { return plank_button(128, 40, 0xFF9A8A7Au, 0xFF867666u); }},
        {"data/game/dialog_button_disabled.png", [] { return plank_button(140, 40, 0xFF9A8A7Au, 0xFF867666u); }},
        {"data/gui/buttons/wide_button.png", [] { return plank_button(340, 40, 0xFFA8713Cu, 0xFF8E5C2Au); }},
        {"data/gui/buttons/wide_button_active.png", [] { return plank_button(340, 40, 0xFFC88A4Cu, 0xFFAE743Au); }},
        // The main menu's change-the-player plank holds the longest name the name screen takes.
        {"data/gui/buttons/logoff_button.png", [] { return plank_button(440, 40, 0xFFA8713Cu, 0xFF8E5C2Au); }},
        {"data/gui/buttons/logoff_button_active.png", [] { return plank_button(440, 40, 0xFFC88A4Cu, 0xFFAE743Au); }},
        // The bouquet shop's "sell all" plank and the plate in the corner under its exit.
        {"data/bouquets_shop/sell_all_bi.png", [] { return plank_button(120, 40, 0xFFA8713Cu, 0xFF8E5C2Au); }},
        {"data/a3dinterface/coner_one_button.png", [] { return plank_button(152, 56, 0xFF9A7440u, 0xFF7E5C30u); }},
        // The game menu's window is the whole screen, clear: its framed panel is the layout's.
        {"data/game/game_menu.png", [] { return painted(1024, 768, [](int, int) -> std::uint32_t { return 0; }); }},
    };
    return all;
}

}  // namespace menu_screen_art

const std::vector<std::string>& menu_screen_sample_paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all = sample_picture_paths(menu_screen_art::pictures());
        all.emplace_back("data/trophy_room_a3d/trophyroom.a3d");
        return all;
    }();
    return paths;
}

bool write_sample_menu_screens(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    if (!write_sample_pictures(menu_screen_art::pictures(), folder, error)) return false;
    const std::string room = folder + "/data/trophy_room_a3d/trophyroom.a3d";
    return fw::a3d::save_animation_file(room, *make_backdrop_animation("trophy_room", 1024, 768, "trophyroom.png"),
                                        error);
}

}  // namespace kolta::verdane
