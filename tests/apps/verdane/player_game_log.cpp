#include "player_game_log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "framework/sound/sound_checks.h"
#include "kolta/fw/gui/text/drawn_text_checks.h"

namespace player {

namespace {

// The warnings that tell of a text, a picture or a sound the player meets wrong: a missing
// text, layout node, caption font, picture, animation or sound, and what a drawn text showed
// that a player must never see.
const std::vector<std::string>& warning_marks() {
    static const std::vector<std::string> marks = [] {
        std::vector<std::string> all = {"Skin text not found",         "Layout node not found",
                                        "Caption font not found",      "Image resource not found",
                                        "Animation resource not found", Fw::kSoundNotLoaded};
        all.insert(all.end(), kolta::fw::kDrawnTextWarnings.begin(), kolta::fw::kDrawnTextWarnings.end());
        return all;
    }();
    return marks;
}

bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int number_after(const std::string& line, const std::string& after) {
    const auto at = line.find(after);
    if (at == std::string::npos) return 0;
    return std::atoi(line.c_str() + at + after.size());
}

}  // namespace

bool point_in(const std::string& line, const std::string& after, Point& p) {
    const auto at = line.find(after);
    if (at == std::string::npos) return false;
    return std::sscanf(line.c_str() + at + after.size(), " (%d, %d)", &p.x, &p.y) == 2;
}

bool GameLog::poll() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const long size = static_cast<long>(in.tellg());
    if (size < offset_) {  // a new log: the game started again
        offset_ = 0;
        partial_.clear();
    }
    if (size == offset_) return true;
    in.seekg(offset_);
    std::string chunk(static_cast<std::size_t>(size - offset_), '\0');
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    chunk.resize(static_cast<std::size_t>(in.gcount()));
    offset_ += static_cast<long>(chunk.size());
    partial_ += chunk;
    std::size_t start = 0;
    for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1)
        take(partial_.substr(start, end - start));
    partial_.erase(0, start);
    return true;
}

void GameLog::forget_thirst(Point p, int radius) {
    std::erase_if(thirsty_, [&](const Thirst& t) {
        const int dx = t.at.x - p.x, dy = t.at.y - p.y;
        return dx * dx + dy * dy <= radius * radius;
    });
}

void GameLog::take(const std::string& line) {
    ++lines_;
    last_ = line;
    recent_.emplace_back(lines_, line);
    if (recent_.size() > 6000) recent_.erase(recent_.begin(), recent_.begin() + 3000);
    Point p;
    if (starts(line, "Farm: ") || starts(line, "Bouquets: ") || starts(line, "Stats: ") || starts(line, "Mini games: "))
        events_.push_back(line);
    if (starts(line, "Screens: ") && line.size() > 16 && line.compare(line.size() - 7, 7, " on top") == 0) {
        screen_ = line.substr(9, line.size() - 16);
        screen_since_ = Clock::now();
        if (std::find(screens_met_.begin(), screens_met_.end(), screen_) == screens_met_.end())
            screens_met_.push_back(screen_);
    } else if (starts(line, "Farm: the plant at ")) {
        if (!point_in(line, "the plant at", p)) return;
        if (line.find(") wants water") != std::string::npos) {
            forget_thirst(p, 2);
            thirsty_.push_back({p, Clock::now()});
        } else if (line.find(") was watered") != std::string::npos) {
            ++watered_;
            forget_thirst(p, 70);
        } else if (line.find(") died") != std::string::npos) {
            ++lost_;
            forget_thirst(p, 2);
        }
    } else if (starts(line, "Farm: a bug hit at")) {
        ++bugs_;
    } else if (starts(line, "Farm: a fruit was gathered") || starts(line, "Farm: a plant gave its fruit")) {
        ++fruits_;
    } else if (starts(line, "Bouquets: an order sold for ")) {
        ++orders_;
        order_gold_ += number_after(line, "sold for ");
    } else if (starts(line, "Mini games: ") && line.size() > 16 && line.compare(line.size() - 4, 4, " won") == 0) {
        won_.push_back(line.substr(12, line.size() - 16));
    } else if (starts(line, "Stats: money ")) {
        money_ = number_after(line, "Stats: money ");
        money_known_ = true;
    }
    for (const std::string& warning : warning_marks())
        if (line.find(warning) != std::string::npos &&
            std::find(warnings_.begin(), warnings_.end(), line) == warnings_.end())
            warnings_.push_back(line);
}

bool GameLog::seen_since(long from, const std::string& text) const {
    for (auto it = recent_.rbegin(); it != recent_.rend() && it->first > from; ++it)
        if (it->second.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace player
