#include "kolta/fw/gui/text/string_spot.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/text/drawn_text_checks.h"

namespace kolta::fw {

namespace {
constexpr int kMargin = 10;
}

struct StringSpot::Impl {
    std::wstring text;
    std::shared_ptr<Fw::Font> font;
    Fw::Color color{0, 0, 0, 255};
    bool centered = false;
    float angle = 0;
    std::unique_ptr<Fw::MemoryImage> cache;
    int width = 0;
    int height = 0;
    bool font_missed = false;
    // The line as it stands was told cut (once: it is drawn every frame).
    bool cut_told = false;
};

StringSpot::StringSpot() : impl_(std::make_unique<Impl>()) {}
StringSpot::~StringSpot() = default;

void StringSpot::set_text(const std::wstring& text) {
    if (text == impl_->text) return;
    impl_->text = text;
    impl_->cut_told = false;
    update_size();
    impl_->cache.reset();
}

void StringSpot::set_font(const std::shared_ptr<Fw::Font>& font) {
    if (font == impl_->font) return;
    impl_->font = font;
    update_size();
    impl_->cache.reset();
}

void StringSpot::set_color(const Fw::Color& color) {
    if (!(color == impl_->color)) impl_->cache.reset();
    impl_->color = color;
}

void StringSpot::set_centered() { impl_->centered = true; }
bool StringSpot::is_centered() const { return impl_->centered; }
void StringSpot::set_angle(float radians) { impl_->angle = radians; }
const std::wstring& StringSpot::get_text() const { return impl_->text; }
const std::shared_ptr<Fw::Font>& StringSpot::get_font() const { return impl_->font; }
const Fw::Color& StringSpot::get_color() const { return impl_->color; }
std::pair<int, int> StringSpot::get_dimensions() const { return {impl_->width, impl_->height}; }

void StringSpot::update_size() {
    impl_->width = 0;
    impl_->height = 0;
    if (!impl_->font || impl_->text.empty()) return;
    impl_->width = impl_->font->StringWidth(impl_->text) + 2 * kMargin;
    impl_->height = impl_->font->GetHeight();
}

void StringSpot::on_draw(Fw::Graphics* g) {
    Impl& d = *impl_;
    if (d.text.empty() || g == nullptr) return;
    if (!d.font) {
        if (!d.font_missed) Fw::warn_text_without_font(d.text);
        d.font_missed = true;
        return;
    }
    if (!d.cache) {
        // The picture reaches down to the feet of "p" and "y", which pass the font's height.
        const int height = std::max(d.height, d.font->GetAscent() + d.font->GetInkDescent());
        d.cache = std::make_unique<Fw::MemoryImage>(nullptr);
        d.cache->Create(d.width, height);
        Fw::Graphics cache_graphics(d.cache.get());
        cache_graphics.SetFont(d.font);
        cache_graphics.SetColor(d.color);
        cache_graphics.DrawString(d.text, kMargin, d.font->GetAscent());
    }
    const SpotRect& rect = get_rect();
    const Fw::Rect source{0, 0, std::min(rect.right - rect.left, d.width), d.cache->GetHeight()};
    // A box narrower than the line cuts the picture of its words sideways.
    if (!d.cut_told && d.angle == 0 && source.mWidth < d.width - kMargin && source.mWidth > 0) {
        d.cut_told = true;
        warn_drawn_text(kTextCut, Fw::DrawnTextPlace::current_path(), d.text);
    }
    const int x = d.centered ? rect.left - source.mWidth / 2 : rect.left;
    if (d.angle != 0) {
        g->DrawImageRotated(d.cache.get(), x, rect.top, d.angle, d.width / 2, d.height / 2);
    } else if (source.mWidth > 0) {
        g->DrawImage(d.cache.get(), x, rect.top, source);
    }
}

}  // namespace kolta::fw
