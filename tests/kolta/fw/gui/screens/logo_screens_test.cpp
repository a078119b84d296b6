#include "kolta/fw/gui/screens/logo_screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/screens/screen_control.h"

namespace {

using kolta::fw::DefaultLogoScreen;
using kolta::fw::LogoFaderScreen;

// A small application with a fixed update step.
class StepApp : public fw_test::TestApp {
public:
    explicit StepApp(int milliseconds) {
        current_frame_length_ = milliseconds;
        width_ = 64;
        height_ = 48;
    }
};

std::shared_ptr<Fw::MemoryImage> white(int size) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(size, size);
    for (int i = 0; i < size * size; ++i) image->GetBits()[i] = 0xFFFFFFFFu;
    image->OnBitsChanged();
    return image;
}

// A screen that records the stretched draws it receives (a software image draws only
// white ones fast; the device draws the others).
class Screen : public Fw::MemoryImage {
public:
    void BlitStretched(Fw::Image* source, const Fw::Rect& dest, const Fw::Rect& source_rect, const Fw::Rect& clip,
                       const Fw::Color& color, int32_t mode, bool fast) override {
        stretched.push_back(color.mAlpha);
        last_dest = dest;
        last_fast = fast;
        Fw::MemoryImage::BlitStretched(source, dest, source_rect, clip, Fw::Color(255, 255, 255, 255), mode, fast);
    }
    std::vector<int> stretched;
    Fw::Rect last_dest;
    bool last_fast = false;
};

// One frame as the screen system makes it: an update, then a draw into the target.
struct Frames {
    Frames() { target.Create(64, 48); }
    void frame(LogoFaderScreen& screen, bool draw = true) {
        screen.on_calculate();
        if (!draw) return;
        Fw::Graphics g(&target);
        screen.draw(&g);
        ++drawn;
    }
    int last_alpha() const { return target.stretched.empty() ? -1 : target.stretched.back(); }

    Screen target;
    int drawn = 0;
};

// One white logo faded in for 2 s, shown for 1.5 s and faded out; finished counts the ends.
void show_one_logo(LogoFaderScreen& screen, int& finished) {
    screen.set_fade_time(2.0f);
    screen.set_show_time(1.5f);
    screen.add_logo(white(4));
    screen.set_on_finished([&finished] { ++finished; });
}

TEST(LogoFaderScreen, APictureFadesInStaysAndFadesOutOverDrawnFramesOnly) {
    StepApp app(10);
    LogoFaderScreen screen;
    int finished = 0;
    show_one_logo(screen, finished);
    Frames frames;
    int visible = 0;
    for (int i = 0; i < 1000 && finished == 0; ++i) {
        // Updates without a draw in between do not move the time.
        if (i == 300) frames.frame(screen, false);
        frames.frame(screen);
        if (finished == 0) ++visible;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(visible, 550, 2) << "2 s in, 1.5 s shown, 2 s out at 10 ms a frame";
    EXPECT_EQ(screen.phase(), 0);
}

// A window that draws only the frames something marked (a still screen is not drawn): the
// logo's time runs all the same, through the still middle of its show.
TEST(LogoFaderScreen, AWindowDrawingOnlyMarkedFramesShowsTheSequenceInItsTime) {
    StepApp app(10);
    LogoFaderScreen screen;
    app.widgets->AddWidget(screen.control().get_widget());
    int finished = 0;
    show_one_logo(screen, finished);
    Frames frames;
    int updates = 0;
    for (; updates < 1000 && finished == 0; ++updates) frames.frame(screen, app.widgets->TakeMarked());
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(updates, 551, 2) << "2 s in, 1.5 s shown, 2 s out at 10 ms a frame";
    EXPECT_NEAR(frames.drawn, updates, 1);
    app.widgets->RemoveWidget(screen.control().get_widget());
}

TEST(LogoFaderScreen, HalfWayThroughTheFadeInTheLogoIsHalfOpaque) {
    StepApp app(1000);
    LogoFaderScreen screen;
    screen.add_logo(white(4));
    Frames frames;
    frames.frame(screen);
    EXPECT_EQ(screen.phase(), 1);
    EXPECT_EQ(frames.last_alpha(), 128) << "alpha 0.5";
    EXPECT_EQ(frames.target.last_dest, (Fw::Rect{0, 0, 64, 48})) << "stretched over the window";
    EXPECT_TRUE(frames.target.last_fast);
    frames.frame(screen);
    EXPECT_EQ(screen.phase(), 2);
}

TEST(LogoFaderScreen, AnAnimationLogoStaysWhileItPlays) {
    StepApp app(10);
    LogoFaderScreen screen;
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    animation->nodes["logo"].begin_key_time = 0;
    animation->nodes["logo"].end_key_time = 3;
    kolta::fw::A3DLogoFaderObject logo(animation);
    EXPECT_EQ(logo.get_show_time(screen), 0.0f) << "3 s less two fades of 2 s";
    animation->nodes["logo"].end_key_time = 5;
    EXPECT_FLOAT_EQ(logo.get_show_time(screen), 1.0f);
}

TEST(LogoFaderScreen, WithoutLogosTheFirstUpdateEndsTheSequence) {
    StepApp app(10);
    LogoFaderScreen screen;
    int finished = 0;
    screen.set_on_finished([&] { ++finished; });
    screen.on_calculate();
    EXPECT_EQ(finished, 1);
}

TEST(LogoFaderScreen, ASkipEndsTheSequenceOnlyWhenAllowed) {
    StepApp app(10);
    LogoFaderScreen screen;
    screen.add_logo(white(4));
    int finished = 0;
    screen.set_on_finished([&] { ++finished; });
    Frames frames;
    frames.frame(screen);
    screen.disable_skip();
    screen.skip();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(screen.logo_count(), 1u);
    screen.set_can_skip(true);
    screen.skip();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(screen.logo_count(), 0u);
}

TEST(LogoFaderScreen, AFadeTimeOfZeroShowsEachFadesEndAtOnce) {
    StepApp app(10);
    LogoFaderScreen screen;
    screen.set_fade_time(0);
    screen.set_show_time(0.02f);
    screen.add_logo(white(4));
    int finished = 0;
    screen.set_on_finished([&] { ++finished; });
    Frames frames;
    frames.frame(screen);
    EXPECT_EQ(frames.last_alpha(), 255);
    for (int i = 0; i < 10 && finished == 0; ++i) frames.frame(screen);
    EXPECT_EQ(finished, 1);
}

// Runs in a folder of its own holding "publisher/logo" and "data/logo".
class LogoFolders : public ::testing::Test {
protected:
    LogoFolders() : scratch_("logos"), previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(scratch_.path());
    }
    ~LogoFolders() override { std::filesystem::current_path(previous_); }
    void file(const std::string& path) { scratch_.write(path, "x"); }

    gui_test::ScriptedGroupLoading grm;

private:
    gui_test::Scratch scratch_;
    std::filesystem::path previous_;
};

TEST_F(LogoFolders, PicturesAtTheTopAndAnimationsInSubfoldersInSearchOrder) {
    file("publisher/logo/b.png");
    file("publisher/logo/a.a3d");
    file("publisher/logo/studio/intro.a3d");
    file("publisher/logo/studio/still.png");
    file("publisher/logo/studio/deep/hidden.a3d");
    file("publisher/logo/studio/deep.a3d/found.a3d");
    file("data/logo/c.jpg");
    DefaultLogoScreen screen;
    std::vector<std::string> asked;
    screen.set_sources(
        [&](const std::string& path) {
            asked.push_back("image " + path);
            return path == "publisher/logo/b.png" ? nullptr : white(2);
        },
        [&](const std::string& path) {
            asked.push_back("animation " + path);
            return std::make_shared<kolta::fw::a3d::Animation>();
        });
    screen.add_group("main_menu");
    grm.calls.clear();
    screen.on_activate();
    const std::string add = "add default_logo_screen ";
    EXPECT_EQ(grm.calls, (std::vector<std::string>{
                             "clear default_logo_screen",
                             add + "fw::image publisher/logo/a.a3d",
                             add + "fw::image publisher/logo/b.png",
                             add + "a3d::animation publisher/logo/studio/deep.a3d/found.a3d",
                             add + "a3d::animation publisher/logo/studio/intro.a3d",
                             add + "fw::image data/logo/c.jpg",
                             "load default_logo_screen 3",
                             "load main_menu 2",
                         }));
    // One logo at a time; a missing picture is passed over.
    EXPECT_EQ(asked, (std::vector<std::string>{"image publisher/logo/a.a3d"}));
    EXPECT_EQ(screen.logo_count(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory("publisher/logo"));
}

TEST_F(LogoFolders, APressBeforeTheAwaitedGroupsHaveLoadedIsIgnored) {
    file("data/logo/a.png");
    StepApp app(10);
    DefaultLogoScreen screen;
    screen.set_sources([](const std::string&) { return white(2); }, nullptr);
    screen.add_group("main_menu");
    int finished = 0;
    screen.set_on_finished([&] { ++finished; });
    screen.on_activate();
    grm.loading_groups = {"main_menu"};
    Frames frames;
    frames.frame(screen);
    screen.skip();
    EXPECT_EQ(finished, 0);
    grm.loading_groups.clear();
    frames.frame(screen);
    screen.skip();
    EXPECT_EQ(finished, 1);
}

TEST_F(LogoFolders, WithoutLogoFilesTheScreenEndsAtOnce) {
    StepApp app(10);
    DefaultLogoScreen screen;
    int finished = 0;
    screen.set_on_finished([&] { ++finished; });
    screen.on_activate();
    screen.on_calculate();
    EXPECT_EQ(finished, 1);
}

}  // namespace
