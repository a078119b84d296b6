#include "verdane/hud/flying_text_control.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/profiler.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/hud/controllers.h"

namespace kolta::verdane {

namespace {

// A text's rectangle for the stacking test: its top-left corner and its text size.
struct TextBox {
    int left, top, width, height;

    explicit TextBox(const fw::StringSpot& spot) {
        left = spot.get_rect().left;
        top = spot.get_rect().top;
        const auto [w, h] = spot.get_dimensions();
        width = w;
        height = h;
    }
    bool overlaps(const TextBox& o) const {
        return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
    }
};

}  // namespace

FlyingTextControl::FlyingTextControl(Game* game) : game_(game) {
    const SizeI screen = screen_size();
    set_dimensions({screen.width, screen.height});
}

FlyingTextControl::~FlyingTextControl() { texts_.clear(); }

void FlyingTextControl::correct_flying_text(fw::StringSpot& spot) const {
    ProfileBlock scope("FlyingTextControl::correct_flying_text");
    // Every move puts the text strictly lower (it overlapped a text whose bottom is below
    // its top), so the walk ends.
    for (auto it = texts_.begin(); it != texts_.end();) {
        const TextBox n(spot);
        const TextBox t(*it->spot);
        if (!n.overlaps(t)) {
            ++it;
            continue;
        }
        spot.set_position(t.left + (t.width - n.width) / 2, t.top + t.height);
        it = texts_.begin();
    }
    const TextBox n(spot);
    const int width = get_dimensions().width;
    const int w = spot.get_dimensions().first;
    if (n.left + w >= width) {
        spot.set_position(width - w, n.top);
    } else if (n.left <= w) {
        spot.set_position(w, n.top);
    }
}

void FlyingTextControl::add_text(std::shared_ptr<fw::StringSpot> spot, std::shared_ptr<Fw::Font> font, float rise) {
    ProfileBlock scope("FlyingTextControl::add_text");
    if (!spot) return;
    correct_flying_text(*spot);
    FlyingText text;
    text.spot = std::move(spot);
    text.font = std::move(font);
    text.rise = rise;
    texts_.push_back(std::move(text));
}

std::string FlyingTextControl::top_screen_name() const { return game_ ? verdane::top_screen_name(*game_) : ""; }

void FlyingTextControl::on_update(float dt) {
    if (game_ && game_->tutorial_active()) return;
    ProfileBlock scope("FlyingTextControl::on_update");
    if (top_screen_name() == "town_screen") texts_.clear();
    if (!shown()) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        FlyingText& text = *it;
        text.rise += rise_speed * dt;
        // One pixel up for every whole unit while the accumulator is above 1.
        if (text.rise > 1.0f) {
            const float pixels = std::ceil(text.rise) - 1.0f;
            const auto& rect = text.spot->get_rect();
            text.spot->set_position(rect.left, rect.top - static_cast<int>(pixels));
            text.rise -= pixels;
        }
        text.time_left -= dt;
        const float t = text.time_left;
        if (t > fade_in_end) text.alpha = (lifetime - t) / (lifetime - fade_in_end);
        if (t < fade_in_end) text.alpha = 1.0f;
        if (t < fade_out) text.alpha = t / fade_out;
        if (t <= 0.0f) {
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void FlyingTextControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("FlyingTextControl::on_draw");
    if (!g || !shown()) return;
    // The spot's picture is faded through the drawing colour instead of a colour of its
    // own with the alpha: the same pixels, without drawing its text again every frame.
    const Fw::Color saved = g->GetColor();
    const bool colorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    for (const auto& text : texts_) {
        g->SetColor(Fw::Color(255, 255, 255, static_cast<int>(std::lround(text.alpha * 255.0f))));
        text.spot->draw(g);
    }
    g->SetColorizeImages(colorize);
    g->SetColor(saved);
}

void BorrowedFlyingTexts::show_over(Game* game, fw::Control& parent) {
    auto texts = game ? game->flying_text_control() : nullptr;
    if (!texts) return;
    texts_ = texts;
    // The screens ask on every update: texts already on top stay as they are.
    parent.add_child(*texts);
}

void BorrowedFlyingTexts::give_back(const fw::Control& parent) {
    if (auto texts = texts_.lock(); texts && texts->get_parent() == &parent) texts->detach();
}

}  // namespace kolta::verdane
