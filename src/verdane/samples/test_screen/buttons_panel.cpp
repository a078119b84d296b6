#include "verdane/samples/test_screen/buttons_panel.h"

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/controllers.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/image_renderable.h"
#include "kolta/fw/gui/controls/alpha_fade_effect.h"
#include "kolta/fw/gui/controls/animated_buttons.h"
#include "kolta/fw/gui/spots/animation_spot.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/controls/scroll_bar.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/fw/gui/controls/string_button.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"
#include "verdane/quests/scroll_bar_looks.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/test_screen/way_walk_game.h"

namespace kolta::verdane {

namespace {

using Fw::Color;

constexpr float kFrameSeconds = 0.01f;
constexpr int kListRows = 12;
constexpr int kRowHeight = 16;

// A rounded-looking face of one colour with a lighter rim.
std::shared_ptr<Fw::MemoryImage> face(int width, int height, const Color& fill, const Color& rim) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    Fw::Graphics g(image.get());
    g.SetColor(rim);
    g.FillRect(1, 0, width - 2, height);
    g.FillRect(0, 1, width, height - 2);
    g.SetColor(fill);
    g.FillRect(2, 2, width - 4, height - 4);
    return image;
}

// Four frames side by side: a square that grows, each in its own colour.
std::shared_ptr<Fw::MemoryImage> frame_strip() {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(4 * 24, 24);
    Fw::Graphics g(image.get());
    const Color colours[] = {Color(255, 120, 60), Color(255, 200, 60), Color(120, 220, 90), Color(80, 160, 255)};
    for (int frame = 0; frame < 4; ++frame) {
        const int side = 6 + 5 * frame;
        g.SetColor(colours[frame]);
        g.FillRect(frame * 24 + (24 - side) / 2, (24 - side) / 2, side, side);
    }
    image->mNumCols = 4;
    return image;
}

// The string button's fonts are system fonts, named by size.
class SystemFontLoader : public fw::StringButtonFontLoader {
public:
    void load_normal_font(const std::string& name) override { get_button()->set_normal_font(font(name)); }
    void load_active_font(const std::string& name) override { get_button()->set_active_font(font(name)); }
    void load_disabled_font(const std::string& name) override { get_button()->set_disabled_font(font(name)); }

private:
    static std::shared_ptr<Fw::Font> font(const std::string& name) {
        if (name.empty()) return nullptr;
        return fw::sys_fonts().get("Arial", std::atoi(name.c_str()) > 0 ? std::atoi(name.c_str()) : 12);
    }
};

// The scrolled list: numbered rows in a system font.
class ListContent final : public fw::Control {
public:
    ListContent() { set_dimensions({150, kListRows * kRowHeight}); }
    void on_draw(Fw::Graphics* g) override {
        const std::shared_ptr<Fw::Font> font = fw::sys_fonts().get("Arial", 11);
        for (int row = 0; row < kListRows; ++row) {
            g->SetColor(row % 2 ? Color(40, 60, 80) : Color(50, 75, 100));
            g->FillRect(0, row * kRowHeight, get_dimensions().width, kRowHeight);
            if (font)
                font->DrawString(g, 4, row * kRowHeight + font->GetAscent() + 1, L"Row " + std::to_wstring(row + 1),
                                 Color(230, 230, 230), Fw::Rect{0, 0, 4096, 4096});
        }
    }
};

}  // namespace

// A ruler wider than its view, with numbers every 50 pixels; its scroll bar moves it.
class ButtonsPanel::Ruler final : public fw::Control {
public:
    static constexpr int kLength = 600, kHeight = 14;

    Ruler() { set_dimensions({170, kHeight}); }
    void on_draw(Fw::Graphics* g) override {
        g->SetColor(Color(235, 225, 190));
        g->FillRect(0, 0, get_dimensions().width, kHeight);
        const std::shared_ptr<Fw::Font> font = fw::sys_fonts().get("Arial", 9);
        g->SetColor(Color(40, 40, 40));
        for (int x = 0; x <= kLength; x += 10) {
            const int at = x + scroller.offset;
            if (at < 0 || at >= get_dimensions().width) continue;
            g->FillRect(at, 0, 1, x % 50 == 0 ? 6 : 3);
            if (font && x % 50 == 0)
                font->DrawString(g, at + 2, kHeight - 1, std::to_wstring(x), Color(40, 40, 40), Fw::Rect{0, 0, 4096, 4096});
        }
    }

    struct Scroller final : fw::ScrollBarControl::ScrollCallback {
        explicit Scroller(Ruler* ruler) : ruler(ruler) {}
        Ruler* ruler;
        int offset = 0;
        math::Point2<int> get_position() override { return {offset, 0}; }
        math::Dimensions2<int> get_dimensions() override { return {kLength, kHeight}; }
        math::Dimensions2<int> get_view_dimensions() override { return ruler->Control::get_dimensions(); }
        void set_position(const math::Point2<int>& p) override {
            offset = p.x;
            ruler->mark_dirty();
        }
        bool inside(const math::Point2<int>& p) override { return ruler->Control::inside(p); }
    } scroller{this};
};

int ButtonsPanel::ruler_offset() const { return ruler_->scroller.offset; }

// The farm-look bar beside the list moves the list's content as the list's own bar does.
class ButtonsPanel::ListScroller final : public fw::ScrollBarControl::ScrollCallback {
public:
    ListScroller(fw::ScrollablePanel& panel, fw::Control& content) : panel_(panel), content_(content) {}
    math::Point2<int> get_position() override { return content_.get_position(); }
    math::Dimensions2<int> get_dimensions() override { return content_.get_dimensions(); }
    math::Dimensions2<int> get_view_dimensions() override { return panel_.get_dimensions(); }
    void set_position(const math::Point2<int>& offset) override {
        content_.set_position({content_.get_position().x, offset.y});
        panel_.mark_dirty();
    }
    bool inside(const math::Point2<int>& point) override { return panel_.inside(point); }

private:
    fw::ScrollablePanel& panel_;
    fw::Control& content_;
};

ButtonsPanel::ButtonsPanel()
    : root_(std::make_unique<fw::Control>()), controllers_(std::make_unique<fw_game::ControllersList>()) {
    root_->set_dimensions({TestScreen::kCellWidth, TestScreen::kCellHeight});
    AddWidget(root_->get_widget());

    push_ = std::make_unique<fw::ImagePushButton>(*root_, std::string());
    push_->set_normal_image(face(70, 24, Color(70, 110, 170), Color(140, 170, 220)));
    push_->set_active_image(face(70, 24, Color(90, 140, 210), Color(200, 220, 255)));
    push_->set_selected_image(face(70, 24, Color(40, 70, 120), Color(140, 170, 220)));
    push_->set_position({10, 10});
    push_->set_dimensions({70, 24});
    push_->set_sound("sounds/buttons/push_%state%");
    push_->set_tooltip(fw::create_text_tooltip("root/buttons_panel/push", L"A push button with a sound for each event"));
    push_->set_on_click([this] {
        ++clicks_;
        kolta::channels::information().stream() << "Buttons panel: push button clicked " << clicks_ << " times\n";
    });

    win_ = std::make_unique<fw::WinPushButton>();
    win_->set_caption("System");
    root_->add_child(*win_);
    const auto [win_width, win_height] = win_->get_preferred_size();
    win_->set_position({90, 10});
    win_->set_dimensions({win_width + 12, win_height + 4});

    faded_ = std::make_unique<fw::StaticImage>(*root_);
    faded_->set_image(face(60, 40, Color(200, 90, 140), Color(255, 180, 210)));
    faded_->set_position({40, 44});
    // A fade starts transparent: the picture is hidden first and fades in.
    faded_->hide();
    faded_->set_visibility_effect(std::make_shared<fw::AlphaFadeControlVisibilityChangeEffect>(0.4f, 0.4f));
    faded_->set_visible(true);

    check_ = std::make_unique<fw::ImageCheckButton>(*root_, std::string());
    check_->set_normal_image(face(20, 20, Color(60, 60, 60), Color(180, 180, 180)));
    check_->set_active_image(face(20, 20, Color(90, 90, 90), Color(230, 230, 230)));
    check_->set_selected_image(face(20, 20, Color(40, 40, 40), Color(180, 180, 180)));
    check_->set_checked_normal_image(face(20, 20, Color(60, 170, 80), Color(180, 180, 180)));
    check_->set_checked_active_image(face(20, 20, Color(80, 210, 100), Color(230, 230, 230)));
    check_->set_checked_selected_image(face(20, 20, Color(40, 120, 60), Color(180, 180, 180)));
    check_->set_position({10, 54});
    check_->set_dimensions({20, 20});
    // Checked hides the picture: the fade takes it out, unchecking brings it back.
    check_->set_on_check_changed([this](bool checked) { faded_->set_visible(!checked); });

    string_ = std::make_unique<fw::StringButton>(*root_, kStringButtonPath, kStylePath,
                                                 std::make_shared<SystemFontLoader>());
    string_->set_text(L"String button");
    string_->set_position({180, 10});

    list_ = std::make_unique<ListContent>();
    scroll_ = std::make_unique<fw::ScrollablePanel>();
    root_->add_child(*scroll_);
    scroll_->set_position({10, 100});
    scroll_->set_dimensions({170, 100});
    // The farm's pictures when the data has them, else the built-in look.
    init_scrollable_panel(*scroll_);
    scroll_->set_content(list_.get());
    list_scroller_ = std::make_unique<ListScroller>(*scroll_, *list_);
    list_bar_ = std::make_unique<fw::ScrollBarControl>(fw::ScrollBarControl::vertical);
    root_->add_child(*list_bar_);
    init_scroll_bar(*list_bar_);
    list_bar_->set_position({184, 100});
    list_bar_->set_dimensions({20, 100});
    list_bar_->set_callback(list_scroller_.get());

    ruler_ = std::make_unique<Ruler>();
    root_->add_child(*ruler_);
    ruler_->set_position({10, 222});
    ruler_bar_ = std::make_unique<fw::ScrollBarControl>(fw::ScrollBarControl::horizontal);
    root_->add_child(*ruler_bar_);
    ruler_bar_->set_default_images();
    ruler_bar_->set_position({10, 205});
    ruler_bar_->set_dimensions({170, 16});
    ruler_bar_->set_callback(&ruler_->scroller);

    spot_ = std::make_unique<fw::AnimationSpot>();
    spot_->set_image(frame_strip());
    spot_->set_play_time(0.8f);
    spot_->set_loop(true);
    spot_->set_position(kolta::math::Point2<float>{220.5f, 110.0f});
    spot_->play();

    // The animations come by name from the game's resources, through a loader that
    // never keeps them alive.
    resources_ = make_way_walk_resources();
    pointer_ = std::make_unique<fw::Animation3dButtonProp>(
        *root_, kPointerButtonPath, std::make_shared<fw_game::gui::GameResourcesFwA3DLoader>(resources_),
        fw::lang_property_manager_id);
    pointer_->set_animate(true);

    badge_ = std::make_shared<fw_game::ImageRenderable>(face(40, 20, Color(240, 200, 80), Color(255, 240, 160)), 0);
    badge_->set_position(math::Point2<int>{220, 160});
    fade_badge(false);
    // Stretched once to twice its width, its right edge moving out.
    using Corners = fw_game::CoordinatesImageRenderableController::Corners;
    const Corners narrow{{{220, 160}, {260, 160}, {260, 180}, {220, 180}}};
    const Corners wide{{{220, 160}, {300, 160}, {300, 180}, {220, 180}}};
    controllers_->add(std::make_shared<fw_game::CoordinatesImageRenderableController>(badge_, narrow, wide, 2.0f));

    kolta::channels::information().stream()
        << "Buttons panel: push, system, check and string buttons, a scrollable list of " << kListRows
        << " rows, a scroll bar over a ruler of " << Ruler::kLength
        << " pixels, a pointer button " << (pointer_->get_state_animation(0) ? "animated" : "without its animation")
        << ", a tooltip " << (push_->Control::get_tooltip() ? "on hover" : "missing")
        << ", a frame animation of " << spot_->get_frame_count() << " frames at "
        << int(spot_->get_play_time() * 1000 / float(std::max(1, spot_->get_frame_count()))) << " ms\n";
}

ButtonsPanel::~ButtonsPanel() {
    controllers_->finish_all();
    scroll_->set_content(nullptr);
    RemoveWidget(root_->get_widget());
}

// The badge fades out and in for ever, one controller after the other.
void ButtonsPanel::fade_badge(bool in) {
    auto fade = std::make_shared<fw_game::AlphaImageRenderableController>(badge_, in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, 1.5f);
    fade->set_on_done([this, in] {
        if (++fades_ == 1) kolta::channels::information().stream() << "Buttons panel: the badge's first fade ended\n";
        fade_badge(!in);
    });
    controllers_->add(std::move(fade));
}

void ButtonsPanel::Update() {
    TestPanel::Update();
    spot_->update(kFrameSeconds);
    controllers_->update(kFrameSeconds);
    MarkDirty();
}

void ButtonsPanel::DrawContent(Fw::Graphics* g) {
    spot_->draw(g);
    badge_->render(*g);
}

}  // namespace kolta::verdane
