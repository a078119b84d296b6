#include "verdane/screens/help/tutorial_screen.h"

#include <algorithm>
#include <vector>

#include "framework/images/graphics.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/screens/screen_system.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/shop/farm_str_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kRoot = "root/tutorial";

// The pixels of any image as 32-bit ARGB.
std::vector<std::uint32_t> image_bits(Fw::Image& image) {
    const int width = std::max(0, image.GetWidth()), height = std::max(0, image.GetHeight());
    std::vector<std::uint32_t> bits(std::size_t(width) * std::size_t(height), 0u);
    if (bits.empty()) return bits;
    if (auto* memory = dynamic_cast<Fw::MemoryImage*>(&image); memory && memory->GetBits()) {
        std::copy_n(memory->GetBits(), bits.size(), bits.begin());
        return bits;
    }
    Fw::MemoryImage copy;
    copy.Create(width, height);
    std::fill_n(copy.GetBits(), bits.size(), 0u);
    {
        Fw::Graphics g(&copy);
        g.DrawImage(&image, 0, 0);
    }
    std::copy_n(copy.GetBits(), bits.size(), bits.begin());
    return bits;
}

// The balloon's content: the step's text and, unless the step has none, a close button
// centred below it.
class TextWithButton : public fw::Control {
public:
    TextWithButton(const std::wstring& text, std::function<void()> on_close, bool with_button,
                   std::shared_ptr<VDResourceManager> resources)
        : on_close_(std::move(on_close)) {
        if (with_button) {
            close_button_ = std::make_unique<FarmStrButton>(*this, std::string(kRoot) + "/close_button",
                                                            "root/button_styles/normal_small");
            close_button_->set_on_click([this] {
                if (on_close_) on_close_();
            });
            if (fw::Skin* texts = fw::skin())
                close_button_->set_text(texts->get_text("root/button/tutorial_baloon_close/@label"));
        }
        fw::FwPropertyHolder common(kRoot, fw::lang_property_manager_id);
        const auto area = common.dimensions_value("text_dim", {300, 200});
        const std::string font_name = common.value("text_font", "");
        const auto colour = common.color_value<Fw::Color>("text_color", Fw::Color(255, 255, 255, 255));
        text_spot_.set_dimensions(area.width, area.height);
        text_spot_.set_position(0, 0);
        if (resources) font_ = resources->get_font(font_name.empty() ? "default" : font_name);
        if (font_) text_spot_.set_font(font_);
        text_spot_.set_color(colour);
        text_spot_.set_text(text);
        if (close_button_) {
            const auto button = close_button_->get_dimensions();
            const int width = std::max(area.width, button.width);
            close_button_->set_position({(width - button.width) / 2, area.height});
            set_dimensions({width, area.height + button.height});
        } else {
            set_dimensions({area.width, area.height});
        }
    }
    ~TextWithButton() override = default;

    void on_draw(Fw::Graphics* g) override {
        if (g) text_spot_.draw(g);
    }

    FarmStrButton* close_button() const { return close_button_.get(); }

private:
    std::function<void()> on_close_;
    std::shared_ptr<Fw::Font> font_;
    fw::TextSpot text_spot_;
    std::unique_ptr<FarmStrButton> close_button_;
};

}  // namespace

void build_tutorial_veil(Fw::MemoryImage& veil, int width, int height, float alpha, const std::uint32_t* hole,
                         int hole_width, int hole_height, math::Point2<int> hole_at) {
    width = std::max(0, width);
    height = std::max(0, height);
    veil.Create(width, height);
    std::uint32_t* bits = veil.GetBits();
    if (!bits) return;
    const std::uint32_t shade = std::uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    std::fill_n(bits, std::size_t(width) * std::size_t(height), shade << 24);
    if (!hole || hole_width <= 0 || hole_height <= 0) return;
    // Only the part of the hole inside the veil is punched; the rest of the hole is
    // skipped without a per-pixel test.
    const long long left = hole_at.x, top = hole_at.y;
    const int x0 = int(std::clamp<long long>(-left, 0, hole_width));
    const int y0 = int(std::clamp<long long>(-top, 0, hole_height));
    const int x1 = int(std::clamp<long long>(width - left, 0, hole_width));
    const int y1 = int(std::clamp<long long>(height - top, 0, hole_height));
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* source = hole + std::size_t(y) * std::size_t(hole_width);
        std::uint32_t* row = bits + std::size_t(top + y) * std::size_t(width);
        for (int x = x0; x < x1; ++x) {
            std::uint32_t& pixel = row[std::size_t(left + x)];
            const std::uint32_t a = source[x] >> 24;
            const std::uint32_t v = pixel >> 24;
            // v (255 - a) / 255 rounded half up, in integers.
            const std::uint32_t kept = (2 * v * (255 - a) + 255) / 510;
            pixel = (pixel & 0x00FFFFFFu) | (kept << 24);
        }
    }
}

TutorialScreen::TutorialScreen(std::shared_ptr<ScreenHost> host, const std::string& tutorial_name)
    : VDBasicScreen(host->screen_system(), std::string(), kTutorialScreenName),
      host_(std::move(host)),
      tutorial_name_(tutorial_name),
      effect_(this, *host_, kEffectTime) {
    properties_ = std::make_unique<fw::FwPropertyHolder>(std::string(kRoot) + "/" + tutorial_name_,
                                                         fw::lang_property_manager_id);
    fw::ScreenControl& root = control();
    root.set_dimensions({host_->width(), host_->height()});
    root.disable_dims_lower_screens();
    auto& p = *properties_;
    // A live change rebuilds what it touches; while the screen is being built the values
    // are only gathered, and each picture is made once at the end.
    const auto balloon_changed = [this] {
        if (!built_) return;
        rebuild_balloon();
        place_balloon();
    };
    const auto veil_changed = [this] {
        if (built_) rebuild_veil();
    };
    baloon_base_ = p.value("baloon_base", std::string(kRoot) + "/baloon",
                           properties::make_value_updater(&baloon_base_, balloon_changed));
    baloon_pos_ = p.point_value("baloon_pos", baloon_pos_, properties::make_value_updater(&baloon_pos_, balloon_changed));
    unfade_img_path_ =
        p.value("unfade_img_path", "", properties::make_value_updater(&unfade_img_path_, veil_changed));
    unfade_img_pos_ =
        p.point_value("unfade_img_pos", unfade_img_pos_, properties::make_value_updater(&unfade_img_pos_, veil_changed));
    fader_alpha_ = p.float_value("fader_alpha", fader_alpha_, properties::make_value_updater(&fader_alpha_, veil_changed));
    {
        fw::FwPropertyHolder common(kRoot, fw::lang_property_manager_id);
        baloon_x_offset_ = common.int_value("baloon_x_offset", baloon_x_offset_,
                                            properties::make_value_updater(&baloon_x_offset_, balloon_changed));
    }
    built_ = true;
    rebuild_balloon();
    place_balloon();
    rebuild_veil();
}

TutorialScreen::~TutorialScreen() {
    // The updaters point into this screen: the holder goes first.
    properties_.reset();
}

void TutorialScreen::set_target_offset(const math::Point2<int>& offset) {
    target_offset_ = offset;
    has_target_offset_ = true;
    rebuild_balloon();
    place_balloon();
    rebuild_veil();
}

void TutorialScreen::rebuild_balloon() {
    if (balloon_) balloon_->detach();
    balloon_ = std::make_shared<fw::Tooltip>(baloon_base_, fw::common_property_manager_id);
    // A frame named by the balloon's node is the farm's own picture; without one the frame
    // is the picture of the skins' resources under the node's path, when a loaded group has it.
    const std::string frame =
        fw::FwPropertyHolder(baloon_base_, fw::common_property_manager_id).value("frame_image", "");
    if (auto resources = host_->resources(); resources && !frame.empty())
        if (auto picture = resources->image(frame)) balloon_->set_frame_image(std::move(picture));
    const bool with_button = tutorial_name_ != "flower" && tutorial_name_ != "water";
    std::wstring text;
    const std::string text_path = std::string(kRoot) + "/@" + tutorial_name_;
    if (fw::Skin* texts = fw::skin())
        text = texts->get_text(text_path);
    else
        text = std::wstring(text_path.begin(), text_path.end());
    balloon_->set_content(
        std::make_shared<TextWithButton>(text, [this] { request_close(); }, with_button, host_->resources()));
    control().add_child(*balloon_);
}

void TutorialScreen::place_balloon() {
    if (!balloon_) return;
    const math::Point2<int> anchor =
        has_target_offset_ ? math::Point2<int>{baloon_pos_.x + target_offset_.x, baloon_pos_.y + target_offset_.y}
                           : baloon_pos_;
    const int d = baloon_x_offset_;
    const auto size = balloon_->get_dimensions();
    const int w = size.width, h = size.height;
    const int screen_width = host_->width(), screen_height = host_->height();
    // At most one mirroring each way: the second pass takes a mirrored rule and ends.
    for (int pass = 0; pass < 3; ++pass) {
        const bool mirrored = balloon_->is_mirrored(), below = balloon_->is_mirrored_vertically();
        const int x = mirrored ? anchor.x - d : anchor.x - w + d;
        const int y = below ? anchor.y : anchor.y - h;
        if (mirrored || below) {
            balloon_->set_position({x, y});
            return;
        }
        int placed_x = x;
        bool clamped = false;
        if (placed_x + w > screen_width) {
            placed_x = screen_width - w;
            clamped = true;
        }
        if (y + h > screen_height) {
            balloon_->set_position({placed_x, screen_height - h});
            return;
        }
        balloon_->set_position({placed_x, y});
        if (clamped) return;
        const bool left_out = placed_x < 0, top_out = y < 0;
        if (left_out) balloon_->mirror();
        if (top_out) balloon_->mirror_vertically();
        if (!left_out && !top_out) return;
    }
}

void TutorialScreen::rebuild_veil() {
    const auto size = control().get_dimensions();
    std::vector<std::uint32_t> hole;
    int hole_width = 0, hole_height = 0;
    if (!unfade_img_path_.empty())
        if (auto resources = host_->resources())
            if (auto image = resources->image(unfade_img_path_)) {
                hole = image_bits(*image);
                hole_width = std::max(0, image->GetWidth());
                hole_height = std::max(0, image->GetHeight());
            }
    math::Point2<int> at = unfade_img_pos_;
    if (has_target_offset_) {
        at.x += target_offset_.x + baloon_pos_.x;
        at.y += target_offset_.y + baloon_pos_.y;
    }
    build_tutorial_veil(fader_image_, size.width, size.height, fader_alpha_, hole.empty() ? nullptr : hole.data(),
                        hole_width, hole_height, at);
    fader_image_.OnBitsChanged();
}

int TutorialScreen::veil_alpha(int x, int y) const {
    const int width = fader_image_.GetWidth(), height = fader_image_.GetHeight();
    if (!fader_image_.mBits || x < 0 || y < 0 || x >= width || y >= height) return 0;
    return int(fader_image_.mBits[std::size_t(y) * std::size_t(width) + std::size_t(x)] >> 24);
}

bool TutorialScreen::has_close_button() const {
    const auto* content = balloon_ ? dynamic_cast<const TextWithButton*>(balloon_->get_content().get()) : nullptr;
    return content && content->close_button();
}

fw::Control* TutorialScreen::close_button() {
    auto* content = balloon_ ? dynamic_cast<TextWithButton*>(balloon_->get_content().get()) : nullptr;
    return content ? content->close_button() : nullptr;
}

void TutorialScreen::press_close_button() {
    auto* content = balloon_ ? dynamic_cast<TextWithButton*>(balloon_->get_content().get()) : nullptr;
    if (content && content->close_button()) content->close_button()->on_click();
}

void TutorialScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (!close_requested_) return;
    close_requested_ = false;
    if (screens::ScreenSystem* system = screen_system()) system->pop();
}

void TutorialScreen::draw(Fw::Graphics* g) {
    if (g) g->DrawImage(&fader_image_, 0, 0);
}

}  // namespace kolta::verdane
