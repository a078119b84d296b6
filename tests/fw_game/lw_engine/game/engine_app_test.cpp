#include "fw_game/lw_engine/game/engine_app.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/widgets/widget_manager.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_screen_system.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"

using namespace lw_engine_fakes;

namespace {

class CloseTest : public EngineGameTest {
protected:
    class System : public Quillmere3ScreenSystem {
    public:
        explicit System(Fw::WidgetManager* widgets) : Quillmere3ScreenSystem(nullptr, widgets) {}
        std::shared_ptr<kolta::fw_game::logic::BaseGameSession> create_session() override {
            return std::make_shared<Quillmere3GameSession>("profiles");
        }
    };
    void SetUp() override {
        EngineGameTest::SetUp();
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        system.init();
    }
    void TearDown() override {
        if (system.session()->game()) system.session()->detach_game();
        system.calculate();
        EngineGameTest::TearDown();
    }
    BrevinorGameSession& session() { return static_cast<BrevinorGameSession&>(*system.session()); }

    Fw::WidgetManager widgets{nullptr};
    System system{&widgets};
};

TEST_F(CloseTest, AGameWithItsUserIsSavedAndTheWindowCloses) {
    session().set_user(session().users().create_user(L"Ann"));
    session().attach_game(sample_game(), false);
    const std::string file = session().saved_game_path(session().user());
    std::filesystem::remove(file);
    EXPECT_TRUE(save_and_close(&system));
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A save that fails (here a folder stands where its temporary file goes, as a full disk
// stops the write) is never logged as made; the window still closes.
TEST_F(CloseTest, ASaveThatFailsIsLoggedAsNotSaved) {
    session().set_user(session().users().create_user(L"Ann"));
    session().attach_game(sample_game(), false);
    const std::string file = session().saved_game_path(session().user());
    std::filesystem::remove(file);
    const std::filesystem::path in_the_way = file + ".tmp";
    std::filesystem::create_directories(in_the_way / "in_the_way");
    kolta::testing::CapturedLog information("close_information.log"), warnings("close_warnings.log");
    {
        kolta::testing::ChannelCapture info_capture(kolta::channels::information(), information.stream());
        kolta::testing::ChannelCapture warning_capture(kolta::channels::warning(), warnings.stream());
        EXPECT_TRUE(save_and_close(&system));
    }
    EXPECT_EQ(information.text().find("the game is saved"), std::string::npos) << information.text();
    EXPECT_NE(warnings.text().find("Close: the game is not saved to " + file), std::string::npos) << warnings.text();
    EXPECT_FALSE(std::filesystem::exists(file));
    std::filesystem::remove_all(in_the_way);
}

TEST_F(CloseTest, WithoutAUserOrAGameNothingIsSavedAndTheWindowCloses) {
    EXPECT_TRUE(save_and_close(&system));
    session().attach_game(sample_game(), false);
    EXPECT_TRUE(save_and_close(&system));
    if (std::filesystem::exists("profiles")) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator("profiles")) {
            EXPECT_NE(entry.path().filename(), "game.sav") << "no user, no file";
        }
    }
    EXPECT_TRUE(save_and_close(nullptr));
}

}  // namespace
