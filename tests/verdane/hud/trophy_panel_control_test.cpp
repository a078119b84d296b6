// The trophy row: built for the ready trophies, rebuilt when the list of ready trophies
// changes even at the same length, and a click opening the first ready trophy.
#include "verdane/hud/trophy_panel_control.h"

#include <gtest/gtest.h>

#include "kolta/screens/screen_system.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/hud/hud_services.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::Trophy;
using kolta::verdane::TrophyPanelControl;

class TestPanel : public TrophyPanelControl {
public:
    using TrophyPanelControl::TrophyPanelControl;
    std::vector<std::shared_ptr<Trophy>> list;

protected:
    std::vector<std::shared_ptr<Trophy>> trophies() const override { return list; }
};

class TrophyPanelTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("common.xml", "<root/>");
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        kolta::verdane::set_trophy_ready_test(
            [this](kolta::verdane::Game&, const Trophy& trophy) { return ready.count(trophy.name()) > 0; });
        kolta::verdane::set_hud_statistics(&stats.statistics);
        kolta::verdane::set_trophy_screen_factory(
            [this](kolta::verdane::Game&, const std::shared_ptr<Trophy>& trophy) {
                opened.push_back(trophy->name());
                return std::make_shared<kolta::screens::Screen>();
            });
        kolta::verdane::set_shop_screen_pusher([this](kolta::verdane::Game&, const auto&) { ++pushed; });
        panel = std::make_unique<TestPanel>(parent, "root/game_screen/item_stat/trophy_panel", &game);
        for (const char* name : {"gardener", "hunter", "trader"})
            panel->list.push_back(std::make_shared<Trophy>(name, std::string("root/trophies/") + name, "trophy"));
    }
    void TearDown() override {
        panel.reset();
        kolta::verdane::set_trophy_ready_test(nullptr);
        kolta::verdane::set_hud_statistics(nullptr);
        kolta::verdane::set_trophy_screen_factory(nullptr);
        kolta::verdane::set_shop_screen_pusher(nullptr);
        FarmDataTest::TearDown();
    }

    kolta::fw::Control parent;
    FakeGame game;
    RecordingStatistics stats;
    std::set<std::string> ready;
    std::vector<std::string> opened;
    int pushed = 0;
    std::unique_ptr<TestPanel> panel;
};

TEST_F(TrophyPanelTest, TheRowFollowsTheReadyTrophiesEvenAtTheSameCount) {
    panel->on_update(0.0f);
    EXPECT_EQ(panel->shown_count(), 0);
    EXPECT_EQ(panel->controls_count(), 0);

    ready = {"hunter"};
    panel->on_update(0.0f);
    ASSERT_EQ(panel->buttons().size(), 1u);
    EXPECT_EQ(TrophyPanelControl::icon_name(panel->shown().front()),
              "data/trophy_room_a3d/trophys_in_game/hunter_1");
    // Watched without being kept: a freed button's address may come back for the next one.
    std::weak_ptr<kolta::verdane::VDUniversalSpotButton> old_icon = panel->buttons().front();

    // One trophy stops being ready as another becomes ready: the count stays at one,
    // but the row must not keep the old icon.
    ready = {"trader"};
    panel->on_update(0.0f);
    ASSERT_EQ(panel->buttons().size(), 1u);
    EXPECT_EQ(panel->shown().front(), (TrophyPanelControl::Entry{"trader", 1}));
    EXPECT_TRUE(old_icon.expired()) << "the old icon was replaced";
    EXPECT_EQ(panel->controls_count(), 1);

    // An unchanged list keeps its icons.
    std::weak_ptr<kolta::verdane::VDUniversalSpotButton> kept = panel->buttons().front();
    panel->on_update(0.0f);
    EXPECT_FALSE(kept.expired());
    EXPECT_EQ(panel->buttons().front(), kept.lock());
}

TEST_F(TrophyPanelTest, AClickOpensTheFirstReadyTrophyAndAlwaysReportsIt) {
    ready = {"trader", "hunter"};
    panel->on_update(0.0f);
    ASSERT_EQ(panel->buttons().size(), 2u);
    panel->on_trophy_click();
    EXPECT_EQ(opened, (std::vector<std::string>{"hunter"})) << "the list's order, not the pressed icon";
    EXPECT_EQ(pushed, 1);

    ready.clear();
    panel->on_trophy_click();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(stats.lines(), (std::vector<std::string>{"on_trophy_click", "on_trophy_click"}));
}

}  // namespace
