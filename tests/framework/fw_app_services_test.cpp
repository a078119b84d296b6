#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/fakes.h"
#include "framework/fw_app_base.h"
#include "framework/sound/music_interface.h"
#include "framework/widgets/dialog.h"
#include "platform/open_url.h"

namespace {

namespace fs = std::filesystem;
using fw_test::TestApp;

// A framework dialog that counts its deletion and has a fixed preferred height.
class CountedDialog : public Fw::Dialog {
public:
    CountedDialog(int id, bool modal, int* deleted)
        : Fw::Dialog(nullptr, nullptr, id, modal, L"Barn", L"Sell the hay?", L"", BUTTONS_YES_NO), deleted_(deleted) {}
    ~CountedDialog() override { ++*deleted_; }
    int32_t GetPreferredHeight(int32_t width) override { return width / 4; }

private:
    int* deleted_;
};

class ServicesApp : public TestApp {
public:
    // Music whose volume the test reads.
    class Music : public Fw::MusicInterface {
    public:
        void SetTracksVolume(double volume) override { volume_ = volume; }
        double volume_ = -1;
    };
    void CreateMusicInterface(platform::WindowHandle) override { music_interface_ = std::make_unique<Music>(); }
    double music_volume_applied() const { return static_cast<Music*>(GetMusicInterface())->volume_; }
    void ButtonPress(int id) override { pressed.push_back(id); }
    void ModalOpen() override { ++modal_opened; }
    void ModalClose() override { ++modal_closed; }
    std::vector<int> pressed;
    int modal_opened = 0, modal_closed = 0;
};

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        app.no_sound_ = true;
        app.Init();
    }
    void TearDown() override { platform::set_program_starter({}); }
    ServicesApp app;
};

TEST_F(Services, DialogsByIdAreAddedPlacedReplacedAndKilled) {
    int deleted = 0;
    auto* first = new CountedDialog(7, true, &deleted);
    app.AddDialog(first);
    EXPECT_EQ(app.GetDialog(7), first);
    EXPECT_TRUE(app.GetWidgetManager()->HasWidget(first));
    EXPECT_EQ(app.modal_opened, 1);
    // Half the drawing width, centred, a fifth down.
    EXPECT_EQ(first->mX, 160);
    EXPECT_EQ(first->mY, 96);
    EXPECT_EQ(first->mWidth, 320);
    EXPECT_EQ(first->mHeight, 80);
    // The same id again replaces (removes and deletes) the old dialog.
    auto* second = new CountedDialog(7, false, &deleted);
    app.AddDialog(second);
    app.ProcessSafeDeleteList();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(app.modal_closed, 1);
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_EQ(app.GetDialog(7), second);
    // Killing without deleting keeps the object and settles an open result at 0.
    EXPECT_TRUE(app.KillDialog(7, true, false));
    EXPECT_EQ(second->mResult, 0);
    EXPECT_FALSE(app.GetWidgetManager()->HasWidget(second));
    EXPECT_FALSE(app.KillDialog(7, true, true));
    EXPECT_FALSE(app.RemoveDialog(8));
    EXPECT_EQ(app.GetDialog(7), nullptr);
    delete second;
}

TEST_F(Services, DialogButtonsReachTheApplicationAsYesAndNoIds) {
    Fw::Dialog* dialog = app.DoDialog(7, false, L"Barn", L"Sell the hay?", L"", Fw::Dialog::BUTTONS_YES_NO);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(app.GetDialog(7), dialog);
    dialog->ButtonPress(Fw::Dialog::kNoButtonId);
    dialog->ButtonPress(Fw::Dialog::kYesButtonId);
    app.DialogButtonPress(7, 5);
    EXPECT_EQ(app.pressed, (std::vector<int>{3007, 2007}));
    EXPECT_TRUE(app.RemoveDialog(7));
}

TEST_F(Services, MuteCountsSilenceMusicUntilUnmuted) {
    app.SetMusicVolume(0.85);
    app.Mute(false);
    EXPECT_TRUE(app.IsMuted());
    EXPECT_EQ(app.music_volume_applied(), 0.0);
    app.SetMusicVolume(0.85);
    EXPECT_EQ(app.music_volume_applied(), 0.0);
    app.Mute(true);
    EXPECT_EQ(app.GetAutoMuteCount(), 1);
    app.Unmute(true);
    app.Unmute(false);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_EQ(app.music_volume_applied(), 0.85);
    // Unmute at count 0 only re-applies.
    app.Unmute(false);
    EXPECT_EQ(app.GetMuteCount(), 0);
    EXPECT_EQ(app.music_volume_applied(), 0.85);
}

TEST_F(Services, WideScreenIsAnyShapeButFourByThree) {
    struct Case {
        int w, h;
        bool wide;
    } cases[] = {{640, 480, false}, {1024, 768, false}, {1280, 720, true}, {1280, 1024, true}, {800, 600, false}};
    for (const auto& c : cases) {
        app.width_ = c.w;
        app.height_ = c.h;
        EXPECT_EQ(app.IsWideScreen(), c.wide) << c.w << "x" << c.h;
    }
}

TEST_F(Services, OnlyWebAndMailAddressesStartTheOpenerWithOneArgument) {
    std::vector<std::vector<std::string>> started;
    platform::set_program_starter([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    EXPECT_FALSE(app.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(app.OpenURL("https://x.example/\n; rm -rf ~"));
    EXPECT_FALSE(app.IsURLOpen());
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(app.OpenURL("https://verdane.example/survey?a=1&b=2"));
    // The same page twice opens it once.
    EXPECT_TRUE(app.OpenURL("https://verdane.example/survey?a=1&b=2"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://verdane.example/survey?a=1&b=2"}));
    EXPECT_TRUE(app.IsURLOpen());
    app.URLOpenSucceeded();
    EXPECT_FALSE(app.IsURLOpen());
    EXPECT_FALSE(app.IsShutDown());
    EXPECT_TRUE(platform::is_openable_url("mailto:farm@verdane.example"));
    EXPECT_TRUE(platform::is_openable_url("HTTP://verdane.example"));
    EXPECT_FALSE(platform::is_openable_url("javascript:alert(1)"));
}

TEST_F(Services, SwitchScreenModeLogsAndRecreatesOnlyWhenItMust) {
    const std::size_t windows = app.windows.created.size();
    app.SwitchScreenMode(true);
    EXPECT_EQ(app.windows.created.size(), windows);
    app.SwitchScreenMode();
    EXPECT_EQ(app.windows.created.size(), windows + 1);
}

TEST(ScreenSaverErrors, TheFirstEntryTruncatesLaterOnesAppend) {
    const fs::path folder = fs::temp_directory_path() / ("vd_scr_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    std::ofstream("ScrError.txt") << "old run\n";
    {
        TestApp app;
        app.LogScreenSaverError("first");
        app.LogScreenSaverError("second");
    }
    std::ifstream in("ScrError.txt");
    std::string a, b, c;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_FALSE(std::getline(in, c));
    fs::current_path(previous);
    fs::remove_all(folder);
    EXPECT_EQ(a.rfind("first ", 0), 0u) << a;
    EXPECT_EQ(b.rfind("second ", 0), 0u) << b;
    // "text hh:mm:ss ticks"
    EXPECT_EQ(a.size(), std::string("first 00:00:00 5000").size());
}

TEST_F(Services, ReadBufferFromFileReplacesTheBuffer) {
    const fs::path file = fs::temp_directory_path() / ("vd_buffer_" + std::to_string(::getpid()) + ".bin");
    std::ofstream(file, std::ios::binary) << "farm";
    Fw::Buffer buffer;
    buffer.WriteLong(99);
    ASSERT_TRUE(app.ReadBufferFromFile(file.string(), buffer));
    EXPECT_EQ(buffer.ByteLength(), 4);
    EXPECT_EQ(buffer.ReadByte(), 'f');
    EXPECT_FALSE(app.ReadBufferFromFile(file.string() + ".missing", buffer));
    fs::remove(file);
}

}  // namespace
