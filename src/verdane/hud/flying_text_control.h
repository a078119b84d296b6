#pragma once
// The short texts that rise from where something happened on the field or in a shop:
// each a ready-made string spot, moved up 50 pixels a second in whole pixels, faded in
// and out over its 1.5-second life and then dropped. A text that would cover one already
// flying is pushed below it, so texts given at one place stack. The game keeps one.
// Main thread only.
#include <list>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class Font;
}

namespace kolta::fw {
class StringSpot;
}

namespace kolta::verdane {

class Game;

class FlyingTextControl : public fw::Control {
public:
    static constexpr float lifetime = 1.5f;
    static constexpr float fade_in_end = 1.125f;
    static constexpr float fade_out = 0.375f;
    static constexpr float rise_speed = 50.0f;

    struct FlyingText {
        std::shared_ptr<fw::StringSpot> spot;
        std::shared_ptr<Fw::Font> font;
        float time_left = lifetime;
        float rise = 0.0f;
        float alpha = 0.0f;
    };

    // Sized to the screen, without a parent or a layout path.
    explicit FlyingTextControl(Game* game);
    ~FlyingTextControl() override;

    // Placed below any text it would cover and kept inside the control, then appended.
    void add_text(std::shared_ptr<fw::StringSpot> spot, std::shared_ptr<Fw::Font> font, float rise = 0.0f);

    // Frozen while a tutorial holds the game; emptied on the town screen; ages only while
    // its screen is on top.
    void on_update(float dt) override;
    void on_draw(Fw::Graphics* g) override;

    const std::list<FlyingText>& texts() const { return texts_; }

protected:
    // Whether the screen holding the control is the top screen.
    virtual bool shown() const { return is_screen_on_top(); }
    // The top screen's name; empty without a farm screen system.
    virtual std::string top_screen_name() const;

private:
    void correct_flying_text(fw::StringSpot& spot) const;

    Game* game_;
    std::list<FlyingText> texts_;
};

// The game's flying texts as a screen borrows them: shown over the screen's control while it
// is up and given back when the screen goes. They are kept by a weak reference, as the game
// may be gone before its screens at shut-down.
class BorrowedFlyingTexts {
public:
    // Moves the game's flying texts over `parent`; nothing without a game or texts.
    void show_over(Game* game, fw::Control& parent);
    // Takes the texts off `parent`, if they still hang there.
    void give_back(const fw::Control& parent);

private:
    std::weak_ptr<FlyingTextControl> texts_;
};

}  // namespace kolta::verdane
