#pragma once
// The test screen's panel of controls built from the skins: a picture named by the main
// skin, a text of the language file in the skin's font and colour, and a badge of the
// resource group of the panel's skin path that fades in and out at the pace the common
// skin sets, and sparkles from the emitter the common skin names, on their own clock.
// The controls take their rectangles from the language property file.
#include <memory>

#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::fw {
class Control;
class StaticParticles;
}

namespace kolta::verdane {

class SkinPanel final : public TestPanel {
public:
    static constexpr const char* kPath = "root/test_panel";

    // Needs both skins; a piece they lack is left out. A resource group that does not
    // load throws.
    SkinPanel();
    ~SkinPanel() override;

    kolta::fw::Control& root() { return *root_; }
    kolta::fw::Control& picture() { return *picture_; }
    kolta::fw::Control& title() { return *title_; }
    kolta::fw::Control& badge() { return *badge_; }
    kolta::fw::StaticParticles& sparkles() { return *sparkles_; }

protected:
    void DrawContent(Fw::Graphics* g) override {}

private:
    std::unique_ptr<kolta::fw::Control> root_;
    std::unique_ptr<kolta::fw::Control> picture_;
    std::unique_ptr<kolta::fw::Control> title_;
    std::unique_ptr<kolta::fw::Control> badge_;
    std::unique_ptr<kolta::fw::StaticParticles> sparkles_;
};

}  // namespace kolta::verdane
