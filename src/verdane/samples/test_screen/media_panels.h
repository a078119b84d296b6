#pragma once
// Test-screen panels for sound and video: buttons that play the sample sounds through the
// application's sound manager, and the sample VP8 clip with its alpha video, looping.
#include <memory>
#include <string>

#include "verdane/samples/test_screen/test_screen.h"

namespace Fw {
class VP8VideoImage;
}

namespace kolta::verdane {

// Three buttons side by side; a press plays the button's sound once, panned to its side.
class SoundPanel final : public TestPanel {
public:
    static constexpr int kButtons = 3;
    // Button rectangles in panel coordinates.
    static Fw::Rect ButtonRect(int index);
    // The sound each button plays (a name without extension).
    static const char* ButtonSound(int index);

    void MouseDown(int32_t x, int32_t y, int32_t click_code) override;
    // The sound id the last press played, or -1.
    int LastPlayedId() const { return last_id_; }

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    int pressed_ = -1;
    int last_id_ = -1;
};

// The clip over a checker board, so that its alpha shows; it advances one update frame's
// time per update.
class VideoPanel final : public TestPanel {
public:
    explicit VideoPanel(const std::string& file_name);
    ~VideoPanel() override;
    void Update() override;
    Fw::VP8VideoImage* GetVideo() const { return video_.get(); }

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    std::unique_ptr<Fw::VP8VideoImage> video_;
    float seconds_ = 0.0f;
};

}  // namespace kolta::verdane
