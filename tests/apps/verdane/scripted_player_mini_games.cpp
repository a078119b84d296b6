// The scripted player in the mini games: the fly-catcher's wanted row caught in its order, the
// hidden things found.
#include "scripted_player.h"

namespace scripted {

void Player::fly_catcher() {
    const std::string name = log_.screen();
    if (std::find(mini_games_.begin(), mini_games_.end(), name) == mini_games_.end()) mini_games_.push_back(name);
    // Before each round the wanted bugs' frames come up over the plant one after another and
    // drift left side by side, so that they stand in a row, the first on the left; each fades
    // a few seconds after it came. The player notes each frame as it comes up at the right of
    // the others (a bug wanted twice in a row has two frames) and, once the frames are gone,
    // clicks the walking bugs of the meadow in that order. A caught bug flies to the plant; a
    // wrong one makes the frames come again, which the player learns anew.
    const std::vector<std::uint32_t> bug_colours = GameData::colours(data_.catcher_bugs);
    const Point plant = data_.catcher_mouth;
    const Rect wanted_row{0, data_.catcher_frames.y, 1024, data_.catcher_frames.y + 96};
    const Rect meadow{0, 240, 1024, 700};
    std::vector<Seen> bugs;
    std::vector<std::uint32_t> row;
    std::size_t next = 0;
    auto row_done = Clock::now();
    // A bug on its way straight to the plant has been caught.
    const auto flying = [&](const Seen& b) {
        const double tx = plant.x - b.at.x, ty = plant.y - b.at.y;
        const double speed = std::hypot(double(b.velocity.x), double(b.velocity.y));
        return speed > 15 && (b.velocity.x * tx + b.velocity.y * ty) / (speed * std::hypot(tx, ty) + 1e-9) > 0.9;
    };
    // The right edge of the frames at the last look (none: no frame was up).
    constexpr int kNone = -1 << 20;
    int rightmost = kNone;
    auto last = Clock::now();
    auto last_note = Clock::now();
    const auto start = Clock::now();
    while (log_.screen() == name && since(start) < 240 && !over()) {
        log_.poll();
        if (!look()) return;
        const double dt = since(last);
        last = Clock::now();
        std::vector<Blob> frames = find_blobs(image_, wanted_row, bug_colours, 14, 20, 1500, 2);
        std::sort(frames.begin(), frames.end(), [](const Blob& a, const Blob& b) { return a.box.x0 < b.box.x0; });
        if (!frames.empty()) {
            // Frames after none start the row again; the frames move only left, so one that
            // stands right of the last look's frames has just come up.
            if (rightmost == kNone) {
                row.clear();
                next = 0;
            }
            for (const Blob& f : frames)
                if (f.centre().x > rightmost + 40) row.push_back(f.colour);
            rightmost = frames.back().centre().x;
        } else {
            rightmost = kNone;
        }
        std::vector<Blob> found;
        for (const Blob& b : find_blobs(image_, meadow, bug_colours, 14, 10, 600, 2))
            if (b.width() <= 70 && b.height() <= 70) found.push_back(b);
        track(bugs, found, dt);
        const std::uint32_t wanted = frames.empty() && next < row.size() ? row[next] : 0;
        if (since(last_note) >= 1.0) {
            last_note = Clock::now();
            char line[96];
            std::snprintf(line, sizeof line, "fly-catcher: row of %zu, wants %06X (%zu), bugs", row.size(), wanted, next);
            std::string seen_now = line;
            for (const Seen& b : bugs) {
                std::snprintf(line, sizeof line, " %d,%d/%06X", b.at.x, b.at.y, b.colour);
                seen_now += line;
            }
            note(seen_now);
        }
        bool acted = false;
        if (frames.empty() && !row.empty() && next >= row.size()) {
            // All of the row caught as far as the eye could tell: the next row comes, unless
            // a catch was only seen, not made; then the last wanted bug is wanted still.
            if (since(row_done) > 6) next = row.size() - 1;
        } else if (frames.empty() && !row.empty()) {
            for (Seen& b : bugs) {
                if (since(b.first) < kReaction || b.colour != wanted || flying(b)) continue;
                if (b.at.x < 20 || b.at.x > 1004) continue;
                const int before = int(std::count_if(bugs.begin(), bugs.end(), flying));
                const auto clicked = Clock::now();
                click({b.at.x + static_cast<int>(b.velocity.x * 0.45), b.at.y + static_cast<int>(b.velocity.y * 0.45)},
                      "a walking bug");
                acted = true;
                // A caught bug takes off for the plant: the eye follows the meadow for the
                // second the catch holds the hand back, until a bug is seen on its way there
                // (on a busy machine the game's frames may come late).
                bool caught = false;
                for (int looks = 0; !caught && (looks < 2 || since(clicked) < 1.0); ++looks) {
                    pause(looks == 0 ? 0.25 : 0.15);
                    if (!look()) return;
                    const double gap = since(last);
                    last = Clock::now();
                    found.clear();
                    for (const Blob& f : find_blobs(image_, meadow, bug_colours, 14, 10, 600, 2))
                        if (f.width() <= 70 && f.height() <= 70) found.push_back(f);
                    track(bugs, found, gap);
                    caught = int(std::count_if(bugs.begin(), bugs.end(), flying)) > before;
                }
                if (caught) {
                    note("fly-catcher: caught");
                    if (++next >= row.size()) row_done = Clock::now();
                }
                // The catch holds the next click back for a second.
                pause(std::max(0.0, 1.05 - since(clicked)));
                break;
            }
        }
        if (!acted) pause(0.2);
    }
    log_.poll();
    const auto& won = log_.mini_games_won();
    if (std::find(won.begin(), won.end(), name.substr(name.rfind("mini_games_", 0) == 0 ? 11 : 0)) != won.end())
        mini_won_.insert(name);
}

void Player::hidden_objects() {
    const std::string name = log_.screen();
    if (name.rfind("loading", 0) == 0) return pause(0.5);
    if (std::find(mini_games_.begin(), mini_games_.end(), name) == mini_games_.end()) mini_games_.push_back(name);
    // The lost things of the vegetable patch: an orange carrot and a tin-blue watering can,
    // each clicked once seen; then whatever the game shows after (its result) is read on.
    const std::vector<std::uint32_t> things = GameData::colours(data_.hidden_things);
    const auto start = Clock::now();
    std::vector<Seen> seen;
    auto last = Clock::now();
    std::vector<Point> clicked;
    while (log_.screen() == name && since(start) < 120 && !over()) {
        log_.poll();
        if (!look()) return;
        const double dt = since(last);
        last = Clock::now();
        track(seen, find_blobs(image_, {0, 0, 1024, 690}, things, 12, 60, 6000, 2), dt);
        bool acted = false;
        for (const Seen& t : seen) {
            if (since(t.first) < kReaction) continue;
            const bool again = std::any_of(clicked.begin(), clicked.end(), [&](Point c) {
                return std::abs(c.x - t.at.x) < 20 && std::abs(c.y - t.at.y) < 20;
            });
            if (again) continue;
            clicked.push_back(t.at);
            click(t.at, "a hidden thing");
            acted = true;
            break;
        }
        if (!acted) {
            if (since(start) > 20) {
                const auto buttons = find_buttons(image_, 0xB07A40);
                if (!buttons.empty()) click(buttons.front(), "a button");
            }
            pause(0.4);
        }
    }
    log_.poll();
    if (!log_.mini_games_won().empty() && log_.mini_games_won().back().find("hidden") != std::string::npos)
        mini_won_.insert(name);
}

}  // namespace scripted
