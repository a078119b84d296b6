#pragma once
// The credits: the skin's lines carried across a black window, each behind a walking
// creature, rows alternating direction; at most seven at a time, one started per second,
// and the show begins again once every line has crossed. Escape leaves. A creature whose
// walk is missing leaves its line to move alone. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kolta/timer.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace Fw {
class Font;
}
namespace kolta::fw {
class TextSpot;
}

namespace kolta::verdane {

class Animation3dSpot;
class ScreenHost;

inline constexpr const char* kCreditsScreenName = "credits_screen";

class CreditsScreen : public VDBasicScreen {
public:
    static constexpr std::size_t kMaxChunks = 7;
    static constexpr std::int64_t kSpawnMs = 1000;
    static constexpr float kSpeed = 100.0f;

    // One line on its way.
    struct Chunk {
        std::shared_ptr<Animation3dSpot> creature;
        std::shared_ptr<fw::TextSpot> text;
        bool moves_right = false;
        float x = 0.0f, y = 0.0f;
        bool finished = false;
        int text_width = 0;
        int text_height = 0;
    };

    // The timer reads the counter given (null: the performance counter).
    explicit CreditsScreen(std::shared_ptr<ScreenHost> host, Timer::Counter counter = nullptr);
    ~CreditsScreen() override;

    void on_unfocus() override;
    void on_calculate() override;
    void on_escape() override;
    // Run once the cancel key has closed the screen: the way back to the screen it replaced.
    void set_on_back(std::function<void()> on_back) { on_back_ = std::move(on_back); }
    void draw(Fw::Graphics* g) override;
    // One step of every chunk.
    void update_chunks(float seconds);

    const std::vector<std::wstring>& lines() const { return lines_; }
    const std::vector<std::shared_ptr<Chunk>>& chunks() const { return chunks_; }
    std::size_t next_line() const { return next_line_; }
    // "Press Escape to go back", centred a margin above the window's foot so that the feet
    // of its letters show.
    fw::TextSpot& back_hint() { return *back_hint_; }
    static constexpr int kBackHintMargin = 16;

private:
    void start_chunk(const std::wstring& line);
    void update_chunk(Chunk& chunk, float seconds) const;

    std::shared_ptr<ScreenHost> host_;
    Timer spawn_timer_;
    std::vector<std::wstring> lines_;
    std::shared_ptr<Fw::Font> font_;
    std::shared_ptr<fw::TextSpot> back_hint_;
    std::size_t next_line_ = 0;
    std::vector<std::shared_ptr<Chunk>> chunks_;
    std::function<void()> on_back_;
};

// The skin's credit lines: "root/credits/@t0" up to "@t10000", gaps skipped, up to the
// first "%end%".
std::vector<std::wstring> credit_lines();

}  // namespace kolta::verdane
