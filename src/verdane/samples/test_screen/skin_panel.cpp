#include "verdane/samples/test_screen/skin_panel.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/controls/basic_static.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_particles.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "platform/text.h"
#include "properties/property_manager_selecter.h"
#include "verdane/samples/test_screen/skin_controls.h"

namespace kolta::verdane {

namespace {

using kolta::fw::BasicStatic;
using kolta::fw::Control;

constexpr const char* kLayout = kolta::fw::lang_property_manager_id;

std::string child_path(const char* name) { return std::string(SkinPanel::kPath) + "/" + name; }

// The resource group's image named by the common skin, its alpha swinging between 0
// and 1 once per period.
class FadingBadge final : public BasicStatic {
public:
    FadingBadge(Control& parent, const std::string& path) : BasicStatic(parent, path, kLayout) {
        kolta::fw::Skin& common = *kolta::fw::common_skin();
        period_ = common.float_value(path, "period", 2.0f);
        image_ = kolta::fw::skin()->find_image(common.string_value(path, "id", std::string()));
        if (image_) set_dimensions({image_->GetWidth(), image_->GetHeight()});
    }
    void on_update(float seconds) override {
        time_ += seconds;
        mark_dirty();
    }
    void on_draw(Fw::Graphics* g) override {
        kolta::fw::draw_image_alpha(image_.get(), g, 0, 0, alpha());
    }
    float alpha() const {
        if (period_ <= 0) return 1.0f;
        return 0.5f + 0.5f * std::cos(6.2831855f * time_ / period_);
    }
    const std::shared_ptr<Fw::Image>& image() const { return image_; }

private:
    std::shared_ptr<Fw::Image> image_;
    float period_ = 2.0f;
    float time_ = 0;
};

}  // namespace

// Like a screen, the panel loads the resource group named by its skin path.
SkinPanel::SkinPanel() {
    kolta::fw::skin()->load_resources(kPath);
    root_ = std::make_unique<Control>(kPath, kLayout);
    AddWidget(root_->get_widget());
    auto picture = std::make_unique<SkinPicture>(*root_, child_path("picture"), kLayout);
    auto title = std::make_unique<SkinText>(*root_, child_path("title"), kLayout);
    auto badge = std::make_unique<FadingBadge>(*root_, child_path("badge"));
    auto sparkles = std::make_unique<kolta::fw::StaticParticles>(*root_);
    const math::Dimensions2<int> size = root_->get_dimensions();
    sparkles->set_dimensions(size);
    sparkles->set_own_clock(true);
    const bool sparkling = sparkles->add_emitter(child_path("sparkles"), size.width * 0.5f, size.height * 0.5f);
    kolta::channels::information().stream()
        << "skin panel: picture " << (picture->image() ? "shown" : "missing") << ", text \""
        << platform::wide_to_ansi(title->text()) << "\"" << (title->has_font() ? "" : " without a font")
        << ", fading badge " << (badge->image() ? "shown" : "missing") << ", sparkles "
        << (sparkling ? "emitting" : "missing") << '\n';
    picture_ = std::move(picture);
    title_ = std::move(title);
    badge_ = std::move(badge);
    sparkles_ = std::move(sparkles);
}

SkinPanel::~SkinPanel() {
    sparkles_.reset();
    badge_.reset();
    title_.reset();
    picture_.reset();
    RemoveWidget(root_->get_widget());
    root_.reset();
    if (kolta::fw::Skin* skin = kolta::fw::skin()) skin->unload_resources(kPath);
}

}  // namespace kolta::verdane
