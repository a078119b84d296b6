// The upgrade choice: one slot per kind at "slot_1" onwards, the first selected, a click
// selecting another (outside every slot nothing changes), Escape ignored, and OK giving
// the plant the selected kind.
#include "verdane/screens/between_days/upgrade_vegetation_screen.h"

#include <gtest/gtest.h>

#include "verdane/screens/fakes.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using kolta::verdane::UpgradeVegetationScreen;
using kolta::verdane::Vegetation;

class UpgradeVegetationScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><vegetations><rose upgrade_to_vegetation="tulip; lily; daisy"/><weed/></vegetations></root>)",
                   R"(<root><vegetaion_upgrade_screen position="0; 0" dimensions="1024; 768"><slot_1 position="100; 100" dimensions="100; 100"/>)"
                   R"(<slot_2 position="300; 100" dimensions="100; 100"/><slot_3 position="500; 100" dimensions="100; 100"/>)"
                   R"(</vegetaion_upgrade_screen></root>)",
                   "<root/>");
        below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/game_screen", "game_screen");
        system().push(below);
        frame();
    }
    std::shared_ptr<UpgradeVegetationScreen> show(const std::string& kind) {
        plant = std::make_shared<Vegetation>(kind);
        plant->init_kind(kind, "loc");
        auto screen = std::make_shared<UpgradeVegetationScreen>(host(), plant);
        system().push_over(screen);
        run(0.3f);
        return screen;
    }
    std::vector<bool> selection(const UpgradeVegetationScreen& screen) {
        std::vector<bool> selected;
        for (const auto& slot : screen.slots()) selected.push_back(slot->is_selected());
        return selected;
    }
    std::shared_ptr<kolta::verdane::VDBasicScreen> below;
    std::shared_ptr<Vegetation> plant;
};

TEST_F(UpgradeVegetationScreenTest, ThreeKindsGiveThreeSlotsAndTheThirdAppliesTheThirdKind) {
    auto screen = show("rose");
    ASSERT_EQ(screen->slots().size(), 3u);
    EXPECT_EQ(screen->kinds(), (std::vector<std::string>{"tulip", "lily", "daisy"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(screen->slots()[static_cast<std::size_t>(i)]->index(), i);
        EXPECT_EQ(screen->slots()[static_cast<std::size_t>(i)]->control().get_position().x, 100 + 200 * i)
            << "laid out at slot_" << i + 1;
    }
    EXPECT_EQ(selection(*screen), (std::vector<bool>{true, false, false}));
    click(550, 150);
    frame();
    EXPECT_EQ(selection(*screen), (std::vector<bool>{false, false, true}));
    click(800, 600);
    frame();
    EXPECT_EQ(selection(*screen), (std::vector<bool>{false, false, true})) << "outside every slot";
    key(27);
    frames(2);
    EXPECT_EQ(top_name(), "vegetaion_upgrade_screen") << "Escape does nothing";
    screen->apply_choice();
    frame();
    EXPECT_TRUE(screen->applied());
    EXPECT_EQ(top_name(), "game_screen");
    std::string kind;
    ASSERT_TRUE(plant->upgrade_ready());
    ASSERT_TRUE(plant->take_upgrade(kind));
    EXPECT_EQ(kind, "daisy");
}

TEST_F(UpgradeVegetationScreenTest, APlantWithoutKindsOnlyCloses) {
    auto screen = show("weed");
    EXPECT_TRUE(screen->slots().empty());
    screen->apply_choice();
    screen->apply_choice();  // a second press before the pop
    frames(2);
    EXPECT_FALSE(plant->upgrade_ready());
    EXPECT_EQ(top_name(), "game_screen");
    EXPECT_EQ(system().screens().size(), 1u);
}

TEST_F(UpgradeVegetationScreenTest, ARegisteredSlotFactoryMakesTheSlots) {
    struct Slot : kolta::verdane::UpgradeSlot, kolta::fw::Control {
        explicit Slot(int i) : index_(i) {}
        kolta::fw::Control& control() override { return *this; }
        int index() const override { return index_; }
        bool is_selected() const override { return selected; }
        void set_selected(bool s) override { selected = s; }
        bool contains(const kolta::math::Point2<int>&) const override { return false; }
        int index_;
        bool selected = false;
    };
    std::vector<std::string> made;
    kolta::verdane::set_upgrade_slot_factory(
        [&](kolta::fw::Control&, kolta::verdane::Game*, const std::string& path, const std::string& kind, int index) {
            made.push_back(path + " " + kind);
            return std::make_unique<Slot>(index);
        });
    auto screen = show("rose");
    kolta::verdane::set_upgrade_slot_factory(nullptr);
    EXPECT_EQ(made, (std::vector<std::string>{"root/vegetaion_upgrade_screen/slot_1 tulip",
                                              "root/vegetaion_upgrade_screen/slot_2 lily",
                                              "root/vegetaion_upgrade_screen/slot_3 daisy"}));
    EXPECT_EQ(selection(*screen), (std::vector<bool>{true, false, false}));
}

}  // namespace
